/*
 * Turns a slice's frequencies into the debug scan request payload and a reply payload back into
 * three float readings per point. Both layouts are little-endian, read and written byte-wise
 * through a char pointer.
 */
#include "core/services/qftest/ds/QFTDebugDataCodec.h"

#include <QtEndian>
#include <cstring>

namespace ZData::QFT::DS::QFTDebugDataCodec {

QByteArray encodeRequest(const QVector<quint64>& frequencies)
{
    // Each frequency takes 8 bytes, all written below, so no fill is needed. For example, 40
    // frequencies give 320 bytes.
    QByteArray data(frequencies.size() * REQUEST_POINT_BYTES, Qt::Uninitialized);
    char* out = data.data();
    for (quint64 hz : frequencies) {
        qToLittleEndian<qint64>(qint64(hz), out);
        out += REQUEST_POINT_BYTES;
    }
    return data;
}

bool decodeReply(const QByteArray& data, quint16 points, QVector<TReadings>& out)
{
    out.clear();
    // For example, 40 points need at least 480 bytes. A shorter payload leaves out empty.
    if (qint64(data.size()) < qint64(points) * REPLY_POINT_BYTES)
        return false;
    out.resize(points);
    const char* in = data.constData();
    for (TReadings& readings : out) {
        for (float& reading : readings) {
            // The bits are read as an integer and copied into the float, which keeps the exact
            // single-precision value.
            const quint32 bits = qFromLittleEndian<quint32>(in);
            std::memcpy(&reading, &bits, sizeof(reading));
            in += sizeof(bits);
        }
    }
    return true;
}

} // namespace ZData::QFT::DS::QFTDebugDataCodec
