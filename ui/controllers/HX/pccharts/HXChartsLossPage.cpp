#include "ui/controllers/HX/pccharts/HXChartsLossPage.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>

namespace Ui::HX::PgCharts_Page {

using ZChart::HX::EHXChartType;
using ZChart::HX::EHXLossType;
using ZChart::HX::Config::HXConfigLoss;

namespace {

HXConfigLoss* lossConfig(const ZChart::HX::ZHXChartView* view)
{
    return view && view->getConfig() ? view->getConfig()->getLossConfig() : nullptr;
}

} // namespace

HXChartsLossPage::HXChartsLossPage(::MainWindow* main_window, const QString& page_name)
    : HXChartsBasePage(main_window, page_name)
{
}

HXChartsLossPage::~HXChartsLossPage() = default;

void HXChartsLossPage::initUi()
{
    QGridLayout* layout = createGridLayout();
    _rows.build(layout);
    setLayout(layout);
}

void HXChartsLossPage::loadConnections()
{
    HXChartsBasePage::loadConnections();
    connect(_rows.typeCombo(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HXChartsLossPage::applyValues);
    connect(_rows.lengthSpinBox(), qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &HXChartsLossPage::applyValues);
}

void HXChartsLossPage::applyValues()
{
    HXConfigLoss* config = lossConfig(_chart_view);
    if (!config)
        return;
    updateControls();
    config->setCableLength(_rows.lengthSpinBox()->value());
    config->setDomain(quint16(_rows.typeCombo()->currentData().toUInt()));
    emit _chart_view->getConfig()->signalConfigChanged(EHXChartType::LOSS);
}

void HXChartsLossPage::refreshValues()
{
    const HXConfigLoss* config = lossConfig(_chart_view);
    if (!config)
        return;
    _rows.show(config->getDomain(), config->getCableLength());
    updateControls();
}

void HXChartsLossPage::updateControls()
{
    _rows.updateControls();
}

void HXChartsLossPage::retranslate()
{
    _rows.retranslate(EnumPrinter::toUnits(EHXLossType::DB), EnumPrinter::toUnits(EHXLossType::DB_PER_METER));
}

} // namespace Ui::HX::PgCharts_Page
