#pragma once

#include "ui/controllers/abstract/APgController.h"

#include <QPointer>

namespace ZChart::QFT {
class ZQFTChartView;
}

namespace Controller::QFT {

// The test class's settings page: start and end drawing of the upper and lower limit curve of the
// selected view. The drawing state and the curves live in the view.
class PCQFTSettings : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    PCQFTSettings(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);

    void initDependencies() override;
    void initPage() override;

    // The view the buttons act on; null until a test-mode view is selected.
    ZChart::QFT::ZQFTChartView* chartView() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public slots:
    void slotSelectedNewChartView();
    void slotStartDrawingUpperCurve();
    void slotStartDrawingLowerCurve();
    void slotEndDrawingCurve();

private:
    void logStep(const char* step) const;

    QPointer<ZChart::QFT::ZQFTChartView> _chart_view;
};

} // namespace Controller::QFT
