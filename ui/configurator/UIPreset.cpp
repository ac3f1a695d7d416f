/*
 * Loads and unloads the UI of one device class: the chart views it takes from the chart factory
 * and the page controllers it takes from the controller repository.
 */
#include "ui/configurator/UIPreset.h"

#include "charts/abstract/AChartView.h"
#include "core/common/ZAssert.h"
#include "ui/configurator/PFCharts.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/abstract/APgController.h"

namespace UI {

// Only an empty list is refilled, so the early DEFAULT call from init and every later load take
// the views just once.
void UIPreset::takeChartViews()
{
    if (_chart_views.isEmpty())
        _chart_views = UIConfig::PFCharts::instance().getChartViews(_device_class, CHART_VIEWS);
}

void UIPreset::load()
{
    // The class's pages are built the first time its preset loads.
    UIConfig::PgControllersRepo::instance().prepareControllers(_controllers);
    takeChartViews();
    for (ZChart::Abstract::AChartView* chart : qAsConst(_chart_views))
        Z_ASSERT(chart->load());
    for (Controller::Abstract::APgController* controller : qAsConst(_controllers))
        Z_ASSERT(controller->load());
}

// Controllers unload while the chart views are still loaded, mirroring the load order.
void UIPreset::unload()
{
    for (Controller::Abstract::APgController* controller : qAsConst(_controllers))
        Z_ASSERT(controller->unload());
    for (ZChart::Abstract::AChartView* chart : qAsConst(_chart_views))
        Z_ASSERT(chart->unload());
}

} // namespace UI
