#include "ui/controllers/HX/pccharts/HXChartsSWRPage.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>

namespace Ui::HX::PgCharts_Page {

using ZChart::HX::EHXChartType;
using ZChart::HX::Config::HXConfigSWR;

HXChartsSWRPage::HXChartsSWRPage(::MainWindow* main_window, const QString& page_name)
    : HXChartsBasePage(main_window, page_name)
{
}

HXChartsSWRPage::~HXChartsSWRPage() = default;

void HXChartsSWRPage::initUi()
{
    _layout = createGridLayout();
    _limit_rows.build(_layout);
    setLayout(_layout);
}

void HXChartsSWRPage::loadConnections()
{
    HXChartsBasePage::loadConnections();
    connect(_limit_rows.enabledCheckBox(), &QCheckBox::stateChanged, this, &HXChartsSWRPage::applyValues);
    connect(_limit_rows.limitSpinBox(), qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &HXChartsSWRPage::applyValues);
}

void HXChartsSWRPage::setChartType(quint16 chart_type)
{
    _chart_type = qint16(chart_type);
}

HXConfigSWR* HXChartsSWRPage::swrRecord() const
{
    const bool has_record = _chart_type == qint16(EHXChartType::SMITH) ||
                            _chart_type == qint16(EHXChartType::POLAR) ||
                            _chart_type == qint16(EHXChartType::SWR);
    if (!_chart_view || !_chart_view->getConfig() || !has_record)
        return nullptr;
    return _chart_view->getConfig()->getSWRConfig(quint16(_chart_type));
}

void HXChartsSWRPage::applyValues()
{
    HXConfigSWR* config = swrRecord();
    if (!config)
        return;
    config->setLimitLineValue(_limit_rows.limitSpinBox()->value());
    config->setLimitLineEnabled(_limit_rows.enabledCheckBox()->isChecked());
    emit _chart_view->getConfig()->signalConfigChanged(EHXChartType(_chart_type));
    updateControls();
}

void HXChartsSWRPage::refreshValues()
{
    const HXConfigSWR* config = swrRecord();
    if (!config)
        return;
    _limit_rows.show(config->getLimitLineValue(), config->isLimitLineEnabled());
    updateControls();
}

void HXChartsSWRPage::updateControls()
{
    _limit_rows.updateControls();
}

void HXChartsSWRPage::retranslate()
{
    _limit_rows.retranslate();
}

} // namespace Ui::HX::PgCharts_Page
