/*
 * Drives the instrument over whichever link is open, preferring TCP when both are up: it runs the
 * start-up sequence, sends the queue head's requests, routes the replies and uploads firmware.
 * Control enters through the command queue's head signal (slotPrepareProcessData), which either
 * handles a local command itself or sends a request. Replies come back from the message manager
 * and the server client, and ending the queue element lets the queue move on. Start-up queues ID,
 * type, firmware and verify, and verify then loads the preset and queues options and start-up
 * finished. An update fetches the image from the server, erases, queues one element per chunk,
 * clears the cache and disconnects, with _updating and the remembered last request shared between
 * sending and reply handling.
 */
#include "core/managers/MDevice.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/modules/ZMath.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/EServerCommands.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MServer.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/abstract/ASDeviceParams.h"

#include <QPointer>
#include <QTimer>
#include <QtEndian>

namespace ZData {

using DM::CommandQueue;
using DM::CommandQueueElem;
using DM::SerialPort;
using DM::TcpLink;
using DMM::EStates;
using DMM::TState;

namespace {

// Goes in the device-type field of the headers enqueueToFront builds; the requests later sent for
// those elements take the device's full type instead.
constexpr uint16_t QUEUED_NO_DEVICE_TYPE = 0xFFFF;
// Three 32-bit words: the ID and the firmware version replies.
constexpr int THREE_WORDS = 12;

// Device types that have a class of their own; every other type runs under DEFAULT.
const QVector<QPair<EDeviceTypes, TDeviceTypeInfo>>& deviceTypeRows()
{
    // Each row pairs a type with its class and the firmware minimum that verifyStartup compares
    // against. init copies the rows into a map keyed by the type code, and a type with no row gets
    // a default-constructed info.
    static const QVector<QPair<EDeviceTypes, TDeviceTypeInfo>> rows = {
        {EDeviceTypes::TQ_ALPHA, {EDeviceClasses::VNA_TQ, {2, 2, 0}}},
        {EDeviceTypes::TQ_BETA, {EDeviceClasses::VNA_TQ, {2, 2, 0}}},
        {EDeviceTypes::VNA_QF, {EDeviceClasses::VNA_HX, {1, 0, 3}}},
        {EDeviceTypes::VNA_HX1, {EDeviceClasses::VNA_HX, {1, 2, 3}}},
        {EDeviceTypes::VNA_HX1_M, {EDeviceClasses::VNA_HX, {1, 0, 0}}},
        {EDeviceTypes::KMO_G3, {EDeviceClasses::KMO, {1, 2, 1}}},
        {EDeviceTypes::KMO_G3_MK2, {EDeviceClasses::KMO, {1, 0, 0}}},
        {EDeviceTypes::KMO_TYPE_120, {EDeviceClasses::KMO, {2, 5, 3}}},
        {EDeviceTypes::KMO_G3M, {EDeviceClasses::KMO, {2, 0, 1}}},
        {EDeviceTypes::KMO_TYPE_129, {EDeviceClasses::KMO, {1, 0, 1}}},
        {EDeviceTypes::KMO_G3_LC, {EDeviceClasses::KMO, {1, 0, 3}}},
        {EDeviceTypes::KMO_G3E, {EDeviceClasses::KMO, {0, 2, 0}}},
        {EDeviceTypes::BEX_TYPE_140, {EDeviceClasses::BEX, {1, 0, 0}}},
    };
    return rows;
}

QString printCommand(uint16_t cmd)
{
    return EnumPrinter::toString(static_cast<EDeviceCommands>(cmd));
}

QString hexBytes(const QByteArray& bytes)
{
    // Space-separated lowercase hex; for example, bytes 0x01 0xAB print as "01 ab".
    return QString::fromLatin1(bytes.toHex(' '));
}

// A local command with its argument, right behind the command in progress.
void enqueueToFront(EDeviceCommands command, uint16_t argument)
{
    // The header's data length is zero, because these commands carry only their argument, such as
    // the packet state of a resend from the device.
    CommandQueue::instance().enqueue(TCommandHeader(cmdCode(command), QUEUED_NO_DEVICE_TYPE, argument, 0),
                                     CommandQueue::Sender(), true);
}

quint32 wordAt(const QByteArray& data, int index)
{
    // Reads the index-th little-endian 32-bit word with no bounds check, so the caller must make
    // sure the data holds index*4+4 bytes. onDeviceId and onFirmwareVersion check for twelve bytes
    // before reading words 0 to 2.
    return qFromLittleEndian<quint32>(data.constData() + index * 4);
}

} // namespace

MDevice::MDevice()
{
    _disconnect_timer.setSingleShot(true);
    _disconnect_timer.setInterval(DISCONNECT_GRACE_MS);
    // Fires only if requestDisconnect started it and no link opening, link close or
    // disconnectDevice stopped it within the grace period. It then closes the link itself instead
    // of waiting for the queued disconnect to reach the head.
    connect(&_disconnect_timer, &QTimer::timeout, this, [this] {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> command in progress did not end; closing the link"));
        disconnectDevice();
    });
}

QString MDevice::tag() const
{
    return QStringLiteral("MDevice");
}

bool MDevice::init()
{
    ZCore::Utility::logStep(tag(), "ZData::MDevice::init");

    // Rebuilt on each call, so a repeated init leaves no stale rows; UniqueConnection below keeps
    // a repeated init from doubling any handler.
    _device_types.clear();
    for (const auto& row : deviceTypeRows())
        _device_types.insert(uint16_t(row.first), row.second);

    auto& queue = CommandQueue::instance();
    auto& serial = SerialPort::instance();
    auto& tcp = TcpLink::instance();
    const auto unique = Qt::UniqueConnection;
    connect(&queue, &CommandQueue::signalGotCommand, this, &MDevice::slotPrepareProcessData, unique);
    connect(&serial, &SerialPort::signalOpened, this, &MDevice::initStartup, unique);
    connect(&tcp, &TcpLink::signalOpened, this, &MDevice::initStartup, unique);
    // Closing either link empties the queue and drops an update in progress before the link
    // reports itself closed.
    connect(&serial, &SerialPort::signalClosing, &queue, &CommandQueue::clear, unique);
    connect(&tcp, &TcpLink::signalClosing, &queue, &CommandQueue::clear, unique);
    connect(&serial, &SerialPort::signalClosing, this, &MDevice::abandonUpdate, unique);
    connect(&tcp, &TcpLink::signalClosing, this, &MDevice::abandonUpdate, unique);
    connect(&serial, &SerialPort::signalOpening, this, &MDevice::onLinkOpening, unique);
    connect(&tcp, &TcpLink::signalOpening, this, &MDevice::onLinkOpening, unique);
    connect(&serial, &SerialPort::signalClosed, this, &MDevice::onLinkClosed, unique);
    connect(&tcp, &TcpLink::signalClosed, this, &MDevice::onLinkClosed, unique);
    connect(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply, this,
            &MDevice::slotProcessDeviceReply, unique);
    connect(&MServer::instance(), &MServer::signalGotReply, this, &MDevice::slotProcessServerReply, unique);
    return true;
}

void MDevice::setDeviceInfo(const TDeviceInfo& device_info)
{
    _device_info = device_info;
}

TDeviceTypeInfo MDevice::firmwareRequirement(uint16_t type_code) const
{
    static const TDeviceTypeInfo none{};
    // A type code with no row yields the default info, which by the table's rule runs under
    // DEFAULT.
    return _device_types.value(type_code, none);
}

bool MDevice::isTransportOpen()
{
    // True when either link is up; sendPacket and sendNoReply prefer TCP whenever both are open.
    return TcpLink::instance().isOpen() || SerialPort::instance().port().isOpen();
}

void MDevice::finish(CommandQueueElem* element)
{
    // Ends the element with success. A null element is ignored, so callers may pass a guarded
    // pointer whose element has since gone.
    if (element)
        emit element->signalFinishedWork(true);
}

// ---- start-up ----

void MDevice::initStartup()
{
    // Cleared before the transport check, so a start-up postponed for lack of a link still forgets
    // the previous instrument. MConnection's opened handler, connected before this one, reads the
    // old id before this clear.
    _device_info.clear();
    clearDeviceParams();
    ZCore::Utility::logStep(tag(), "ZData::MDevice::initStartup", QtInfoMsg);

    if (!isTransportOpen()) {
        ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> postpone startup: no transport open"));
        return;
    }
    auto& queue = CommandQueue::instance();
    // Verify runs only after the three replies have filled _device_info, since each reply ends its
    // element before the next one starts.
    queue.enqueueCommand(cmdCode(EDeviceCommands::D_GET_DEVICE_ID), false);
    queue.enqueueCommand(cmdCode(EDeviceCommands::D_GET_DEVICE_TYPE), false);
    queue.enqueueCommand(cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION), false);
    queue.enqueueCommand(cmdCode(EDeviceCommands::STARTUP_VERIFY), false);
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> startup CQ enqueued: [ID, TYPE, FW, VERIFY]"));
}

