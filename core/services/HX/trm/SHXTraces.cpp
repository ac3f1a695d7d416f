/*
 * Answers the two-port trace host queries from the two-port calibration, scan and device-parameter
 * services, which initDependencies looks up once in the services repository. Each query checks its
 * service pointer and falls back to an empty or default value while it is null, so the formatter
 * and the fill strategies can still run. Saving to memory goes through the formatter to the store,
 * and saving to a file emits a signal only when the write succeeds.
 */
#include "core/services/HX/trm/SHXTraces.h"

#include "core/common/ZAssert.h"
#include "core/configurator/ServicesRepo.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace ZData::HX {

SHXTraces::SHXTraces() : ATracesService("ZData::HX::SHXTraces")
{
    // Starts in the unloaded state; resources come only with a later load.
    unloadResources();
}

SHXTraces::~SHXTraces() = default;

QString SHXTraces::tag() const
{
    return QStringLiteral("SHXTraces");
}

void SHXTraces::initDependencies()
{
    // Each stays null when the two-port row holds a null service: traces then only come from files.
    _hx_calib = dynamic_cast<SHXCalibration*>(ServicesRepo::calibration(EDeviceClasses::VNA_HX));
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_ds = dynamic_cast<SHXDataScan*>(ServicesRepo::dataScan(EDeviceClasses::VNA_HX));
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_dp = dynamic_cast<SHXDeviceParams*>(ServicesRepo::deviceParams(EDeviceClasses::VNA_HX));
    Z_ASSERT((_hx_dp) != nullptr);
}

void SHXTraces::saveScanToMemory()
{
    // Without a formatter nothing is stored; otherwise the trace built for the active scan channel
    // goes to the memory store.
    if (getTracesFormatter() != nullptr)
        storeMemoryTrace(getTracesFormatter()->createChannelTraceData(getActiveScanChannel()));
}

bool SHXTraces::saveMemoryTraceFile(TrM::HXTraceData* trace, const QString& path)
{
    // signalSavedMemoryFile is emitted only after the base save succeeds.
    if (!saveStoredTrace(trace, path))
        return false;
    emit signalSavedMemoryFile();
    return true;
}

const ZData::DS::ARangeSliced* SHXTraces::getScanRange() const
{
    return _hx_ds != nullptr ? _hx_ds->getRangeSliced() : nullptr;
}

void SHXTraces::copyScanData(EHXScanChannels channel, quint32 count, QVector<ZData::TScanPoint>& out) const
{
    // out is cleared first, so a missing scan service leaves an empty vector rather than old
    // points.
    out.clear();
    if (_hx_ds != nullptr)
        _hx_ds->getScanData(channel, 0, count, out);
}

EHXScanChannels SHXTraces::getActiveScanChannel() const
{
    // BOTH is the channel reported when there is no scan service.
    return _hx_ds != nullptr ? _hx_ds->getActiveScanChannel() : EHXScanChannels::BOTH;
}

QVector<float> SHXTraces::getBandwidths() const
{
    return _hx_dp != nullptr ? _hx_dp->getBandwidths() : QVector<float>();
}

int SHXTraces::getBandwidthIdx() const
{
    // Bandwidth index 0 when no calibration service is present.
    return _hx_calib != nullptr ? int(_hx_calib->getBandwidthIdx()) : 0;
}

float SHXTraces::getRefResistance() const
{
    // The scan service's default reference resistance stands in while no scan service exists.
    return _hx_ds != nullptr ? _hx_ds->getRefResistance() : float(SHXDataScan::REF_RESIST_DEFAULT);
}

} // namespace ZData::HX
