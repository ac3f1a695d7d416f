#include "charts/HX/marks/ZHXMarksStore.h"

#include "charts/HX/ZHXChartView.h"
#include "core/common/ZAssert.h"

namespace ZChart::HX {

ZHXMarksStore::ZHXMarksStore(ZHXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

ZHXMarksStore::~ZHXMarksStore() = default;

void ZHXMarksStore::generateDefaultSettings(ZCore::ZSettings* /*settings*/) {}

void ZHXMarksStore::saveSettings(ZCore::ZSettings* /*settings*/) {}

void ZHXMarksStore::restoreSettings(ZCore::ZSettings* /*settings*/) {}

QString ZHXMarksStore::tag() const
{
    return QStringLiteral("ZHXMarksStore");
}

void ZHXMarksStore::createMark(double /*target_value*/, bool /*request_sync*/) {}

} // namespace ZChart::HX