void MDevice::warnUser(const char* text_id) const
{
    ZCore::Logger::showWarningModeless(tag() + QStringLiteral(" >> ") + qtTrId(text_id));
}

void MDevice::clearDeviceParams() const
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().current();
    // Does nothing when no preset is loaded or the preset has no device params.
    if (preset && preset->dp())
        preset->dp()->clearData();
}

void MDevice::verifyStartup()
{
    // Checked in order: id, then type, then firmware. A missing id or type ends start-up with a
    // disconnect and applies nothing, while a missing firmware version only warns and goes on.
    if (_device_info.id.isEmpty()) {
        //% "The device did not report its ID. It is disconnected."
        warnUser(QT_TRID_NOOP("wb_device_startup_missing_id"));
        CommandQueue::instance().enqueueCommand(cmdCode(EDeviceCommands::DISCONNECT), true);
        return;
    }
    if (_device_info.full_type == TDeviceInfo::NO_FULL_TYPE) {
        //% "The device did not report its type or state. It is disconnected."
        warnUser(QT_TRID_NOOP("wb_device_startup_missing_type_or_state"));
        requestDisconnect();
        return;
    }
    if (_device_info.firmware_version.isFailed()) {
        //% "The device did not report its firmware version."
        warnUser(QT_TRID_NOOP("wb_device_startup_missing_firmware_version"));
    }
    const TDeviceTypeInfo& type_info = _device_info.type_info;
    if (!_device_info.silent_update && type_info.device_class != EDeviceClasses::DEFAULT &&
        !(_device_info.firmware_version >= type_info.min_firmware)) {
        //% "The device's firmware is too old for this application. Please, update the firmware."
        warnUser(QT_TRID_NOOP("wb_device_firmware_version_update_required"));
        // Resetting the type info drops the instrument to the default class, so applyDeviceInfo
        // loads the default preset and queues no options request.
        _device_info.type_info = TDeviceTypeInfo{};
    }
    applyDeviceInfo();
}

