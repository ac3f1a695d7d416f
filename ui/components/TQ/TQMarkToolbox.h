/*
 * Binds the TQ chart, mark, store, table, service, enum and config types into TMarkToolbox through
 * the mode struct, which adds the device class and a units reader to the hooks of
 * MarkModeDefaults; TQMarkToolbox is that template instantiated, with out-of-line special members.
 */
#pragma once

#include "charts/TQ/ETQChartTargetUnits.h"
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "charts/TQ/marks/ZTQMarksTable.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TMarkToolbox.h"

namespace Ui::Components::TQ {

// What the reflectometer mark toolbox is made of.
struct TQMarkToolboxMode : MarkModeDefaults {
    using View = ZChart::TQ::ZTQChartView;
    using Mark = ZChart::TQ::ZTQMark;
    using MarksStore = ZChart::TQ::ZTQMarksStore;
    using MarksTable = ZChart::TQ::ZTQMarksTable;
    using DataScan = ZData::TQ::STQDataScan;
    using RangeSliced = ZData::TQ::DS::TQRangeSliced;
    using Traces = ZData::TQ::STQTraces;
    using TracesStore = ZData::TQ::TrM::TQTracesStore;
    using MarkType = ZChart::TQ::ETQMarkType;
    using TargetUnits = ZChart::TQ::ETQChartTargetUnits;
    using ChartConfig = ZChart::TQ::ZTQChartConfig;
    // TMarkToolbox's constructor looks up the app preset for this class to find the scan and
    // traces services.
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;
    // Returned as quint16; updateUnits casts it back to TargetUnits for the label.
    static quint16 targetUnits(const View& view) { return view.getChartTargetUnits(); }
};

// The editor of one mark of a reflectometer chart view, a row of the markers page.
class TQMarkToolbox : public TMarkToolbox<TQMarkToolboxMode> {
    Q_OBJECT

public:
    explicit TQMarkToolbox(int number, QWidget* parent = nullptr);
    ~TQMarkToolbox() override;
};

} // namespace Ui::Components::TQ
