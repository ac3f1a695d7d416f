#include "charts/KMO/KMODataMarkProcessor.h"

#include "core/common/ZAssert.h"

namespace ZChart::KMO {

KMODataMarkProcessor::KMODataMarkProcessor(ZKMOChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

KMODataMarkProcessor::~KMODataMarkProcessor() = default;

} // namespace ZChart::KMO
