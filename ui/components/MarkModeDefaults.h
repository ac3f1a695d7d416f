#pragma once

#include <QString>

namespace Ui::Components {

// What the mark toolbox and the markers page ask of a mode's view, data scan and traces, answered as the
// sweep views (one scan range, a marks series index, coupled marks) answer it. A mode whose view answers
// otherwise hides the name in its own Mode.
struct MarkModeDefaults {
    // Marks of the mode can be coupled across its views.
    static constexpr bool HAS_CHAINED_MARKS = true;
    // The data scan reports the CW mode, which locks the page's menu button.
    static constexpr bool HAS_CW_MODE = true;
    // What the markers page warns when it is asked for the add field's range with no view bound; nothing
    // when null.
    static constexpr const char* RANGE_WITHOUT_VIEW_WARNING = nullptr;

    // The view's X range in its own units.
    template <typename View> static void xRange(const View& view, double& bottom, double& top)
    {
        view.getXRange(bottom, top);
    }

    // The scan range the view shows.
    template <typename DataScan, typename View> static auto* rangeSliced(const DataScan& ds, const View&)
    {
        return ds.getRangeSliced();
    }

    template <typename View> static quint16 marksSeriesIndex(const View& view)
    {
        return view.getMarksSeriesIndex();
    }

    // The series new marks go to, with the text of its entry in the series list.
    template <typename View> static void setMarksSeries(View& view, quint16 series_index, const QString&)
    {
        view.setMarksSeriesIndex(series_index);
    }

    // Moves a mark (apply) to the series of that entry text.
    template <typename View, typename Apply> static void moveMarkSeries(View&, const QString&, Apply&& apply)
    {
        apply();
    }

    // The text of a traces store entry in a series list.
    template <typename Trace> static QString seriesText(const Trace& trace) { return trace.getName(); }
};

} // namespace Ui::Components
