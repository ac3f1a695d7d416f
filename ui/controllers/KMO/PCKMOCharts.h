#pragma once

#include "charts/KMO/ZKMOChartView.h"
#include "core/services/kmo/trm/KMOTracesStore.h"
#include "ui/components/KMO/KMOChartTracesListEntry.h"
#include "ui/controllers/abstract/APgChartsController.h"
#include "ui/controllers/abstract/TChartTraceRows.h"

#include <QList>
#include <QPointer>

namespace ZData::KMO {
class SKMODataScan;
class SKMOTraces;
} // namespace ZData::KMO

namespace Controller::KMO {

// The spectrum charts page: the views' arrangement, fixed while the generator measures S21, the power
// axis limits, which go to the selected view and then the rest of the group, and the waterfall, which goes
// to every view of the group; the stored traces as drawn on the selected view, each shown or hidden there.
// The group is the window's spectrum views, collected at each selection of a view: until the first one the
// limits, the waterfall and the redraw after an arrangement reach no view.
class PCKMOCharts : public Controller::Abstract::APgChartsController {
    Q_OBJECT

public:
    // The smallest gap the power limits keep, in dB.
    static constexpr int POWER_GAP = 1;

    using TraceRows =
        Controller::Abstract::TChartTraceRows<Ui::Components::KMO::KMOChartTracesListEntry,
                                              ZChart::KMO::ZKMOChartView, ZData::KMO::TrM::KMOTracesStore>;
    using EntriesPool = TraceRows::EntriesPool;

    PCKMOCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCKMOCharts() override;

    void initDependencies() override;

    // Null until the first load; the rows are kept from then on.
    const EntriesPool* tracesListPool() const { return _trace_rows.pool(); }
    ZChart::KMO::ZKMOChartView* selectedChartView() const { return _selected_chartview; }
    // The views the waterfall controls and the arrangement's redraw reach; kept over an unload.
    QList<ZChart::KMO::ZKMOChartView*> group() const;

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
    void slotUiShowTraces();
    void slotUiHideTraces();

protected:
    bool loadConnections() override;
    bool loadUIConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    // The window's spectrum views, in its order; the group is collected from them.
    QList<ZChart::KMO::ZKMOChartView*> views() const;
    // The views the power limits reach, in their order: the selected one, then the rest of the group.
    QList<ZChart::KMO::ZKMOChartView*> selectedThenGroup() const;
    // Writes both limits to the selected view and the rest of the group, each redrawing its axes once.
    void applyPowerLimits(int min, int max);
    // The palette, scale and speed rows, shown while the waterfall is on.
    void showWaterfallRows(bool visible);

    QPointer<ZData::KMO::SKMODataScan> _kmo_ds;
    QPointer<ZData::KMO::SKMOTraces> _kmo_traces;
    QPointer<ZChart::KMO::ZKMOChartView> _selected_chartview;
    QList<QPointer<ZChart::KMO::ZKMOChartView>> _group;
    TraceRows _trace_rows;
};

} // namespace Controller::KMO