void MDevice::applyDeviceInfo()
{
    auto& queue = CommandQueue::instance();
    const EDeviceClasses device_class = _device_info.type_info.device_class;

    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> device info:") + _device_info.toString());
    if (device_class != EDeviceClasses::DEFAULT)
        queue.enqueueCommand(cmdCode(EDeviceCommands::D_GET_OPTIONS), false);
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> setting active preset: ") +
                                EnumPrinter::toDisplayName(device_class));
    ZCore::AppConfigurator::instance().loadPreset(device_class);
    // Runs before the queued options request reaches the head, so the new preset's params are
    // empty when the options reply fills them.
    clearDeviceParams();
    queue.enqueueCommand(cmdCode(EDeviceCommands::STARTUP_FINISHED), false);

    if (_device_info.silent_update) {
        // Cleared first, so a later start-up does not repeat the update. The update command is
        // queued only after the delay, behind whatever is queued by then.
        _device_info.silent_update = false;
        QTimer::singleShot(_silent_update_delay_ms, this, [this] {
            ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> Starting silent update process..."));
            CommandQueue::instance().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        });
    }
}

void MDevice::finishStartup()
{
    auto& server = MServer::instance();
    // A bootloader only asks the server for the current version. The main application reports its
    // own version, then asks for an update and for the current version. Any other state contacts
    // no server.
    switch (_device_info.state) {
    case EDeviceStates::BOOTLOADER:
        ZCore::Utility::logLine(
            tag(), QtDebugMsg,
            QStringLiteral(">> Requesting actual version from server (async) for bootloader..."));
        server.requestActualVersion();
        break;
    case EDeviceStates::MAINAPP:
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> Sending actual version to server (async)..."));
        server.sendActualVersion(_device_info.firmware_version);
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> Requesting firmware update (async)..."));
        server.requestUpdate();
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> Checking for actual version (async)..."));
        server.requestActualVersion();
        break;
    default:
        break;
    }
}

