#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace ZCore {

// Hands folders, files and web addresses to the desktop, which opens them in the user's programs.
// The handler is replaceable so that tests can record the requests and decide the outcome.
// GUI thread only.
class DesktopOpener {
public:
    // Returns whether the desktop accepted the request.
    using Handler = std::function<bool(const QUrl& url)>;

    static bool openUrl(const QUrl& url);
    // A folder or a file of the local file system.
    static bool openLocalPath(const QString& path);

    // An empty handler restores the desktop's own (QDesktopServices::openUrl).
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};

} // namespace ZCore
