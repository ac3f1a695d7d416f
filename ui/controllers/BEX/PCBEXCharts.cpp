/*
 * Drives the BEX charts page. On load it builds one option page per row of CHART_PAGES, stacks all
 * of them in one grid cell, and shows only the page for the selected view's chart type. When the
 * main window selects a new view, the controller drops its connection to the previous view,
 * connects to the new view's type-change signal and shows the matching page; a later type change
 * shows the matching page again. Pages are held as guarded pointers in _chart_pages from
 * loadResources until unloadResources or destruction.
 */
#include "ui/controllers/BEX/PCBEXCharts.h"

#include "charts/BEX/ZBEXChartView.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "ui/controllers/BEX/pccharts/BEXChartsBasePage.h"
#include "ui/controllers/BEX/pccharts/BEXChartsSwitchPage.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QGridLayout>
#include <optional>

namespace Controller::BEX {

namespace {

using Ui::BEX::PgCharts_Page::BEXChartsBasePage;
using Ui::BEX::PgCharts_Page::BEXChartsSwitchPage;
using ZChart::BEX::EBEXChartType;

// The chart type is the key in _chart_pages, the name becomes part of the page's object name, and
// partner decides between a switch page and a plain base page.
struct ChartPageRow {
    EBEXChartType chart_type;
    const char* page_name;
    // The type the page's button switches to; none for a page without settings.
    std::optional<EBEXChartType> partner;
};

// In creation order.
const ChartPageRow CHART_PAGES[] = {
    {EBEXChartType::SPECTRUM, "SPECTRUM", EBEXChartType::OSCILL},
    {EBEXChartType::OSCILL, "OSCILL", EBEXChartType::SPECTRUM},
    {EBEXChartType::PRESSURE, "PRESSURE", EBEXChartType::TEMPERATURE},
    {EBEXChartType::TEMPERATURE, "TEMPERATURE", EBEXChartType::PRESSURE},
    {EBEXChartType::ALTIMETER, "ALTIMETER", std::nullopt},
    {EBEXChartType::CALIB, "CALIB", std::nullopt},
};

} // namespace

PCBEXCharts::PCBEXCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgChartsController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCBEXCharts");
}

// Runs the same cleanup as unloading, so a controller destroyed while loaded leaves behind no view
// connection and no pages. The guarded pointers skip any page the window has already deleted.
PCBEXCharts::~PCBEXCharts()
{
    disconnectChartView();
    deleteChartPages();
}

void PCBEXCharts::logStep(const char* step) const
{
    ZCore::Utility::logStep(tag(), step);
}

ZChart::BEX::ZBEXChartView* PCBEXCharts::selectedChartView() const
{
    return _selected_chartview;
}

BEXChartsBasePage* PCBEXCharts::chartPage(int chart_type) const
{
    return _chart_pages.value(chart_type);
}

void PCBEXCharts::initDependencies()
{
    logStep("Controller::BEX::PCBEXCharts::initDependencies");
}

void PCBEXCharts::initPage()
{
    logStep("Controller::BEX::PCBEXCharts::initPage");
    APgChartsController::initPage();
}

bool PCBEXCharts::loadConnections()
{
    logStep("Controller::BEX::PCBEXCharts::loadConnections");
    // Only the main window's selection signal is connected here; the view's type signal is
    // connected for each selection in slotSelectedNewChartView.
    if (_parent)
        _connections << connect(_parent, &MainWindow::signalSelectedNewChartView, this,
                                &PCBEXCharts::slotSelectedNewChartView);
    return APgChartsController::loadConnections();
}

bool PCBEXCharts::unloadConnections()
{
    logStep("Controller::BEX::PCBEXCharts::unloadConnections");
    // _chart_type_connection is kept apart from _connections, so it is cut here explicitly.
    disconnectChartView();
    return APgChartsController::unloadConnections();
}

bool PCBEXCharts::loadUIConnections()
{
    logStep("Controller::BEX::PCBEXCharts::loadUIConnections");
    return APgChartsController::loadUIConnections();
}

