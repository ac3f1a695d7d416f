#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/TFrequency.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/ds/EHXScanPP.h"
#include "core/services/HX/ds/HXDataScanAccumulator.h"
#include "core/services/HX/ds/HXDataScanProcessor.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanChannelCounter.h"
#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/abstract/ASDataScan.h"

#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace ZData::HX {

class SHXCalibration;
class SHXDeviceParams;

// Data scan service of the two-port class. Asks the instrument for one slice of the sweep at a time, decodes
// each reply into the points of S11 and S21, averages and corrects them and announces them; after every reply
// it decides whether the next slice is asked for. Also drives the continuous-wave mode and keeps the scan
// settings of the profile.
class SHXDataScan : public ZData::Abstract::ASDataScan,
                    public ZCore::TSingleton<SHXDataScan>,
                    public ZCore::ISettingsRestorable,
                    public ZData::HX::DS::IHXDataScanState {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXDataScan>;

public:
    static constexpr quint16 NO_CHANNEL = 0xFFFF;
    static constexpr qint32 EL_DELAY_LIMIT_PS = 9999;
    static constexpr quint16 REF_RESIST_MIN = 25;
    static constexpr quint16 REF_RESIST_MAX = 100;
    static constexpr quint16 REF_RESIST_DEFAULT = 50;
    static constexpr quint32 POINTS_MIN = 2;
    // The accumulators hold at most this many points of a sweep.
    static constexpr quint32 POINTS_MAX = 1000;

    ~SHXDataScan() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Scan control.
    void enqueueRequestScan();
    // Rewinds after the reply in flight (at once when paused) and announces signalFinishedIteration; the
    // service stays paused until the caller resumes it.
    void rewindAfterIteration();
    void setActiveScanChannel(ZData::HX::EHXScanChannels channel);
    void setIsCalibrationScanActive(bool is_active);
    void setUseCWMode(bool enabled);
    void setCWModeValue(const ZCore::TFrequency& frequency);
    void processScanData(bool set_has_data);
    void setPostProcessFlag(ZData::HX::EHXScanPP bit, bool enabled);
    void setPipelinesBypassed(bool bypassed);
    void clearProcessorOutputs();

    // Parameter setters.
    void setElDelayEnabled(bool enabled);
    void setRefResistEnabled(bool enabled);
    void setTimeAvgEnabled(bool enabled);
    void setTimeAvgWindowSize(quint16 size);
    void setElDelayValue(qint32 value_ps);
    void setRefResistValue(quint16 value_ohm);

    // Getters.
    EHXScanChannels getActiveScanChannel() const { return _active_channel; }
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
    DS::HXRangeSliced* getRangeSliced() const override { return _scan_range.get(); }
    DS::HXScanChannelCounter* getScanChannelCounter() const { return _channel_counter.get(); }
    bool hasScanData() const;
    int getProcessedDataSize(EHXScanChannels channel) const;
    bool isValidPointIndex(EHXScanChannels channel, uint index) const;
    ZData::TScanPoint getScanPoint(EHXScanChannels channel, int index) const;
    // Up to count corrected points from start_idx on; fewer when the data ends first.
    void getScanData(EHXScanChannels channel, uint start_idx, uint count,
                     QVector<ZData::TScanPoint>& out) const;
    // The same from the raw measured points, before averaging and correction.
    void getRawScanData(EHXScanChannels channel, uint start_idx, uint count,
                        QVector<ZData::TScanPoint>& out) const;

    bool isExpecting() const { return _is_expecting; }
    bool wasSent() const { return _was_sent; }
    bool wasReplied() const { return _was_replied; }

signals:
    void signalProcessedScanRange();
    void signalParsedScanChannelData(ZData::HX::EHXScanChannels target_channel, uint start_idx,
                                     ushort slice_length);
    void signalProcessedScanChannelData(ZData::HX::EHXScanChannels target_channel);
    void signalChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel);
    void signalClearedBuffersData();
    void signalChangedPostProcess(ZData::HX::EHXScanPP changing_pp, bool is_enabled);
    void signalChangedElDelayValue();
    void signalChangedRefResistValue();
    void signalReportScanProgress(ushort job_percent);
    void signalChangedUseCWMode(bool cw_mode_enabled);
    void signalCWModeEnabledSent();

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply);
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotProcessScanRange();
    void slotProcessDataScan(ZData::TDeviceReply device_reply);
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotStart() override;
    void slotStop() override;
    void slotRewind();
    void slotSystemStop();
    void slotResetScan() override;
    void slotClearBuffersData();

