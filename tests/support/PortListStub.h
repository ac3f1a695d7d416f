#pragma once

#include "core/managers/dm/IPortEnumerator.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <memory>
#include <signal.h>

// Stands in for the system's serial port listing: lists the ports a test gives it, typically the
// emulator's pseudo-terminals with the instrument's USB identity. Header-only because the port seam
// lives above the fixtures' own library.
//
//     auto* ports = PortListStub::install();                     // owned by the seam until reset
//     ports->ports = {PortListStub::instrumentPort(emu.openPty())};
//     ...
//     PortListStub::reset();                                      // the system's listing again
class PortListStub : public ZData::DM::IPortEnumerator {
public:
    static constexpr quint16 VENDOR_ID = 0x0483;
    static constexpr quint16 PRODUCT_ID = 0x5740;

    QList<ZData::DM::TPortInfo> ports;
    // When set, decides the busy flag of every listed port at the time of listing.
    std::function<bool(const QString& port_name)> busy;

    QList<ZData::DM::TPortInfo> availablePorts() const override
    {
        QList<ZData::DM::TPortInfo> listed = ports;
        if (busy) {
            for (ZData::DM::TPortInfo& port : listed)
                port.busy = busy(port.name);
        }
        return listed;
    }

    static PortListStub* install()
    {
        auto stub = std::make_unique<PortListStub>();
        PortListStub* raw = stub.get();
        ZData::DM::IPortEnumerator::install(std::move(stub));
        return raw;
    }
    static void reset() { ZData::DM::IPortEnumerator::install(nullptr); }

    // Busy as the system listing reports it: a live process holds the port's lock file ("LCK..pts_3"
    // for /dev/pts/3). Any open QSerialPort holds one, the identification runs' included.
    static bool lockHeld(const QString& path)
    {
        QString name = path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QStringList dirs{QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                               QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                               QDir::tempPath()};
        for (const QString& dir : dirs) {
            QFile lock(dir + QStringLiteral("/LCK..") + name);
            if (!lock.open(QIODevice::ReadOnly))
                continue;
            const qint64 pid = lock.readLine().trimmed().toLongLong();
            if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH))
                return true;
        }
        return false;
    }

    // A port with the instrument's USB identity at that path.
    static ZData::DM::TPortInfo
    instrumentPort(const QString& path, const QString& manufacturer = QStringLiteral("STMicroelectronics"))
    {
        ZData::DM::TPortInfo port;
        port.name = path;
        port.location = path;
        port.has_vendor_id = true;
        port.vendor_id = VENDOR_ID;
        port.has_product_id = true;
        port.product_id = PRODUCT_ID;
        port.manufacturer = manufacturer;
        return port;
    }
};
