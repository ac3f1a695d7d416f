#pragma once

#include "ui/controllers/HX/pccharts/HXChartsSWRPage.h"
#include "ui/controllers/abstract/ZStepRefRows.h"

namespace ZChart::HX::Config {
struct HXConfigSWRLine;
}

namespace Ui::HX::PgCharts_Page {

// The SWR chart: the limit line, which reaches higher than on the circular charts, then the grid step and
// reference level.
class HXChartsSWRLinePage : public HXChartsSWRPage {
    Q_OBJECT

public:
    HXChartsSWRLinePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsSWRLinePage() override;

    void initUi() override;
    void loadConnections() override;
    void applyValues() override;
    void refreshValues() override;

    const Controller::Abstract::ZStepRefRows& gridRows() const { return _grid_rows; }

protected:
    void retranslate() override;

private:
    ZChart::HX::Config::HXConfigSWRLine* lineRecord() const;

    Controller::Abstract::ZStepRefRows _grid_rows;
};

} // namespace Ui::HX::PgCharts_Page
