/*
 * Supplies the HX specifics to the generic charts-page controller: the page's widgets, one option
 * page per OPTION_PAGES row, the chart types a view's scan channel offers, which traces a view
 * shows, and a scan-channel selector. A channel change is deferred through _channel_change until
 * the data scan can take it, with the channel and type combos disabled meanwhile. applyScanChannel
 * then sets the view's channel and a chart type of that channel, and resumes scanning.
 * _channel_change_view remembers which view asked, so a selection change or unload during the wait
 * is handled.
 */
#include "ui/controllers/HX/PCHXCharts.h"

#include "charts/HX/ZHXChartConfig.h"
#include "core/common/EnumPrinter.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "ui/controllers/HX/pccharts/HXChartsDTFPage.h"
#include "ui/controllers/HX/pccharts/HXChartsGridPage.h"
#include "ui/controllers/HX/pccharts/HXChartsLossPage.h"
#include "ui/controllers/HX/pccharts/HXChartsPhasePage.h"
#include "ui/controllers/HX/pccharts/HXChartsSWRCircularPage.h"
#include "ui/controllers/HX/pccharts/HXChartsSWRLinePage.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QSignalBlocker>

namespace Controller::HX {

namespace {

using namespace Ui::HX::PgCharts_Page;
using ZChart::HX::EHXChartType;
using ZChart::HX::ZHXChartView;
using ZData::HX::EHXScanChannels;

// The page classes go to createChartOptionPage as one type, together with each row's chart type
// and name.
struct HXOptionPages {
    using Base = HXChartsBasePage;
    using DTF = HXChartsDTFPage;
    using Grid = HXChartsGridPage;
    using Phase = HXChartsPhasePage;
    using Loss = HXChartsLossPage;
    using SWRLine = HXChartsSWRLinePage;
    using SWRCircular = HXChartsSWRCircularPage;
};

struct OptionPageRow {
    EHXChartType chart_type;
    const char* page_name;
};

// In creation order.
const OptionPageRow OPTION_PAGES[] = {
    {EHXChartType::DTF, "DTF"},
    {EHXChartType::LOG_MAG, "LOG_MAG"},
    {EHXChartType::LIN_MAG, "LIN_MAG"},
    {EHXChartType::PHASE, "LIN_PHASE"},
    {EHXChartType::LOSS, "LOSS"},
    {EHXChartType::SWR, "SWR"},
    {EHXChartType::SMITH, "SMITH"},
    {EHXChartType::POLAR, "POLAR"},
    {EHXChartType::UNWRAP_PHASE, "UNWRAP_PHASE"},
    {EHXChartType::GROUP_DELAY, "GROUP_DELAY"},
    {EHXChartType::IMP_ABS, "IMP_ABS"},
    {EHXChartType::IMP_RE, "IMP_RE"},
    {EHXChartType::IMP_IM, "IMP_IM"},
};

} // namespace

PCHXCharts::PCHXCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TChartsPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCHXCharts");
}

// Cancels any pending channel change so its callback cannot run on a destroyed controller.
PCHXCharts::~PCHXCharts()
{
    _channel_change.cancel();
}

PCHXCharts::TWidgets PCHXCharts::pageWidgets() const
{
    if (!_ui)
        return {};
    return {_ui->comb_hx_plots_arrangement,  _ui->comb_hx_plots_type, _ui->cb_hx_x_axis_use_alt_ticks,
            _ui->cb_hx_y_axis_use_alt_ticks, _ui->gl_hx_plot_options, _ui->b_hx_show_traces,
            _ui->b_hx_hide_traces,           _ui->gl_hx_chart_traces};
}

// Keyed by chart type; for example, PHASE gets the page named LIN_PHASE.
QHash<int, PCHXCharts::OptionPage*> PCHXCharts::createOptionPages()
{
    QHash<int, OptionPage*> pages;
    for (const OptionPageRow& row : OPTION_PAGES)
        pages.insert(int(row.chart_type), Controller::Abstract::createChartOptionPage<HXOptionPages>(
                                              _parent, row.chart_type, row.page_name));
    return pages;
}

// Empty when no view is selected; otherwise the types the HX config lists for the view's scan
// channel, in that order.
std::vector<int> PCHXCharts::offeredChartTypes() const
{
    std::vector<int> types;
    if (_selected_chartview)
        for (EHXChartType type :
             ZChart::HX::ZHXChartConfig::getChartTypes(_selected_chartview->getScanChannel()))
            types.push_back(int(type));
    return types;
}

bool PCHXCharts::showsTrace(const View& view, const ZData::HX::TrM::HXTraceData& trace) const
{
    // A trace without points on the view's channel has nothing to show there.
    return !trace.isChannelEmpty(view.getScanChannel());
}

