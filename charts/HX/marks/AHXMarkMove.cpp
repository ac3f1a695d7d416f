/*
 * Ties a mark move to the two-port chart view that owns its mark, found as the mark's QObject
 * parent.
 */
#include "charts/HX/marks/AHXMarkMove.h"

#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

AHXMarkMove::AHXMarkMove(ZHXMark* target_mark)
    : AMarkMove(target_mark),
      _chart_view(target_mark ? qobject_cast<ZHXChartView*>(target_mark->parent()) : nullptr)
{
    // The view is null if the mark is missing or its parent is not a ZHXChartView.
    Z_ASSERT((_chart_view) != nullptr);
}

AHXMarkMove::~AHXMarkMove() = default;

} // namespace ZChart::HX
