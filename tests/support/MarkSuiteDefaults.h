#pragma once

// How the shared mark toolbox and markers page checks reach a mode's view and scan range, as the sweep
// modes answer: one scan range for every view, the view's marks series, a LOG_MAG chart, coupled marks
// and the vector mark types. A mode's traits derive from it with themselves as Self and hide what their
// mode answers otherwise.
template <typename Self> struct MarkSuiteDefaults {
    static constexpr bool HAS_CHAINED_MARKS = true;
    // Mark types besides trace, minimum and maximum (SWR and the others of a vector chart).
    static constexpr bool HAS_VECTOR_MARK_TYPES = true;

    template <typename View> static auto* scanRange(View&)
    {
        return Self::DataScan::instance().getRangeSliced();
    }
    template <typename View> static quint16 seriesIndex(const View& view)
    {
        return view.getMarksSeriesIndex();
    }
    template <typename View> static void setSeriesIndex(View& view, quint16 index)
    {
        view.setMarksSeriesIndex(index);
    }
    template <typename View> static void resetChartType(View& view)
    {
        view.setChartType(quint16(Self::ChartType::LOG_MAG));
    }
};
