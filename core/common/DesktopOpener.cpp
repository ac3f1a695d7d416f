/*
 * Routes open requests through one replaceable handler, and falls back to QDesktopServices when
 * none is set.
 */
#include "core/common/DesktopOpener.h"

#include <QDesktopServices>

namespace ZCore {

DesktopOpener::Handler& DesktopOpener::handler()
{
    // Starts empty, so requests go to the desktop until setHandler installs one.
    static Handler current;
    return current;
}

bool DesktopOpener::openUrl(const QUrl& url)
{
    const Handler current = handler(); // a copy: the handler may replace itself
    return current ? current(url) : QDesktopServices::openUrl(url);
}

bool DesktopOpener::openLocalPath(const QString& path)
{
    return openUrl(QUrl::fromLocalFile(path));
}

void DesktopOpener::setHandler(Handler handler)
{
    DesktopOpener::handler() = std::move(handler);
}

} // namespace ZCore
