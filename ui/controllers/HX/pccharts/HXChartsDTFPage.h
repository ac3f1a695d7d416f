#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/ZDTFFields.h"

namespace Ui::HX::PgCharts_Page {

// Window of the distance-to-fault chart: start, stop, center and span in the domain's unit, the domain and
// the velocity factor. A committed field goes to the configuration, which clamps the window and keeps it
// consistent; the page then shows what was accepted.
class HXChartsDTFPage : public HXChartsBasePage {
    Q_OBJECT

public:
    using Field = Controller::Abstract::ZDTFFields::Field;

    HXChartsDTFPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsDTFPage() override;

    void initUi() override;
    void loadConnections() override;
    void refreshValues() override;
    void updateControls() override;

    const Controller::Abstract::ZDTFFields& fields() const { return _fields; }

public slots:
    // Each stores its value and announces the change, without refreshing the page.
    void slotDomainChanged(int domain_val);
    void slotStartChanged(double new_val);
    void slotStopChanged(double new_val);
    void slotCenterChanged(double new_val);
    void slotSpanChanged(double new_val);
    void slotVFChanged(double new_val);

protected:
    void retranslate() override;

private:
    void store(Field field, double value);
    void announce();
    void commitDomain(int index);
    void commitField(Field field);

    Controller::Abstract::ZDTFFields _fields;
};

} // namespace Ui::HX::PgCharts_Page
