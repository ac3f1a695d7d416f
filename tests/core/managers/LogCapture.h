/*
 * Each message is appended as its kind, a space and the text to one function-static list shared by
 * every instance; contains and count match whole lines, countContaining matches substrings.
 * Destruction empties that list, so overlapping captures share and clear the same lines.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the message log while it lives; the previous handler is restored afterwards.
class LogCapture {
public:
    LogCapture() { _previous = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture()
    {
        qInstallMessageHandler(_previous);
        lines().clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

    static bool contains(const QString& line) { return lines().contains(line); }
    static int count(const QString& line) { return lines().count(line); }
    static int countContaining(const QString& part)
    {
        int n = 0;
        for (const QString& line : lines())
            n += line.contains(part) ? 1 : 0;
        return n;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Indexed by the QtMsgType value: debug 0, warning 1, critical 2, fatal 3, info 4.
        static const char* const kinds[] = {"debug", "warning", "critical", "fatal", "info"};
        lines().append(QString::fromLatin1(kinds[type]) + QLatin1Char(' ') + message);
    }

    QtMessageHandler _previous = nullptr;
};
