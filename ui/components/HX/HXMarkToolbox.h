/*
 * Instantiates the generic mark toolbox for the two-port mode. HXMarkToolboxMode gathers the
 * concrete chart, mark, data-scan and trace types, the device class and the target-unit query, and
 * TMarkToolbox reads them from there. The toolbox class itself adds only a constructor and a
 * destructor.
 */
#pragma once

#include "charts/HX/EHXChartTargetUnits.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/TMarkToolbox.h"

namespace Ui::Components::HX {

// What the two-port mark toolbox is made of.
struct HXMarkToolboxMode : MarkModeDefaults {
    using View = ZChart::HX::ZHXChartView;
    using Mark = ZChart::HX::ZHXMark;
    using MarksStore = ZChart::HX::ZHXMarksStore;
    using MarksTable = ZChart::HX::ZHXMarksTable;
    using DataScan = ZData::HX::SHXDataScan;
    using RangeSliced = ZData::HX::DS::HXRangeSliced;
    using Traces = ZData::HX::SHXTraces;
    using TracesStore = ZData::HX::TrM::HXTracesStore;
    using MarkType = ZChart::HX::EHXMarkType;
    using TargetUnits = ZChart::HX::EHXChartTargetUnits;
    using ChartConfig = ZChart::HX::ZHXChartConfig;
    // A compile-time constant, so the template can test the device class in constant expressions.
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_HX;
    // Gives the template the view's target units as a quint16.
    static quint16 targetUnits(const View& view) { return view.getTargetUnits(); }
};

// The editor of one mark of a two-port chart view, a row of the markers page.
class HXMarkToolbox : public TMarkToolbox<HXMarkToolboxMode> {
    Q_OBJECT

public:
    explicit HXMarkToolbox(int number, QWidget* parent = nullptr);
    ~HXMarkToolbox() override;
};

} // namespace Ui::Components::HX
