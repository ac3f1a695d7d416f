#pragma once

#include "core/managers/dm/transport/abstract/ABridgeTransport.h"

#include <QAbstractSocket>

class QTcpSocket;
class QTimer;

namespace ZData::Transport::Abstract {

// A bridge transport on a TCP socket of its own. It connects, writes and reads on the event loop, the first
// connection of open() included: a bridge that stops answering or cannot be reached never holds the
// calling thread. The wire timer bounds the opening's connection and, in the subclasses, their own
// connects and writes.
class ASocketTransport : public ABridgeTransport {
    Q_OBJECT

public:
    explicit ASocketTransport(QObject* parent = nullptr) : ABridgeTransport(parent) {}

    bool init() override;

public slots:
    virtual void slotSocketReadyRead() = 0;
    void slotSocketError(QAbstractSocket::SocketError error);
    void slotSocketDisconnected();

protected:
    // The message a blocking wait would have left on the socket.
    static QString timedOutText();

    // The address split for the socket; a bad one fails the opening.
    bool splitForOpen(QString& host, quint16& port);
    // The first connection: finishOpen() once it is up, failed after the time-out.
    void connectForOpen(const QString& host, quint16 port);
    // Connected now: state connected, announced.
    virtual void finishOpen() = 0;
    // Ends the socket's connection without the signals of a peer's closing.
    void dropConnection();
    // The socket closed silently; an opening under way is over.
    void closeSocket();

    // Socket events once the opening is over.
    virtual void onSocketError(QAbstractSocket::SocketError error) = 0;
    virtual void onSocketDisconnected() {}
    virtual void onSocketConnected() {}
    virtual void onBytesWritten() {}
    virtual void onWireTimeout() {}

    QTcpSocket* _socket = nullptr;
    QTimer* _wire_timer = nullptr;

private:
    void slotSocketConnected();
    void slotSocketBytesWritten();
    void slotWireTimeout();
    // The opening's connection failed or timed out; nothing when that opening is over.
    void failOpen(quint64 open_id, const QString& error);

    bool _opening = false;
    // Tells a failure posted from the socket's signal whether its opening is still the one under way.
    quint64 _open_id = 0;
};

} // namespace ZData::Transport::Abstract