// ---- sending ----

void MDevice::sendRequest(uint16_t command, const QByteArray& data, uint16_t argument)
{
    if (!isTransportOpen()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral("[ %1 ] >> tried to sendRequest: %2")
                                    .arg(TCommandHeader::frameIndex())
                                    .arg(printCommand(command)));
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> no transport is open (serial closed and TCP not connected)"));
        return;
    }
    auto& messages = MDeviceMessage::instance();
    messages.setState(EStates::SEND_BUSY);

    // Remembered before framing, so resendLastRequest can repeat exactly this header and data.
    _last_request_header =
        TCommandHeader(command, _device_info.full_type, argument, uint16_t(data.size()), 0, 0);
    _last_request_data = data;
    _has_last_request = true;

    QByteArray frame;
    // A request no frame can carry is not sent; the message manager has said why.
    if (messages.makePacket(_last_request_header, _last_request_data, frame, true) == 0) {
        failHead(command);
        return;
    }

    // A positive override replaces the per-command time-out for every request. An override of 0 or
    // below falls back to replyTimeoutMs(command).
    const int timeout_ms =
        _reply_timeout_override_ms > 0 ? _reply_timeout_override_ms : replyTimeoutMs(command);
    auto& tcp = TcpLink::instance();
    if (tcp.isOpen())
        tcp.setTimeout(quint32(timeout_ms));
    sendPacket(frame, TState(EStates::RECEIVE_REPLY, {timeout_ms}));
}

void MDevice::failHead(uint16_t command)
{
    // Frees the message state that sendRequest set busy, then ends the head on the next event-loop
    // turn. If the head has meanwhile changed or gone, the posted call does nothing.
    MDeviceMessage::instance().setState(EStates::FREE);
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> request not sent, command dropped: ") + printCommand(command));
    // Posted: the sender that asked for the request is still running and may touch its element.
    const QPointer<CommandQueueElem> head = CommandQueue::instance().currentProcess();
    QTimer::singleShot(0, this, [head] {
        if (head && head == CommandQueue::instance().currentProcess())
            finish(head);
    });
}

void MDevice::sendPacket(const QByteArray& frame, const TState& state)
{
    auto& tcp = TcpLink::instance();
    auto& port = SerialPort::instance().port();
    // TCP wins when both links are open.
    if (tcp.isOpen()) {
        // The link may deliver the reply inside write: the wait is armed first.
        MDeviceMessage::instance().changeState(state);
        if (tcp.write(frame) < frame.size() || !tcp.isOpen())
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> failed to write packet over TCP"));
        return;
    }
    if (port.isOpen()) {
        port.write(frame);
        MDeviceMessage::instance().changeState(state);
        // Out at the next turn of the event loop, ahead of the drawing the reply has posted, rather than
        // on the port's next write notification, which may come only after that drawing.
        QMetaObject::invokeMethod(
            &port,
            [&port] {
                // Checked again, because the port may have closed before the queued call runs.
                if (port.isOpen())
                    port.flush();
            },
            Qt::QueuedConnection);
        return;
    }
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral("[ RAW ] >> tried to sendPacket: ") + hexBytes(frame));
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> no transport is open (serial closed and TCP not connected)"));
}

void MDevice::sendNoReply(uint16_t command, const QByteArray& data, uint16_t argument)
{
    // Frames and writes without arming a reply wait or touching the remembered request, so
    // keep-alives from MConnection leave resends and the message state as they were.
    if (!isTransportOpen())
        return;
    TCommandHeader header(command, _device_info.full_type, argument, uint16_t(data.size()), 0, 0);
    QByteArray frame;
    if (MDeviceMessage::instance().makePacket(header, data, frame, false) == 0)
        return;
    auto& tcp = TcpLink::instance();
    if (tcp.isOpen()) {
        if (tcp.write(frame) < frame.size())
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> failed to write packet over TCP (no-reply)"));
        return;
    }
    SerialPort::instance().port().write(frame);
}

void MDevice::sendHeaderRequest(const TCommandHeader& header)
{
    // Only the command and argument are taken. sendRequest replaces the header's device type with
    // the device's full type and sends no data.
    sendRequest(header.cmd, QByteArray(), header.arg);
}

