/*
 * Caches the mark's chart view and that view's data mark processor for the spectrum process
 * strategies. Both are asserted present.
 */
#include "charts/KMO/marks/AKMOMarkProcess.h"

#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "core/common/ZAssert.h"

namespace ZChart::KMO {

// Members are initialised in their declared order, so _chart_view is set before _mark_processor
// reads it. A null view therefore yields a null processor.
AKMOMarkProcess::AKMOMarkProcess(ZKMOMark* target_mark)
    : AMarkProcess(target_mark), _chart_view(target_mark ? target_mark->getChartView() : nullptr),
      _mark_processor(_chart_view ? _chart_view->getDataMarkProcessor() : nullptr)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_mark_processor) != nullptr);
}

AKMOMarkProcess::~AKMOMarkProcess() = default;

} // namespace ZChart::KMO
