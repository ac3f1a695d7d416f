/*
 * Buffers fed bytes and cuts complete requests off the front of the buffer one at a time. A
 * failure is sticky: later calls return false without looking at the buffer.
 */
#include "HttpRequestParser.h"

namespace TqsTest {

namespace {

constexpr int MAX_HEAD_BYTES = 64 * 1024;

} // namespace

void HttpRequestParser::feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
}

bool HttpRequestParser::next(HttpRequestRecord& request)
{
    if (m_failed)
        return false;
    const int headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // With no head end found yet, more than 64 KiB of buffered bytes counts as a failed head.
        m_failed = m_buffer.size() > MAX_HEAD_BYTES;
        return false;
    }
    // Lines are split on LF and then trimmed, which drops the CR of each CRLF.
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() != 3 || start[0].isEmpty() || start[1].isEmpty()) {
        m_failed = true;
        return false;
    }
    HttpRequestRecord r;
    r.method = start[0];
    r.target = start[1];
    r.version = start[2];
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0) {
            m_failed = true;
            return false;
        }
        r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (r.header("Transfer-Encoding").toLower().contains("chunked")) {
        m_failed = true;
        return false;
    }
    qint64 length = 0;
    if (r.hasHeader("Content-Length")) {
        bool ok = false;
        length = r.header("Content-Length").toLongLong(&ok);
        // The cap keeps the length small enough for the int casts below.
        if (!ok || length < 0 || length > INT_MAX / 2) {
            m_failed = true;
            return false;
        }
    }
    const int bodyStart = headEnd + 4;
    // An incomplete body leaves the buffer as it is, so the next call, after more bytes arrive,
    // parses the head again.
    if (m_buffer.size() - bodyStart < length)
        return false;
    r.body = m_buffer.mid(bodyStart, int(length));
    r.raw = m_buffer.left(bodyStart + int(length));
    m_buffer.remove(0, bodyStart + int(length));
    request = r;
    return true;
}

} // namespace TqsTest