void MDevice::resendLastRequest()
{
    if (!_has_last_request) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> nothing to resend from master"));
        return;
    }
    // Copies: sendRequest replaces the remembered request with the one it sends.
    const TCommandHeader header = _last_request_header;
    const QByteArray data = _last_request_data;
    sendRequest(header.cmd, data, header.arg);
}

void MDevice::requestDisconnect()
{
    // Goes in front of everything queued. A timer already running is not restarted, so repeated
    // requests keep the first deadline.
    enqueueToFront(EDeviceCommands::DISCONNECT, 0);
    // A head that never ends (a reply that will not come) must not keep the link open.
    if (!_disconnect_timer.isActive())
        _disconnect_timer.start();
}

// ---- the queue head ----

void MDevice::slotPrepareProcessData(CommandQueueElem* current_process)
{
    // Each branch either ends the element here (local commands) or leaves it at the head until its
    // reply, a posted finish or a queue clear ends it.
    if (!current_process)
        return;
    const TCommandHeader header = current_process->header;
    switch (static_cast<EDeviceCommands>(header.cmd)) {
    case EDeviceCommands::START_SILENT_UPDATE:
        startSilentUpdate();
        finish(current_process);
        break;
    case EDeviceCommands::B_INIT_UPDATE:
        sendUpdate(current_process);
        break;
    case EDeviceCommands::B_SEND_MAINAPP_CHUNK:
        sendUpdateChunk(header.arg);
        break;
    case EDeviceCommands::STARTUP_VERIFY:
        verifyStartup();
        finish(current_process);
        break;
    case EDeviceCommands::STARTUP_FINISHED:
        // Listeners such as MConnection, which remembers the new id, run while STARTUP_FINISHED is
        // still the head and before the server is contacted.
        emit signalStartupFinished();
        finish(current_process);
        finishStartup();
        break;
    case EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE:
    case EDeviceCommands::E_RESEND_PACKET_TO_DEVICE:
        // Stays at the head until the reply to the resent request; with nothing to resend no reply
        // comes, so it is finished at once rather than stalling the queue.
        if (_has_last_request) {
            resendLastRequest();
        } else {
            resendLastRequest();
            finish(current_process);
        }
        break;
    case EDeviceCommands::D_GET_OPTIONS:
        // Options are asked for only from the main application; in any other state the element
        // ends unsent.
        if (_device_info.state != EDeviceStates::MAINAPP) {
            ZCore::Utility::logLine(
                tag(), QtWarningMsg,
                QStringLiteral(">> device is NOT in 'app' state => nothing to do with command: ") +
                    printCommand(header.cmd));
            finish(current_process);
            break;
        }
        sendHeaderRequest(header);
        break;
    case EDeviceCommands::D_GET_DEVICE_TYPE:
    case EDeviceCommands::D_GET_FIRMWARE_VERSION:
    case EDeviceCommands::D_GET_DEVICE_ID:
        sendHeaderRequest(header);
        break;
    case EDeviceCommands::DISCONNECT:
        disconnectDevice();
        break;
    default:
        // The cache-clear element is queued right after the last chunk, so reaching it marks the
        // update complete. It is then passed on like any other external command.
        if (header.cmd == cmdCode(EDeviceCommands::S_CLEAR_UPDATE_CACHE))
            completeUpdate();
        emit signalExternalPrepareProcessData(current_process);
        break;
    }
}

void MDevice::disconnectDevice()
{
    _disconnect_timer.stop();
    // The disconnect element itself goes with the queue.
    CommandQueue::instance().clear();
    auto& tcp = TcpLink::instance();
    if (tcp.isOpen())
        tcp.close();
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> limit of resends is exceeded. Disconnecting.."));
    // abandonUpdate only acts while _updating is set, so the closing signals that call it again
    // find the flag already off.
    abandonUpdate();
    _firmware.clear();
    SerialPort::instance().close(true);
    if (tcp.isOpen())
        tcp.close();
}

void MDevice::onLinkOpening()
{
    // A disconnect asked for on the previous link must not close this one.
    _disconnect_timer.stop();
    // A queue left from the previous link is dropped, and the receiver's partial frame is reset
    // before the new link starts.
    if (!CommandQueue::instance().isEmpty())
        CommandQueue::instance().clear();
    MDeviceMessage::instance().resetReceive();
}

