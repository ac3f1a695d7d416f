#include "charts/HX/marks/AHXMarkSource.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

AHXMarkSource::AHXMarkSource(ZHXMark* target_mark)
    : _chart_view(target_mark ? qobject_cast<ZHXChartView*>(target_mark->parent()) : nullptr),
      _target_mark(target_mark), _hx_ds(PresetServices::dataScan())
{
    Z_ASSERT((_target_mark) != nullptr);
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_hx_ds) != nullptr);
}

AHXMarkSource::~AHXMarkSource() = default;

QPointF AHXMarkSource::chartPointAt(int index) const
{
    if (!_chart_view || !_target_mark)
        return QPointF(0.0, 0.0);
    return _chart_view->seriesPointAt(_target_mark->getSeriesIndex(), index);
}

} // namespace ZChart::HX