// The channel list is filled and left with no current item under a signal blocker, so neither step
// reaches slotUIChartScanChannelChanged; refreshModeControls later selects the view's channel.
void PCHXCharts::initPage()
{
    TChartsPgController::initPage();
    if (!_ui)
        return;
    QComboBox* channels = _ui->comb_hx_plots_scan_channel;
    const QSignalBlocker blocker(channels);
    // applyScanChannel turns a combo index into a channel as index + 1, so this list's order is
    // what maps index 0 to channel value 1.
    for (EHXScanChannels channel : {EHXScanChannels::S11, EHXScanChannels::S21})
        channels->addItem(EnumPrinter::toString(channel), int(channel));
    channels->setCurrentIndex(-1);
}

bool PCHXCharts::loadConnections()
{
    if (_mode_traces)
        _connections << connect(_mode_traces, &ZData::HX::SHXTraces::signalSavedMemoryFile, this,
                                &PCHXCharts::slotTracesSavedMemoryFile);
    return TChartsPgController::loadConnections();
}

bool PCHXCharts::unloadConnections()
{
    // A channel change still waiting for the end of a sweep belongs to this load.
    cancelScanChannelChange();
    return TChartsPgController::unloadConnections();
}

bool PCHXCharts::loadUIConnections()
{
    if (_ui)
        _ui_connections << connect(_ui->comb_hx_plots_scan_channel,
                                   qOverload<int>(&QComboBox::currentIndexChanged), this,
                                   &PCHXCharts::slotUIChartScanChannelChanged);
    return TChartsPgController::loadUIConnections();
}

// Selects by text under a signal blocker, so showing a view's channel does not start a channel
// change. It expects both _ui and a selected view to be present.
void PCHXCharts::refreshModeControls()
{
    const QSignalBlocker blocker(_ui->comb_hx_plots_scan_channel);
    _ui->comb_hx_plots_scan_channel->setCurrentText(
        EnumPrinter::toString(EHXScanChannels(_selected_chartview->getScanChannel())));
}

// Both combos stay disabled until applyScanChannel or cancelScanChannelChange, so no second change
// or type choice can start while one is waiting. A negative index, such as the one from
// setCurrentIndex(-1), starts nothing.
void PCHXCharts::slotUIChartScanChannelChanged(int target_idx)
{
    Z_ASSERT((_selected_chartview) != nullptr);
    if (!_selected_chartview || !_mode_ds || !_ui || target_idx < 0)
        return;
    _ui->comb_hx_plots_scan_channel->setEnabled(false);
    _ui->comb_hx_plots_type->setEnabled(false);
    // The view is captured now because the selection may move before the sweep ends.
    _channel_change_view = _selected_chartview;
    // At once when the scan is paused, else when the sweep in progress ends.
    _channel_change.start(_mode_ds, this, [this, target_idx] { applyScanChannel(target_idx); });
}

void PCHXCharts::applyScanChannel(int target_idx)
{
    _ui->comb_hx_plots_scan_channel->setEnabled(true);
    _ui->comb_hx_plots_type->setEnabled(true);
    ZHXChartView* view = _channel_change_view;
    _channel_change_view = nullptr;
    // Example: target_idx 1 sets scan channel 2.
    if (view)
        view->setScanChannel(quint16(target_idx + 1));
    if (view && view == _selected_chartview) {
        updateChartTypesList();
        retranslateChartTypes();
        // With its signals live: the view takes the channel's first chart type.
        _ui->comb_hx_plots_type->setCurrentIndex(0);
        rebuildTraceEntries();
        updateAltTicksVisibility();
    } else {
        // The selection moved while the sweep ended: the view still gets a type of its new channel, and
        // the page shows the view selected now.
        if (view) {
            const std::vector<EHXChartType> types =
                ZChart::HX::ZHXChartConfig::getChartTypes(view->getScanChannel());
            if (!types.empty())
                view->setChartType(quint16(types.front()));
        }
        refreshForSelectedView();
    }
    // Scanning resumes whichever branch ran.
    _mode_ds->setScanPause(false, true);
}

// Clears the captured view even when nothing is pending, but re-enables the combos only when a
// change was waiting, since only then were they disabled.
void PCHXCharts::cancelScanChannelChange()
{
    _channel_change_view = nullptr;
    if (!_channel_change.isPending())
        return;
    _channel_change.cancel();
    if (_ui) {
        _ui->comb_hx_plots_scan_channel->setEnabled(true);
        _ui->comb_hx_plots_type->setEnabled(true);
    }
}

// Rebuilds the trace list so it reflects the saved memory file.
void PCHXCharts::slotTracesSavedMemoryFile()
{
    rebuildTraceEntries();
}

} // namespace Controller::HX
