#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the log messages of every thread while it lives, so a test can assert exact lines:
//
//     LogCapture log;
//     component.doSomething();
//     QVERIFY(log.contains(QtWarningMsg, "MSettings >> failed to open profile: x.yaml"));
//     QCOMPARE(log.texts(QtInfoMsg), QStringList{...});
//
// It installs its own message handler and passes every message on to the handler that was there
// before (so output and the logger's file keep working); the destructor puts that handler back.
// The text is the message as logged (tag, " " and ">> ..."), without the pattern's time and level
// fields. Debug messages reach it only while debug output is enabled: ZCore::Logger::init turns
// it off for the whole process. One capture at a time.
class LogCapture {
public:
    struct Entry {
        QtMsgType type;
        QString text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Entry> entries() const;
    QStringList texts() const;
    QStringList texts(QtMsgType type) const;
    bool contains(const QString& text) const;
    bool contains(QtMsgType type, const QString& text) const;
    // Number of messages of the type whose text contains the fragment.
    int count(QtMsgType type, const QString& fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler _previous = nullptr;
    QList<Entry> _entries;
};
