#include "charts/KMO/ZKMOMarksTable.h"

#include "core/common/ZAssert.h"

namespace ZChart::KMO {

ZKMOMarksTable::ZKMOMarksTable(ZKMOChartView* chart_view, ZKMOMarksStore* marks_store)
    : _chart_view(chart_view), _marks_store(marks_store)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_marks_store) != nullptr);
}

ZKMOMarksTable::~ZKMOMarksTable() = default;

QString ZKMOMarksTable::tag() const
{
    return QStringLiteral("ZKMOMarksTable");
}

} // namespace ZChart::KMO
