#pragma once

// Tests that assert log lines wait for them with QTRY_: they wait on events.
#include "EventWait.h"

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
//     QCOMPARE(log.lines(), QStringList{"debug: Tag >> step..", "warning: Tag >> failed"});
//
// The first capture installs a message handler that passes every message on to the handler that
// was there before (so output and the logger's file keep working); when the last capture ends that
// handler is put back. Captures may nest: each one records what is logged while it lives.
// Create a capture after ZCore::Logger::init: init installs the logger's handler over the capture's,
// which then records nothing more (its end leaves the logger's handler in place).
// The text is the message as logged (tag, " " and ">> ..."), without the pattern's time and level
// fields. Debug messages reach it only while debug output is enabled: ZCore::Logger::init turns
// it off for the whole process.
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
    // The texts of the type that start with the prefix, in order.
    QStringList textsStartingWith(QtMsgType type, const QString& prefix) const;
    // Every message as "<level>: <text>" with level debug, info, warning, critical or fatal.
    QStringList lines() const;
    // Whether a message's whole text is the given one.
    bool contains(const QString& text) const;
    bool contains(QtMsgType type, const QString& text) const;
    // Number of messages (of the type) whose text contains the fragment; all of them for an empty one.
    int count(const QString& fragment) const;
    int count(QtMsgType type, const QString& fragment = QString()) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QList<Entry> _entries;
};