private:
    // The slice a scan request asked for, kept with the request: its reply is decoded with the layout and the
    // frequencies it was asked with.
    struct TRequestedSlice {
        quint32 start_idx = 0;
        QVector<quint64> frequencies;
        EHXScanChannels channel = EHXScanChannels(NO_CHANNEL);
    };

    SHXDataScan();

    void requestDataScan(const ZData::TCommandHeader& header);
    void requestSetGeneratorMode(const ZData::TCommandHeader& header);
    void enqueueRequest(void (SHXDataScan::*sender)(const ZData::TCommandHeader&));
    void enqueueRequestCW();
    quint8 bandwidthIdx() const;

    void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                           const ZData::TDeviceReply& device_reply);
    // Finishes the queue element the reply came with, later from the event loop, when it carries a request of
    // this service and is still the head of the queue by then.
    void finishOwnElement(const QPointer<ZData::DM::CommandQueueElem>& element);
    // The reply is not used: its slice is asked for again (when running).
    void dropReply();
    void parseReply(const ZData::TDeviceReply& device_reply);
    void reportProgress();
    void checkTerminationConditions();

    // Runs the handler once, at the next emission of the signal of this service.
    void connectOnce(void (SHXDataScan::*signal)(), std::function<void()> handler);
    // A step still waiting belongs to the link and the load it was asked in.
    void dropPendingSteps();
    void connectSettings(bool on);
    void connectDevice(bool on);

    // 0 and 1 select S11, 2 and more S21.
    int channelIndex(EHXScanChannels channel) const;
    // Null while unloaded.
    const QVector<ZData::TScanPoint>* processedData(EHXScanChannels channel) const;
    const QVector<ZData::TScanPoint>* rawData(EHXScanChannels channel) const;
    static void copyPoints(const QVector<ZData::TScanPoint>* source, uint start_idx, uint count,
                           QVector<ZData::TScanPoint>& out);
    void logFlags(const char* prefix, bool with_paused) const;
    void logTrace(const char* text) const;

    SHXCalibration* _hx_calib = nullptr;
    SHXDeviceParams* _hx_dp = nullptr;
    EHXScanChannels _active_channel = EHXScanChannels(NO_CHANNEL);
    std::unique_ptr<DS::HXRangeSliced> _scan_range;
    std::unique_ptr<DS::HXScanChannelCounter> _channel_counter;
    std::vector<std::unique_ptr<DS::HXDataScanAccumulator>> _accumulators;
    std::vector<std::unique_ptr<DS::HXDataScanProcessor>> _processors;
    quint16 _post_process = 0;
    qint32 _el_delay_value = 0;
    quint16 _ref_resist_value = REF_RESIST_DEFAULT;
    bool _use_cw_mode = false;
    bool _cw_enable_pending = false;
    std::vector<std::shared_ptr<QMetaObject::Connection>> _pending_steps;
    ZCore::TFrequency _cw_mode_value_hz;
    quint16 _processed_slices = 0;
    bool _calibration_scan_active = false;
    bool _enqueue_warned = false;
    bool _is_expecting = false;
    bool _cw_request_active = false;
    bool _was_sent = false;
    bool _was_replied = false;
    // A scan request is in the command queue and its sender has not run yet.
    bool _request_queued = false;

    TRequestedSlice _requested;
    // The queue element whose request went out last.
    QPointer<ZData::DM::CommandQueueElem> _request_elem;
    QList<QMetaObject::Connection> _connections;
};

} // namespace ZData::HX
