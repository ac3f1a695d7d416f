#include "core/managers/MDeviceMessage.h"

#include "core/common/Utility.h"
#include "core/managers/dm/Crc32.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"

#include <QDataStream>
#include <QtEndian>

namespace ZData {

using DMM::EStates;
using DMM::TState;

namespace {
constexpr char FRAME_START = char(cmdCode(EDeviceCommands::FRAME_START));
constexpr uint16_t NO_DEVICE_TYPE = 0xFFFF;

QByteArray headerBytes(const TCommandHeader& header)
{
    QByteArray bytes;
    bytes.reserve(TCommandHeader::WIRE_SIZE);
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << header;
    return bytes;
}
} // namespace

MDeviceMessage::MDeviceMessage() : _reply_timer(this)
{
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
}

QString MDeviceMessage::tag() const
{
    return QStringLiteral("MDeviceMessage");
}

bool MDeviceMessage::init()
{
    ZCore::Utility::logStep(tag(), "ZData::MDeviceMessage::init");
    _resends_left = RESENDS;
    _reply_timer.setInterval(REPLY_TIMEOUT_DEFAULT_MS);
    _reply_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: a 1500 ms wait ended after 1429 ms.
    _reply_timer.setTimerType(Qt::PreciseTimer);
    connect(&_reply_timer, &QTimer::timeout, this, &MDeviceMessage::slotTimerReply, Qt::UniqueConnection);
    // A closed transport brings no reply: its wait must not run out into a resend.
    connect(&DM::SerialPort::instance(), &DM::SerialPort::signalClosed, &_reply_timer, &QTimer::stop,
            Qt::UniqueConnection);
    connect(&DM::TcpLink::instance(), &DM::TcpLink::signalClosed, &_reply_timer, &QTimer::stop,
            Qt::UniqueConnection);
    return true;
}

int MDeviceMessage::makePacket(TCommandHeader& header, const QByteArray& data, QByteArray& out, bool remember)
{
    out.clear();
    if (data.size() > MAX_DATA_SIZE || data.size() != int(header.data_len)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> frame refused: data_len %1 with %2 data bytes")
                                    .arg(header.data_len)
                                    .arg(data.size()));
        return 0;
    }
    if (remember)
        _awaited_cmd = header.cmd;

    out.reserve(TCommandHeader::FRAME_HEAD_SIZE + data.size() + TCommandHeader::CRC_SIZE);
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << quint8(FRAME_START) << header.stamp();
    stream.writeRawData(data.constData(), data.size());
    // The CRC covers the header and the data, not the start byte.
    stream << quint32(calcCrc32(out.constData() + 1, out.constData() + out.size()));
    return out.size();
}

bool MDeviceMessage::readHeader(const QByteArray& bytes, TCommandHeader& header)
{
    if (bytes.size() < TCommandHeader::FRAME_HEAD_SIZE)
        return false;
    const QByteArray wire = QByteArray::fromRawData(bytes.constData() + 1, TCommandHeader::WIRE_SIZE);
    QDataStream stream(wire);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream >> header;
    return stream.status() == QDataStream::Ok;
}

bool MDeviceMessage::checkFrameCrc(const TCommandHeader& header, const QByteArray& data,
                                   const QByteArray& crc_bytes)
{
    const QByteArray head = headerBytes(header);
    uint32_t crc = calcCrc32(head.constData(), head.constData() + head.size());
    crc = calcCrc32(data.constData(), data.constData() + data.size(), crc);
    const uint32_t received =
        crc_bytes.size() == TCommandHeader::CRC_SIZE ? qFromLittleEndian<quint32>(crc_bytes.constData()) : 0;
    return crc == received;
}

