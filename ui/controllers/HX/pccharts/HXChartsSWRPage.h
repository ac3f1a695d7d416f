#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/ZSWRLimitRows.h"

class QGridLayout;

namespace ZChart::HX::Config {
struct HXConfigSWR;
}

namespace Ui::HX::PgCharts_Page {

// The SWR limit line of the Smith, polar and SWR charts; the pages of those types add their own rows
// below it.
class HXChartsSWRPage : public HXChartsBasePage {
    Q_OBJECT

public:
    HXChartsSWRPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsSWRPage() override;

    void initUi() override;
    void loadConnections() override;
    void applyValues() override;
    void refreshValues() override;
    void updateControls() override;

    // Once, after initFactoryMethods: the records edited and the type announced.
    virtual void setChartType(quint16 chart_type);
    qint16 chartType() const { return _chart_type; }

    const Controller::Abstract::ZSWRLimitRows& limitRows() const { return _limit_rows; }

protected:
    void retranslate() override;
    // The SWR record of the page's type; null without a view or a type.
    ZChart::HX::Config::HXConfigSWR* swrRecord() const;

    qint16 _chart_type = -1;
    QGridLayout* _layout = nullptr;
    Controller::Abstract::ZSWRLimitRows _limit_rows;
};

} // namespace Ui::HX::PgCharts_Page
