#pragma once

#include "ui/controllers/abstract/APgChartsController.h"

#include <QList>
#include <QPointer>

namespace ZData::KMO {
class SKMODataScan;
} // namespace ZData::KMO

namespace ZChart::KMO {
class ZKMOChartView;
} // namespace ZChart::KMO

namespace Controller::KMO {

// The spectrum charts page: the views' arrangement, fixed while the generator measures S21, and the power
// axis limits and the waterfall, which go to every view of the group.
class PCKMOCharts : public Controller::Abstract::APgChartsController {
    Q_OBJECT

public:
    // The smallest gap the power limits keep, in dB.
    static constexpr int POWER_GAP = 1;

    PCKMOCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCKMOCharts() override;

    void initDependencies() override;

public slots:
    void slotUICInitialized() override;
    void slotChangedArrangementConfig(uint new_config_idx) override;
    void slotUIPowerMinChanged(int value);
    void slotUIPowerMaxChanged(int value);
    void slotSelectedNewChartView();
    void slotScanGeneratorModeChanged();
    void slotUIWfall(int target_idx);
    void slotUIpaletteWfall(int target_idx);
    void slotUIScaleWFall(int target_idx);
    void slotUIModeSpeed(int target_idx);

protected:
    bool loadConnections() override;
    bool loadUIConnections() override;
    void loadResources() override;

private:
    // The limits of the selected view and the arrangement's state, as the page loads.
    void syncControls();
    QList<ZChart::KMO::ZKMOChartView*> views() const;
    // Writes both limits to every view and lets each redraw its axes once.
    void applyPowerLimits(int min, int max);
    // The palette, scale and speed rows, shown while the waterfall is on.
    void showWaterfallRows(bool visible);

    QPointer<ZData::KMO::SKMODataScan> _kmo_ds;
};

} // namespace Controller::KMO
