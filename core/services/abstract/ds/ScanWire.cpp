/*
 * Encodes sweep requests and decodes the instrument's replies, all little-endian. A request is a
 * bandwidth index byte, a point-count byte and one 64-bit frequency per point. A reply opens with
 * a float point count, which is checked against what a request could ask for and against the bytes
 * that follow. Then come points spaced by point_bytes, each starting with real and imaginary
 * floats. decodeReply chains these checks and reads, and describe turns its outcome into text.
 */
#include "core/services/abstract/ds/ScanWire.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZData::DS::ScanWire {

namespace {

float readFloat(const char* bytes)
{
    // Copying the bits through memcpy reads the four bytes as a float without casting the pointer.
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

} // namespace

QByteArray encodeScanRequest(quint8 bandwidth_idx, const QVector<quint64>& frequencies)
{
    // Frequencies beyond MAX_REQUEST_POINTS are dropped, and the request length is 2 + 8 × count,
    // so 10 points give 82 bytes.
    const int count = std::min(frequencies.size(), MAX_REQUEST_POINTS);
    QByteArray data(2 + 8 * count, Qt::Uninitialized);
    char* out = data.data();
    out[0] = char(bandwidth_idx);
    out[1] = char(quint8(count));
    for (int i = 0; i < count; ++i)
        qToLittleEndian<quint64>(frequencies.at(i), out + 2 + 8 * i);
    return data;
}

EReplyDecode checkReplyHead(const QByteArray& data, int point_bytes, quint16& slice_length)
{
    slice_length = 0;
    if (data.size() < REPLY_HEAD_BYTES)
        return EReplyDecode::TooShort;
    // The instrument writes the count as a float; anything a request could not have asked for is
    // refused before it sizes a buffer.
    const float count = readFloat(data.constData());
    // The negated test also refuses NaN; a fractional count is truncated, so 12.7 gives 12.
    if (!(count >= 0.0f) || count >= float(MAX_REQUEST_POINTS + 1))
        return EReplyDecode::BadCount;
    slice_length = quint16(count);
    if (data.size() - REPLY_HEAD_BYTES < int(slice_length) * point_bytes)
        return EReplyDecode::ShortPayload;
    return EReplyDecode::Ok;
}

int pointsToRead(quint16 slice_length, int requested)
{
    // A reply may hold more or fewer points than were asked for; only as many as both allow are
    // read, and never fewer than zero.
    return std::max(0, std::min(int(slice_length), requested));
}

bool readPoints(const char* bytes, int stride, int count, const QVector<quint64>& frequencies,
                QVector<ZData::TScanPoint>& out)
{
    out.resize(count);
    ZData::TScanPoint* points = out.data();
    bool finite = true;
    for (int i = 0; i < count; ++i) {
        const char* cell = bytes + i * stride;
        const float re = readFloat(cell);
        const float im = readFloat(cell + 4);
        // Every point is still read, but one non-finite part anywhere makes the whole result
        // false.
        finite = finite && std::isfinite(re) && std::isfinite(im);
        points[i].frequency = frequencies.at(i);
        points[i].value = std::complex<float>(re, im);
    }
    return finite;
}

EReplyDecode decodeReply(const QByteArray& data, int point_bytes, const QVector<quint64>& frequencies,
                         QVector<ZData::TScanPoint>& out, quint16& slice_length)
{
    out.clear();
    const EReplyDecode head = checkReplyHead(data, point_bytes, slice_length);
    if (head != EReplyDecode::Ok)
        return head;
    const int points = pointsToRead(slice_length, frequencies.size());
    if (!readPoints(data.constData() + REPLY_HEAD_BYTES, point_bytes, points, frequencies, out)) {
        // A non-finite value leaves no points at all, though slice_length keeps the count from the
        // head.
        out.clear();
        return EReplyDecode::NotFinite;
    }
    return EReplyDecode::Ok;
}

const char* describe(EReplyDecode outcome)
{
    switch (outcome) {
    case EReplyDecode::Ok:
        return "ok";
    case EReplyDecode::TooShort:
        return "reply shorter than its header";
    case EReplyDecode::BadCount:
        return "slice length out of range";
    case EReplyDecode::ShortPayload:
        return "reply shorter than its slice length";
    case EReplyDecode::UnknownLayout:
        return "no reply layout for the channel";
    case EReplyDecode::NotFinite:
        return "a value is not a finite number";
    }
    return "unknown";
}

} // namespace ZData::DS::ScanWire
