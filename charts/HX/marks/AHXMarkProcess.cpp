/*
 * Binds a mark's text strategy to the chart view that owns the mark and to that view's data mark
 * processor, which formats the texts; both are looked up once, at construction.
 */
#include "charts/HX/marks/AHXMarkProcess.h"

#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

AHXMarkProcess::AHXMarkProcess(ZHXMark* target_mark)
    : AMarkProcess(target_mark),
      _chart_view(target_mark ? qobject_cast<ZHXChartView*>(target_mark->parent()) : nullptr),
      _mark_processor(_chart_view ? _chart_view->getDataMarkProcessor() : nullptr)
{
    // The mark's parent must be a ZHXChartView; otherwise both pointers stay null and only these
    // asserts report it.
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_mark_processor) != nullptr);
}

AHXMarkProcess::~AHXMarkProcess() = default;

} // namespace ZChart::HX
