#pragma once

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// Data, temporary, home and runtime folders of their own for an application started as a separate process,
// so that its lock file, local server, profiles and logs never meet those of another run. The local server
// is a socket file in the temporary folder, and a socket path holds at most 107 bytes: the folders sit below
// a short base even when the build folder is deep.
class AppFolders {
public:
    AppFolders() : _root(shortTempBase() + QStringLiteral("/tqs-XXXXXX"))
    {
        for (const char* sub : {"data", "tmp", "home", "runtime"})
            QDir().mkpath(_root.filePath(QString::fromLatin1(sub)));
        QFile::setPermissions(_root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    bool isValid() const { return _root.isValid(); }
    // A path below the root ("data/Plumo/TovrekQS").
    QString filePath(const QString& relative) const { return _root.filePath(relative); }

    // This process's environment with the folders in place and the offscreen platform.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), _root.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("TMPDIR"), _root.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), _root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _root.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private:
    static QString shortTempBase()
    {
        const QString base = QDir::tempPath();
        return base.size() <= 40 ? base : QStringLiteral("/tmp");
    }

    QTemporaryDir _root;
};