bool PCBEXCharts::unloadUIConnections()
{
    logStep("Controller::BEX::PCBEXCharts::unloadUIConnections");
    return APgChartsController::unloadUIConnections();
}

// Pages are created in CHART_PAGES order. For example, SPECTRUM gets a switch page whose button
// targets OSCILL, while ALTIMETER gets a plain base page.
void PCBEXCharts::loadResources()
{
    logStep("Controller::BEX::PCBEXCharts::loadResources");
    APgChartsController::loadResources();
    for (const ChartPageRow& row : CHART_PAGES) {
        const QString name = QLatin1String(row.page_name);
        BEXChartsBasePage* page = nullptr;
        if (row.partner) {
            auto* switch_page = new BEXChartsSwitchPage(_parent, name);
            switch_page->initFactoryMethods();
            // setTargetChartType sets the button text only if the button already exists; otherwise
            // the text waits for a later retranslate.
            switch_page->setTargetChartType(*row.partner);
            page = switch_page;
        } else {
            page = new BEXChartsBasePage(_parent, name);
            page->initFactoryMethods();
        }
        // Keyed by chart type, which is how showChartPage and chartPage find the page.
        _chart_pages.insert(int(row.chart_type), page);
    }
    // All pages share the one cell; only the page shown takes room.
    if (QGridLayout* options = _ui ? _ui->gl_bex_plot_options : nullptr)
        for (BEXChartsBasePage* page : qAsConst(_chart_pages))
            if (page)
                options->addWidget(page, 0, 0, 1, 1);
}

void PCBEXCharts::unloadResources()
{
    logStep("Controller::BEX::PCBEXCharts::unloadResources");
    deleteChartPages();
    APgChartsController::unloadResources();
}

// A page the window has already deleted reads as null through its QPointer: it skips removeWidget,
// and deleting null does nothing. Clearing the hash makes a second call, such as unload followed
// by the destructor, do nothing.
void PCBEXCharts::deleteChartPages()
{
    QGridLayout* options = _ui ? _ui->gl_bex_plot_options : nullptr;
    for (const QPointer<BEXChartsBasePage>& page : qAsConst(_chart_pages)) {
        if (options && page)
            options->removeWidget(page);
        delete page.data();
    }
    _chart_pages.clear();
}

void PCBEXCharts::slotRetranslate()
{
    APgChartsController::slotRetranslate();
}

void PCBEXCharts::slotUICInitialized() {}

void PCBEXCharts::slotUIChartTypeChanged(int)
{
    // Nothing offers a type choice on this page.
    Z_ASSERT((_selected_chartview) != nullptr);
}

void PCBEXCharts::slotChangedChartType()
{
    if (_selected_chartview)
        showChartPage(int(_selected_chartview->getChartType()));
}

// The old view's connection is cut first, so a type change on a view that is no longer selected
// cannot switch the shown page. A selected view that is not a BEX view leaves _selected_chartview
// null and shows no new page.
void PCBEXCharts::slotSelectedNewChartView()
{
    disconnectChartView();
    auto* chart_view =
        _parent ? qobject_cast<ZChart::BEX::ZBEXChartView*>(_parent->getSelectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    if (!chart_view)
        return;
    _chart_type_connection = connect(chart_view, &ZChart::BEX::ZBEXChartView::signalChangedChartType, this,
                                     &PCBEXCharts::slotChangedChartType);
    showChartPage(int(chart_view->getChartType()));
}

// Every page is hidden first, so at most one page is visible in the shared cell. A type without a
// page leaves all of them hidden.
void PCBEXCharts::showChartPage(int chart_type)
{
    for (BEXChartsBasePage* page : qAsConst(_chart_pages))
        if (page)
            page->hide();
    BEXChartsBasePage* target_page = _chart_pages.value(chart_type);
    Z_ASSERT((target_page) != nullptr);
    if (target_page)
        target_page->show();
}

void PCBEXCharts::disconnectChartView()
{
    // Disconnecting a default-constructed Connection has no effect, so this can run before any
    // view was connected. The reset keeps the next call from acting on a stale handle.
    QObject::disconnect(_chart_type_connection);
    _chart_type_connection = {};
}

} // namespace Controller::BEX
