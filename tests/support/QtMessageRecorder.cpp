/*
 * Captures Qt log messages through a static handler. The handler appends each message to the one
 * active recorder and then forwards it to the handler installed before.
 */
#include "support/QtMessageRecorder.h"

#include <QStringList>

namespace TestSupport {

namespace {
QtMessageRecorder* g_active = nullptr;
QtMessageHandler g_previous = nullptr;
} // namespace

QtMessageRecorder::QtMessageRecorder()
{
    // A second recorder would overwrite the single pointer the static handler writes to.
    Q_ASSERT(g_active == nullptr);
    g_active = this;
    _previous = qInstallMessageHandler(&QtMessageRecorder::handler);
    // Also kept globally because the static handler has no instance to read it from.
    g_previous = _previous;
}

QtMessageRecorder::~QtMessageRecorder()
{
    qInstallMessageHandler(_previous);
    g_active = nullptr;
    g_previous = nullptr;
}

QStringList QtMessageRecorder::texts(QtMsgType type) const
{
    QStringList result;
    for (const Entry& entry : _entries) {
        if (entry.type == type)
            result.append(entry.text);
    }
    return result;
}

void QtMessageRecorder::handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_active)
        g_active->_entries.append({type, text});
    if (g_previous)
        g_previous(type, context, text);
}

} // namespace TestSupport