void MDevice::onLinkClosed()
{
    _disconnect_timer.stop();
    if (!CommandQueue::instance().isEmpty())
        CommandQueue::instance().clear();
    MDeviceMessage::instance().resetReceive();
    abandonUpdate();
    // Sent after the queue, the receive state and any update have been reset.
    emit signalLinkClosed();
}

// ---- replies ----

void MDevice::slotProcessDeviceReply()
{
    // Most replies end the head at the bottom, but only if it is still the element that was
    // current when the reply came. Chunk replies and unknown replies return early, leaving the
    // ending to onUpdateChunkWritten or the external listener.
    auto& queue = CommandQueue::instance();
    // A listener reached from here could end the head; the guard keeps a finish off a deleted element.
    const QPointer<CommandQueueElem> current = queue.currentProcess();
    const TDeviceReply& reply = MDeviceMessage::instance().reply();

    switch (static_cast<EDeviceCommands>(reply.header.cmd)) {
    case EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE:
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> error in received packet: ") +
                                    EnumPrinter::toString(static_cast<EStates>(reply.header.arg)));
        // A packet error the device reports queues a resend at the front, carrying the error state
        // as its argument. The head itself is still ended below.
        enqueueToFront(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE, reply.header.arg);
        break;
    case EDeviceCommands::D_GET_DEVICE_TYPE:
        onDeviceType(reply);
        break;
    case EDeviceCommands::D_GET_FIRMWARE_VERSION:
        onFirmwareVersion(reply);
        break;
    case EDeviceCommands::D_GET_OPTIONS:
        onOptions(reply);
        break;
    case EDeviceCommands::D_GET_DEVICE_ID:
        onDeviceId(reply);
        break;
    case EDeviceCommands::B_INIT_UPDATE:
        onUpdateErased();
        break;
    case EDeviceCommands::B_SEND_MAINAPP_CHUNK:
        onUpdateChunkWritten(current);
        return;
    case EDeviceCommands::DISCONNECT:
        // Right behind the failed command: nothing else queued runs on a link that has failed.
        enqueueToFront(EDeviceCommands::DISCONNECT, 1);
        break;
    default:
        emit signalExternalProcessDeviceReply(current, reply);
        return;
    }
    if (current && current == queue.currentProcess())
        finish(current);
}

void MDevice::slotProcessServerReply()
{
    const CommandQueueElem* current = CommandQueue::instance().currentProcess();
    const MServer& server = MServer::instance();
    // After a reply, the server client's last command is either the request code or the error
    // result that replaced it.
    const auto code = static_cast<EServerCommands>(server.lastCommand());
    switch (code) {
    case EServerCommands::E_BIN_NOT_FOUND:
        // A missing binary during an upload keeps the image that is being sent.
        if (_updating)
            break;
        _firmware.clear();
        emit signalFirmwareBinaryMissing();
        break;
    case EServerCommands::GET_UPDATE:
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral("<== ") + server.tag() + QStringLiteral(" >> got update"));
        // The image an upload is sending stays as it is until the upload ends.
        if (_updating)
            break;
        // assign refuses an empty reply or one too large for the image. Only a non-empty refusal
        // is logged, and both report the binary missing.
        if (!_firmware.assign(server.updateData())) {
            if (!server.updateData().isEmpty())
                ZCore::Utility::logLine(
                    tag(), QtWarningMsg,
                    QStringLiteral(">> firmware image of %1 bytes is larger than %2 chunks")
                        .arg(server.updateData().size())
                        .arg(TFirmwareImage::MAX_CHUNKS));
            emit signalFirmwareBinaryMissing();
        } else if (current && current->header.cmd == cmdCode(EDeviceCommands::S_GET_UPDATE)) {
            CommandQueue::instance().enqueueCommand(cmdCode(EDeviceCommands::B_INIT_UPDATE), false);
        }
        break;
    case EServerCommands::GET_ACTUAL_VERSION:
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral("<== ") + server.tag() +
                                    QStringLiteral(" >> actual version string from server: '") +
                                    server.lastMessage() + QStringLiteral("'"));
        emit signalGotActualVersion(server.lastMessage());
        break;
    default:
        break;
    }

    // The server client finishes a server command once its own request has ended: a reply to
    // another request in flight must not finish it before its answer has come.
}

