#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/ZStepRefRows.h"

namespace ZChart::HX::Config {
struct HXConfigGridStep;
}

namespace Ui::HX::PgCharts_Page {

// Grid step and reference level of the linear (LIN_MAG) or logarithmic (LOG_MAG) magnitude chart. The
// linear step is kept in thousandths.
class HXChartsGridPage : public HXChartsBasePage {
    Q_OBJECT

public:
    static constexpr double LIN_MAG_STEP_SCALE = 1000.0;

    HXChartsGridPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsGridPage() override;

    void initUi() override;
    void loadConnections() override;
    void applyValues() override;
    void refreshValues() override;

    // Once, after initFactoryMethods: the record edited, the ranges and the unit labels.
    void setChartType(quint16 chart_type);
    qint16 chartType() const { return _chart_type; }

    const Controller::Abstract::ZStepRefRows& rows() const { return _rows; }

protected:
    void retranslate() override;

private:
    void updateUnitLabels();
    ZChart::HX::Config::HXConfigGridStep* record() const;

    qint16 _chart_type = -1;
    Controller::Abstract::ZStepRefRows _rows;
};

} // namespace Ui::HX::PgCharts_Page
