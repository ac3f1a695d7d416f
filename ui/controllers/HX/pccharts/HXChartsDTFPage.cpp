#include "ui/controllers/HX/pccharts/HXChartsDTFPage.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "ui/components/ClampedLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <algorithm>

namespace Ui::HX::PgCharts_Page {

using Controller::Abstract::DTFWindow;
using Controller::Abstract::ZDTFFields;
using ZChart::HX::EHXDTFDomain;
using ZChart::HX::Config::HXConfigDTF;

namespace {

HXConfigDTF* dtfConfig(const ZChart::HX::ZHXChartView* view)
{
    return view && view->getConfig() ? view->getConfig()->getDTFConfig() : nullptr;
}

} // namespace

HXChartsDTFPage::HXChartsDTFPage(::MainWindow* main_window, const QString& page_name)
    : HXChartsBasePage(main_window, page_name)
{
}

HXChartsDTFPage::~HXChartsDTFPage() = default;

void HXChartsDTFPage::initUi()
{
    setLayout(_fields.build());
}

void HXChartsDTFPage::loadConnections()
{
    HXChartsBasePage::loadConnections();
    connect(_fields.domainCombo(), qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HXChartsDTFPage::commitDomain);
    for (int field = ZDTFFields::START; field < ZDTFFields::FIELD_COUNT; ++field)
        connect(_fields.field(Field(field)), &QLineEdit::returnPressed, this,
                [this, field] { commitField(Field(field)); });
}

void HXChartsDTFPage::store(Field field, double value)
{
    HXConfigDTF* config = dtfConfig(_chart_view);
    if (!config)
        return;
    switch (field) {
    case ZDTFFields::START:
        config->setStart(value);
        break;
    case ZDTFFields::STOP:
        config->setStop(value);
        break;
    case ZDTFFields::CENTER:
        config->setCenter(value);
        break;
    case ZDTFFields::SPAN:
        config->setSpan(value);
        break;
    case ZDTFFields::VF:
        // Distances are divided by it.
        config->setVelocityFactor(std::clamp(value, ZDTFFields::VF_MIN, ZDTFFields::VF_MAX));
        break;
    case ZDTFFields::FIELD_COUNT:
        break;
    }
}

void HXChartsDTFPage::announce()
{
    if (_chart_view && _chart_view->getConfig())
        emit _chart_view->getConfig()->signalConfigChanged(ZChart::HX::EHXChartType::DTF);
}

void HXChartsDTFPage::slotDomainChanged(int domain_val)
{
    HXConfigDTF* config = dtfConfig(_chart_view);
    if (!config)
        return;
    config->setDomain(quint16(domain_val));
    announce();
}

void HXChartsDTFPage::slotStartChanged(double new_val)
{
    store(ZDTFFields::START, new_val);
    announce();
}

void HXChartsDTFPage::slotStopChanged(double new_val)
{
    store(ZDTFFields::STOP, new_val);
    announce();
}

void HXChartsDTFPage::slotCenterChanged(double new_val)
{
    store(ZDTFFields::CENTER, new_val);
    announce();
}

void HXChartsDTFPage::slotSpanChanged(double new_val)
{
    store(ZDTFFields::SPAN, new_val);
    announce();
}

void HXChartsDTFPage::slotVFChanged(double new_val)
{
    store(ZDTFFields::VF, new_val);
    announce();
}

void HXChartsDTFPage::commitDomain(int index)
{
    if (!dtfConfig(_chart_view))
        return;
    slotDomainChanged(index);
    refreshValues();
}

void HXChartsDTFPage::commitField(Field field)
{
    if (!dtfConfig(_chart_view))
        return;
    double value = 0.0;
    // A refused text gives way to the stored value.
    if (_fields.committedValue(field, value)) {
        store(field, value);
        announce();
    }
    refreshValues();
}

void HXChartsDTFPage::refreshValues()
{
    const HXConfigDTF* config = dtfConfig(_chart_view);
    if (!config)
        return;
    DTFWindow window;
    window.domain = config->getDomain();
    window.start = config->getStart();
    window.stop = config->getStop();
    window.center = config->getCenter();
    window.span = config->getSpan();
    window.velocity_factor = config->getVelocityFactor();
    config->getStartLimits(window.start_lo, window.start_hi);
    // The stop field is held to the span limits.
    config->getSpanLimits(window.stop_lo, window.stop_hi);
    config->getCenterLimits(window.center_lo, window.center_hi);
    config->getSpanLimits(window.span_lo, window.span_hi);
    _fields.show(window);
    updateControls();
}

void HXChartsDTFPage::updateControls()
{
    const QVariant domain = _fields.domainCombo()->currentData();
    _fields.showUnits(domain.isValid() ? EnumPrinter::toUnits(EHXDTFDomain(domain.toUInt())) : QString());
}

void HXChartsDTFPage::retranslate()
{
    updateControls();
    _fields.retranslate(EnumPrinter::toString(EHXDTFDomain::TIME),
                        EnumPrinter::toString(EHXDTFDomain::DISTANCE));
}

} // namespace Ui::HX::PgCharts_Page
