/*
 * Records each box the logger presents together with the thread it came on. Modal boxes are
 * answered with a configurable button after an optional action runs. One mutex guards all state
 * because boxes can arrive from any thread.
 */
#include "RecordingBoxPresenter.h"

#include "core/common/Logger.h"

#include <QThread>

RecordingBoxPresenter* RecordingBoxPresenter::install()
{
    auto presenter = std::make_unique<RecordingBoxPresenter>();
    RecordingBoxPresenter* raw = presenter.get();
    // Ownership moves to the logger, so the raw pointer is taken before the move empties
    // presenter.
    ZCore::Logger::instance().setBoxPresenter(std::move(presenter));
    return raw;
}

QMessageBox::StandardButton RecordingBoxPresenter::present(const Box& box)
{
    std::function<void(const Box&)> while_open;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    {
        QMutexLocker lock(&_mutex);
        _records.append({box, QThread::currentThread()});
        // A modeless box is still recorded, but it gets NoButton and never runs the action.
        if (!box.modal)
            return QMessageBox::NoButton;
        // The action and answer are copied under the lock, so a setWhileOpen or setAnswer call
        // made from inside the action affects only later boxes.
        while_open = _while_open;
        answer = _answer;
    }
    // Unlocked: the action may present boxes of its own.
    if (while_open)
        while_open(box);
    return answer;
}

void RecordingBoxPresenter::setWhileOpen(std::function<void(const Box&)> action)
{
    QMutexLocker lock(&_mutex);
    _while_open = std::move(action);
}

void RecordingBoxPresenter::setAnswer(QMessageBox::StandardButton answer)
{
    QMutexLocker lock(&_mutex);
    _answer = answer;
}

QList<RecordingBoxPresenter::Record> RecordingBoxPresenter::records() const
{
    QMutexLocker lock(&_mutex);
    return _records;
}

int RecordingBoxPresenter::count() const
{
    QMutexLocker lock(&_mutex);
    return _records.size();
}

ZCore::IBoxPresenter::Box RecordingBoxPresenter::last() const
{
    QMutexLocker lock(&_mutex);
    return _records.isEmpty() ? Box() : _records.last().box;
}

void RecordingBoxPresenter::clear()
{
    QMutexLocker lock(&_mutex);
    _records.clear();
}
