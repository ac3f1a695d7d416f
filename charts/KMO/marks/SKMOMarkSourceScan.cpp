/*
 * Reads the live scan under a series-0 mark from the data scan service. Every query uses the
 * view's current target scan range, so the points follow the range the view shows. A missing
 * service or view gives a default point, false or null.
 */
#include "charts/KMO/marks/SKMOMarkSourceScan.h"

#include "charts/KMO/ZKMOChartView.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

namespace ZChart::KMO::MarkSource {

ZData::KMO::DS::KMOScanPoint SKMOMarkSourceScan::pointAt(int index) const
{
    if (!_kmo_ds || !_chart_view)
        return {};
    // Negative indexes are raised to 0; the upper end is left to the service.
    return _kmo_ds->getScanPoint(_chart_view->getTargetScanRange(), std::max(index, 0));
}

bool SKMOMarkSourceScan::hasPoint(int index) const
{
    // Unlike pointAt, a negative index is rejected here rather than raised to 0.
    return _kmo_ds && _chart_view && index >= 0 &&
           _kmo_ds->isValidPointIndex(_chart_view->getTargetScanRange(), index);
}

const ZData::DS::ARangeSliced* SKMOMarkSourceScan::sweepRange() const
{
    return _kmo_ds && _chart_view ? _kmo_ds->getRangeSliced(_chart_view->getTargetScanRange()) : nullptr;
}

} // namespace ZChart::KMO::MarkSource
