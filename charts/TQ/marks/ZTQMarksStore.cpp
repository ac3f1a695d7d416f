#include "charts/TQ/marks/ZTQMarksStore.h"

#include "core/common/ZAssert.h"

namespace ZChart::TQ {

ZTQMarksStore::ZTQMarksStore(ZTQChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

ZTQMarksStore::~ZTQMarksStore() = default;

} // namespace ZChart::TQ
