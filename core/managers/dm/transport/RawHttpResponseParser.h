#pragma once

#include <QByteArray>
#include <QString>

namespace ZData::Transport {

// Cuts one HTTP/1.1 answer out of the bytes a socket delivers: the header block, then a body delimited
// by its length, by chunked coding or by the end of the connection. The status is not examined. An answer
// that cannot be read (a chunk-size line that is not hexadecimal, a header block over MAX_HEADER_BYTES)
// fails; it stays failed until reset.
class RawHttpResponseParser {
public:
    // What one arrival of bytes produced.
    struct TStep {
        bool complete = false;
        // Bytes for the receive buffer: chunk data as they arrive (raw), or at completion the whole body
        // of a length-delimited answer, which `decode` marks for decoding with contentType().
        QByteArray data;
        bool decode = false;
        // The answer cannot be read; nothing more of it is taken.
        bool failed = false;
    };

    static constexpr int MAX_HEADER_BYTES = 64 * 1024;

    // Log lines begin with the tag.
    void setLogTag(const QString& tag) { _tag = tag; }

    void reset();
    TStep feed(const QByteArray& bytes);
    // The body of an answer that ends with its connection; false when no such body is being read.
    bool takeCloseDelimited(QByteArray& body);

    bool readingBody() const { return _phase == EPhase::BODY; }
    bool hasFailed() const { return _phase == EPhase::FAILED; }
    bool isChunked() const { return _chunked; }
    int contentLength() const { return _content_length; }
    const QString& contentType() const { return _content_type; }

private:
    enum class EPhase { HEAD, BODY, FAILED };

    bool takeHead();
    void readHeaderLine(const QByteArray& raw_line);
    // Moves whole chunks to `step`; returns when more bytes are needed or the last chunk came.
    void readChunks(TStep& step);
    void fail(TStep& step, const QString& reason);

    QString _tag;
    EPhase _phase = EPhase::HEAD;
    int _content_length = -1;
    bool _chunked = false;
    qint64 _chunk_remaining = 0;
    qint64 _chunked_total = 0;
    QByteArray _header_buffer;
    QByteArray _body_buffer;
    QString _content_type;
};

} // namespace ZData::Transport
