#pragma once

#include "charts/BEX/EBEXChartType.h"
#include "ui/controllers/BEX/pccharts/BEXChartsBasePage.h"

class QGridLayout;
class QPushButton;

namespace Ui::BEX::PgCharts_Page {

// Option page with one button that switches the selected view to the page's partner chart type.
class BEXChartsSwitchPage : public BEXChartsBasePage {
    Q_OBJECT

public:
    BEXChartsSwitchPage(::MainWindow* main_window, const QString& page_name);

    void initUi() override;
    void loadConnections() override;
    void applyValues() override;
    void refreshValues() override;

    // The type the button switches the view to; the button's text names it.
    void setTargetChartType(ZChart::BEX::EBEXChartType target);
    ZChart::BEX::EBEXChartType targetChartType() const { return _target_chart_type; }
    QPushButton* switchButton() const { return _switch_button; }

protected:
    void retranslate() override;

private:
    void switchChartType();

    // No target until setTargetChartType.
    ZChart::BEX::EBEXChartType _target_chart_type = ZChart::BEX::EBEXChartType(0xFFFF);
    QGridLayout* _layout = nullptr;
    QPushButton* _switch_button = nullptr;
};

} // namespace Ui::BEX::PgCharts_Page
