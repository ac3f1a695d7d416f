/*
 * Definitions of the marks table template, shared by every mode that instantiates it. The
 * constructor takes the marks store from the view and wires the store's signals, so each newly
 * created mark gets its own update and position connections through markCreated. relocateAll walks
 * the store in order and hands each movable mark to relocate, which picks a new point by mark
 * type: extrema for MIN_VALUE and MAX_VALUE, the next DTF peak for DTF_PEAK on a vector view, and
 * the stored position for the rest. Only views derived from ASweepChartView supply extrema and
 * peaks; other views leave those marks where they are.
 */
#pragma once

// Definitions of TMarksTable: included by the mode's table source, which instantiates it.
#include "charts/abstract/ASweepChartView.h"
#include "charts/abstract/marks/AMarkMove.h"
#include "charts/abstract/marks/AMarkProcess.h"
#include "charts/abstract/marks/TMarksTable.h"

#include <type_traits>

namespace ZChart::Marks {

namespace TableTraits {

// A vector chart view lists extrema and DTF peaks per series.
template <class ViewT> constexpr bool IS_SWEEP_VIEW = std::is_base_of_v<Abstract::ASweepChartView, ViewT>;

} // namespace TableTraits

template <class ViewT, class StoreT, class MarkT, class TypeT>
TMarksTable<ViewT, StoreT, MarkT, TypeT>::TMarksTable(ViewT* chart_view)
    : AMarksTable(chart_view), _chart_view(chart_view),
      _marks_store(chart_view ? chart_view->getMarksStore() : nullptr)
{
    // A null view gives a null store; the table then has no connections, and every method below
    // checks the store before using it.
    Z_ASSERT((_marks_store) != nullptr);
    if (!_marks_store)
        return;
    connect(_marks_store, &StoreT::signalBecameEmpty, this, &AMarksTable::slotMarksListBecameEmpty);
    connect(_marks_store, &StoreT::signalCreated, this, [this](int index) { markCreated(index); });
    connect(_marks_store, &StoreT::signalRemoving, this, &AMarksTable::slotMarkRemoving);
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
QString TMarksTable<ViewT, StoreT, MarkT, TypeT>::rowsText() const
{
    // Concatenates the label text of each mark in store order; marks without a process add
    // nothing, and an empty store gives an empty string.
    QString text;
    if (_marks_store) {
        for (int i = 0; i < _marks_store->count(); ++i) {
            if (const AMarkProcess* process = _marks_store->getMark(i)->markProcess())
                text += process->labelText();
        }
    }
    return text;
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
bool TMarksTable<ViewT, StoreT, MarkT, TypeT>::seriesExtrema(int series_idx,
                                                             std::pair<int, int>& extrema) const
{
    // Out-of-range or negative series indices answer false, so relocate leaves MIN_VALUE and
    // MAX_VALUE marks in place.
    if constexpr (TableTraits::IS_SWEEP_VIEW<ViewT>) {
        const QVector<std::pair<int, int>>& min_max = _chart_view->getMinMaxIndices();
        if (series_idx < 0 || series_idx >= min_max.size())
            return false;
        extrema = min_max[series_idx];
        return true;
    } else {
        (void)series_idx, (void)extrema;
        // Non-vector views never know extrema.
        return false;
    }
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
void TMarksTable<ViewT, StoreT, MarkT, TypeT>::relocateAll(bool after_data)
{
    if (!_chart_view || !_marks_store)
        return;
    // Each DTF-peak mark takes the next remaining peak of its series.
    QVector<QVector<int>> peaks;
    // A local copy that relocate consumes. For example, series 0 with peaks [10, 40] sends the
    // first DTF mark to 10 and the second to 40, and a third stays put.
    if constexpr (TableTraits::IS_SWEEP_VIEW<ViewT>)
        peaks = _chart_view->getDTFPeaks();
    for (int i = 0; i < _marks_store->count(); ++i) {
        MarkT* mark = _marks_store->getMark(i);
        AMarkMove* move = mark->markMove();
        if (!move)
            continue;
        // Before data arrives, marks other than MIN_VALUE, MAX_VALUE and DTF_PEAK go back to their
        // stored position.
        if (!after_data) {
            relocate(mark, peaks, true);
            continue;
        }
        // After data, a mark is notified only when its index differs from the one before
        // relocation and moveBy(0).
        const int before = move->getIndex();
        relocate(mark, peaks, false);
        move->moveBy(0);
        if (move->getIndex() != before)
            mark->notifyChangedPos();
    }
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
void TMarksTable<ViewT, StoreT, MarkT, TypeT>::relocate(MarkT* mark, QVector<QVector<int>>& peaks,
                                                        bool restore_others) const
{
    AMarkMove* move = mark->markMove();
    const int series_idx = mark->getSeriesIndex();
    const auto type = TypeT(mark->getType());
    std::pair<int, int> extrema;
    if (type == TypeT::MIN_VALUE || type == TypeT::MAX_VALUE) {
        // Without known extrema the mark stays where it is.
        if (seriesExtrema(series_idx, extrema))
            move->setIndex(type == TypeT::MIN_VALUE ? extrema.first : extrema.second);
        return;
    }
    if constexpr (TableTraits::IS_SWEEP_VIEW<ViewT>) {
        if (type == TypeT::DTF_PEAK) {
            // Without a peak left for its series, or beyond the view's lists, the mark stays where it is.
            if (series_idx < peaks.size() && !peaks[series_idx].isEmpty())
                move->setIndex(peaks[series_idx].takeFirst());
            return;
        }
    } else {
        (void)peaks;
    }
    if (restore_others)
        move->restorePosition();
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
void TMarksTable<ViewT, StoreT, MarkT, TypeT>::markCreated(int new_mark_index)
{
    // Indices outside the store are ignored, so a stale signal cannot reach a missing mark.
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->count())
        return;
    MarkT* mark = _marks_store->getMark(new_mark_index);
    // The table learns of the new mark's later updates and moves through these connections; the
    // rows are then rebuilt and the table shown.
    connect(mark, &MarkT::signalUpdated, this, &AMarksTable::slotMarkUpdated);
    connect(mark, &MarkT::signalChangedPos, this, &AMarksTable::slotMarkChangedPos);
    refreshRows();
    show();
}

} // namespace ZChart::Marks
