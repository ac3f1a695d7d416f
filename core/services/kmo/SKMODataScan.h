#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/abstract/ASQueuedDataScan.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/EKMOScanPP.h"
#include "core/services/kmo/ds/KMOScanPoint.h"
#include "core/services/kmo/ds/KMOScanWire.h"

#include <QPair>
#include <QPointF>
#include <QVector>
#include <memory>
#include <vector>

namespace ZData::KMO::DS {
class KMODataScanAccumulator;
class KMODataScanProcessor;
class KMORangeSliced;
class KMOScanGenerator;
} // namespace ZData::KMO::DS

namespace ZData::KMO {

class SKMOCalibration;
class SKMODeviceParams;

// Data scan service of the spectrum class. Scans up to four ranges in turn, one per chart view that shows
// a spectrum: each request asks for one slice of the current range, each reply goes into the range's
// accumulator (the first range is corrected by the pipeline) and is announced; a range is scanned to its
// end before the next one follows. Owns the tracking generator.
class SKMODataScan : public ZData::Abstract::ASQueuedDataScan,
                     public ZCore::TSingleton<SKMODataScan>,
                     public ZCore::ISettingsRestorable {
    Q_OBJECT
    friend class ZCore::TSingleton<SKMODataScan>;

public:
    static constexpr int RANGES_COUNT = 4;
    // Bytes of a scan request: start and stop Hz, point count, bandwidth, scan mode and RF input.
    static constexpr int SCAN_REQUEST_BYTES = 21;

    // Where the request loop stands. Idle: no request whose reply is used (a reply that comes is dropped);
    // Sent: the reply to the request out is used; LastSliceSent: it is used and ends its range, the next
    // range follows.
    enum class ERequestState : quint8 { Idle, Sent, LastSliceSent };

    ~SKMODataScan() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // Queues a scan request unless the instrument is not in its application or the service is paused.
    void enqueueRequestScan() override;
    // Rewinds to range_no after the reply in flight (at once when paused) and announces
    // signalFinishedIteration; the service stays paused until the caller resumes it. The rewind left
    // waiting (dropPendingStep takes it back), 0 when it ran at once.
    StepId rewindAfterIteration(ZData::KMO::EKMORangeNo range_no);
    // A chart view that shows a spectrum starts (add) or stops; the count never goes below 0.
    void changeRangeUsers(bool add);
    void clearDataScanProcessorData();

    DS::KMOScanGenerator* getScanGenerator() const { return _scan_generator.get(); }
    // Null for a number without an accumulator.
    DS::KMORangeSliced* getRangeSliced(ZData::KMO::EKMORangeNo range_no) const;
    bool hasScanRangeData(ZData::KMO::EKMORangeNo range_no) const;
    // The range's current data: corrected for FIRST, as accumulated for the others; empty when there is none.
    void getScanRangeData(ZData::KMO::EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const;
    // The range's data before correction.
    void getRawRangeData(ZData::KMO::EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const;
    bool isValidPointIndex(ZData::KMO::EKMORangeNo range_no, int index) const;
    // The point at index clamped into the current data; two zeros without data.
    DS::KMOScanPoint getScanPoint(ZData::KMO::EKMORangeNo range_no, int index) const;

    // The curve a chart view drew last for the trace holder; an empty curve keeps the previous one.
    void setShownData(const QVector<QPointF>& points);
    const QVector<QPair<float, float>>& getShownData() const { return _shown_data; }

    quint16 getRangeUsers() const { return _range_users; }
    // Ranges scanned in turn: 1 to 4.
    quint8 getRangesInTurn() const;
    ZData::KMO::EKMORangeNo getCurrentRange() const { return _current_range; }
    ZData::KMO::EKMORangeNo getNextRange() const { return _next_range; }
    ERequestState getRequestState() const { return _request_state; }
    bool isRequestSent() const { return _request_state != ERequestState::Idle; }
    quint16 getPostProcess() const { return _post_process; }

signals:
    void signalParsedScanRangeData(ZData::KMO::EKMORangeNo range_no, ushort start_idx, ushort slice_length);
    void signalProcessedScanRangeData(ZData::KMO::EKMORangeNo range_no);
    void signalClearedBuffersData(ZData::KMO::EKMORangeNo range_no);
    void signalChangedPostProcess(ZData::KMO::EKMOScanPP changing_pp, bool is_enabled);
    void signalProcessedLastRangeSlice(ZData::KMO::EKMORangeNo range_no);

public slots:
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotScanGeneratorModeChanged();
    void slotScanGeneratorRFOIndexChanged();
    void slotScanGeneratorTargetFreqChanged();
    void slotStartedCalibration();
    void slotFinishedCalibration();
    void slotProcessScanRange();
    void slotScanRangeReachedEnd();
    void slotFinishedParsingDeviceParams();
    void slotPostDeviceStartup();
    void slotSerialPortClosed();
    void slotStart() override;
    void slotStop() override;
    void slotRewind(ZData::KMO::EKMORangeNo range_no);
    void slotResetScan() override;
    void slotClearBuffersData(ZData::KMO::EKMORangeNo range_no);

protected:
    // The range the request out asked for.
    ZData::DS::ARangeSliced* requestRange() const override;
    bool isScanRequestOut() const override { return _request_out; }
    bool isMeasuringCalibration() const override;
    void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                           const ZData::TDeviceReply& device_reply) override;

private:
    SKMODataScan();

    void sendRequestScan(const ZData::TCommandHeader& header);
    // Queues DA_SET_GENERATOR with the generator's settings as they are when it is sent.
    void enqueueGeneratorSettings();
    void sendGeneratorSettings(const ZData::TCommandHeader& header);
    // Puts the calibration step into the pipeline or takes it out, and announces it.
    void setCalibrationStep(bool enabled);
    void processScanReply(const ZData::TDeviceReply& device_reply);
    // Stores the points from start_idx on and announces them as parsed.
    void parseScanRangeData(ZData::KMO::EKMORangeNo range_no, const QVector<DS::KMOScanPoint>& points,
                            quint16 start_idx);
    void processScanRangeData(ZData::KMO::EKMORangeNo range_no);
    // pass_end: the current range has handed out the last slice of a pass; requested_ahead: the next
    // request is queued or out; own_element: the reply's element asked for this service's request.
    void checkTerminationConditions(bool pass_end, bool requested_ahead, bool own_element);
    // The request out and every flag of the loop are forgotten (link closed, unload); a reply still to come
    // is of an earlier state.
    void forgetRequests();
    DS::KMODataScanAccumulator* accumulator(ZData::KMO::EKMORangeNo range_no) const;
    // The range's current data; null without it.
    const QVector<DS::KMOScanPoint>* currentData(ZData::KMO::EKMORangeNo range_no) const;

    SKMOCalibration* _kmo_calib = nullptr;
    SKMODeviceParams* _kmo_dp = nullptr;
    quint16 _range_users = 0;
    ZData::KMO::EKMORangeNo _current_range = ZData::KMO::EKMORangeNo::FIRST;
    ZData::KMO::EKMORangeNo _next_range = ZData::KMO::EKMORangeNo::FIRST;
    std::vector<std::unique_ptr<DS::KMODataScanAccumulator>> _accumulators;
    std::unique_ptr<DS::KMODataScanProcessor> _data_scan_processor;
    std::unique_ptr<DS::KMOScanGenerator> _scan_generator;
    quint16 _post_process = 0;
    // The slice the request out asked for, with the range and the state it was asked in.
    struct TRequestedSlice {
        ZData::KMO::EKMORangeNo range_no = ZData::KMO::EKMORangeNo::FIRST;
        quint16 start_idx = 0;
        DS::KMOScanWire::TSliceAsked asked;
        TRequestStamp stamp;
    };

    ERequestState _request_state = ERequestState::Idle;
    TRequestedSlice _requested;
    // A scan request is sent and its reply has not come.
    bool _request_out = false;
    // A generator request is queued; it sends the generator's settings as they are when it goes out.
    bool _generator_queued = false;
    bool _device_params_parsed = false;
    QVector<QPair<float, float>> _shown_data;
};

} // namespace ZData::KMO
