#include "LogCapture.h"

#include "core/common/Logger.h"

#include <QMutex>
#include <atomic>

namespace {
QMutex g_mutex;
std::atomic<LogCapture*> g_current{nullptr};
} // namespace

LogCapture::LogCapture()
{
    Q_ASSERT(g_current.load() == nullptr);
    // The logger puts the platform's handler back when it is constructed; construct it now, and
    // still chain to the handler that was there before (the test framework's, or the logger's).
    const QtMessageHandler before = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(before);
    ZCore::Logger::instance();
    _previous = before;
    g_current.store(this);
    qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(_previous);
    QMutexLocker lock(&g_mutex);
    g_current.store(nullptr);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        if (LogCapture* capture = g_current.load()) {
            capture->_entries.append({type, message});
            previous = capture->_previous;
        }
    }
    if (previous)
        previous(type, context, message);
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    QMutexLocker lock(&g_mutex);
    return _entries;
}

QStringList LogCapture::texts() const
{
    QStringList result;
    for (const Entry& entry : entries())
        result << entry.text;
    return result;
}

QStringList LogCapture::texts(QtMsgType type) const
{
    QStringList result;
    for (const Entry& entry : entries()) {
        if (entry.type == type)
            result << entry.text;
    }
    return result;
}

bool LogCapture::contains(const QString& text) const
{
    return texts().contains(text);
}

bool LogCapture::contains(QtMsgType type, const QString& text) const
{
    return texts(type).contains(text);
}

int LogCapture::count(QtMsgType type, const QString& fragment) const
{
    int n = 0;
    for (const QString& text : texts(type))
        n += text.contains(fragment) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    _entries.clear();
}
