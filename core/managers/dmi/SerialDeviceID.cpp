/*
 * Identifies the instrument on one serial port in two request and reply exchanges. start opens and
 * clears the port, sends the device ID request and arms one reply timer for the whole run.
 * slotReadData collects bytes in _rx, cuts the first frame out with parseReply and hands a reply
 * matching _awaited_cmd on. processReplyID sends the firmware version request;
 * processReplyFWVersion ends the run. Success, parse or port errors and the timeout all go through
 * finish, which closes the port and emits signalGotResult; resetPoolItem ends a run without
 * emitting.
 */
#include "core/managers/dmi/SerialDeviceID.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"

#include <QtEndian>

namespace ZData::DMI {

namespace {

constexpr char FRAME_START = char(0xAA);
// Three little-endian 32-bit words: the ID and the firmware version replies.
constexpr int THREE_WORDS = 12;

quint32 wordAt(const QByteArray& data, int index)
{
    // Reads four bytes at index * 4; callers check for THREE_WORDS bytes first, so indices 0 to 2
    // stay inside the data.
    return qFromLittleEndian<quint32>(data.constData() + index * 4);
}

} // namespace

SerialDeviceID::SerialDeviceID(int number, QObject* parent)
    : QObject(parent), _number(number), _device_info(std::make_unique<IDDeviceInfo>())
{
    _reply_timer.setSingleShot(true);
    connect(&_port, &QSerialPort::readyRead, this, &SerialDeviceID::slotReadData);
    connect(&_port, &QSerialPort::errorOccurred, this, &SerialDeviceID::slotProcessError);
    connect(&_reply_timer, &QTimer::timeout, this, &SerialDeviceID::slotTimerFinishTimeout);
}

SerialDeviceID::~SerialDeviceID()
{
    // The port closes as a member, after this object has stopped being a SerialDeviceID.
    _port.disconnect(this);
}

QString SerialDeviceID::tag() const
{
    return QStringLiteral("SerialDeviceID#%1 [ %2 ]").arg(_number).arg(_port_name);
}

void SerialDeviceID::resetPoolItem()
{
    // Cleared first, so signals raised while the port closes find no run to act on.
    _running = false;
    _rx.clear();
    _awaited_cmd = 0;
    _reply_timer.stop();
    if (_port.isOpen())
        _port.close();
    Z_ASSERT((_device_info) != nullptr);
    _device_info->clear();
}

void SerialDeviceID::setPort(const DM::TSerialPortConfig& config)
{
    _port.setPortName(config.port_name);
    _port.setBaudRate(config.baud_rate, QSerialPort::AllDirections);
    _port.setDataBits(config.data_bits);
    _port.setParity(config.parity);
    _port.setStopBits(config.stop_bits);
    _port.setFlowControl(config.flow_control);
    Z_ASSERT((_device_info) != nullptr);
    _device_info->port_name = config.port_name;
    _port_name = config.port_name;
}

void SerialDeviceID::start()
{
    ZCore::Utility::logStep(tag(), "ZData::DMI::SerialDeviceID::start");
    _running = true;
    _rx.clear();
    _opening = true;
    // The open is synchronous. _opening makes slotProcessError ignore the errors it raises, since
    // a false return is reported here as E_OPEN_PORT.
    const bool opened = _port.open(QIODevice::ReadWrite);
    _opening = false;
    if (!opened) {
        warn(QStringLiteral(">> failed to open port"));
        finish(E_OPEN_PORT);
        return;
    }
    // Drops bytes left in the port's buffers, so only replies to this run are read.
    _port.clear(QSerialPort::AllDirections);
    ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> port is open. Identifying the device.."));
    // A write error raised synchronously finishes the run through slotProcessError, which is why
    // the timer below starts only while _running holds.
    sendRequest(cmdCode(EDeviceCommands::D_GET_DEVICE_ID));
    // One time-out covers both exchanges: it is not restarted for the second request.
    if (_running && _reply_timeout_ms != 0)
        _reply_timer.start(_reply_timeout_ms);
}

void SerialDeviceID::sendRequest(uint16_t command)
{
    _awaited_cmd = command;
    TCommandHeader header(command, 0, 0, 0);
    QByteArray frame;
    MDeviceMessage::instance().makePacket(header, QByteArray(), frame, false);
    _port.write(frame);
}

void SerialDeviceID::slotReadData()
{
    // Read before the _running check, so bytes arriving after the run ends are drained and not
    // left for the next run.
    const QByteArray bytes = _port.readAll();
    if (!_running)
        return;

    // A reply may arrive over several reads: it is judged once whole, or when the reply window ends.
    _rx.append(bytes);
    for (;;) {
        const TParsedReply reply = parseReply(_rx);
        // Waiting stops once _rx exceeds MAX_FRAME_SIZE: a long stretch with no frame start then
        // ends the run as E_NO_FRAME_START.
        if (reply.incomplete && _rx.size() <= MDeviceMessage::MAX_FRAME_SIZE)
            return;
        // The errors reaching here without incomplete are checksum failures, already warned about
        // in parseReply.
        if (!reply.ok) {
            warnIncomplete(reply.error);
            finish(reply.error);
            return;
        }
        const uint16_t cmd = reply.header.cmd;
        if (cmd != _awaited_cmd) {
            // Not the reply to the request out: the awaited one may follow it in the same read.
            warn(QStringLiteral(">> ignored command: ") +
                 EnumPrinter::toString(static_cast<EDeviceCommands>(cmd)));
            // frame_end counts from the start of _rx, so junk before the ignored frame goes with
            // it.
            _rx.remove(0, reply.frame_end);
            if (_rx.isEmpty())
                return;
            continue;
        }
        // What trails the reply belongs to no request: the next reply starts afresh.
        _rx.clear();
        EResult result = OK;
        // Any awaited command other than the firmware version is the device ID request, the only
        // other one sent.
        const bool over = cmd == cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION)
                              ? processReplyFWVersion(reply, result)
                              : processReplyID(reply, result);
        if (over)
            finish(result);
        return;
    }
}

