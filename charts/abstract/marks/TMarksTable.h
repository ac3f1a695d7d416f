#pragma once

#include "charts/abstract/marks/AMarksTable.h"
#include "core/common/ZAssert.h"

#include <QVector>
#include <utility>

namespace ZChart::Marks {

// The marks table of a mode whose view ViewT holds a marks store StoreT of marks MarkT; TypeT is the
// mode's mark type enumeration (MIN_VALUE, MAX_VALUE and DTF_PEAK follow the data).
template <class ViewT, class StoreT, class MarkT, class TypeT> class TMarksTable : public AMarksTable {
public:
    StoreT* getMarksStore() const { return _marks_store; }

protected:
    explicit TMarksTable(ViewT* chart_view);

    QString rowsText() const override;
    void relocateAll(bool after_data) override;

private:
    // Puts a mark that follows the data on its new point; with restore_others the other marks find their
    // stored frequency or distance again.
    void relocate(MarkT* mark, QVector<QVector<int>>& peaks, bool restore_others) const;
    void markCreated(int new_mark_index);

    ViewT* _chart_view;
    StoreT* _marks_store;
};

} // namespace ZChart::Marks
