/*
 * Builds what a loopback HTTP fixture answers: factories set the kind, status, content type and
 * body, and chainable refinements reshape the body pieces, their delays, the head split and the
 * framing. Refinements that rebuild the body keep the first piece's delay.
 */
#include "HttpAnswer.h"

#include "EmuLog.h"

#include <QFile>

namespace TqsTest {

HttpAnswer HttpAnswer::reply(int status, const QByteArray& body, const QByteArray& contentType)
{
    HttpAnswer answer;
    answer.status = status;
    if (!contentType.isEmpty())
        answer.headers.append({"Content-Type", contentType});
    // An empty body gets no piece at all, so late() adds an empty piece to carry its delay.
    if (!body.isEmpty())
        answer.body.append({0, body});
    return answer;
}

HttpAnswer HttpAnswer::text(const QByteArray& body, int status)
{
    return reply(status, body, "text/html; charset=UTF-8");
}

HttpAnswer HttpAnswer::file(const QString& path, const QByteArray& contentType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcEmulator) << "cannot read" << path;
        return reply(404);
    }
    return reply(200, file.readAll(), contentType);
}

HttpAnswer HttpAnswer::stall()
{
    HttpAnswer answer;
    answer.kind = Kind::Stall;
    return answer;
}

HttpAnswer HttpAnswer::abort()
{
    HttpAnswer answer;
    answer.kind = Kind::Abort;
    return answer;
}

HttpAnswer& HttpAnswer::late(int delayMs)
{
    if (body.isEmpty())
        body.append({0, {}});
    body.first().delayMs += delayMs;
    return *this;
}

HttpAnswer& HttpAnswer::trickle(int bytes, int intervalMs)
{
    // splitBytes returns fresh pieces, so a delay set earlier by late() is saved here and put back
    // on the new first piece.
    const int delay = body.isEmpty() ? 0 : body.first().delayMs;
    body = splitBytes(bodyBytes(), bytes, intervalMs);
    if (!body.isEmpty())
        body.first().delayMs = delay;
    return *this;
}

HttpAnswer& HttpAnswer::splitHead(int bytes, int delayMs)
{
    headTailBytes = qMax(0, bytes);
    headTailDelayMs = delayMs;
    return *this;
}

HttpAnswer& HttpAnswer::stallAfter(int bytes)
{
    // The full length is announced before the body is cut, so the client keeps waiting for bytes
    // that never come.
    contentLength = bodyBytes().size();
    endBody = false;
    int left = qMax(0, bytes);
    TimedBytesList kept;
    for (const TimedBytes& piece : qAsConst(body)) {
        // Example: pieces of 4 and 4 bytes with bytes 6 keep 4 and then 2; with bytes 0 one empty
        // piece is kept, so its delay still holds back the answer.
        if (left == 0 && !kept.isEmpty())
            break;
        kept.append({piece.delayMs, piece.bytes.left(left)});
        left -= kept.last().bytes.size();
    }
    body = kept;
    return *this;
}

HttpAnswer& HttpAnswer::withMode(HttpBodyMode bodyMode)
{
    mode = bodyMode;
    return *this;
}

} // namespace TqsTest
