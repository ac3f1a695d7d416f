#include "core/services/TQ/trm/STQTraces.h"

#include "core/common/ZAssert.h"
#include "core/configurator/ServicesRepo.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/STQCalibration.h"

namespace ZData::TQ {

STQTraces::STQTraces() : ASStoredTraces("ZData::TQ::STQTraces")
{
    STQTraces::unloadResources();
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

void STQTraces::loadResources()
{
    logStepOf("loadResources");
    _formatter = std::make_unique<TrM::TQTracesFormatter>(this);
    _store = std::make_unique<TrM::TQTracesStore>();
}

void STQTraces::unloadResources()
{
    logStepOf("unloadResources");
    _formatter.reset();
    _store.reset();
}

bool STQTraces::loadTraceFile(const QString& path)
{
    if (refuseEmptyPath(path, "read") || _formatter == nullptr || _store == nullptr)
        return false;
    std::unique_ptr<TrM::TQTraceData> trace = _formatter->loadTraceFile(path);
    if (trace == nullptr)
        return false;
    trace->updateNameFromFile();
    return _store->addTrace(std::move(trace));
}

bool STQTraces::saveTraceFile(const QString& path)
{
    if (refuseEmptyPath(path, "save"))
        return false;
    return _formatter != nullptr && _formatter->saveScanToFile(path);
}

void STQTraces::saveScanToMemory()
{
    if (_formatter == nullptr || _store == nullptr)
        return;
    std::unique_ptr<TrM::TQTraceData> trace = _formatter->createTraceData();
    if (trace == nullptr)
        return;
    trace->generateMemoryName();
    _store->addTrace(std::move(trace));
}

bool STQTraces::saveMemoryTraceFile(TrM::TQTraceData* trace, const QString& path)
{
    if (trace == nullptr || _formatter == nullptr || !_formatter->saveTraceData(trace, path))
        return false;
    trace->updateNameFromFile();
    emit trace->signalSavedMemoryFile();
    return true;
}

const ZData::DS::ARangeSliced* STQTraces::getScanRange() const
{
    return _tq_ds != nullptr ? _tq_ds->getRangeSliced() : nullptr;
}

void STQTraces::copyScanData(quint32 count, QVector<ZData::TScanPoint>& out) const
{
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
