/*
 * Binds the generic markers-page controller to the reflectometer's chart, mark and data types.
 * TQMarkersMode inherits MarkModeDefaults and adds the type aliases, the device class, a qualified
 * name and a reader for a view's target units. TMarkersPgController is instantiated with that
 * mode. PCTQMarkers overrides only the list of page widgets.
 */
#pragma once

#include "charts/TQ/ETQChartTargetLabels.h"
#include "charts/TQ/ETQChartTargetUnits.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TQ/TQMarkToolbox.h"
#include "ui/controllers/abstract/TMarkersPgController.h"

namespace Controller::TQ {

// What the reflectometer markers page is made of.
struct TQMarkersMode : Ui::Components::MarkModeDefaults {
    using View = ZChart::TQ::ZTQChartView;
    using MarksStore = ZChart::TQ::ZTQMarksStore;
    using Toolbox = Ui::Components::TQ::TQMarkToolbox;
    using DataScan = ZData::TQ::STQDataScan;
    using RangeSliced = ZData::TQ::DS::TQRangeSliced;
    using Traces = ZData::TQ::STQTraces;
    using TracesStore = ZData::TQ::TrM::TQTracesStore;
    using TargetLabels = ZChart::TQ::ETQChartTargetLabels;
    using TargetUnits = ZChart::TQ::ETQChartTargetUnits;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;
    static constexpr const char* QUALIFIED_NAME = "Controller::TQ::PCTQMarkers";
    // Returns the view's chart target units as a quint16 number.
    static quint16 targetUnits(const View& view) { return view.getChartTargetUnits(); }
};

// The reflectometer markers page.
class PCTQMarkers : public Controller::Abstract::TMarkersPgController<TQMarkersMode> {
    Q_OBJECT

public:
    PCTQMarkers(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCTQMarkers() override;

protected:
    // Empty while the form is not set up.
    TWidgets pageWidgets() const override;
};

} // namespace Controller::TQ
