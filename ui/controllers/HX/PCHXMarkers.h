/*
 * Declares the two-port markers page by filling the mode type that the markers page template
 * reads. That type names the chart view, marks store, toolbox, data services and the label and
 * unit enums, along with the device class, a qualified name and how to read a view's target units.
 * The class itself adds only the list of its page widgets.
 */
#pragma once

#include "charts/HX/EHXChartTargetLabels.h"
#include "charts/HX/EHXChartTargetUnits.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXMarkToolbox.h"
#include "ui/controllers/abstract/TMarkersPgController.h"

namespace Controller::HX {

// What the two-port markers page is made of.
struct HXMarkersMode : Ui::Components::MarkModeDefaults {
    using View = ZChart::HX::ZHXChartView;
    using MarksStore = ZChart::HX::ZHXMarksStore;
    using Toolbox = Ui::Components::HX::HXMarkToolbox;
    using DataScan = ZData::HX::SHXDataScan;
    using RangeSliced = ZData::HX::DS::HXRangeSliced;
    using Traces = ZData::HX::SHXTraces;
    using TracesStore = ZData::HX::TrM::HXTracesStore;
    using TargetLabels = ZChart::HX::EHXChartTargetLabels;
    using TargetUnits = ZChart::HX::EHXChartTargetUnits;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_HX;
    static constexpr const char* QUALIFIED_NAME = "Controller::HX::PCHXMarkers";
    // The template reads a view's target units through this function; here it is the view's own
    // getTargetUnits value as a 16-bit number.
    static quint16 targetUnits(const View& view) { return view.getTargetUnits(); }
};

// The two-port markers page.
class PCHXMarkers : public Controller::Abstract::TMarkersPgController<HXMarkersMode> {
    Q_OBJECT

public:
    PCHXMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCHXMarkers() override;

protected:
    TWidgets pageWidgets() const override;
};

} // namespace Controller::HX
