#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QPointer>

namespace ZChart::BEX {
class ZBEXChartView;
}

namespace Ui::BEX::PgCharts_Page {

// Option page of a chart-only chart type on the charts page; this one only says that the type has no
// settings.
class BEXChartsBasePage : public Controller::Abstract::AChartsOptionPage {
    Q_OBJECT

public:
    BEXChartsBasePage(::MainWindow* main_window, const QString& page_name);

    // The main window's selected view when it is a chart-only view, else null.
    ZChart::BEX::ZBEXChartView* chartView() const;

protected:
    void bindSelectedChartView() override;

    QPointer<ZChart::BEX::ZBEXChartView> _chart_view;
};

} // namespace Ui::BEX::PgCharts_Page
