#pragma once

#include "ui/controllers/HX/pccharts/HXChartsSWRPage.h"

class QDoubleSpinBox;
class QLabel;

namespace Ui::HX::PgCharts_Page {

// The Smith and polar charts: the SWR limit circle and the zoom, which goes straight to the view.
class HXChartsSWRCircularPage : public HXChartsSWRPage {
    Q_OBJECT

public:
    HXChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsSWRCircularPage() override;

    void initUi() override;
    void loadConnections() override;
    void refreshValues() override;

    QLabel* zoomTitleLabel() const { return _zoom_title_label; }
    QDoubleSpinBox* zoomSpinBox() const { return _zoom_spin; }

protected:
    void retranslate() override;

private:
    void zoomChanged(double zoom);

    QLabel* _zoom_title_label = nullptr;
    QLabel* _zoom_label = nullptr;
    QDoubleSpinBox* _zoom_spin = nullptr;
};

} // namespace Ui::HX::PgCharts_Page
