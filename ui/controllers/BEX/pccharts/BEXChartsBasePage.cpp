/*
 * Base option page for BEX chart types. It names itself under "BEXCharts_Page::" and, when bound,
 * keeps the main window's selected view if that view is a BEX view.
 */
#include "ui/controllers/BEX/pccharts/BEXChartsBasePage.h"

#include "charts/BEX/ZBEXChartView.h"
#include "core/common/ZAssert.h"
#include "ui/forms/MainWindow.h"

namespace Ui::BEX::PgCharts_Page {

BEXChartsBasePage::BEXChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : AChartsOptionPage(main_window, QStringLiteral("BEXCharts_Page::") + page_name)
{
}

ZChart::BEX::ZBEXChartView* BEXChartsBasePage::chartView() const
{
    return _chart_view;
}

// qobject_cast gives null for a view of another class, so _chart_view is left null rather than
// holding the wrong type.
void BEXChartsBasePage::bindSelectedChartView()
{
    _chart_view = _main_window
                      ? qobject_cast<ZChart::BEX::ZBEXChartView*>(_main_window->getSelectedChartView())
                      : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
}

} // namespace Ui::BEX::PgCharts_Page
