#pragma once

#include "charts/abstract/marks/AMarksTable.h"
#include "core/common/ZAssert.h"

#include <QVector>
#include <utility>

namespace ZChart::Marks {

// The marks table of a mode whose view ViewT holds a marks store StoreT of marks MarkT; TypeT is the
// mode's mark type enumeration. MIN_VALUE and MAX_VALUE marks follow the data; so do DTF_PEAK marks on a
// vector chart view (ASweepChartView), which lists its DTF peaks.
template <class ViewT, class StoreT, class MarkT, class TypeT> class TMarksTable : public AMarksTable {
public:
    StoreT* getMarksStore() const { return _marks_store; }

protected:
    explicit TMarksTable(ViewT* chart_view);

    ViewT* chartView() const { return _chart_view; }

    QString rowsText() const override;
    void relocateAll(bool after_data) override;
    // Index of the lowest (first) and of the highest (second) point of the series; false while the view
    // knows none. A vector chart view answers from its extrema list.
    virtual bool seriesExtrema(int series_idx, std::pair<int, int>& extrema) const;

private:
    // Puts a mark that follows the data on its new point; with restore_others the other marks find their
    // stored frequency or distance again.
    void relocate(MarkT* mark, QVector<QVector<int>>& peaks, bool restore_others) const;
    void markCreated(int new_mark_index);

    ViewT* _chart_view;
    StoreT* _marks_store;
};

} // namespace ZChart::Marks
