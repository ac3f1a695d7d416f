#include "charts/HX/marks/SHXMarkSourceScan.h"

#include "core/services/HX/SHXDataScan.h"

namespace ZChart::HX::MarkSource {

using ZData::HX::EHXScanChannels;

ZData::TScanPoint SHXMarkSourceScan::scanPointAt(quint16 channel, int index) const
{
    return _hx_ds ? _hx_ds->getScanPoint(EHXScanChannels(channel), index) : ZData::TScanPoint();
}

bool SHXMarkSourceScan::hasPoint(quint16 channel, int index) const
{
    return _hx_ds && index >= 0 && _hx_ds->isValidPointIndex(EHXScanChannels(channel), uint(index));
}

double SHXMarkSourceScan::rangeStart() const
{
    const auto* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    return range ? range->getStartFreq().mhz() : 0.0;
}

double SHXMarkSourceScan::rangeStop() const
{
    const auto* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    return range ? range->getStopFreq().mhz() : 0.0;
}

double SHXMarkSourceScan::rangeSpan() const
{
    const auto* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    return range ? range->getSpan().mhz() : 0.0;
}

int SHXMarkSourceScan::pointCount() const
{
    const auto* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    return range ? int(range->getPoints()) : 0;
}

} // namespace ZChart::HX::MarkSource