void MDeviceMessage::processData(const QByteArray& chunk)
{
    EStates entry_state = _state.state;
    if (entry_state == EStates::E_REPLY_TIMEOUT) {
        // A late reply is still taken.
        clearReceived();
    } else if (!_receiving_states.contains(entry_state)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> got data while NOT receiving"));
        return;
    }

    _rx_buffer.append(chunk);
    bool noise_seen = false;
    for (;;) {
        int start = _rx_buffer.indexOf(FRAME_START);
        if (start < 0) {
            // Garbage only: keep no more than a frame's worth of it.
            if (_rx_buffer.size() > MAX_FRAME_SIZE)
                _rx_buffer.remove(0, _rx_buffer.size() - MAX_FRAME_SIZE);
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> message doesn't contain FRAME_START"));
            return;
        }
        // At most a frame's worth: nothing before the start byte or past the longest frame after it
        // is ever looked at.
        if (_rx_buffer.size() > MAX_FRAME_SIZE) {
            _rx_buffer.remove(0, start);
            start = 0;
            _rx_buffer.truncate(MAX_FRAME_SIZE);
        }
        // The reply wait runs until the whole frame is in: a frame cut short must end in a time-out,
        // not leave the link waiting for bytes that never come.

        const qint64 available = _rx_buffer.size() - start;
        const bool header_pending = entry_state == EStates::RECEIVE_REPLY ||
                                    entry_state == EStates::RECEIVE_BUSY ||
                                    entry_state == EStates::E_REPLY_TIMEOUT;
        if (header_pending && available >= TCommandHeader::FRAME_HEAD_SIZE) {
            readHeader(_rx_buffer.mid(start, TCommandHeader::FRAME_HEAD_SIZE), _reply.header);
            const bool header_ok = _reply.header.isValid();
            // A failing header that names the awaited command is that reply, spoilt: where it ends is
            // unknown, so nothing behind it is looked at. Any other is noise, and the bytes from the next
            // start byte on may hold the reply.
            const bool noise = !header_ok && _reply.header.cmd != _awaited_cmd;
            if (noise && noise_seen) {
                // One burst of noise is one failure, however many start bytes it holds.
                _rx_buffer.remove(0, start + 1);
                continue;
            }
            const QByteArray behind_noise = noise ? _rx_buffer.mid(start + 1) : QByteArray();
            const quint64 announced = _announcements;
            setState(EStates::RECEIVE_HEADER);
            if (!header_ok) {
                // The failure handling may already have armed the resend: what follows the noise came
                // before it was written and is read as part of that wait.
                if (!noise || !continuesWait(behind_noise, announced))
                    return;
                noise_seen = true;
                _rx_buffer = behind_noise;
                entry_state = _state.state;
                continue;
            }
        }

        if (available < TCommandHeader::FRAME_HEAD_SIZE + qint64(_reply.header.bodySize()))
            return;
        const int data_pos = start + TCommandHeader::FRAME_HEAD_SIZE;
        _reply.data = _rx_buffer.mid(data_pos, _reply.header.data_len);
        _crc_bytes = _rx_buffer.mid(data_pos + _reply.header.data_len, TCommandHeader::CRC_SIZE);
        const QByteArray rest = _rx_buffer.mid(data_pos + _reply.header.data_len + TCommandHeader::CRC_SIZE);
        const quint64 announced = _announcements;
        setState(EStates::RECEIVE_BODY);
        // Bytes behind a frame that did not end the exchange came before any resend it caused was
        // written: they may hold the reply still due, and are read as part of the wait. Behind a reply
        // that was announced they answer nothing.
        if (!continuesWait(rest, announced))
            return;
        _rx_buffer = rest;
        entry_state = _state.state;
    }
}

bool MDeviceMessage::continuesWait(const QByteArray& rest, quint64 announced_before) const
{
    const EStates now = _state.state;
    return !rest.isEmpty() && announced_before == _announcements &&
           (now == EStates::RECEIVE_REPLY || now == EStates::RECEIVE_BUSY);
}

void MDeviceMessage::setState(EStates state)
{
    changeState(TState(state));
}

void MDeviceMessage::changeState(const TState& state)
{
    switch (state.state) {
    case EStates::FREE:
        _resends_left = RESENDS;
        storeState(state);
        break;
    case EStates::E_COMMAND_MISMATCH:
    case EStates::E_REPLY_TIMEOUT:
    case EStates::E_HEAD_CRC_TIMEOUT:
    case EStates::E_RECEIVE_TIMEOUT:
    case EStates::E_HEADER_FAILED:
    case EStates::E_PACKET_FAILED:
    case EStates::E_REPLY_FAILED:
    case EStates::E_UNREACHABLE:
        handleFailure(state);
        break;
    case EStates::RECEIVE_REPLY:
    case EStates::RECEIVE_BUSY:
        clearReceived();
        TCommandHeader::nextFrameIndex();
        _reply_timer.start(state.args.value(0, REPLY_TIMEOUT_DEFAULT_MS));
        storeState(state);
        _wait_state = state;
        if (_resend_announced) {
            // The resent request's reply comes on top of the one of the failed request, if that
            // one still comes.
            _resend_announced = false;
            ++_replies_due;
        } else {
            _replies_due = 1;
            _has_held = false;
            _held = TDeviceReply();
        }
        break;
    case EStates::RECEIVE_HEADER:
        if (_reply.header.isValid())
            storeState(state);
        // A header that names the awaited command is that request's reply, spoilt; any other may be
        // garbage before the reply or a stray, so no reply due is counted off for it.
        else if (!settleFrame(_reply.header.cmd == _awaited_cmd))
            setState(EStates::E_HEADER_FAILED);
        break;
    case EStates::RECEIVE_BODY:
        if (checkFrameCrc(_reply.header, _reply.data, _crc_bytes))
            setState(EStates::RECEIVE_COMPLETE);
        // A spoilt reply of the awaited command is that request's reply, used up.
        else if (!settleFrame(_reply.header.cmd == _awaited_cmd))
            setState(EStates::E_PACKET_FAILED);
        break;
    case EStates::RECEIVE_COMPLETE:
        if (_reply.header.cmd == _awaited_cmd || isTakenRefusal()) {
            // The first good reply answers the request; the others still due are the same answer.
            if (!_has_held) {
                _held = _reply;
                _has_held = true;
            }
            settleFrame(true);
        } else if (!settleFrame(false)) {
            setState(EStates::E_COMMAND_MISMATCH);
        }
        break;
    case EStates::E_UNKNOWN_STATE:
    case EStates::SEND_BUSY:
    default:
        storeState(state);
        break;
    }
}

