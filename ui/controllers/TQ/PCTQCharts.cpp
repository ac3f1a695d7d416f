/*
 * Supplies the reflectometer specifics of the shared charts page: its widgets, one option page per
 * chart type, the chart types from the chart config, and a rule that hides empty traces. Option
 * pages are keyed by the integer value of their chart type.
 */
#include "ui/controllers/TQ/PCTQCharts.h"

#include "charts/TQ/ZTQChartConfig.h"
#include "ui/controllers/TQ/pccharts/TQChartsDTFPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsGridPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsLossPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsPhasePage.h"
#include "ui/controllers/TQ/pccharts/TQChartsSWRCircularPage.h"
#include "ui/controllers/TQ/pccharts/TQChartsSWRLinePage.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

namespace Controller::TQ {

namespace {

using namespace Ui::TQ::PgCharts_Page;
using ZChart::TQ::ETQChartType;

// Maps each page role used by createChartOptionPage to a reflectometer page class.
struct TQOptionPages {
    using Base = TQChartsBasePage;
    using DTF = TQChartsDTFPage;
    using Grid = TQChartsGridPage;
    using Phase = TQChartsPhasePage;
    using Loss = TQChartsLossPage;
    using SWRLine = TQChartsSWRLinePage;
    using SWRCircular = TQChartsSWRCircularPage;
};

// In creation order; PHASE keeps the page name of its record.
const std::pair<ETQChartType, const char*> OPTION_PAGES[] = {
    {ETQChartType::DTF, "DTF"},         {ETQChartType::LOG_MAG, "LOG_MAG"},
    {ETQChartType::LIN_MAG, "LIN_MAG"}, {ETQChartType::PHASE, "LIN_PHASE"},
    {ETQChartType::LOSS, "LOSS"},       {ETQChartType::SWR, "SWR"},
    {ETQChartType::SMITH, "SMITH"},     {ETQChartType::POLAR, "POLAR"},
    {ETQChartType::IMP_ABS, "IMP_ABS"}, {ETQChartType::IMP_RE, "IMP_RE"},
    {ETQChartType::IMP_IM, "IMP_IM"},
};

} // namespace

PCTQCharts::PCTQCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : TChartsPgController(parent, target_page, page_header_tr_id)
{
    _tag = QStringLiteral("PCTQCharts");
}

PCTQCharts::~PCTQCharts() = default;

PCTQCharts::TWidgets PCTQCharts::pageWidgets() const
{
    // Without an interface the page offers no widgets.
    if (!_ui)
        return {};
    return {_ui->comb_tq_plots_arrangement,  _ui->comb_tq_plots_type, _ui->cb_tq_x_axis_use_alt_ticks,
            _ui->cb_tq_y_axis_use_alt_ticks, _ui->gl_tq_plot_options, _ui->b_tq_show_traces,
            _ui->b_tq_hide_traces,           _ui->gl_tq_chart_traces};
}

QHash<int, PCTQCharts::OptionPage*> PCTQCharts::createOptionPages()
{
    QHash<int, OptionPage*> pages;
    // One page per table entry; a repeated type would replace the earlier page in the hash, and
    // the table has none.
    for (const auto& [type, name] : OPTION_PAGES)
        pages.insert(int(type),
                     Controller::Abstract::createChartOptionPage<TQOptionPages>(_parent, type, name));
    return pages;
}

std::vector<int> PCTQCharts::offeredChartTypes() const
{
    std::vector<int> types;
    // Types are offered in the order the chart config returns them.
    for (ETQChartType type : ZChart::TQ::ZTQChartConfig::getChartTypes())
        types.push_back(int(type));
    return types;
}

bool PCTQCharts::showsTrace(const View&, const ZData::TQ::TrM::TQTraceData& trace) const
{
    // The view is ignored; only an empty trace is hidden.
    return !trace.isEmpty();
}

} // namespace Controller::TQ