SerialDeviceID::TParsedReply SerialDeviceID::parseReply(const QByteArray& bytes) const
{
    TParsedReply reply;
    // Bytes before the first start byte are skipped. Only that first occurrence is tried, so a
    // stray start byte makes the header check fail.
    const int start = bytes.indexOf(FRAME_START);
    if (start < 0) {
        reply.error = E_NO_FRAME_START;
        reply.incomplete = true;
        return reply;
    }
    const QByteArray frame = bytes.mid(start);
    // A header that cannot be read is taken as too few bytes yet, not as corruption.
    if (!MDeviceMessage::readHeader(frame, reply.header)) {
        reply.error = E_SHORT_HEADER;
        reply.incomplete = true;
        return reply;
    }
    if (!reply.header.isValid()) {
        warn(QStringLiteral(">> parsing failed: invalid header checksum"));
        reply.error = E_HEADER_CHECKSUM;
        return reply;
    }
    // Compared in qint64, so the head size plus the body size cannot overflow int.
    if (frame.size() < qint64(TCommandHeader::FRAME_HEAD_SIZE) + qint64(reply.header.bodySize())) {
        reply.error = E_SHORT_BODY;
        reply.incomplete = true;
        return reply;
    }
    reply.data = frame.mid(TCommandHeader::FRAME_HEAD_SIZE, reply.header.data_len);
    // The CRC right after the data, so that bytes trailing the frame do not spoil a good reply.
    const QByteArray crc =
        frame.mid(TCommandHeader::FRAME_HEAD_SIZE + reply.header.data_len, TCommandHeader::CRC_SIZE);
    if (!MDeviceMessage::checkFrameCrc(reply.header, reply.data, crc)) {
        warn(QStringLiteral(">> parsing failed: invalid frame checksum"));
        reply.error = E_FRAME_CHECKSUM;
        return reply;
    }
    reply.ok = true;
    // Example: with two junk bytes before the start, frame_end is 2 plus the head size, data_len
    // and the CRC size.
    reply.frame_end =
        start + TCommandHeader::FRAME_HEAD_SIZE + reply.header.data_len + TCommandHeader::CRC_SIZE;
    return reply;
}

