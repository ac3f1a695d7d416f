#pragma once

#include "core/common/ObjectPool.h"
#include "ui/controllers/abstract/APgController.h"
#include "ui/controllers/abstract/ZConnectionList.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace ZChart::HX {
class ZHXChartView;
class ZHXMarksStore;
} // namespace ZChart::HX

namespace ZData::HX {
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace Ui::Components {
class ZDoubleValidator;
namespace HX {
class HXMarkToolbox;
} // namespace HX
} // namespace Ui::Components

namespace Controller::HX {

// The two-port markers page. It mirrors the marks store of the view the main window has selected: one
// toolbox row per mark, in the store's order, taken from a pool as large as a store can get and built once.
// New marks go to the typed X value on the series chosen in the series list, which follows the two-port
// traces store.
class PCHXMarkers : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    using ToolboxesPool = ZCore::ObjectPool<Ui::Components::HX::HXMarkToolbox>;

    static constexpr int POOL_SIZE = 10;

    PCHXMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXMarkers() override;

    void initDependencies() override;
    void initPage() override;

    // Null while no two-port view is bound.
    ZChart::HX::ZHXChartView* chartView() const;
    // Null until the first load; the toolboxes are kept from then on.
    const ToolboxesPool* toolboxesPool() const { return _toolboxes_pool.get(); }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void refreshControls() override;

public slots:
    void slotRetranslate() override;
    void slotLoadedTrace(int new_trace_data_index);
    void slotClearedTraces();
    void slotRemovingChartTrace(int removing_trace_data_index);
    void slotSelectedNewChartView();
    void slotChangedChartType();
    void slotChartConfigChangesApplied();
    void slotRangeUpdated();
    void slotUICreateMark();
    void slotUiChangedAddMarkSeries(int new_index);
    void slotClearedMarks();
    void slotCreatedMark(int new_mark_index);
    void slotRemovingMark(int removing_mark_index);
    void slotChangedShowMarks(int new_state);
    void slotClearMarks();
    void slotChangedUseCWMode(bool cw_mode_enabled);

private:
    void logStep(const char* step) const;
    void connectChartView();
    void disconnectChartView();
    void releaseAllToolboxes();
    void addToolbox(int mark_index);
    void updateMarkControls();
    void updateAddMarkRange();
    void updateAddMarkLabels();
    void resetSeriesList();
    // Entry 0 and one entry per trace of the traces store, in its order.
    void rebuildSeriesList();

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_tr = nullptr;
    QPointer<ZChart::HX::ZHXChartView> _chart_view;
    QPointer<ZChart::HX::ZHXMarksStore> _marks_store;
    Ui::Components::ZDoubleValidator* _add_mark_validator = nullptr;
    std::unique_ptr<ToolboxesPool> _toolboxes_pool;
    // Every toolbox of the pool; guarded, since those in the list become the window's children.
    QList<QPointer<Ui::Components::HX::HXMarkToolbox>> _toolboxes;
    Controller::Abstract::ZConnectionList _view_connections;
};

} // namespace Controller::HX
