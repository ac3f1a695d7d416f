/*
 * Connects the reflectometer traces service to the VNA_TQ calibration, data scan and device
 * parameter services, which initDependencies looks up once. It answers the formatter's host
 * queries from them. Each query has a fallback for a missing service: no range, an emptied output,
 * no bandwidths, index 0, or the data scan's default reference resistance.
 */
#include "core/services/TQ/trm/STQTraces.h"

#include "core/common/ZAssert.h"
#include "core/configurator/ServicesRepo.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/STQCalibration.h"

namespace ZData::TQ {

STQTraces::STQTraces() : ATracesService("ZData::TQ::STQTraces")
{
    unloadResources();
}

STQTraces::~STQTraces() = default;

QString STQTraces::tag() const
{
    return QStringLiteral("STQTraces");
}

void STQTraces::initDependencies()
{
    // Each stays null when the reflectometer row holds a null service: traces then only come from files.
    _tq_calib = dynamic_cast<STQCalibration*>(ServicesRepo::calibration(EDeviceClasses::VNA_TQ));
    Z_ASSERT((_tq_calib) != nullptr);
    _tq_ds = dynamic_cast<STQDataScan*>(ServicesRepo::dataScan(EDeviceClasses::VNA_TQ));
    Z_ASSERT((_tq_ds) != nullptr);
    _tq_dp = dynamic_cast<STQDeviceParams*>(ServicesRepo::deviceParams(EDeviceClasses::VNA_TQ));
    Z_ASSERT((_tq_dp) != nullptr);
}

void STQTraces::saveScanToMemory()
{
    // Without a formatter nothing is stored; a null result of createTraceData is passed on to
    // storeMemoryTrace as it is.
    if (getTracesFormatter() != nullptr)
        storeMemoryTrace(getTracesFormatter()->createTraceData());
}

bool STQTraces::saveMemoryTraceFile(TrM::TQTraceData* trace, const QString& path)
{
    return saveStoredTrace(trace, path);
}

const ZData::DS::ARangeSliced* STQTraces::getScanRange() const
{
    return _tq_ds != nullptr ? _tq_ds->getRangeSliced() : nullptr;
}

void STQTraces::copyScanData(quint32 count, QVector<ZData::TScanPoint>& out) const
{
    // Cleared first, so a missing data scan leaves an empty vector rather than the caller's old
    // points.
    out.clear();
    if (_tq_ds != nullptr)
        _tq_ds->getScanData(0, count, out);
}

QVector<float> STQTraces::getBandwidths() const
{
    return _tq_dp != nullptr ? _tq_dp->getBandwidths() : QVector<float>();
}

int STQTraces::getBandwidthIdx() const
{
    return _tq_calib != nullptr ? int(_tq_calib->getBandwidthIdx()) : 0;
}

float STQTraces::getRefResistance() const
{
    return _tq_ds != nullptr ? _tq_ds->getRefResistance() : float(STQDataScan::REF_RESIST_DEFAULT);
}

} // namespace ZData::TQ
