/*
 * Starts installers through a replaceable process-wide handler, else detached through QProcess.
 */
#include "app/updater/InstallerLauncher.h"

#include <QProcess>

namespace ZApp::Updater {

bool InstallerLauncher::start(const QString& program, const QStringList& arguments)
{
    Handler& current = handler();
    // A set handler replaces the real start and alone decides the result.
    if (current)
        return current(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void InstallerLauncher::setHandler(Handler handler)
{
    InstallerLauncher::handler() = std::move(handler);
}

InstallerLauncher::Handler& InstallerLauncher::handler()
{
    static Handler current;
    return current;
}

} // namespace ZApp::Updater