void MDeviceMessage::handleFailure(const TState& state)
{
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral("[ %1 ] >> %2")
                                .arg(TCommandHeader::frameIndex())
                                .arg(EnumPrinter::toString(state.state)));
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral("<< ") + QString::fromLatin1(_rx_buffer.toHex(' ')));

    _reply_timer.stop();
    --_resends_left;
    const auto error = static_cast<uint16_t>(state.state);
    if (_resends_left == 0) {
        _reply.header = TCommandHeader(cmdCode(EDeviceCommands::DISCONNECT), NO_DEVICE_TYPE, error, 0, 0, 0);
        _resends_left = RESENDS;
    } else {
        _reply.header = TCommandHeader(cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE), NO_DEVICE_TYPE,
                                       error, 0, 0, 0);
    }
    // Stored before the announcement: the listener resends at once, and the wait it arms must
    // not be overwritten by this error state afterwards. That wait counts the failed request's reply
    // as still due when it may still come, so it is not taken for the resend's.
    storeState(state);
    _resend_announced = _reply.header.cmd == cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE);
    emit signalGotReply();
    _resend_announced = false;
}

bool MDeviceMessage::settleFrame(bool of_awaited_command)
{
    if (of_awaited_command && _replies_due > 0)
        --_replies_due;
    if (!_has_held)
        return false;
    if (_replies_due == 0 || !_reply_timer.isActive())
        announceHeld();
    else
        keepWaiting(of_awaited_command);
    return true;
}

void MDeviceMessage::announceHeld()
{
    _reply = _held;
    _held = TDeviceReply();
    _has_held = false;
    _replies_due = 0;
    _reply_timer.stop();
    _resends_left = RESENDS;
    setState(EStates::FREE);
    ++_announcements;
    emit signalGotReply();
}

void MDeviceMessage::keepWaiting(bool restart)
{
    ZCore::Utility::logLine(
        tag(), QtDebugMsg,
        QStringLiteral(">> reply held: %1 more reply of the resent request may come").arg(_replies_due));
    clearReceived();
    storeState(_wait_state);
    // The instrument answers in order: the next reply due comes at most one reply time after this one,
    // which may be past the end of the wait as it stood.
    if (restart)
        _reply_timer.start(_wait_state.args.value(0, REPLY_TIMEOUT_DEFAULT_MS));
}

void MDeviceMessage::slotTimerReply()
{
    if (_has_held) {
        // The other replies due did not come within the wait: the held one answers the request.
        ZCore::Utility::logLine(
            tag(), QtInfoMsg,
            QStringLiteral(">> reply wait ended with the reply held; %1 more did not come")
                .arg(_replies_due));
        announceHeld();
        return;
    }
    // A reply of the awaited command that began and was cut short is that request's reply, used up.
    if (_state.state == EStates::RECEIVE_HEADER && _reply.header.cmd == _awaited_cmd && _replies_due > 0)
        --_replies_due;
    ZCore::Utility::logLine(
        tag(), QtWarningMsg,
        QStringLiteral("[MDeviceMessage] reply timeout: last_cmd=%1, frame_index=%2, buffer_len=%3")
            .arg(EnumPrinter::toString(static_cast<EDeviceCommands>(_awaited_cmd)))
            .arg(TCommandHeader::frameIndex())
            .arg(_rx_buffer.size()));
    setState(EStates::E_REPLY_TIMEOUT);
}

bool MDeviceMessage::isTakenRefusal() const
{
    return _awaited_cmd != NO_COMMAND && _awaited_cmd == _refusal_cmd &&
           _reply.header.cmd == cmdCode(EDeviceCommands::E_UNDEFINED_COMMAND) &&
           _reply.header.arg == _awaited_cmd;
}

void MDeviceMessage::resetReceive()
{
    clearReceived();
    _reply = TDeviceReply();
    _awaited_cmd = NO_COMMAND;
    _refusal_cmd = NO_COMMAND;
    _replies_due = 0;
    _has_held = false;
    _held = TDeviceReply();
    _resend_announced = false;
    _reply_timer.stop();
    setState(EStates::FREE);
}

void MDeviceMessage::clearReceived()
{
    _rx_buffer.clear();
    _reply.data.clear();
    _crc_bytes.clear();
}

} // namespace ZData
