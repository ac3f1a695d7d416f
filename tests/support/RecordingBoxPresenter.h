#pragma once

#include "core/common/IBoxPresenter.h"

// Tests wait for boxes with QTRY_: they wait on events.
#include "EventWait.h"

#include <QList>
#include <QMutex>

#include <functional>

class QThread;

// Stands in for the message boxes in tests: records every box the logger presents and answers at
// once, so a test never blocks on a modal dialog.
//
//     RecordingBoxPresenter* boxes = RecordingBoxPresenter::install();   // owned by the logger
//     ... code that warns the user ...
//     QCOMPARE(boxes->count(), 1);
//     QCOMPARE(boxes->last().text, QStringLiteral("text after >> "));
//
// The pointer stays valid until another presenter is installed. The box of a critical log message
// opens from the event loop: wait for it with QTRY_COMPARE(boxes->count(), 1).
class RecordingBoxPresenter : public ZCore::IBoxPresenter {
public:
    struct Record {
        Box box;
        QThread* thread = nullptr; // the thread the box was presented on
    };

    // Installs a new recorder in ZCore::Logger and returns it.
    static RecordingBoxPresenter* install();

    QMessageBox::StandardButton present(const Box& box) override;

    // Button a modal box answers with (Ok by default); modeless boxes answer NoButton.
    void setAnswer(QMessageBox::StandardButton answer);
    // Runs while a modal box is open, after it is recorded: a test does there what a user could do
    // while the box waits (for instance change the device class). Empty: answer at once.
    void setWhileOpen(std::function<void(const Box&)> action);

    QList<Record> records() const;
    int count() const;
    Box last() const; // an empty Box when nothing was presented
    void clear();

private:
    mutable QMutex _mutex;
    QList<Record> _records;
    QMessageBox::StandardButton _answer = QMessageBox::Ok;
    std::function<void(const Box&)> _while_open;
};
