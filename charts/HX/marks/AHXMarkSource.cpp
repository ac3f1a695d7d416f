/*
 * Gives a mark's data source the owning chart view and the two-port data scan service. The
 * channel-less point queries go to the per-channel overloads, using the view's current scan
 * channel.
 */
#include "charts/HX/marks/AHXMarkSource.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

AHXMarkSource::AHXMarkSource(ZHXMark* target_mark)
    : AMarkSource(target_mark),
      _chart_view(target_mark ? qobject_cast<ZHXChartView*>(target_mark->parent()) : nullptr),
      _hx_ds(PresetServices::dataScan())
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_hx_ds) != nullptr);
}

AHXMarkSource::~AHXMarkSource() = default;

quint16 AHXMarkSource::channel() const
{
    // Without a view, channel 0 is read.
    return _chart_view ? _chart_view->getScanChannel() : 0;
}

ZData::TScanPoint AHXMarkSource::scanPointAt(int index) const
{
    return scanPointAt(channel(), index);
}

bool AHXMarkSource::hasPoint(int index) const
{
    return hasPoint(channel(), index);
}

} // namespace ZChart::HX