void SerialDeviceID::warnIncomplete(EResult error) const
{
    // Only the incomplete cases are logged here; the checksum cases logged in parseReply, and the
    // rest fall to default.
    switch (error) {
    case E_NO_FRAME_START:
        warn(QStringLiteral(">> parsing failed: cannot find FRAME_START"));
        break;
    case E_SHORT_HEADER:
        warn(QStringLiteral(">> parsing failed: not enough data to read reply header"));
        break;
    case E_SHORT_BODY:
        warn(QStringLiteral(">> parsing failed: not enough data to read reply raw data"));
        break;
    default:
        break;
    }
}

bool SerialDeviceID::processReplyID(const TParsedReply& reply, EResult& result)
{
    ZCore::Utility::logStep(tag(), "ZData::DMI::SerialDeviceID::processReplyID");
    // A short ID reply ends the run, so no firmware version is asked for.
    if (reply.data.size() < THREE_WORDS) {
        warn(QStringLiteral(">> failed to process device id: not enough data"));
        result = E_SHORT_ID;
        return true;
    }
    // Each word is written in decimal: words 1, 2 and 3 give "1-2-3", the key MDeviceID stores the
    // record under.
    _device_info->device_id = QStringLiteral("%1-%2-%3")
                                  .arg(wordAt(reply.data, 0))
                                  .arg(wordAt(reply.data, 1))
                                  .arg(wordAt(reply.data, 2));
    _device_info->setFullType(reply.header.device_fulltype);
    // The class is looked up from MDevice's firmware requirement for the type code just decoded.
    _device_info->device_class =
        MDevice::instance().firmwareRequirement(_device_info->type_code).device_class;
    // Returning false keeps the run going under the timer that start armed.
    sendRequest(cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION));
    return false;
}

bool SerialDeviceID::processReplyFWVersion(const TParsedReply& reply, EResult& result)
{
    ZCore::Utility::logStep(tag(), "ZData::DMI::SerialDeviceID::processReplyFWVersion");
    if (reply.data.size() < THREE_WORDS) {
        warn(QStringLiteral(">> failed to process device firmware version: not enough data"));
        result = E_SHORT_FW_VERSION;
        return true;
    }
    _device_info->firmware_version =
        ZCore::TVersion{int(wordAt(reply.data, 0)), int(wordAt(reply.data, 1)), int(wordAt(reply.data, 2))};
    // The mark tells MDeviceID the instrument was seen this round, so its next scan keeps the
    // record.
    _device_info->seen = 1;
    result = OK;
    return true;
}

void SerialDeviceID::slotProcessError(QSerialPort::SerialPortError error)
{
    // NoError is also emitted when an error is cleared and is not a failure.
    if (error == QSerialPort::NoError || !_running || _opening)
        return;
    warn(QStringLiteral(">> got error: ") + DM::SerialPort::errorName(error) +
         QStringLiteral("\nError text: ") + _port.errorString());
    finish(E_PORT_ERROR);
}

void SerialDeviceID::slotTimerFinishTimeout()
{
    if (!_running)
        return;
    // Example: a header that arrived without its body ends the run as E_SHORT_BODY, not as a plain
    // timeout.
    if (!_rx.isEmpty()) {
        // Part of a reply came, the rest did not within the window: judged as it stands.
        const EResult error = parseReply(_rx).error;
        warnIncomplete(error);
        finish(error);
        return;
    }
    warn(QStringLiteral(">> reply timeout"));
    finish(E_REPLY_TIMEOUT);
}

void SerialDeviceID::finish(EResult result)
{
    // Cleared before the port closes, so the close's signals are ignored; the signal goes last,
    // after the run is fully stopped, for a listener that releases the run.
    _running = false;
    _rx.clear();
    _awaited_cmd = 0;
    if (_port.isOpen())
        _port.close();
    _reply_timer.stop();
    emit signalGotResult(result);
}

void SerialDeviceID::warn(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

} // namespace ZData::DMI
