#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace TestSupport {

// Records every message of the process log while it lives (one recorder at a time) and passes
// each message on to the handler that was installed before.
class QtMessageRecorder {
public:
    struct Entry {
        QtMsgType type;
        QString text;
    };

    QtMessageRecorder();
    ~QtMessageRecorder();
    QtMessageRecorder(const QtMessageRecorder&) = delete;
    QtMessageRecorder& operator=(const QtMessageRecorder&) = delete;

    QList<Entry> entries() const { return _entries; }
    QStringList texts(QtMsgType type) const;
    int count(QtMsgType type) const { return texts(type).size(); }
    void clear() { _entries.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QList<Entry> _entries;
    QtMessageHandler _previous = nullptr;
};

} // namespace TestSupport
