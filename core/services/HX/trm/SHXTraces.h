#pragma once

#include "core/common/TSingleton.h"
#include "core/services/HX/trm/HXTracesFormatter.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/IHXTracesHost.h"
#include "core/services/abstract/trm/ATracesService.h"

#include <QVector>
#include <memory>

namespace ZData::HX {

class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;

// Traces service of the two-port class: takes traces from the running scan, loads and saves trace
// files, and keeps the list of loaded files in the profile ("Traces"/"loaded") so that they come
// back with it.
class SHXTraces : public ZData::Abstract::ATracesService<TrM::HXTraceData, TrM::HXTracesStore,
                                                         TrM::HXTracesFormatter, TrM::IHXTracesHost>,
                  public ZCore::TSingleton<SHXTraces> {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXTraces>;

public:
    ~SHXTraces() override;

    QString tag() const override;

    void initDependencies() override;

    // Stores a trace of the active scan channel, named after the time.
    void saveScanToMemory();
    // Writes a stored trace to the file and renames it after the file.
    bool saveMemoryTraceFile(TrM::HXTraceData* trace, const QString& path);

    // Positions in the saved list of the entries the last restore could not load.
    const QVector<quint16>& getRestoredTraceIndexes() const { return getIgnoredTraceIndexes(); }

    // IHXTracesHost: the scan, calibration and device the traces are taken from.
    const ZData::DS::ARangeSliced* getScanRange() const override;
    void copyScanData(EHXScanChannels channel, quint32 count, QVector<ZData::TScanPoint>& out) const override;
    EHXScanChannels getActiveScanChannel() const override;
    QVector<float> getBandwidths() const override;
    int getBandwidthIdx() const override;
    float getRefResistance() const override;

signals:
    void signalSavedMemoryFile();

private:
    SHXTraces();

    SHXCalibration* _hx_calib = nullptr;
    SHXDataScan* _hx_ds = nullptr;
    SHXDeviceParams* _hx_dp = nullptr;
};

} // namespace ZData::HX
