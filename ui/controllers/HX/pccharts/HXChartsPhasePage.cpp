#include "ui/controllers/HX/pccharts/HXChartsPhasePage.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/managers/TranslateRegistry.h"

#include <QDoubleSpinBox>
#include <QGridLayout>

namespace Ui::HX::PgCharts_Page {

using ZChart::HX::EHXChartType;
using ZChart::HX::Config::HXConfigPhase;

namespace {

const HXChartsPhasePage::SpinRange STEP{1.0, 90.0, 5.0, 0};
const HXChartsPhasePage::SpinRange REF{-180.0, 180.0, 5.0, 0};

HXConfigPhase* phaseConfig(const ZChart::HX::ZHXChartView* view)
{
    return view && view->getConfig() ? view->getConfig()->getPhaseConfig() : nullptr;
}

} // namespace

HXChartsPhasePage::HXChartsPhasePage(::MainWindow* main_window, const QString& page_name)
    : HXChartsBasePage(main_window, page_name)
{
}

HXChartsPhasePage::~HXChartsPhasePage() = default;

void HXChartsPhasePage::initUi()
{
    QGridLayout* layout = createGridLayout();
    _rows.build(layout, 0, true);
    _rows.setRanges(STEP, REF);
    matchWidths(_rows.stepSpinBox(), _rows.refSpinBox());
    setLayout(layout);
}

void HXChartsPhasePage::loadConnections()
{
    HXChartsBasePage::loadConnections();
    const auto changed = qOverload<double>(&QDoubleSpinBox::valueChanged);
    connect(_rows.stepSpinBox(), changed, this, &HXChartsPhasePage::applyValues);
    connect(_rows.refSpinBox(), changed, this, &HXChartsPhasePage::applyValues);
}

void HXChartsPhasePage::applyValues()
{
    HXConfigPhase* config = phaseConfig(_chart_view);
    if (!config)
        return;
    config->setGridStep(_rows.stepSpinBox()->value());
    config->setRefLevel(_rows.refSpinBox()->value());
    emit _chart_view->getConfig()->signalConfigChanged(EHXChartType::PHASE);
}

void HXChartsPhasePage::refreshValues()
{
    if (const HXConfigPhase* config = phaseConfig(_chart_view))
        _rows.show(config->getGridStep(), config->getRefLevel());
}

void HXChartsPhasePage::retranslate()
{
    _rows.retranslate();
    _rows.setUnits(ZCore::LM::TranslateRegistry::instance().units_degree, true);
}

} // namespace Ui::HX::PgCharts_Page
