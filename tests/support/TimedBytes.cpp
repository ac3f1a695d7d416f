/*
 * Joins timed byte pieces into one array and cuts arrays into timed pieces.
 */
#include "TimedBytes.h"

namespace TqsTest {

QByteArray joinBytes(const TimedBytesList& pieces)
{
    QByteArray out;
    for (const TimedBytes& piece : pieces)
        out += piece.bytes;
    return out;
}

TimedBytesList splitBytes(const QByteArray& bytes, int size, int intervalMs)
{
    TimedBytesList pieces;
    // A size of zero or less becomes one, so the loop always advances.
    const int step = qMax(1, size);
    for (int at = 0; at < bytes.size(); at += step)
        pieces.append({at == 0 ? 0 : intervalMs, bytes.mid(at, step)});
    return pieces;
}

} // namespace TqsTest
