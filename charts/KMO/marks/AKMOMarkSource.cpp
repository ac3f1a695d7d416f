/*
 * Base of the spectrum mark sources. It holds the mark's view and the data scan service, and
 * converts the subclasses' MHz points into the generic scan point.
 */
#include "charts/KMO/marks/AKMOMarkSource.h"

#include "charts/KMO/KMOPresetServices.h"
#include "charts/KMO/ZKMOMark.h"
#include "core/common/ZAssert.h"

#include <cmath>

namespace ZChart::KMO {

AKMOMarkSource::AKMOMarkSource(ZKMOMark* target_mark)
    : AMarkSource(target_mark), _chart_view(target_mark ? target_mark->getChartView() : nullptr),
      _kmo_ds(PresetServices::dataScan())
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_kmo_ds) != nullptr);
}

AKMOMarkSource::~AKMOMarkSource() = default;

ZData::TScanPoint AKMOMarkSource::scanPointAt(int index) const
{
    const ZData::KMO::DS::KMOScanPoint point = pointAt(index);
    ZData::TScanPoint scan_point;
    // MHz are scaled to Hz and rounded, so 433.92 MHz becomes 433920000. A NaN, infinite, zero or
    // negative frequency gives 0. The imaginary part of the value is always 0.
    const double hz = double(point.freq) * 1e6;
    scan_point.frequency = std::isfinite(hz) && hz > 0.0 ? quint64(std::llround(hz)) : 0;
    scan_point.value = {point.level, 0.0F};
    return scan_point;
}

} // namespace ZChart::KMO
