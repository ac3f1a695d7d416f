#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/TFrequency.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/services/abstract/ASQueuedDataScan.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/ds/ASweepAccumulator.h"
#include "core/services/abstract/ds/IDataScanState.h"

#include <QByteArray>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace ZData::Abstract {

class ASVectorDeviceParams;

// The sweep loop of the vector modes' data scan services: one scan request out at a time, each
// reply decoded by the mode, the slice of a dropped reply asked for again, progress per slice, the
// rewind after an iteration, the CW frequency, the correction settings and the "Scan" keys of the
// profile. The modes add their decoding, their channels and their CW command.
class ASweepDataScan : public ASQueuedDataScan,
                       public ZCore::ISettingsRestorable,
                       public virtual ZData::DS::IDataScanState {
    Q_OBJECT

public:
    static constexpr qint32 EL_DELAY_LIMIT_PS = 9999;
    static constexpr quint16 REF_RESIST_MIN = 25;
    static constexpr quint16 REF_RESIST_MAX = 100;
    static constexpr quint16 REF_RESIST_DEFAULT = 50;
    static constexpr quint32 POINTS_MIN = 2;
    // The accumulators hold at most this many points of a sweep.
    static constexpr quint32 POINTS_MAX = 1000;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Queues the next scan request unless paused, refused by the mode or one is already out.
    void enqueueRequestScan() override;
    // Rewinds after the reply in flight (at once when paused) and announces signalFinishedIteration; the
    // service stays paused until the caller resumes it. The rewind left waiting (dropPendingStep takes it
    // back), 0 when it ran at once.
    StepId rewindAfterIteration();
    // Kept inside the instrument's range once known; a CW mode that is on sends it at once.
    void setCWModeValue(const ZCore::TFrequency& frequency);
    // Runs the pipelines over the accumulated data and announces it.
    virtual void processScanData(bool set_has_data) = 0;

    void setElDelayEnabled(bool enabled);
    void setRefResistEnabled(bool enabled);
    void setTimeAvgEnabled(bool enabled);
    void setTimeAvgWindowSize(quint16 size);
    // -9999 .. 9999 ps.
    void setElDelayValue(qint32 value_ps);
    // 25 .. 100 ohms.
    void setRefResistValue(quint16 value_ohm);

    quint16 getPostProcessFlags() const { return _post_process; }
    bool isElDelayEnabled() const;
    bool isRefResistEnabled() const;
    bool isTimeAvgEnabled() const;
    quint16 getTimeAvgWindowSize() const;
    qint32 getElDelayValue() const override { return _el_delay_value; }
    quint16 getRefResistValue() const override { return _ref_resist_value; }
    // The reference impedance of the corrected data.
    float getRefResistance() const;
    bool isCWModeEnabled() const { return _use_cw_mode; }
    const ZCore::TFrequency& getCWModeValue() const { return _cw_mode_value_hz; }
    bool hasScanData() const;

    bool isExpecting() const { return _is_expecting; }
    bool wasSent() const { return _was_sent; }
    bool wasReplied() const { return _was_replied; }

signals:
    void signalChangedElDelayValue();
    void signalChangedRefResistValue();
    void signalReportScanProgress(ushort job_percent);

public slots:
    void slotProcessDataScan(ZData::TDeviceReply device_reply);
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotProcessScanRange();
    void slotStart() override;
    void slotStop() override;
    void slotRewind();
    void slotResetScan() override;

protected:
    // The slice a scan request asked for, kept with the request: its reply is decoded with the frequencies
    // it was asked with.
    struct TRequestedSlice {
        quint32 start_idx = 0;
        QVector<quint64> frequencies;
        TRequestStamp stamp;
    };

    // scope: the qualified class name the life-cycle lines carry.
    explicit ASweepDataScan(const char* scope);

    // The mode's hooks.
    virtual ASVectorDeviceParams* deviceParams() const = 0;
    // False keeps the scan request from being queued.
    virtual bool mayEnqueueScan() { return true; }
    // Sends the request for the slice just taken from the slicer (in _requested).
    virtual void sendScanRequest(const ZData::TCommandHeader& header) = 0;
    virtual void enqueueRequestCW() = 0;
    // Rebuilds every pipeline from the correction flags and announces the changed bit.
    virtual void applyPostProcessBit(quint16 bit, bool enabled) = 0;
    // Runs first in a profile restore, inside the "Scan" group.
    virtual void beginRestore() {}
    // False: generateDefaultSettings writes nothing, not even its log line.
    virtual bool mayGenerateDefaults() const { return true; }

    // Switches the CW flag and announces it; false when it already was so.
    bool changeCWMode(bool enabled);
    // Sets or clears the bit of the correction flags; the mode rebuilds and announces.
    void setPostProcessBit(quint16 bit, bool enabled);

    // Decodes the reply to the request in flight and hands its slice on.
    virtual void parseReply(const ZData::TDeviceReply& device_reply) = 0;

    // Drops every connection made, then makes the option, device reply and settings connections every mode
    // makes.
    void connectSweepSignals();
    DS::ARangeSliced* requestRange() const override { return getRangeSliced(); }
    // Finishes the queue element the reply came with, later from the event loop, when it carries a request of
    // this service and is still the head of the queue by then.
    void finishOwnElement(const QPointer<ZData::DM::CommandQueueElem>& element);
    // Marks the scan reply as received; false when its request was cancelled and the reply dropped.
    bool acceptScanReply();
    // The reply's slice is stored: the next request goes out, then the points are processed and announced,
    // then progress and the loop's signals follow. Where the loop may pause there (see
    // requestNextBeforeAnnouncing), the next request goes out after the loop's signals.
    void finishSlice();
    bool isScanRequestOut() const override { return _was_sent && !_was_replied; }
    // Clears the request flags (sent, replied, expecting, queued); a request out is of an earlier state.
    void clearRequestFlags();
    // The link is gone: paused, flags cleared, the pass restarted and CW mode off.
    void resetAfterLinkClosed();

    static void copyPoints(const QVector<ZData::TScanPoint>* source, uint start_idx, uint count,
                           QVector<ZData::TScanPoint>& out);
    void logFlags(const char* prefix, bool with_paused) const;
    void logTrace(const char* text) const;

    // One accumulator per channel of the mode's sweep.
    std::vector<std::unique_ptr<ZData::DS::ASweepAccumulator>> _accumulators;
    TRequestedSlice _requested;
    quint16 _processed_slices = 0;
    bool _use_cw_mode = false;
    ZCore::TFrequency _cw_mode_value_hz;
    // Request flags: idle (all false), sent (expecting and sent), replied (replied; expecting unchanged).
    // Expecting false marks the request out as cancelled: its reply is dropped.
    bool _is_expecting = false;
    bool _was_sent = false;
    bool _was_replied = false;
    // The queue element whose request went out last.
    QPointer<ZData::DM::CommandQueueElem> _request_elem;

private:
    void reportProgress();
    // pass_end: the range has handed out the last slice of a pass; requested_ahead: the next request is
    // queued or out already; own_element: the reply's element asked for this service's request.
    void checkTerminationConditions(bool pass_end, bool requested_ahead, bool own_element);
    void requestDataScan(const ZData::TCommandHeader& header);

    quint16 _post_process = 0;
    qint32 _el_delay_value = 0;
    quint16 _ref_resist_value = REF_RESIST_DEFAULT;
};

} // namespace ZData::Abstract
