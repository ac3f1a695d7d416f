/*
 * Instantiates the generic marks table for the two-port view, store, mark and mark type in this
 * file and gives it its tag; all other table behaviour comes from the template.
 */
#include "charts/HX/marks/ZHXMarksTable.h"

#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/abstract/marks/TMarksTableImpl.h"

// Explicit instantiation, so the template code from TMarksTableImpl.h is compiled in this file.
template class ZChart::Marks::TMarksTable<ZChart::HX::ZHXChartView, ZChart::HX::ZHXMarksStore,
                                          ZChart::HX::ZHXMark, ZChart::HX::EHXMarkType>;

namespace ZChart::HX {

ZHXMarksTable::ZHXMarksTable(ZHXChartView* chart_view) : ZHXMarksTableBase(chart_view) {}

ZHXMarksTable::~ZHXMarksTable() = default;

QString ZHXMarksTable::tag() const
{
    return QStringLiteral("ZHXMarksTable");
}

} // namespace ZChart::HX
