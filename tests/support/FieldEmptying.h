#pragma once

// Emptying a line edit as the user does and leaving it again, for the checks that an emptied numeric field
// shows the value in force again: the rows of a table over the fields, the two ways of emptying and the two
// ways of leaving.
#include "core/services/abstract/ds/ARangeSliced.h"

#include "support/EventWait.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QVector>
#include <functional>

namespace TqsTest::FieldEmptying {

enum Way { CLEAR_BUTTON, SELECT_ALL_BACKSPACE };

// Columns field (object name), way and by_return, one row per field, way and Return or leaving.
inline void addRows(const QStringList& fields)
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("by_return");
    for (const QString& field : fields)
        for (const int way : {CLEAR_BUTTON, SELECT_ALL_BACKSPACE})
            for (const bool by_return : {true, false})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2, %3")
                                   .arg(field, way == CLEAR_BUTTON ? "clear button" : "Ctrl+A Backspace",
                                        by_return ? "Return" : "leaving")))
                    << field << way << by_return;
}

// Clicks the field's clear button as the user does; false when the field shows none.
[[nodiscard]] inline bool clickClearButton(QLineEdit* edit)
{
    const QList<QToolButton*> buttons = edit->findChildren<QToolButton*>();
    if (!edit->isClearButtonEnabled() || buttons.size() != 1 || !buttons.first()->isVisible())
        return false;
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    return true;
}

// Empties the field the given way, the field focused as by the user.
[[nodiscard]] inline bool empty(QLineEdit* edit, int way)
{
    edit->setFocus();
    if (way == CLEAR_BUTTON)
        return clickClearButton(edit) && edit->text().isEmpty();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    return edit->text().isEmpty();
}

// Return in the field, or the focus to another widget.
inline void leave(QLineEdit* edit, bool by_return, QWidget* other)
{
    if (by_return)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        other->setFocus();
}

// The frequencies of each sweep request the instrument received after the first `from` requests.
using SweepRequestsSince = std::function<QList<QVector<quint64>>(int from)>;

// A range field of a sweeping scan page emptied the given way and left: it shows its text again, nothing is
// committed, the range stays and the next sweep requests stay inside it. request_count: requests so far.
inline void checkRangeFieldRefills(QLineEdit* edit, ZData::DS::ARangeSliced* range, QWidget* other, int way,
                                   bool by_return, const std::function<int()>& request_count,
                                   const SweepRequestsSince& requests_since)
{
    QVERIFY(edit && range && other);
    const QString shown = edit->text();
    QVERIFY(!shown.isEmpty());
    const quint64 start = quint64(range->getStartFreq().hz());
    const quint64 stop = quint64(range->getStopFreq().hz());
    QSignalSpy commits(edit, &QLineEdit::returnPressed);
    QSignalSpy updates(range, &ZData::DS::ARangeSliced::signalUpdated);
    QVERIFY(empty(edit, way));
    leave(edit, by_return, other);
    QTRY_COMPARE(edit->text(), shown);
    QCOMPARE(commits.count(), 0);
    QCOMPARE(updates.count(), 0);
    const int before = request_count();
    QVERIFY(waitFor([&] { return requests_since(before).size() >= 2; }, 10000));
    for (const QVector<quint64>& request : requests_since(before))
        for (const quint64 hz : request)
            QVERIFY2(hz >= start && hz <= stop, qPrintable(QString::number(hz)));
    edit->clearFocus();
}

} // namespace TqsTest::FieldEmptying
