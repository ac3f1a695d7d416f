#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/transport/TCPTransport.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace ZData::DM {

// The TCP connection to an instrument behind an HTTP bridge, the network twin of the serial port: it
// configures the transport for the raw HTTP wire, forwards its life cycle under the serial port's signal
// names and hands received bytes to the message manager, holding back stray bytes briefly. An error of an
// open transport is a lost bridge: the link closes (closing, closed) and then announces signalLost, as the
// serial port does for a vanished device.
class TcpLink : public QObject, public ZCore::TSingleton<TcpLink>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<TcpLink>;

public:
    static constexpr quint32 OPEN_TIMEOUT_MS = 20000;
    static constexpr int OPENED_DELAY_MS = 350;
    static constexpr int PENDING_WINDOW_MS = 25;
    static constexpr int PENDING_LIMIT = 0x80000;
    // Both attempts of a raw HTTP exchange end this long before the reply time-out at the latest.
    static constexpr int REPLY_MARGIN_MS = 500;
    static constexpr quint32 MIN_ATTEMPT_MS = 100;

    QString tag() const override;
    bool init() override;

    // address: "host:port". Opens on the event loop: signalOpened (after the opened delay) once the bridge
    // took the first connection, signalLost when it did not.
    void open(const QString& address);
    bool isOpen() const;
    qint64 write(const QByteArray& frame);
    // A request written to the link that has not left for the bridge yet (its connection is being made or
    // settles); signalRequestWritten follows when it leaves.
    bool isRequestWaiting() const { return _transport.isRequestWaiting(); }
    // The reply time-out of the next request. The transport's own time-out is cut so that its attempt and
    // its one retry both end before the message manager's reply timer: a request is never asked again by
    // both, which would bring a surplus reply taken for the next request.
    void setTimeout(quint32 ms);
    static quint32 attemptTimeout(quint32 reply_ms);
    void close();

    // The address of the last open.
    QString address() const { return _config.address; }
    const Transport::TTransportConfig& config() const { return _config; }
    const Transport::TCPTransport& transport() const { return _transport; }

    // Test seams; production values above.
    void setOpenedDelay(int ms) { _opened_timer.setInterval(ms); }
    void setPendingWindow(int ms) { _pending_timer.setInterval(ms); }
    void setOpenTimeout(quint32 ms) { _open_timeout_ms = ms; }

signals:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalLost();
    void signalRequestWritten();

public slots:
    void slotTransportDataReady();

private:
    TcpLink();

    void log(QtMsgType type, const QString& text) const;
    void dropPending();
    void deliverPending();
    void announceOpened();
    void onTransportError();

    Transport::TCPTransport _transport;
    Transport::TTransportConfig _config;
    bool _initialised = false;
    QByteArray _pendingRx;
    bool _delivery_scheduled = false;
    QTimer _pending_timer;
    QTimer _opened_timer;
    quint32 _open_timeout_ms = OPEN_TIMEOUT_MS;
};

} // namespace ZData::DM
