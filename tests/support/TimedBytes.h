#pragma once

#include <QByteArray>
#include <QList>

namespace TqsTest {

// Bytes to be written after a pause; a reply or an HTTP body is a list of them.
struct TimedBytes {
    int delayMs = 0;
    QByteArray bytes;
};

using TimedBytesList = QList<TimedBytes>;

// Concatenation of all pieces, pauses ignored.
QByteArray joinBytes(const TimedBytesList& pieces);

// Cuts bytes into pieces of at most size bytes; every piece but the first waits intervalMs.
TimedBytesList splitBytes(const QByteArray& bytes, int size, int intervalMs);

} // namespace TqsTest
