#pragma once

// What the spectrum mark toolbox and markers page checks share: the spectrum types, and views that each
// show the scan range of their own corner, whose marks series carries the name of its entry.
#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/EKMOMarkType.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/KMO/marks/SKMOMarkSourceTraceHolder.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"
#include "ui/components/KMO/KMOMarkToolbox.h"

#include "support/MarkSuiteDefaults.h"

#include <memory>

template <typename Self> struct KMOMarkSuiteTraits : MarkSuiteDefaults<Self> {
    using View = ZChart::KMO::ZKMOChartView;
    using Mark = ZChart::KMO::ZKMOMark;
    using MarksStore = ZChart::KMO::ZKMOMarksStore;
    using Toolbox = Ui::Components::KMO::KMOMarkToolbox;
    using MarkType = ZChart::KMO::EKMOMarkType;
    using ChartType = ZChart::KMO::EKMOChartType;
    using Traces = ZData::KMO::SKMOTraces;
    using DataScan = ZData::KMO::SKMODataScan;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::KMO;
    static constexpr bool HAS_CHAINED_MARKS = false;
    static constexpr bool HAS_VECTOR_MARK_TYPES = false;

    static ZData::KMO::DS::KMORangeSliced* scanRange(View& view)
    {
        return DataScan::instance().getRangeSliced(view.getTargetScanRange());
    }
    static quint16 seriesIndex(const View& view) { return view.getMarkSeriesIdx(); }
    static void setSeriesIndex(View& view, quint16 index)
    {
        view.setMarkSeriesIdx(index);
        view.setMarkSeriesName(QString());
    }
    static void resetChartType(View& view) { view.setChartType(ChartType::SPECTRUM); }
    static void prepareView(View&) {}

    // A memory trace over 1400 .. 1600 MHz of points+1 points, at the same level.
    static bool addMemoryTrace(int points)
    {
        auto trace = std::make_unique<ZData::KMO::TrM::KMOTraceData>(ZCore::TFrequency(1400e6),
                                                                     ZCore::TFrequency(1600e6), points + 1);
        for (int i = 0; i <= points; ++i)
            trace->getData().append({float(1400.0 + 200.0 * i / points), -40.0f});
        trace->generateMemoryName();
        return Traces::instance().getTracesStore()->addTrace(std::move(trace));
    }

    // As the traces page switches a hold mode on, the holder of the mode before replaced.
    static void addHolder()
    {
        Traces::instance().removeTraceHolder();
        Traces::instance().setTraceHolderMode(Traces::HOLDER_MAX);
        Traces::instance().createTraceHolder();
    }

    // As the traces page switches the hold mode off: the holder announced at its place, then gone.
    static void removeHolder()
    {
        auto* store = Traces::instance().getTracesStore();
        for (int i = 0; i < store->getTracesCount(); ++i)
            if (store->getTrace(i) == Traces::instance().getTraceHolder())
                store->notifyRemovingTraceHolder(i);
        Traces::instance().removeTraceHolder();
        Traces::instance().setTraceHolderMode(Traces::HOLDER_OFF);
    }

    static bool onHolderCurve(const Mark& mark)
    {
        return dynamic_cast<const ZChart::KMO::MarkSource::SKMOMarkSourceTraceHolder*>(mark.getSource());
    }
};
