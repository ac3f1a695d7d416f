#pragma once

#include "PortListStub.h"

#include <QStringList>
#include <cstring>

// The serial ports of tqs-window, the application started with a port list of its own: each
// "--port PATH" (or "--port=PATH") option names a pseudo-terminal, typically tqs-emulator's, that the
// application then lists with the instrument's USB identity in place of the system's ports.
namespace TqsTest::LauncherPorts {

// Takes every --port option out of argv, the other arguments keeping their order, and appends the paths
// to `paths`; false when a --port has no path (an empty one, or the next option in its place).
inline bool take(int& argc, char** argv, QStringList& paths)
{
    static const char OPTION[] = "--port";
    const size_t optionLength = sizeof OPTION - 1;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i];
        if (i > 0 && std::strcmp(arg, OPTION) == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-')
                return false;
            paths << QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (i > 0 && std::strncmp(arg, OPTION, optionLength) == 0 && arg[optionLength] == '=') {
            if (arg[optionLength + 1] == '\0' || arg[optionLength + 1] == '-')
                return false;
            paths << QString::fromLocal8Bit(arg + optionLength + 1);
            continue;
        }
        argv[kept++] = argv[i];
    }
    for (int i = kept; i < argc; ++i)
        argv[i] = nullptr;
    argc = kept;
    return true;
}

// Lists exactly these paths with the instrument's identity; a port is busy while a live process holds its
// lock file, as the system's listing says: any open QSerialPort, never the emulator's own side.
inline PortListStub* install(const QStringList& paths)
{
    PortListStub* ports = PortListStub::install();
    for (const QString& path : paths)
        ports->ports << PortListStub::instrumentPort(path);
    ports->busy = &PortListStub::lockHeld;
    return ports;
}

} // namespace TqsTest::LauncherPorts
