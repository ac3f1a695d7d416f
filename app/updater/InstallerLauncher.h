#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ZApp::Updater {

// Starts a downloaded installer as a detached process. Replaceable so that tests can record the
// request and decide whether it started.
class InstallerLauncher {
public:
    // Returns whether the program was started.
    using Handler = std::function<bool(const QString& program, const QStringList& arguments)>;

    static bool start(const QString& program, const QStringList& arguments);

    // An empty handler restores the default (QProcess::startDetached).
    static void setHandler(Handler handler);

private:
    static Handler& handler();
};

} // namespace ZApp::Updater
