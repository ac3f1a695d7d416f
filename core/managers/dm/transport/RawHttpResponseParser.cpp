#include "core/managers/dm/transport/RawHttpResponseParser.h"

#include "core/common/Utility.h"

#include <QList>

namespace ZData::Transport {

namespace {
const QByteArray HEAD_END = QByteArrayLiteral("\r\n\r\n");
const QByteArray LINE_END = QByteArrayLiteral("\r\n");
} // namespace

void RawHttpResponseParser::reset()
{
    _phase = EPhase::HEAD;
    _content_length = -1;
    _chunked = false;
    _chunk_remaining = 0;
    _chunked_total = 0;
    _header_buffer.clear();
    _body_buffer.clear();
    _content_type.clear();
}

RawHttpResponseParser::TStep RawHttpResponseParser::feed(const QByteArray& bytes)
{
    TStep step;
    if (_phase == EPhase::FAILED) {
        step.failed = true;
        return step;
    }
    if (_phase == EPhase::HEAD) {
        _header_buffer.append(bytes);
        if (!takeHead()) {
            if (_header_buffer.size() > MAX_HEADER_BYTES)
                fail(step, QStringLiteral("header block over %1 bytes").arg(MAX_HEADER_BYTES));
            return step;
        }
    } else {
        _body_buffer.append(bytes);
    }

    if (_chunked) {
        readChunks(step);
    } else if (_content_length >= 0 && _body_buffer.size() >= _content_length) {
        step.data = _body_buffer.left(_content_length);
        _body_buffer.remove(0, _content_length);
        step.decode = true;
        step.complete = true;
    }
    return step;
}

bool RawHttpResponseParser::takeHead()
{
    const int end = _header_buffer.indexOf(HEAD_END);
    if (end < 0 || end > MAX_HEADER_BYTES)
        return false;
    const QByteArray block = _header_buffer.left(end);
    _body_buffer = _header_buffer.mid(end + HEAD_END.size());
    _header_buffer.clear();
    _content_length = -1;
    _content_type.clear();

    const QList<QByteArray> lines = block.split('\n');
    for (int i = 1; i < lines.size(); ++i) // the status line is not looked at
        readHeaderLine(lines.at(i));
    _phase = EPhase::BODY;
    return true;
}

void RawHttpResponseParser::readHeaderLine(const QByteArray& raw_line)
{
    const QByteArray line = raw_line.trimmed();
    const int colon = line.indexOf(':');
    if (colon <= 0)
        return;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        bool ok = false;
        const int length = value.toInt(&ok);
        // A length the peer cannot mean is read as no body at all.
        _content_length = ok && length >= 0 ? length : 0;
    } else if (name == "content-type") {
        _content_type = QString::fromLatin1(value);
    } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
        _chunked = true;
        _content_length = -1;
        ZCore::Utility::logLine(
            _tag, QtInfoMsg, QStringLiteral("[TCP] << raw HTTP: response uses transfer-encoding: chunked"));
    }
}

void RawHttpResponseParser::readChunks(TStep& step)
{
    for (;;) {
        if (_chunk_remaining == 0) {
            const int eol = _body_buffer.indexOf(LINE_END);
            if (eol < 0)
                return;
            const QByteArray size_line = _body_buffer.left(eol).trimmed();
            _body_buffer.remove(0, eol + LINE_END.size());
            const int semicolon = size_line.indexOf(';');
            bool ok = false;
            const qint64 size =
                (semicolon < 0 ? size_line : size_line.left(semicolon)).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0 || size > INT_MAX) {
                ZCore::Utility::logLine(_tag, QtWarningMsg,
                                        QStringLiteral("[TCP] << raw HTTP: invalid chunk size: ") +
                                            QString::fromLatin1(size_line));
                // No later byte can make this line a size: the answer is unreadable.
                fail(step, QStringLiteral("malformed chunk"));
                return;
            }
            if (size == 0) {
                ZCore::Utility::logLine(
                    _tag, QtInfoMsg,
                    QStringLiteral("[TCP] << raw HTTP: chunked body complete, total bytes=%1")
                        .arg(_chunked_total));
                step.complete = true;
                return;
            }
            _chunk_remaining = size;
        }
        if (_body_buffer.size() < _chunk_remaining + LINE_END.size())
            return;
        step.data.append(_body_buffer.constData(), int(_chunk_remaining));
        _chunked_total += _chunk_remaining;
        _body_buffer.remove(0, int(_chunk_remaining) + LINE_END.size());
        _chunk_remaining = 0;
    }
}

void RawHttpResponseParser::fail(TStep& step, const QString& reason)
{
    ZCore::Utility::logLine(_tag, QtWarningMsg,
                            QStringLiteral("[TCP] << raw HTTP: answer refused: ") + reason);
    _phase = EPhase::FAILED;
    _header_buffer.clear();
    _body_buffer.clear();
    step.data.clear();
    step.complete = false;
    step.failed = true;
}

bool RawHttpResponseParser::takeCloseDelimited(QByteArray& body)
{
    if (_phase != EPhase::BODY || _chunked || _content_length != -1)
        return false;
    body = _body_buffer;
    _body_buffer.clear();
    return true;
}

} // namespace ZData::Transport
