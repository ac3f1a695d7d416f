#pragma once

#include "core/common/TSingleton.h"
#include "core/services/TQ/trm/ITQTracesHost.h"
#include "core/services/TQ/trm/TQTracesFormatter.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "core/services/abstract/trm/ASStoredTraces.h"

#include <memory>

namespace ZData::TQ {

class STQCalibration;
class STQDataScan;
class STQDeviceParams;

// Traces service of the reflectometer class: keeps up to six traces taken from the sweep or read
// from trace files, saves them to files, and keeps the list of their files in the profile
// ("Traces"/"loaded") so that they come back with it. Store and formatter exist while it is loaded.
class STQTraces : public ZData::Abstract::ASStoredTraces,
                  public ZCore::TSingleton<STQTraces>,
                  public TrM::ITQTracesHost {
    Q_OBJECT
    friend class ZCore::TSingleton<STQTraces>;

public:
    ~STQTraces() override;

    QString tag() const override;

    void initDependencies() override;
    void loadResources() override;
    void unloadResources() override;

    // Reads the file into a new stored trace named after it; false when it cannot be read or the
    // store is full (the trace is then deleted).
    bool loadTraceFile(const QString& path) override;
    // Writes the running sweep to the file; the store is not touched.
    bool saveTraceFile(const QString& path);
    // Stores a trace of the running sweep, named after the time.
    void saveScanToMemory();
    // Writes a stored trace to the file; on success it keeps its index, takes the file's name and
    // emits its signalSavedMemoryFile.
    bool saveMemoryTraceFile(TrM::TQTraceData* trace, const QString& path);

    // Null while unloaded.
    TrM::TQTracesStore* getTracesStore() const { return _store.get(); }
    TrM::TQTracesFormatter* getTracesFormatter() const { return _formatter.get(); }

    // ITQTracesHost: the sweep, calibration and device the traces are taken from.
    const ZData::DS::ARangeSliced* getScanRange() const override;
    void copyScanData(quint32 count, QVector<ZData::TScanPoint>& out) const override;
    QVector<float> getBandwidths() const override;
    int getBandwidthIdx() const override;
    float getRefResistance() const override;

protected:
    ZData::Abstract::ATracesStore* tracesStore() const override { return _store.get(); }

private:
    STQTraces();

    STQCalibration* _tq_calib = nullptr;
    STQDataScan* _tq_ds = nullptr;
    STQDeviceParams* _tq_dp = nullptr;
    std::unique_ptr<TrM::TQTracesFormatter> _formatter;
    std::unique_ptr<TrM::TQTracesStore> _store;
};

} // namespace ZData::TQ
