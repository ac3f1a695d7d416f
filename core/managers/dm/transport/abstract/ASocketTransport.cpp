/*
 * Drives a TCP socket for a bridge transport without blocking. init creates the socket and a
 * single-shot wire timer and routes their signals to the slots here. An opening goes through
 * connectForOpen, which sets _opening and arms the timer. Whichever comes first then ends it:
 * connected calls finishOpen, while an error or the timeout goes through failOpen. While _opening
 * is set, errors, disconnects, connects and timeouts are kept from the subclass hooks. _open_id,
 * bumped by closeSocket, lets a failure queued for an earlier opening drop itself.
 */
#include "core/managers/dm/transport/abstract/ASocketTransport.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>

namespace ZData::Transport::Abstract {

// A second call keeps the existing socket and timer and their connections, so signals are never
// connected twice; it always returns true.
bool ASocketTransport::init()
{
    if (!_socket) {
        _socket = new QTcpSocket(this);
        connect(_socket, &QTcpSocket::readyRead, this, &ASocketTransport::slotSocketReadyRead);
        connect(_socket, &QTcpSocket::errorOccurred, this, &ASocketTransport::slotSocketError);
        connect(_socket, &QTcpSocket::disconnected, this, &ASocketTransport::slotSocketDisconnected);
        connect(_socket, &QTcpSocket::connected, this, &ASocketTransport::slotSocketConnected);
        connect(_socket, &QTcpSocket::bytesWritten, this, &ASocketTransport::slotSocketBytesWritten);
    }
    if (!_wire_timer) {
        _wire_timer = new QTimer(this);
        _wire_timer->setSingleShot(true);
        connect(_wire_timer, &QTimer::timeout, this, &ASocketTransport::slotWireTimeout);
    }
    return true;
}

QString ASocketTransport::timedOutText()
{
    return QAbstractSocket::tr("Socket operation timed out");
}

bool ASocketTransport::splitForOpen(QString& host, quint16& port)
{
    if (Bridge::splitAddress(_config.address, host, port))
        return true;
    // fail comes from the base transport; the false return tells the caller not to go on to
    // connectForOpen.
    fail(QStringLiteral("Bad host:port in name"));
    return false;
}

void ASocketTransport::connectForOpen(const QString& host, quint16 port)
{
    // Set before connectToHost, so a connected or error signal raised during the call is taken as
    // the opening's.
    _opening = true;
    _wire_timer->start(waitMs());
    _socket->connectToHost(host, port);
}

void ASocketTransport::failOpen(quint64 open_id, const QString& error)
{
    // Closed or opened again meanwhile: the failure belongs to an opening that is over.
    if (open_id != _open_id || !_opening)
        return;
    _opening = false;
    _wire_timer->stop();
    // Must follow clearing _opening: with signals blocked, the abort's disconnected and error
    // signals cannot reach the subclass hooks as if a live connection had dropped.
    dropConnection();
    fail(error);
}

void ASocketTransport::dropConnection()
{
    // The blocker restores the socket's signals when it leaves scope, after abort.
    const QSignalBlocker blocker(_socket);
    _socket->abort();
}

void ASocketTransport::closeSocket()
{
    _opening = false;
    // Any failOpen already queued from slotSocketError now carries a stale id and returns without
    // acting.
    ++_open_id;
    if (_wire_timer)
        _wire_timer->stop();
    if (!_socket)
        return;
    const QSignalBlocker blocker(_socket);
    if (_socket->isOpen()) {
        _socket->disconnectFromHost();
        _socket->close();
    }
    // Also run when the socket was not open, so a connection still being made is torn down too.
    _socket->abort();
}

void ASocketTransport::slotSocketError(QAbstractSocket::SocketError error)
{
    if (_opening) {
        // From the event loop: the socket is still inside its own signal.
        const quint64 open_id = _open_id;
        // The text is taken now, while the socket's errorString still describes this error.
        const QString text = QStringLiteral("Connect failed: %1").arg(_socket->errorString());
        // The lambda carries the id of this opening: if closeSocket or a new opening comes before
        // it runs, failOpen ignores it.
        QMetaObject::invokeMethod(
            this, [this, open_id, text] { failOpen(open_id, text); }, Qt::QueuedConnection);
        return;
    }
    onSocketError(error);
}

void ASocketTransport::slotSocketDisconnected()
{
    if (!_opening)
        onSocketDisconnected();
}

void ASocketTransport::slotSocketConnected()
{
    if (!_opening) {
        onSocketConnected();
        return;
    }
    // Cleared before finishOpen, so everything the subclass does there, and every later socket
    // event, goes to the ordinary hooks.
    _opening = false;
    _wire_timer->stop();
    finishOpen();
}

void ASocketTransport::slotSocketBytesWritten()
{
    // The hook fires only when the write buffer is drained: 100 bytes flushed as 60 then 40 call
    // onBytesWritten once, after the 40.
    if (_socket->bytesToWrite() > 0)
        return;
    onBytesWritten();
}

void ASocketTransport::slotWireTimeout()
{
    if (_opening)
        failOpen(_open_id, QStringLiteral("Connect failed: %1").arg(timedOutText()));
    else
        onWireTimeout();
}

} // namespace ZData::Transport::Abstract
