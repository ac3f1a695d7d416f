#include "charts/TQ/marks/ZTQMarksTable.h"

#include "core/common/ZAssert.h"

namespace ZChart::TQ {

ZTQMarksTable::ZTQMarksTable(ZTQChartView* chart_view) : QWidget(nullptr), _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    // Nothing to list: the empty panel stays out of the plot area.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(0, 0);
}

ZTQMarksTable::~ZTQMarksTable() = default;

} // namespace ZChart::TQ
