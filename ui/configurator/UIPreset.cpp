#include "ui/configurator/UIPreset.h"

#include "charts/abstract/AChartView.h"
#include "core/common/ZAssert.h"
#include "ui/controllers/abstract/APgController.h"

namespace UI {

void UIPreset::load()
{
    for (ZChart::Abstract::AChartView* chart : qAsConst(_chart_views))
        Z_ASSERT(chart->load());
    for (Controller::Abstract::APgController* controller : qAsConst(_controllers))
        Z_ASSERT(controller->load());
}

void UIPreset::unload()
{
    for (Controller::Abstract::APgController* controller : qAsConst(_controllers))
        Z_ASSERT(controller->unload());
    for (ZChart::Abstract::AChartView* chart : qAsConst(_chart_views))
        Z_ASSERT(chart->unload());
}

} // namespace UI
