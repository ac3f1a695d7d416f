/*
 * One-button option page. initUi builds the button, loadConnections wires its release to
 * switchChartType, and setTargetChartType fixes which type the button gives the bound view and
 * labels the button with it.
 */
#include "ui/controllers/BEX/pccharts/BEXChartsSwitchPage.h"

#include "charts/BEX/ZBEXChartView.h"

#include <QGridLayout>
#include <QPushButton>

namespace Ui::BEX::PgCharts_Page {

using ZChart::BEX::EBEXChartType;

BEXChartsSwitchPage::BEXChartsSwitchPage(::MainWindow* main_window, const QString& page_name)
    : BEXChartsBasePage(main_window, page_name)
{
}

void BEXChartsSwitchPage::initUi()
{
    _layout = new QGridLayout;
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(6);
    setLayout(_layout);
    _switch_button = new QPushButton(this);
    _switch_button->setStyleSheet(QStringLiteral("font-size: 14pt"));
    _layout->addWidget(_switch_button);
}

void BEXChartsSwitchPage::loadConnections()
{
    BEXChartsBasePage::loadConnections();
    if (_switch_button)
        connect(_switch_button, &QPushButton::released, this, &BEXChartsSwitchPage::switchChartType);
}

// With no bound view there is nothing to show, so this and refreshValues do nothing.
void BEXChartsSwitchPage::applyValues()
{
    if (_chart_view)
        updateControls();
}

void BEXChartsSwitchPage::refreshValues()
{
    if (_chart_view)
        updateControls();
}

void BEXChartsSwitchPage::setTargetChartType(EBEXChartType target)
{
    _target_chart_type = target;
    retranslate();
}

// The label is the translated action text followed by the target type's switch label; for example,
// the SPECTRUM page names OSCILL.
void BEXChartsSwitchPage::retranslate()
{
    if (!_switch_button)
        return;
    // Before the target is set there is no type to name.
    if (_target_chart_type >= EBEXChartType::END) {
        _switch_button->setText(QString());
        return;
    }
    _switch_button->setText(qtTrId("wb_pgcharts_switch_action") +
                            EnumPrinter::toSwitchLabel(_target_chart_type));
}

// With no bound view the click does nothing.
void BEXChartsSwitchPage::switchChartType()
{
    if (_chart_view)
        _chart_view->setChartType(_target_chart_type);
}

} // namespace Ui::BEX::PgCharts_Page
