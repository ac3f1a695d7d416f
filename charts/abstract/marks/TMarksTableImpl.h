#pragma once

// Definitions of TMarksTable: included by the mode's table source, which instantiates it.
#include "charts/abstract/marks/TMarksTable.h"

namespace ZChart::Marks {

template <class ViewT, class StoreT, class MarkT, class TypeT>
TMarksTable<ViewT, StoreT, MarkT, TypeT>::TMarksTable(ViewT* chart_view)
    : AMarksTable(chart_view), _chart_view(chart_view),
      _marks_store(chart_view ? chart_view->getMarksStore() : nullptr)
{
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
    QString text;
    if (_marks_store) {
        for (int i = 0; i < _marks_store->count(); ++i) {
            if (const auto* process = _marks_store->getMark(i)->getProcess())
                text += process->labelText();
        }
    }
    return text;
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
void TMarksTable<ViewT, StoreT, MarkT, TypeT>::relocateAll(bool after_data)
{
    if (!_chart_view || !_marks_store)
        return;
    // Each DTF-peak mark takes the next remaining peak of its series.
    QVector<QVector<int>> peaks = _chart_view->getDTFPeaks();
    for (int i = 0; i < _marks_store->count(); ++i) {
        MarkT* mark = _marks_store->getMark(i);
        auto* move = mark->getMove();
        if (!move)
            continue;
        if (!after_data) {
            relocate(mark, peaks, true);
            continue;
        }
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
    auto* move = mark->getMove();
    const QVector<std::pair<int, int>>& min_max = _chart_view->getMinMaxIndices();
    const int series_idx = mark->getSeriesIndex();
    switch (TypeT(mark->getType())) {
    case TypeT::MIN_VALUE:
        if (series_idx < min_max.size())
            move->setIndex(min_max[series_idx].first);
        break;
    case TypeT::MAX_VALUE:
        if (series_idx < min_max.size())
            move->setIndex(min_max[series_idx].second);
        break;
    case TypeT::DTF_PEAK:
        // Without a peak left for its series, or beyond the view's lists, the mark stays where it is.
        if (series_idx < peaks.size() && !peaks[series_idx].isEmpty())
            move->setIndex(peaks[series_idx].takeFirst());
        break;
    default:
        if (restore_others)
            move->restorePosition();
        break;
    }
}

template <class ViewT, class StoreT, class MarkT, class TypeT>
void TMarksTable<ViewT, StoreT, MarkT, TypeT>::markCreated(int new_mark_index)
{
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->count())
        return;
    MarkT* mark = _marks_store->getMark(new_mark_index);
    connect(mark, &MarkT::signalUpdated, this, &AMarksTable::slotMarkUpdated);
    connect(mark, &MarkT::signalChangedPos, this, &AMarksTable::slotMarkChangedPos);
    refreshRows();
    show();
}

} // namespace ZChart::Marks