// ---- firmware update ----

void MDevice::startSilentUpdate()
{
    // Only a bootloader can take an image. Otherwise nothing is signalled or queued, and the
    // caller still ends the element.
    if (_device_info.state != EDeviceStates::BOOTLOADER) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> tried to start update process but device is not in the bootloader mode"));
        return;
    }
    emit signalUpdateStarted();
    CommandQueue::instance().enqueueServerCommand(cmdCode(EDeviceCommands::S_GET_UPDATE), false);
}

void MDevice::sendUpdate(CommandQueueElem* current_process)
{
    ZCore::Utility::logStep(tag(), "ZData::MDevice::sendUpdate", QtInfoMsg);
    if (_firmware.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> no firmware image to send"));
        emit signalFirmwareBinaryMissing();
        finish(current_process);
        return;
    }
    // The image size goes as one little-endian 32-bit word; for example, 70000 bytes become 70 11
    // 01 00. The chunk count rides in the argument.
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(_firmware.size(), size.data());
    // Set before sending, so onUpdateErased accepts the erase reply and server replies leave the
    // image alone.
    _updating = true;
    sendRequest(cmdCode(EDeviceCommands::B_INIT_UPDATE), size, _firmware.chunkCount());
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> erasing current firmware.."));
    emit signalStartedErasingFirmware();
    // Neither a reconnection nor an identification run may reach for the instrument while its image is
    // written; the device page brings both back when the update ends.
    MConnection::instance().setAutoReconnect(false);
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> stopping device ID scanning during update..."));
    MDeviceID::instance().stopScan();
}

void MDevice::onUpdateErased()
{
    // An erase reply with no upload in progress is ignored.
    if (!_updating)
        return;
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> finished erasing current firmware"));
    emit signalFinishedErasingFirmware();
    const uint16_t count = _firmware.chunkCount();
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> sending update of [ %1 ] chunks..").arg(count));
    auto& queue = CommandQueue::instance();
    // One element per index; for example, 3 chunks queue indices 0, 1 and 2. They are followed by
    // the cache clear, which completes the update, and a disconnect that closes the link.
    for (uint16_t i = 0; i < count; ++i)
        queue.enqueueHeader(TCommandHeader(cmdCode(EDeviceCommands::B_SEND_MAINAPP_CHUNK),
                                           _device_info.full_type, i, 0, 0, 0),
                            false);
    queue.enqueueServerCommand(cmdCode(EDeviceCommands::S_CLEAR_UPDATE_CACHE), false);
    queue.enqueueCommand(cmdCode(EDeviceCommands::DISCONNECT), false);
}

void MDevice::sendUpdateChunk(uint16_t index)
{
    const QByteArray chunk = _firmware.chunk(index);
    // An index with no chunk disconnects instead of sending, and requestDisconnect's front-queued
    // disconnect then takes over the queue.
    if (chunk.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> no firmware chunk %1 to send").arg(index));
        requestDisconnect();
        return;
    }
    ZCore::Utility::logLine(
        tag(), QtDebugMsg,
        QStringLiteral(">> sendUpdateChunk: idx=%1, size=%2").arg(index).arg(chunk.size()));
    sendRequest(cmdCode(EDeviceCommands::B_SEND_MAINAPP_CHUNK), chunk, index);
    // The last chunk counts only once the device has taken it (completeUpdate): a failure there must
    // not read as a finished update.
    if (index + 1 < _firmware.chunkCount())
        emit signalUpdateProgress(TFirmwareImage::progress(index, _firmware.chunkCount()));
}

void MDevice::onUpdateChunkWritten(CommandQueueElem* current)
{
    if (!current)
        return;
    // Over serial the chunk element ends at once. Over TCP it ends after the pause, and only if it
    // is still the head, since a disconnect or clear may have replaced it.
    if (!TcpLink::instance().isOpen()) {
        finish(current);
        return;
    }
    // The device behind the bridge needs a moment between chunks.
    const QPointer<CommandQueueElem> element = current;
    QTimer::singleShot(_tcp_chunk_pause_ms, this, [element] {
        if (element && element == CommandQueue::instance().currentProcess())
            finish(element);
    });
}

