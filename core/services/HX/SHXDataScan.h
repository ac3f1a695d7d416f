#pragma once

#include "core/common/TSingleton.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/ds/EHXScanPP.h"
#include "core/services/HX/ds/HXDataScanAccumulator.h"
#include "core/services/HX/ds/HXDataScanProcessor.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanChannelCounter.h"
#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/abstract/ASweepDataScan.h"

#include <QVector>
#include <memory>
#include <vector>

namespace ZData::HX {

class SHXCalibration;
class SHXDeviceParams;

// Data scan service of the two-port class. Asks the instrument for one slice of the sweep at a time, decodes
// each reply into the points of S11 and S21, averages and corrects them and announces them; after every reply
// it decides whether the next slice is asked for. Also drives the continuous-wave mode and keeps the scan
// settings of the profile.
class SHXDataScan : public ZData::Abstract::ASweepDataScan,
                    public ZCore::TSingleton<SHXDataScan>,
                    public ZData::HX::DS::IHXDataScanState {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXDataScan>;

public:
    static constexpr quint16 NO_CHANNEL = 0xFFFF;

    ~SHXDataScan() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // Scan control.
    void setActiveScanChannel(ZData::HX::EHXScanChannels channel);
    void setIsCalibrationScanActive(bool is_active);
    void setUseCWMode(bool enabled);
    void processScanData(bool set_has_data) override;
    void setPostProcessFlag(ZData::HX::EHXScanPP bit, bool enabled);
    void setPipelinesBypassed(bool bypassed);
    void clearProcessorOutputs();

    // Getters.
    EHXScanChannels getActiveScanChannel() const { return _active_channel; }
    DS::HXRangeSliced* getRangeSliced() const override { return _scan_range.get(); }
    DS::HXScanChannelCounter* getScanChannelCounter() const { return _channel_counter.get(); }
    int getProcessedDataSize(EHXScanChannels channel) const;
    bool isValidPointIndex(EHXScanChannels channel, uint index) const;
    ZData::TScanPoint getScanPoint(EHXScanChannels channel, int index) const;
    // Up to count corrected points from start_idx on; fewer when the data ends first.
    void getScanData(EHXScanChannels channel, uint start_idx, uint count,
                     QVector<ZData::TScanPoint>& out) const;
    // The same from the raw measured points, before averaging and correction.
    void getRawScanData(EHXScanChannels channel, uint start_idx, uint count,
                        QVector<ZData::TScanPoint>& out) const;

signals:
    void signalParsedScanChannelData(ZData::HX::EHXScanChannels target_channel, uint start_idx,
                                     ushort slice_length);
    void signalProcessedScanChannelData(ZData::HX::EHXScanChannels target_channel);
    void signalChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel);
    void signalClearedBuffersData();
    void signalChangedPostProcess(ZData::HX::EHXScanPP changing_pp, bool is_enabled);
    void signalCWModeEnabledSent();

public slots:
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotClearBuffersData();

protected:
    ZData::Abstract::ASVectorDeviceParams* deviceParams() const override;
    bool mayEnqueueScan() override;
    bool isMeasuringCalibration() const override;
    void sendScanRequest(const ZData::TCommandHeader& header) override;
    void enqueueRequestCW() override;
    void applyPostProcessBit(quint16 bit, bool enabled) override;
    void parseReply(const ZData::TDeviceReply& device_reply) override;
    void beginRestore() override;
    // Only the main application's profile gets the defaults.
    bool mayGenerateDefaults() const override;
    void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                           const ZData::TDeviceReply& device_reply) override;

private:
    SHXDataScan();

    void requestSetGeneratorMode(const ZData::TCommandHeader& header);
    quint8 bandwidthIdx() const;

    // 0 and 1 select S11, 2 and more S21.
    int channelIndex(EHXScanChannels channel) const;
    // Null while unloaded.
    const QVector<ZData::TScanPoint>* processedData(EHXScanChannels channel) const;
    const QVector<ZData::TScanPoint>* rawData(EHXScanChannels channel) const;

    SHXCalibration* _hx_calib = nullptr;
    SHXDeviceParams* _hx_dp = nullptr;
    EHXScanChannels _active_channel = EHXScanChannels(NO_CHANNEL);
    std::unique_ptr<DS::HXRangeSliced> _scan_range;
    std::unique_ptr<DS::HXScanChannelCounter> _channel_counter;
    std::vector<std::unique_ptr<DS::HXDataScanProcessor>> _processors;
    bool _cw_enable_pending = false;
    bool _calibration_scan_active = false;
    bool _enqueue_warned = false;
    bool _cw_request_active = false;
    // The layout the request in flight was asked with.
    EHXScanChannels _requested_channel = EHXScanChannels(NO_CHANNEL);
};

} // namespace ZData::HX
