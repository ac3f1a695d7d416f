#pragma once

#include "core/services/abstract/trm/ATraceData.h"

#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QTest>

// What the charts page tests check of the rows of stored traces, whatever the mode.
namespace TqsTest::ChartTraceRows {

template <typename Entry> QList<int> indices(const QList<Entry*>& rows)
{
    QList<int> out;
    for (Entry* row : rows)
        out << row->index();
    return out;
}

// Every row sits in the list, shown, on the view's series store of its trace (series_of(view, index)),
// with its trace's name and no save button.
template <typename Entry, typename View, typename Store, typename SeriesOf>
void checkBound(const QList<Entry*>& rows, const QGridLayout* list, View* view, const Store& store,
                SeriesOf series_of)
{
    QCOMPARE(list->count(), rows.size());
    for (Entry* row : rows) {
        QVERIFY(list->indexOf(row) >= 0);
        QVERIFY(!row->isHidden());
        QCOMPARE(row->chartView(), view);
        QCOMPARE(row->traceSeriesStore(), series_of(view, row->index()));
        QCOMPARE(row->traceData(), store.getTraceData(row->index()));
        QCOMPARE(row->label()->text(), store.getTraceData(row->index())->getName());
        QVERIFY(!row->saveButton()->isVisibleTo(row));
    }
}

} // namespace TqsTest::ChartTraceRows
