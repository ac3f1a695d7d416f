#include "charts/HX/marks/ZHXMarksTable.h"

#include "charts/HX/ZHXChartView.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

ZHXMarksTable::ZHXMarksTable(ZHXChartView* chart_view)
    : _chart_view(chart_view), _marks_store(chart_view ? chart_view->getMarksStore() : nullptr)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_marks_store) != nullptr);
    // Shown once it lists a mark.
    hide();
}

ZHXMarksTable::~ZHXMarksTable() = default;

QString ZHXMarksTable::tag() const
{
    return QStringLiteral("ZHXMarksTable");
}

void ZHXMarksTable::generateDefaultSettings(ZCore::ZSettings* /*settings*/) {}

void ZHXMarksTable::saveSettings(ZCore::ZSettings* /*settings*/) {}

void ZHXMarksTable::restoreSettings(ZCore::ZSettings* /*settings*/) {}

void ZHXMarksTable::setTheme(int theme)
{
    _theme = theme;
}

void ZHXMarksTable::updateMarks() {}

void ZHXMarksTable::relocateMarks() {}

void ZHXMarksTable::updateHeight() {}

void ZHXMarksTable::updatePosition()
{
    if (_chart_view)
        move(_chart_view->width() - _margin_h - width(), _margin_v);
}

} // namespace ZChart::HX
