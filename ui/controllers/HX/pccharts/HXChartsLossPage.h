#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/ZLossRows.h"

namespace Ui::HX::PgCharts_Page {

// Unit of the loss chart and the cable length its per-metre unit divides by.
class HXChartsLossPage : public HXChartsBasePage {
    Q_OBJECT

public:
    HXChartsLossPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsLossPage() override;

    void initUi() override;
    void loadConnections() override;
    void applyValues() override;
    void refreshValues() override;
    void updateControls() override;

    const Controller::Abstract::ZLossRows& rows() const { return _rows; }

protected:
    void retranslate() override;

private:
    Controller::Abstract::ZLossRows _rows;
};

} // namespace Ui::HX::PgCharts_Page
