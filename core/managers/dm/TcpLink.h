#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QByteArray>
#include <QObject>

namespace ZData::DM {

// The TCP connection to an instrument behind an HTTP bridge, the network twin of SerialPort. Holds only
// what the device link needs of it so far: it never opens.
class TcpLink : public QObject, public ZCore::TSingleton<TcpLink>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<TcpLink>;

public:
    QString tag() const override;
    bool init() override;

    bool isOpen() const;
    qint64 write(const QByteArray& frame);
    void setTimeout(quint32 ms);
    void close();

signals:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalLost();

private:
    TcpLink() = default;
};

} // namespace ZData::DM
