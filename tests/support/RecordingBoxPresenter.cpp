#include "RecordingBoxPresenter.h"

#include "core/common/Logger.h"

#include <QThread>

RecordingBoxPresenter* RecordingBoxPresenter::install()
{
    auto presenter = std::make_unique<RecordingBoxPresenter>();
    RecordingBoxPresenter* raw = presenter.get();
    ZCore::Logger::instance().setBoxPresenter(std::move(presenter));
    return raw;
}

QMessageBox::StandardButton RecordingBoxPresenter::present(const Box& box)
{
    QMutexLocker lock(&_mutex);
    _records.append({box, QThread::currentThread()});
    return box.modal ? _answer : QMessageBox::NoButton;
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
