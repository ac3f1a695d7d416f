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
    const EStates entry_state = _state.state;
    if (entry_state == EStates::E_REPLY_TIMEOUT) {
        // A late reply is still taken.
        clearReceived();
    } else if (!_receiving_states.contains(entry_state)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> got data while NOT receiving"));
        return;
    }

    _rx_buffer.append(chunk);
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
        setState(EStates::RECEIVE_HEADER);
        // A bad header is one failure; its failure handling may already have armed the resend,
        // so nothing of this chunk is looked at any more.
        if (!header_ok)
            return;
    }

    if (available < TCommandHeader::FRAME_HEAD_SIZE + qint64(_reply.header.bodySize()))
        return;
    const int data_pos = start + TCommandHeader::FRAME_HEAD_SIZE;
    _reply.data = _rx_buffer.mid(data_pos, _reply.header.data_len);
    _crc_bytes = _rx_buffer.mid(data_pos + _reply.header.data_len, TCommandHeader::CRC_SIZE);
    _reply_timer.stop();
    setState(EStates::RECEIVE_BODY);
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
        break;
    case EStates::RECEIVE_HEADER:
        if (_reply.header.isValid())
            storeState(state);
        else
            setState(EStates::E_HEADER_FAILED);
        break;
    case EStates::RECEIVE_BODY:
        if (checkFrameCrc(_reply.header, _reply.data, _crc_bytes))
            setState(EStates::RECEIVE_COMPLETE);
        else
            setState(EStates::E_PACKET_FAILED);
        break;
    case EStates::RECEIVE_COMPLETE:
        if (_reply.header.cmd == _awaited_cmd || isTakenRefusal()) {
            _resends_left = RESENDS;
            setState(EStates::FREE);
            emit signalGotReply();
        } else {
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
    // not be overwritten by this error state afterwards.
    storeState(state);
    emit signalGotReply();
}

void MDeviceMessage::slotTimerReply()
{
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
