/*
 * Collects Qt log messages into every live capture through one process-wide handler, with a single
 * mutex shared by the handler, the constructor, the destructor and the readers. The first capture
 * to start installs the handler, having first made sure the logger exists, and remembers the
 * handler it replaced so each message is passed on to it. The last capture to end puts that
 * handler back, unless another was installed over ours meanwhile. Every query takes a copy of the
 * entries under the lock and filters the copy.
 */
#include "LogCapture.h"

#include "core/common/Logger.h"

#include <QMutex>

namespace {

// Captures alive now, each of which receives every message; g_previous is the handler messages are
// chained to, null while no capture lives.
QMutex g_mutex;
QList<LogCapture*> g_active;
QtMessageHandler g_previous = nullptr;

QString levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug");
    case QtInfoMsg:
        return QStringLiteral("info");
    case QtWarningMsg:
        return QStringLiteral("warning");
    case QtCriticalMsg:
        return QStringLiteral("critical");
    case QtFatalMsg:
        return QStringLiteral("fatal");
    }
    // A type outside the five known ones is shown as its number.
    return QString::number(int(type));
}

// An empty fragment counts every text, as every string contains the empty one.
int countContaining(const QStringList& texts, const QString& fragment)
{
    int n = 0;
    for (const QString& text : texts)
        n += text.contains(fragment) ? 1 : 0;
    return n;
}

} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&g_mutex);
    if (g_active.isEmpty()) {
        // The logger puts the platform's handler back when it is constructed; construct it now, and
        // still chain to the handler that was there before (the test framework's, or the logger's).
        const QtMessageHandler before = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(before);
        ZCore::Logger::instance();
        g_previous = before;
        qInstallMessageHandler(&LogCapture::handler);
    }
    g_active.append(this);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_mutex);
    g_active.removeOne(this);
    if (g_active.isEmpty()) {
        // A handler installed after ours (ZCore::Logger::init) stays in place.
        const QtMessageHandler current = qInstallMessageHandler(g_previous);
        if (current != &LogCapture::handler)
            qInstallMessageHandler(current);
        g_previous = nullptr;
    }
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The chained handler is called after the lock is released, so a handler that logs again
    // re-enters here without blocking on the non-recursive mutex.
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        // Nested captures each get their own copy of the entry.
        for (LogCapture* capture : qAsConst(g_active))
            capture->_entries.append({type, message});
        previous = g_previous;
    }
    if (previous)
        previous(type, context, message);
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    QMutexLocker lock(&g_mutex);
    // A copy under the lock, so callers filter it while other threads keep appending.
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

QStringList LogCapture::textsStartingWith(QtMsgType type, const QString& prefix) const
{
    QStringList result;
    for (const QString& text : texts(type)) {
        if (text.startsWith(prefix))
            result << text;
    }
    return result;
}

QStringList LogCapture::lines() const
{
    QStringList result;
    // For example a warning "Tag >> failed" becomes "warning: Tag >> failed".
    for (const Entry& entry : entries())
        result << levelName(entry.type) + QStringLiteral(": ") + entry.text;
    return result;
}

bool LogCapture::contains(const QString& text) const
{
    // Whole-text equality, not a substring match.
    return texts().contains(text);
}

bool LogCapture::contains(QtMsgType type, const QString& text) const
{
    return texts(type).contains(text);
}

int LogCapture::count(const QString& fragment) const
{
    return countContaining(texts(), fragment);
}

int LogCapture::count(QtMsgType type, const QString& fragment) const
{
    return countContaining(texts(type), fragment);
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    // Clears only this capture; others keep their entries.
    _entries.clear();
}
