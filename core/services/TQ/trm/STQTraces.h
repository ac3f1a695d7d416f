#pragma once

#include "core/common/TSingleton.h"
#include "core/services/TQ/trm/ITQTracesHost.h"
#include "core/services/TQ/trm/TQTracesFormatter.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "core/services/abstract/trm/ATracesService.h"

#include <memory>

namespace ZData::TQ {

class STQCalibration;
class STQDataScan;
class STQDeviceParams;

// Traces service of the reflectometer class: keeps up to six traces taken from the sweep or read
// from trace files, saves them to files, and keeps the list of their files in the profile
// ("Traces"/"loaded") so that they come back with it.
class STQTraces : public ZData::Abstract::ATracesService<TrM::TQTraceData, TrM::TQTracesStore,
                                                         TrM::TQTracesFormatter, TrM::ITQTracesHost>,
                  public ZCore::TSingleton<STQTraces> {
    Q_OBJECT
    friend class ZCore::TSingleton<STQTraces>;

public:
    ~STQTraces() override;

    QString tag() const override;

    void initDependencies() override;

    // Stores a trace of the running sweep, named after the time.
    void saveScanToMemory();
    // Writes a stored trace to the file; on success it keeps its index, takes the file's name and
    // emits its signalSavedMemoryFile.
    bool saveMemoryTraceFile(TrM::TQTraceData* trace, const QString& path);

    // ITQTracesHost: the sweep, calibration and device the traces are taken from.
    const ZData::DS::ARangeSliced* getScanRange() const override;
    void copyScanData(quint32 count, QVector<ZData::TScanPoint>& out) const override;
    QVector<float> getBandwidths() const override;
    int getBandwidthIdx() const override;
    float getRefResistance() const override;

private:
    STQTraces();

    STQCalibration* _tq_calib = nullptr;
    STQDataScan* _tq_ds = nullptr;
    STQDeviceParams* _tq_dp = nullptr;
};

} // namespace ZData::TQ
