#include "ui/controllers/HX/pccharts/HXChartsGridPage.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/managers/TranslateRegistry.h"

#include <QDoubleSpinBox>
#include <QGridLayout>

namespace Ui::HX::PgCharts_Page {

using ZChart::HX::EHXChartType;
using ZChart::HX::Config::HXConfigGridStep;

namespace {

const HXChartsGridPage::SpinRange LIN_MAG_STEP{0.01, 1.0, 0.1, 2};
const HXChartsGridPage::SpinRange LIN_MAG_REF{-0.2, 1.0, 0.05, 2};
const HXChartsGridPage::SpinRange LOG_MAG_STEP{0.01, 50.0, 0.25, 2};
const HXChartsGridPage::SpinRange LOG_MAG_REF{-100.0, 20.0, 5.0, 2};
constexpr int REF_DECIMALS = 2;

} // namespace

HXChartsGridPage::HXChartsGridPage(::MainWindow* main_window, const QString& page_name)
    : HXChartsBasePage(main_window, page_name)
{
}

HXChartsGridPage::~HXChartsGridPage() = default;

void HXChartsGridPage::initUi()
{
    QGridLayout* layout = createGridLayout();
    _rows.build(layout, 0, true);
    _rows.refSpinBox()->setDecimals(REF_DECIMALS);
    setLayout(layout);
}

void HXChartsGridPage::loadConnections()
{
    HXChartsBasePage::loadConnections();
    const auto changed = qOverload<double>(&QDoubleSpinBox::valueChanged);
    connect(_rows.stepSpinBox(), changed, this, &HXChartsGridPage::applyValues);
    connect(_rows.refSpinBox(), changed, this, &HXChartsGridPage::applyValues);
}

void HXChartsGridPage::setChartType(quint16 chart_type)
{
    _chart_type = qint16(chart_type);
    updateUnitLabels();
    if (_chart_type == qint16(EHXChartType::LIN_MAG)) {
        _rows.setRanges(LIN_MAG_STEP, LIN_MAG_REF);
        matchWidths(_rows.stepSpinBox(), _rows.refSpinBox());
    } else if (_chart_type == qint16(EHXChartType::LOG_MAG)) {
        _rows.setRanges(LOG_MAG_STEP, LOG_MAG_REF);
    }
}

void HXChartsGridPage::updateUnitLabels()
{
    if (_chart_type == qint16(EHXChartType::LOG_MAG))
        _rows.setUnits(ZCore::LM::TranslateRegistry::instance().units_decibel, true);
    else
        _rows.setUnits(QString(), _chart_type != qint16(EHXChartType::LIN_MAG));
}

HXConfigGridStep* HXChartsGridPage::record() const
{
    if (!_chart_view || !_chart_view->getConfig())
        return nullptr;
    if (_chart_type != qint16(EHXChartType::LIN_MAG) && _chart_type != qint16(EHXChartType::LOG_MAG))
        return nullptr;
    return _chart_view->getConfig()->getGridStepConfig(quint16(_chart_type));
}

void HXChartsGridPage::applyValues()
{
    HXConfigGridStep* config = record();
    if (!config)
        return;
    const double step = _rows.stepSpinBox()->value();
    const bool lin_mag = _chart_type == qint16(EHXChartType::LIN_MAG);
    config->setGridStep(float(lin_mag ? step * LIN_MAG_STEP_SCALE : step));
    config->setRefLevel(_rows.refSpinBox()->value());
    emit _chart_view->getConfig()->signalConfigChanged(EHXChartType(_chart_type));
}

void HXChartsGridPage::refreshValues()
{
    if (const HXConfigGridStep* config = record())
        _rows.show(config->getGridStepValue(), config->getRefLevel());
}

void HXChartsGridPage::retranslate()
{
    updateUnitLabels();
    _rows.retranslate();
}

} // namespace Ui::HX::PgCharts_Page
