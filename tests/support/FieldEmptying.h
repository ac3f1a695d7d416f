#pragma once

// Emptying a line edit as the user does and leaving it again, for the checks that an emptied numeric field
// shows the value in force again: the rows of a table over the fields, the two ways of emptying and the two
// ways of leaving.
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>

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

} // namespace TqsTest::FieldEmptying
