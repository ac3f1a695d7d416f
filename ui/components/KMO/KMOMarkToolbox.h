#pragma once

#include "charts/KMO/EKMOChartTargetUnits.h"
#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/EKMOMarkType.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/KMO/ZKMOMarksTable.h"
#include "charts/KMO/marks/ZKMOMarkState.h"
#include "core/common/EDeviceClasses.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"
#include "ui/components/TMarkToolbox.h"

namespace Ui::Components::KMO {

// What the spectrum mark toolbox is made of. A spectrum view shows the scan range of its grid position in
// MHz; its series list ends with the trace holder while there is one, and a mark put on that entry takes
// the holder's curve. Spectrum marks are never coupled.
struct KMOMarkToolboxMode : MarkModeDefaults {
    using View = ZChart::KMO::ZKMOChartView;
    using Mark = ZChart::KMO::ZKMOMark;
    using MarksStore = ZChart::KMO::ZKMOMarksStore;
    using MarksTable = ZChart::KMO::ZKMOMarksTable;
    using DataScan = ZData::KMO::SKMODataScan;
    using RangeSliced = ZData::KMO::DS::KMORangeSliced;
    using Traces = ZData::KMO::SKMOTraces;
    using TracesStore = ZData::KMO::TrM::KMOTracesStore;
    using MarkType = ZChart::KMO::EKMOMarkType;
    using TargetUnits = ZChart::KMO::EKMOChartTargetUnits;
    struct ChartConfig {
        static QVector<MarkType> getMarkTypes(quint16 chart_type)
        {
            return ZChart::KMO::ZKMOChartConfig::getMarkTypes(ZChart::KMO::EKMOChartType(chart_type));
        }
    };
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::KMO;
    static constexpr bool HAS_CHAINED_MARKS = false;
    static constexpr bool HAS_CW_MODE = false;

    // The entry text of the trace holder in a series list.
    static QString holderText() { return QStringLiteral("Holder"); }

    static quint16 targetUnits(const View& view) { return view.getChartTargetUnits(); }
    static void xRange(const View& view, double& bottom, double& top) { view.getTargetRange(&bottom, &top); }
    static RangeSliced* rangeSliced(const DataScan& ds, const View& view)
    {
        return ds.getRangeSliced(view.getTargetScanRange());
    }
    // The view picks a mark's source by the name of the series it goes to; the name the page chose for new
    // marks returns afterwards.
    template <typename Apply> static void moveMarkSeries(View& view, const QString& text, Apply&& apply)
    {
        const QString new_marks_series = view.getMarkSeriesName();
        view.setMarkSeriesName(text);
        apply();
        view.setMarkSeriesName(new_marks_series);
    }
    static QString seriesText(const ZData::Abstract::ATraceData& trace)
    {
        return qobject_cast<const ZData::KMO::TrM::KMOTraceHolderData*>(&trace) ? holderText()
                                                                                : trace.getName();
    }
};

// The editor of one mark of a spectrum chart view, a row of the markers page.
class KMOMarkToolbox : public TMarkToolbox<KMOMarkToolboxMode> {
    Q_OBJECT

public:
    explicit KMOMarkToolbox(int number, QWidget* parent = nullptr);
    ~KMOMarkToolbox() override;

    // One holder entry, at the end of the list.
    void slotLoadedTraceHolder(int new_trace_data_index);
    // Every holder entry goes, whatever index the caller names.
    void slotRemovingTraceHolder(int removing_trace_data_index);

    // Takes every holder entry out of a series list, last first, with its signals as they are.
    static void removeHolderEntries(QComboBox* series);
};

} // namespace Ui::Components::KMO
