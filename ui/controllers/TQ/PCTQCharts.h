/*
 * Binds the generic charts-page controller to the reflectometer. TQChartsMode holds no data: it is
 * a bundle of type aliases, the device class and the qualified name, and TChartsPgController is
 * instantiated with it. PCTQCharts fills four hooks of that template. They supply the page's
 * widgets, a hash of option pages keyed by int, the list of offered chart types, and a test that
 * takes a view and a trace and returns a bool.
 */
#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TQ/TQChartTracesListEntry.h"
#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/abstract/TChartsPgController.h"

namespace Controller::TQ {

// What the reflectometer charts page is made of.
struct TQChartsMode {
    using View = ZChart::TQ::ZTQChartView;
    using Entry = Ui::Components::TQ::TQChartTracesListEntry;
    using OptionPage = Ui::TQ::PgCharts_Page::TQChartsBasePage;
    using DataScan = ZData::TQ::STQDataScan;
    using Traces = ZData::TQ::STQTraces;
    using TracesStore = ZData::TQ::TrM::TQTracesStore;
    using TraceData = ZData::TQ::TrM::TQTraceData;
    using ChartType = ZChart::TQ::ETQChartType;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;
    static constexpr const char* QUALIFIED_NAME = "Controller::TQ::PCTQCharts";
};

// The reflectometer charts page: every chart type on every view, one channel.
class PCTQCharts : public Controller::Abstract::TChartsPgController<TQChartsMode> {
    Q_OBJECT

public:
    PCTQCharts(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCTQCharts() override;

protected:
    TWidgets pageWidgets() const override;
    QHash<int, OptionPage*> createOptionPages() override;
    std::vector<int> offeredChartTypes() const override;
    bool showsTrace(const View& view, const ZData::TQ::TrM::TQTraceData& trace) const override;
};

} // namespace Controller::TQ
