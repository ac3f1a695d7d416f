#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXChartTracesListEntry.h"
#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/TChartsPgController.h"
#include "ui/controllers/abstract/ZRewindHandshake.h"

#include <QPointer>

namespace Controller::HX {

// What the two-port charts page is made of.
struct HXChartsMode {
    using View = ZChart::HX::ZHXChartView;
    using Entry = Ui::Components::HX::HXChartTracesListEntry;
    using OptionPage = Ui::HX::PgCharts_Page::HXChartsBasePage;
    using DataScan = ZData::HX::SHXDataScan;
    using Traces = ZData::HX::SHXTraces;
    using TracesStore = ZData::HX::TrM::HXTracesStore;
    using TraceData = ZData::HX::TrM::HXTraceData;
    using ChartType = ZChart::HX::EHXChartType;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_HX;
    static constexpr const char* QUALIFIED_NAME = "Controller::HX::PCHXCharts";
};

// The two-port charts page: the shared charts page plus the view's scan channel. A scan channel change
// waits for the end of the sweep.
class PCHXCharts : public Controller::Abstract::TChartsPgController<HXChartsMode> {
    Q_OBJECT

public:
    PCHXCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXCharts() override;

    void initPage() override;

    bool isScanChannelChangePending() const { return _channel_change.isPending(); }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;

    TWidgets pageWidgets() const override;
    QHash<int, OptionPage*> createOptionPages() override;
    std::vector<int> offeredChartTypes() const override;
    bool showsTrace(const View& view, const ZData::HX::TrM::HXTraceData& trace) const override;
    void refreshModeControls() override;

public slots:
    void slotUIChartScanChannelChanged(int target_idx);
    void slotTracesSavedMemoryFile();

private:
    // The end of a scan channel change, between two sweeps.
    void applyScanChannel(int target_idx);
    // Drops a channel change still waiting and gives the combo boxes back.
    void cancelScanChannelChange();

    Controller::Abstract::ZRewindHandshake _channel_change;
    // The view selected when the user chose the channel; it gets the channel whatever is selected later.
    QPointer<ZChart::HX::ZHXChartView> _channel_change_view;
};

} // namespace Controller::HX
