#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/ZStepRefRows.h"

namespace Ui::HX::PgCharts_Page {

// Grid step and reference level of the phase chart, in degrees.
class HXChartsPhasePage : public HXChartsBasePage {
    Q_OBJECT

public:
    HXChartsPhasePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsPhasePage() override;

    void initUi() override;
    void loadConnections() override;
    void applyValues() override;
    void refreshValues() override;

    const Controller::Abstract::ZStepRefRows& rows() const { return _rows; }

protected:
    void retranslate() override;

private:
    Controller::Abstract::ZStepRefRows _rows;
};

} // namespace Ui::HX::PgCharts_Page
