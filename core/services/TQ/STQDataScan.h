#pragma once

#include "core/common/TSingleton.h"
#include "core/services/TQ/ds/ETQScanPP.h"
#include "core/services/TQ/ds/TQDataScanAccumulator.h"
#include "core/services/TQ/ds/TQDataScanProcessor.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/abstract/ASweepDataScan.h"

#include <QVector>
#include <memory>

namespace ZData::TQ {

class STQCalibration;
class STQDeviceParams;

// Data scan service of the reflectometer class. Asks the instrument for one slice of the S11 sweep at a
// time, decodes each reply, averages and corrects the points and announces them; after the last slice
// the next sweep starts at once. Also switches the instrument into continuous-wave generation and keeps
// the scan settings of the profile.
class STQDataScan : public ZData::Abstract::ASweepDataScan, public ZCore::TSingleton<STQDataScan> {
    Q_OBJECT
    friend class ZCore::TSingleton<STQDataScan>;

public:
    ~STQDataScan() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // On: the sweep pauses and the instrument generates the CW frequency; off: the sweep resumes.
    void setUseCWMode(bool enabled);
    void processScanData(bool set_has_data) override;

    DS::TQRangeSliced* getRangeSliced() const override { return _scan_range.get(); }
    int getProcessedDataSize() const;
    bool isValidPointIndex(uint index) const;
    // The point at index, clamped into the data; a zero point without data.
    ZData::TScanPoint getScanPoint(int index) const;
    // Up to count corrected points from start_idx on; fewer when the data ends first, none from a start
    // outside it.
    void getScanData(int start_idx, uint count, QVector<ZData::TScanPoint>& out) const;
    // The same from the raw measured points, before averaging and correction.
    void getRawScanData(int start_idx, uint count, QVector<ZData::TScanPoint>& out) const;

signals:
    void signalParsedScanChannelData(uint start_idx, ushort slice_length);
    void signalProcessedScanChannelData();
    void signalClearedBufferData();
    void signalChangedPostProcess(ZData::TQ::ETQScanPP changing_pp, bool is_enabled);

public slots:
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotPostDeviceStartup();
    // The serial port or the TCP link closed.
    void slotSerialPortClosed();
    void slotClearBufferData();

protected:
    ZData::Abstract::ASVectorDeviceParams* deviceParams() const override;
    bool mayEnqueueScan() override;
    bool isMeasuringCalibration() const override;
    void sendScanRequest(const ZData::TCommandHeader& header) override;
    void enqueueRequestCW() override;
    void applyPostProcessBit(quint16 bit, bool enabled) override;
    void parseReply(const ZData::TDeviceReply& device_reply) override;
    void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                           const ZData::TDeviceReply& device_reply) override;

private:
    STQDataScan();

    void requestSetCWMode(const ZData::TCommandHeader& header);
    void setPipelineBypassed(bool bypassed);
    // The one accumulator of the sweep; null while unloaded.
    ZData::DS::ASweepAccumulator* accumulator() const;

    STQCalibration* _tq_calib = nullptr;
    STQDeviceParams* _tq_dp = nullptr;
    std::unique_ptr<DS::TQRangeSliced> _scan_range;
    std::unique_ptr<DS::TQDataScanProcessor> _processor;
    // The decoded slice, kept to reuse its buffer.
    QVector<ZData::TScanPoint> _slice;
};

} // namespace ZData::TQ
