#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/TDeviceInfo.h"
#include "core/managers/TDeviceTypeInfo.h"
#include "core/managers/TFirmwareImage.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/managers/dm/TCommandHeader.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/managers/dm/TState.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringRef>
#include <QTimer>
#include <QVector>

namespace ZData {

// Owner of the connected instrument's identity and of the request and reply traffic above the frame
// level. Runs the start-up when a transport opens (identity, type, firmware, checks, options, preset
// switch), sends every request on the open transport (the TCP link first), remembers the last one for
// resends, runs the local commands that reach the head of the command queue and dispatches every reply:
// its own it handles, all others go to the services through signalExternalProcessDeviceReply.
class MDevice : public QObject, public ZCore::TSingleton<MDevice>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MDevice>;

public:
    static constexpr int SILENT_UPDATE_DELAY_MS = 200;
    // Over the TCP link the next firmware chunk waits this long after the last one's reply.
    static constexpr int TCP_CHUNK_PAUSE_MS = 20;
    // A disconnect queued behind a command that does not end closes the link after this long anyway.
    static constexpr int DISCONNECT_GRACE_MS = 2000;

    QString tag() const override;
    bool init() override;

    TDeviceInfo& deviceInfo() { return _device_info; }
    void setDeviceInfo(const TDeviceInfo& device_info);
    // Class and minimum firmware of a type code; {DEFAULT, 0.0.0} for a code without an entry.
    TDeviceTypeInfo firmwareRequirement(uint16_t type_code) const;

    // Frames and writes a request that awaits a reply and remembers it for a resend.
    void sendRequest(uint16_t command, const QByteArray& data, uint16_t argument);
    // Writes a finished frame on the open transport and enters the state in the message manager.
    void sendPacket(const QByteArray& frame, const ZData::DMM::TState& state);
    // Frames and writes a request without reply; nothing is remembered or awaited.
    void sendNoReply(uint16_t command, const QByteArray& data, uint16_t argument);
    void sendHeaderRequest(const ZData::TCommandHeader& header);
    // Sends the remembered request again as a fresh frame.
    void resendLastRequest();
    // Puts a disconnect right behind the command in progress; when that command has not ended within the
    // disconnect grace, the link is closed anyway.
    void requestDisconnect();
    // One "KEY=v1,v2" entry after another to the device parameters service of the active preset.
    void parseDeviceParams(const QVector<QStringRef>& entries);
    // Starts the start-up sequence on the open transport.
    void initStartup();

    void setSilentUpdateDelay(int ms) { _silent_update_delay_ms = ms; }
    void setTcpChunkPause(int ms) { _tcp_chunk_pause_ms = ms; }
    void setDisconnectGrace(int ms) { _disconnect_timer.setInterval(ms); }
    // Test seam: every request waits ms for its reply instead of its command's time-out; 0 restores them.
    void setReplyTimeout(int ms) { _reply_timeout_override_ms = ms; }
    // Whether a firmware upload has started and not yet ended.
    bool isUpdating() const { return _updating; }

signals:
    // The serial port or the TCP link has closed, on request or because it was lost: the queue is empty
    // and no reply is awaited any more. Whatever was in flight has ended and gets no further data.
    void signalLinkClosed();
    void signalStartupFinished();
    void signalGotDeviceParam(ZData::EDeviceOptions option);
    void signalFinishedParsingDeviceParams();
    void signalExternalPrepareProcessData(ZData::DM::CommandQueueElem* current_process);
    void signalExternalProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                          ZData::TDeviceReply device_reply);
    void signalFirmwareBinaryMissing();
    void signalGotActualVersion(QString actual_version);
    void signalUpdateStarted();
    void signalStartedErasingFirmware();
    void signalFinishedErasingFirmware();
    void signalUpdateProgress(int progress);

public slots:
    void slotPrepareProcessData(ZData::DM::CommandQueueElem* current_process);
    void slotProcessDeviceReply();
    void slotProcessServerReply();

private:
    MDevice();

    static bool isTransportOpen();
    static void finish(ZData::DM::CommandQueueElem* element);

    void verifyStartup();
    void applyDeviceInfo();
    void finishStartup();
    void disconnectDevice();
    // Every opening starts from an empty queue and an idle message manager.
    void onLinkOpening();
    void onLinkClosed();
    // The head is dropped with a warning when its request could not be framed.
    void failHead(uint16_t command);
    void warnUser(const char* text_id) const;
    void clearDeviceParams() const;

    void onDeviceType(const ZData::TDeviceReply& reply);
    void onFirmwareVersion(const ZData::TDeviceReply& reply);
    void onDeviceId(const ZData::TDeviceReply& reply);
    void onOptions(const ZData::TDeviceReply& reply);

    void startSilentUpdate();
    void sendUpdate(ZData::DM::CommandQueueElem* current_process);
    void onUpdateErased();
    void sendUpdateChunk(uint16_t index);
    void onUpdateChunkWritten(ZData::DM::CommandQueueElem* current);
    void completeUpdate();
    void abandonUpdate();

    QHash<uint16_t, TDeviceTypeInfo> _device_types;
    TDeviceInfo _device_info;
    ZData::TCommandHeader _last_request_header;
    QByteArray _last_request_data;
    // Whether a request was sent since start; a resend before the first one has nothing to send.
    bool _has_last_request = false;
    TFirmwareImage _firmware;
    bool _updating = false;
    int _tcp_chunk_pause_ms = TCP_CHUNK_PAUSE_MS;
    int _silent_update_delay_ms = SILENT_UPDATE_DELAY_MS;
    int _reply_timeout_override_ms = 0;
    QTimer _disconnect_timer;
};

} // namespace ZData
