#pragma once

#include "HttpRequestRecord.h"

namespace TqsTest {

// Cuts HTTP/1.1 requests out of a connection's byte stream. A body is taken by its Content-Length (none:
// no body). A malformed head, a bad length or a chunked request body make the parser fail for good.
class HttpRequestParser {
public:
    void feed(const QByteArray& bytes);
    // Takes the next complete request; false while none is complete or after a failure.
    bool next(HttpRequestRecord& request);
    bool hasFailed() const { return m_failed; }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace TqsTest
