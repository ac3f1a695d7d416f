/*
 * Runs the network link to the instrument's bridge on top of TCPTransport. open closes any earlier
 * connection, writes the raw HTTP configuration and starts the transport. Transport signals are
 * relayed under the serial port's names, with signalOpened held back by a timer. Incoming bytes go
 * straight to the message manager while it awaits a reply. Bytes arriving at other times open a
 * short window, and what follows within it is handed over only if a reply is awaited by the time
 * the window ends.
 */
#include "core/managers/dm/TcpLink.h"

#include "core/common/Utility.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/TCommandHeader.h"

namespace ZData::DM {

namespace {
bool awaitingReply()
{
    // Receiving states run from RECEIVE_REPLY to RECEIVE_BODY; outside them the message manager
    // wants no bytes.
    return DMM::isReceivingState(MDeviceMessage::instance().currentState().state);
}
} // namespace

TcpLink::TcpLink()
{
    _pending_timer.setSingleShot(true);
    _pending_timer.setInterval(PENDING_WINDOW_MS);
    connect(&_pending_timer, &QTimer::timeout, this, &TcpLink::deliverPending);
    _opened_timer.setSingleShot(true);
    _opened_timer.setInterval(OPENED_DELAY_MS);
    connect(&_opened_timer, &QTimer::timeout, this, &TcpLink::announceOpened);
}

QString TcpLink::tag() const
{
    return QStringLiteral("TcpLink[%1]").arg(_config.address);
}

void TcpLink::log(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(tag(), type, text);
}

bool TcpLink::init()
{
    // open calls init every time, and this guard keeps the transport signals from being connected
    // twice.
    if (_initialised)
        return true;
    _transport.setParent(this);
    _transport.init();
    using Transport::TCPTransport;
    connect(&_transport, &TCPTransport::signalDataReady, this, &TcpLink::slotTransportDataReady);
    connect(&_transport, &TCPTransport::signalOpening, this, &TcpLink::signalOpening);
    // The delay lets the bridge settle. announceOpened then checks that the link is still open
    // before announcing it.
    connect(&_transport, &TCPTransport::signalOpened, this, [this] { _opened_timer.start(); });
    connect(&_transport, &TCPTransport::signalClosing, this, [this] {
        // A link closed before it was announced as opened is never announced.
        _opened_timer.stop();
        dropPending();
        emit signalClosing();
    });
    connect(&_transport, &TCPTransport::signalClosed, this, [this] {
        // The message manager's receive state is reset on close, on open and again on the opened
        // announcement.
        MDeviceMessage::instance().resetReceive();
        emit signalClosed();
    });
    connect(&_transport, &TCPTransport::signalError, this, &TcpLink::onTransportError);
    connect(&_transport, &TCPTransport::signalRequestWritten, this, &TcpLink::signalRequestWritten);
    _initialised = true;
    return true;
}

void TcpLink::open(const QString& address)
{
    init();
    // A link still open (a bridge that vanished unnoticed) or still making its first connection is closed
    // first, announced, as the serial port does before it reopens; the new configuration would otherwise drop
    // its state unannounced.
    if (_transport.isOpen() || _transport.state() == Transport::TCPTransport::EState::CONNECTING)
        close();
    _config.address = address;
    _config.parameters.insert(QStringLiteral("endpoint"), QStringLiteral("/"));
    // The open time-out, 20000 ms unless a test set another. setTimeout later overwrites this key
    // with the reply time-out.
    _config.parameters.insert(QStringLiteral("timeout"), _open_timeout_ms);
    _config.parameters.insert(QStringLiteral("keep_alive_interval"), 30000U);
    _config.parameters.insert(QStringLiteral("payload_key"), QStringLiteral("data"));
    _config.parameters.insert(QStringLiteral("protocol"), QStringLiteral("http"));
    _config.parameters.insert(QStringLiteral("http_wire"), QStringLiteral("raw"));
    _transport.setConfig(_config);
    log(QtDebugMsg, QStringLiteral("[TcpLink] open(): transport timeout(ms)=%1")
                        .arg(_config.parameters.value(QStringLiteral("timeout")).toUInt()));
    MDeviceMessage::instance().resetReceive();
    _transport.open();
}

bool TcpLink::isOpen() const
{
    return _transport.isOpen();
}

qint64 TcpLink::write(const QByteArray& frame)
{
    return _transport.write(frame);
}

void TcpLink::setTimeout(quint32 ms)
{
    _config.parameters.insert(QStringLiteral("timeout"), ms);
    _transport.setTimeout(attemptTimeout(ms));
    log(QtDebugMsg, QStringLiteral("[TcpLink] setTimeout: %1ms").arg(ms));
}

quint32 TcpLink::attemptTimeout(quint32 reply_ms)
{
    using Transport::TCPTransport;
    // Fits both attempts into the reply window: two attempts plus two grace periods plus the retry
    // delay add up to exactly reply_ms minus the 500 ms margin. The signed arithmetic lets a
    // reply_ms below the margin go negative instead of wrapping, and the floor then gives 100 ms.
    const qint64 per_attempt = (qint64(reply_ms) - REPLY_MARGIN_MS - TCPTransport::RETRY_DELAY_MS) / 2 -
                               TCPTransport::REQUEST_GRACE_MS;
    return quint32(qMax<qint64>(per_attempt, MIN_ATTEMPT_MS));
}

void TcpLink::onTransportError()
{
    using State = Transport::TCPTransport::EState;
    // An open link that fails is a lost bridge. A failure while still connecting skips the close
    // and only raises signalLost.
    if (_transport.isOpen()) {
        log(QtWarningMsg, QStringLiteral("[TcpLink] bridge lost: closing the link"));
        close();
    } else if (_transport.state() == State::DISCONNECTED) {
        // The rest of a failure whose first error has closed the link already.
        return;
    }
    emit signalLost();
}

void TcpLink::close()
{
    dropPending();
    _transport.close();
}

void TcpLink::dropPending()
{
    // Cancels the window and forgets the held bytes, so nothing from a closed link reaches the
    // next session.
    _delivery_scheduled = false;
    _pending_timer.stop();
    _pendingRx.clear();
}

void TcpLink::slotTransportDataReady()
{
    const QByteArray bytes = _transport.readAll();
    if (bytes.isEmpty())
        return;
    if (awaitingReply()) {
        // Bytes held from before the reply was awaited are discarded; only the fresh chunk is
        // delivered.
        _pendingRx.clear();
        MDeviceMessage::instance().processData(bytes);
        return;
    }
    if (_delivery_scheduled) {
        // Worked case against the 524288-byte limit: 524000 held plus 1000 incoming exceeds it, so
        // the held bytes are dropped and only the new 1000 are kept.
        if (qint64(_pendingRx.size()) + bytes.size() > PENDING_LIMIT) {
            log(QtWarningMsg, QStringLiteral("[TcpLink] pendingRx overflow — clearing buffer"));
            _pendingRx.clear();
        }
        log(QtInfoMsg, QStringLiteral("[TcpLink] append pendingRx, bytes=%1 incoming=%2")
                           .arg(_pendingRx.size())
                           .arg(bytes.size()));
        _pendingRx.append(bytes);
        return;
    }
    // Stray bytes while nothing is awaited are dropped; only what follows within the window is held.
    _pendingRx.clear();
    _delivery_scheduled = true;
    log(QtDebugMsg, QStringLiteral("[TcpLink] scheduling pendingRx delivery"));
    _pending_timer.start();
}

void TcpLink::deliverPending()
{
    _delivery_scheduled = false;
    QByteArray held;
    // Swapped out before the check, so the buffer is left empty whether or not delivery happens.
    held.swap(_pendingRx);
    // If the window ends and still no reply is awaited, the held bytes are thrown away.
    if (!awaitingReply() || held.isEmpty())
        return;
    log(QtDebugMsg, QStringLiteral("[TcpLink] delivering pendingRx bytes=%1").arg(held.size()));
    MDeviceMessage::instance().processData(held);
}

void TcpLink::announceOpened()
{
    // The transport may have closed during the delay, and a link that is no longer open is not
    // announced.
    if (!_transport.isOpen())
        return;
    MDeviceMessage::instance().resetReceive();
    // Frame numbering restarts each session, as for the serial port, so the first stamped frame
    // gets index 0.
    TCommandHeader::resetFrameIndex();
    emit signalOpened();
}

} // namespace ZData::DM
