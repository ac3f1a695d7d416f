#pragma once

#include "core/common/ObjectPool.h"
#include "ui/controllers/abstract/APgChartsController.h"
#include "ui/controllers/abstract/ZConnectionList.h"
#include "ui/controllers/abstract/ZRewindHandshake.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace ZChart::HX {
class ZHXChartView;
}

namespace ZData::HX {
class SHXDataScan;
class SHXTraces;
namespace TrM {
class HXTracesStore;
} // namespace TrM
} // namespace ZData::HX

namespace Ui::Components::HX {
class HXChartTracesListEntry;
}

namespace Ui::HX::PgCharts_Page {
class HXChartsBasePage;
}

namespace Controller::HX {

// The two-port charts page. It works on the view the main window has selected: the arrangement of the
// views, the view's scan channel and chart type, the alternative ticks, the option page of the chart type
// and the stored traces shown on the view. The view and its configuration hold every value; the page
// mirrors them. A scan channel change waits for the end of the sweep.
class PCHXCharts : public Controller::Abstract::APgChartsController {
    Q_OBJECT

public:
    using EntriesPool = ZCore::ObjectPool<Ui::Components::HX::HXChartTracesListEntry>;

    static constexpr int POOL_SIZE = 6;

    PCHXCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXCharts() override;

    void initDependencies() override;
    void initPage() override;

    // The view the page works on; null until a two-port view is selected.
    ZChart::HX::ZHXChartView* selectedChartView() const;
    // The option page of the chart type; null until the first load, which builds the pages for good.
    Ui::HX::PgCharts_Page::HXChartsBasePage* optionPage(int chart_type) const;
    // Null until the first load; the entries are kept from then on.
    const EntriesPool* tracesListPool() const { return _traces_list_pool.get(); }
    bool isScanChannelChangePending() const { return _channel_change.isPending(); }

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
    void slotChangedArrangementConfig(uint new_config_idx) override;
    void slotUIChartScanChannelChanged(int target_idx);
    void slotUIChartTypeChanged(int);
    void slotChangedChartType();
    void slotUIXAxisUseAltTicksChanged(int new_state);
    void slotUIYAxisUseAltTicksChanged(int new_state);
    void slotSelectedNewChartView();
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotUiShowTraces();
    void slotUiHideTraces();
    void slotRangeUpdated();
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotTracesSavedMemoryFile();

private:
    void logStep(const char* step) const;
    void connectChartView();
    void disconnectChartView();
    void initOptionPages();
    void deleteOptionPages();
    void deleteTraceEntries();
    void showOptionPage(quint16 chart_type);
    void updateChartTypesList();
    void retranslateChartTypes();
    void selectChartTypeItem();
    void updateDtfAvailability();
    void updateAltTicksVisibility();
    void addTraceEntry(int trace_index);
    void clearTraceEntries();
    void rebuildTraceEntries();
    // Shows the selected view's channel, chart types, option page, traces and ticks.
    void refreshForSelectedView();
    // The end of a scan channel change, between two sweeps.
    void applyScanChannel(int target_idx);
    // Drops a channel change still waiting and gives the combo boxes back.
    void cancelScanChannelChange();

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_traces = nullptr;
    ZData::HX::TrM::HXTracesStore* _traces_store = nullptr;
    QPointer<ZChart::HX::ZHXChartView> _selected_chartview;
    std::unique_ptr<EntriesPool> _traces_list_pool;
    // Every entry of the pool; guarded, since those in the list become the window's children.
    QList<QPointer<Ui::Components::HX::HXChartTracesListEntry>> _traces_list_entries;
    // Owned from the first load on; also children of the main window, which may go first at shutdown.
    QHash<int, QPointer<Ui::HX::PgCharts_Page::HXChartsBasePage>> _option_pages;

    Controller::Abstract::ZConnectionList _view_connections;
    Controller::Abstract::ZRewindHandshake _channel_change;
    // The view selected when the user chose the channel; it gets the channel whatever is selected later.
    QPointer<ZChart::HX::ZHXChartView> _channel_change_view;
};

} // namespace Controller::HX
