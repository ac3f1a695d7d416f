#pragma once

#include "TimedBytes.h"

#include <QPair>
#include <QString>

namespace TqsTest {

// How an answer's body is delimited.
enum class HttpBodyMode { ContentLength, Chunked, CloseDelimited };

// What a loopback HTTP fixture answers to one request.
struct HttpAnswer {
    enum class Kind {
        Reply, // status line, headers and body
        Stall, // nothing at all; the connection stays open until the client gives up
        Abort, // the connection is reset without an answer
    };

    Kind kind = Kind::Reply;
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers; // besides the framing headers the server adds
    // Body pieces; the pause of the first piece delays the whole answer, status line included.
    TimedBytesList body;
    HttpBodyMode mode = HttpBodyMode::ContentLength;
    qint64 contentLength = -1; // announced length; -1: the body's size
    bool endBody = true;       // false: after the pieces the body neither ends nor closes (a stall)
    int headTailBytes = 0;     // the last bytes of the head go out later, with the body
    int headTailDelayMs = 0;

    static HttpAnswer reply(int status, const QByteArray& body = {}, const QByteArray& contentType = {});
    static HttpAnswer text(const QByteArray& body, int status = 200); // "text/html; charset=UTF-8"
    // The file's bytes; a 404 with a warning when it cannot be read.
    static HttpAnswer file(const QString& path, const QByteArray& contentType = "application/octet-stream");
    static HttpAnswer stall();
    static HttpAnswer abort();

    // Chainable refinements.
    HttpAnswer& late(int delayMs);
    // The body goes out `bytes` at a time, intervalMs apart.
    HttpAnswer& trickle(int bytes, int intervalMs);
    // Only the first `bytes` of the body go out (the whole length is announced), then the answer stalls.
    HttpAnswer& stallAfter(int bytes);
    HttpAnswer& withMode(HttpBodyMode bodyMode);
    // The head's last `bytes` (2: inside the blank line that ends it) go out delayMs after the rest.
    HttpAnswer& splitHead(int bytes, int delayMs);

    QByteArray bodyBytes() const { return joinBytes(body); }
};

} // namespace TqsTest
