#pragma once

#include "ui/controllers/abstract/APgChartsController.h"

#include <QHash>
#include <QPointer>

namespace ZChart::BEX {
class ZBEXChartView;
}

namespace Ui::BEX::PgCharts_Page {
class BEXChartsBasePage;
}

namespace Controller::BEX {

// The charts page of the chart-only class: for the selected view, the option page of its chart type.
// Four types switch to their partner (spectrum and oscillogram, pressure and temperature); the other two
// have no settings. The partner switch is the only way the user changes a chart-only view's type.
class PCBEXCharts : public Controller::Abstract::APgChartsController {
    Q_OBJECT

public:
    PCBEXCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCBEXCharts() override;

    void initDependencies() override;
    void initPage() override;

    // The view the page works on; null until a chart-only view is selected.
    ZChart::BEX::ZBEXChartView* selectedChartView() const;
    // The option page of the chart type while loaded, else null.
    Ui::BEX::PgCharts_Page::BEXChartsBasePage* chartPage(int chart_type) const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public slots:
    void slotRetranslate() override;
    void slotUICInitialized() override;
    void slotUIChartTypeChanged(int);
    void slotChangedChartType();
    void slotSelectedNewChartView();

private:
    void logStep(const char* step) const;
    void showChartPage(int chart_type);
    void disconnectChartView();
    void deleteChartPages();

    QPointer<ZChart::BEX::ZBEXChartView> _selected_chartview;
    // Owned while loaded; also children of the main window, which may go first at shutdown.
    QHash<int, QPointer<Ui::BEX::PgCharts_Page::BEXChartsBasePage>> _chart_pages;
    QMetaObject::Connection _chart_type_connection;
};

} // namespace Controller::BEX