void MDevice::completeUpdate()
{
    // Reached from the head handler when the cache-clear element arrives; without an upload in
    // progress it does nothing.
    if (!_updating)
        return;
    // Every chunk has been acknowledged: the queue reaches this only behind the last one.
    _updating = false;
    emit signalUpdateProgress(100);
}

void MDevice::abandonUpdate()
{
    if (!_updating)
        return;
    _updating = false;
    ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> firmware update interrupted"));
}

void MDevice::onDeviceType(const TDeviceReply& reply)
{
    // setFullType derives the state and type code from the full type. A bootloader gets the
    // default type info, so verifyStartup skips the firmware check and the default preset is
    // loaded.
    _device_info.setFullType(reply.header.device_fulltype);
    if (_device_info.state == EDeviceStates::BOOTLOADER) {
        _device_info.type_info = TDeviceTypeInfo{};
        return;
    }
    _device_info.type_info = firmwareRequirement(_device_info.type_code);
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> Device fulltype: %1, class: %2")
                                .arg(_device_info.full_type)
                                .arg(EnumPrinter::toDisplayName(_device_info.type_info.device_class)));
}

void MDevice::onFirmwareVersion(const TDeviceReply& reply)
{
    // A reply shorter than twelve bytes marks the version failed, which verifyStartup warns about.
    // Bytes past the third word are ignored.
    if (reply.data.size() < THREE_WORDS) {
        _device_info.firmware_version = ZCore::TVersion::failed();
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> D_GET_FIRMWARE_VERSION: reply too short (%1)").arg(reply.data.size()));
        return;
    }
    // Words are read unsigned and cast to signed; for example, bytes 02 00 00 00 01 00 00 00 00 00
    // 00 00 give the parts 2, 1 and 0.
    _device_info.firmware_version = ZCore::TVersion{
        qint32(wordAt(reply.data, 0)), qint32(wordAt(reply.data, 1)), qint32(wordAt(reply.data, 2))};
    ZCore::Utility::logLine(
        tag(), QtInfoMsg, QStringLiteral(">> Firmware version: ") + _device_info.firmware_version.toString());
}

void MDevice::onDeviceId(const TDeviceReply& reply)
{
    if (reply.data.size() < THREE_WORDS) {
        // A short reply empties the id, which makes verifyStartup disconnect.
        _device_info.id.clear();
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> D_GET_DEVICE_ID: reply too short (%1)").arg(reply.data.size()));
        return;
    }
    // Printed unsigned in decimal; for example, words 7, 300 and 12 give "7-300-12".
    const QString id = QStringLiteral("%1-%2-%3")
                           .arg(wordAt(reply.data, 0))
                           .arg(wordAt(reply.data, 1))
                           .arg(wordAt(reply.data, 2));
    // A different instrument cancels a pending silent update, while the same id keeps it.
    if (id != _device_info.id)
        _device_info.silent_update = false;
    _device_info.id = id;
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> Device ID set to: ") + id);
}

void MDevice::onOptions(const TDeviceReply& reply)
{
    // Options arrive as UTF-8 text of semicolon-separated entries, and empty entries are dropped.
    const QString text = QString::fromUtf8(reply.data);
    parseDeviceParams(text.splitRef(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void MDevice::parseDeviceParams(const QVector<QStringRef>& entries)
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().current();
    Abstract::ASDeviceParams* params = preset ? preset->dp() : nullptr;
    for (const QStringRef& entry : entries) {
        // An entry without "=" serves as both key and value source; for example, "mode" gives key
        // "mode" and values ["mode"]. "rate=1,,3" gives key "rate" and values ["1", "", "3"].
        const int equals = entry.indexOf(QLatin1Char('='));
        const QStringRef key = equals < 0 ? entry : entry.left(equals);
        const QVector<QStringRef> values =
            (equals < 0 ? entry : entry.mid(equals + 1)).split(QLatin1Char(','), Qt::KeepEmptyParts);
        // With no preset or params, each entry fails and is logged.
        const TParsedParam result = params ? params->parseDeviceParam(key, values) : TParsedParam{};
        if (result.ok) {
            emit signalGotDeviceParam(result.option);
        } else {
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> failed to parse device param: ") +
                                        ZCore::UtilityModules::ZMath::formatKeyValues(key, values));
        }
    }
    // Fires once after all entries, even for an empty list or when every entry failed.
    emit signalFinishedParsingDeviceParams();
}

} // namespace ZData
