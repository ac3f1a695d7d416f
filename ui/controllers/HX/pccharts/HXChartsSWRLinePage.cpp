#include "ui/controllers/HX/pccharts/HXChartsSWRLinePage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include <QDoubleSpinBox>
#include <QGridLayout>

namespace Ui::HX::PgCharts_Page {

using ZChart::HX::EHXChartType;
using ZChart::HX::Config::HXConfigSWRLine;

namespace {

const HXChartsSWRLinePage::SpinRange LIMIT{1.0, 100.0, 0.5, 3};
const HXChartsSWRLinePage::SpinRange SWR_STEP{0.01, 10.0, 1.0, 3};
const HXChartsSWRLinePage::SpinRange SWR_REF{1.0, 50.0, 1.0, 3};

} // namespace

HXChartsSWRLinePage::HXChartsSWRLinePage(::MainWindow* main_window, const QString& page_name)
    : HXChartsSWRPage(main_window, page_name)
{
}

HXChartsSWRLinePage::~HXChartsSWRLinePage() = default;

void HXChartsSWRLinePage::initUi()
{
    HXChartsSWRPage::initUi();
    setSpinRange(_limit_rows.limitSpinBox(), LIMIT);
    _grid_rows.build(_layout, 2, false);
    _grid_rows.setRanges(SWR_STEP, SWR_REF);
}

void HXChartsSWRLinePage::loadConnections()
{
    HXChartsSWRPage::loadConnections();
    const auto changed = qOverload<double>(&QDoubleSpinBox::valueChanged);
    connect(_grid_rows.stepSpinBox(), changed, this, &HXChartsSWRLinePage::applyValues);
    connect(_grid_rows.refSpinBox(), changed, this, &HXChartsSWRLinePage::applyValues);
}

HXConfigSWRLine* HXChartsSWRLinePage::lineRecord() const
{
    if (!_chart_view || !_chart_view->getConfig())
        return nullptr;
    return dynamic_cast<HXConfigSWRLine*>(_chart_view->getConfig()->getSWRConfig(quint16(EHXChartType::SWR)));
}

void HXChartsSWRLinePage::applyValues()
{
    if (HXConfigSWRLine* config = lineRecord()) {
        config->setGridStep(_grid_rows.stepSpinBox()->value());
        config->setRefLevel(_grid_rows.refSpinBox()->value());
    }
    HXChartsSWRPage::applyValues();
}

void HXChartsSWRLinePage::refreshValues()
{
    if (const HXConfigSWRLine* config = lineRecord())
        _grid_rows.show(config->getGridStep(), config->getRefLevel());
    HXChartsSWRPage::refreshValues();
}

void HXChartsSWRLinePage::retranslate()
{
    HXChartsSWRPage::retranslate();
    _grid_rows.retranslate();
}

} // namespace Ui::HX::PgCharts_Page
