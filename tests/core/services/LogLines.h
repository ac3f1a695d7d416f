/*
 * Captures Qt log output for the lifetime of an object. The constructor installs a handler that
 * appends to one static list shared by every instance, and the destructor reinstalls the previous
 * handler. take returns what has been collected so far and empties the list.
 */
#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>

// Collects the log lines written while it lives, each as "<level>: <text>".
class LogLines {
public:
    // Clears the lines left over from an earlier instance.
    LogLines() : _previous(qInstallMessageHandler(&LogLines::handle)) { lines().clear(); }
    ~LogLines() { qInstallMessageHandler(_previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    QStringList take()
    {
        const QStringList taken = lines();
        lines().clear();
        return taken;
    }

private:
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

    // The context is ignored, and the message is not passed on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Indexed by QtMsgType: debug 0, warning 1, critical 2, fatal 3, info 4.
        static const char* const levels[] = {"debug", "warning", "critical", "fatal", "info"};
        lines() << QString::fromLatin1(levels[type]) + QStringLiteral(": ") + text;
    }

    QtMessageHandler _previous;
};
