/*
 * Instantiates the shared marks table template for the reflectometer view, store, mark and mark
 * type, and gives the table its tag.
 */
#include "charts/TQ/marks/ZTQMarksTable.h"

#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ATQMarkMove.h"
#include "charts/TQ/marks/ATQMarkProcess.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "charts/abstract/marks/TMarksTableImpl.h"

// Pairs with the header's extern template declaration so the table template is compiled once,
// here.
template class ZChart::Marks::TMarksTable<ZChart::TQ::ZTQChartView, ZChart::TQ::ZTQMarksStore,
                                          ZChart::TQ::ZTQMark, ZChart::TQ::ETQMarkType>;

namespace ZChart::TQ {

ZTQMarksTable::ZTQMarksTable(ZTQChartView* chart_view) : ZTQMarksTableBase(chart_view) {}

ZTQMarksTable::~ZTQMarksTable() = default;

QString ZTQMarksTable::tag() const
{
    return QStringLiteral("ZTQMarksTable");
}

} // namespace ZChart::TQ
