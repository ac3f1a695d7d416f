// Calibration tables as the instrument sends them: the first byte picks the reply (range, VCO part or
// data part of the array in the second byte), the rest is its payload, read into a calibration record
// with the checks of the transfer. Oracle: every block handed out for the next request lies inside
// the record's arrays and tables.
#include "FuzzEnvironment.h"

#include "core/services/HX/cal/AHXCalibFormatStrat.h"
#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/cal/HXCalibTransfer.h"

#include <QDataStream>
#include <cmath>

using namespace ZData::HX::CAL;

namespace {

// Feeds fuzz bytes to a calibration record as a range, VCO or data reply, picked by the first byte
// modulo 3, and fails when a block the record hands out next passes its arrays or tables. Both
// ranges start as 1 to 2 MHz with 1000 points, and streams are little-endian with single-precision
// floats. A range channel stays unchanged on a zero status, a short read or an unstorable range. A
// VCO reply is read only when its 16-bit start and count are non-negative and the payload holds 4
// bytes plus 2 per value. A data reply needs a finite float start and count within capacity, and 8
// bytes plus 8 per point.
void prepare(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void readRanges(HXCalibData& record, const QByteArray& payload)
{
    QDataStream stream(payload);
    prepare(stream);
    for (quint8 c = 0; c < 2; ++c) {
        qint64 status = 0;
        qint64 start = 0;
        qint64 stop = 0;
        qint64 points = 0;
        stream >> status >> start >> stop >> points;
        if (stream.status() != QDataStream::Ok || status == 0 ||
            !Formats::AHXCalibFormatStrat::isStorableRange(start, stop, points))
            continue;
        record.getRange(c).setRange(quint64(start), quint64(stop), quint16(points));
    }
    for (quint8 c = 0; c < 2; ++c) {
        for (int round = 0; round < 8; ++round) {
            quint16 start = 0;
            quint16 count = 0;
            record.takeNextChunk(c, start, count, HXCalibTransfer::DATA_CHUNK);
            if (count == 0)
                break;
            if (int(start) + int(count) > HXCalibData::POINTS_CAPACITY)
                FuzzEnvironment::fail("a data block passes the arrays");
        }
    }
}

void readVco(HXCalibData& record, const QByteArray& payload)
{
    QDataStream stream(payload);
    prepare(stream);
    qint16 start = 0;
    qint16 count = 0;
    stream >> start >> count;
    if (payload.size() >= 4 && start >= 0 && count >= 0 && payload.size() >= 4 + 2 * int(count))
        record.getVCO().readChunk(stream, quint16(start), quint16(count));
    for (int round = 0; round < 4; ++round) {
        quint16 from = 0;
        quint16 length = 0;
        record.getVCO().takeNextChunk(from, length, HXCalibTransfer::VCO_CHUNK);
        if (length == 0)
            break;
        if (int(from) + int(length) > HXCalibVCO::POINTS_CAPACITY)
            FuzzEnvironment::fail("a VCO block passes the tables");
    }
}

void readData(HXCalibData& record, quint8 array, const QByteArray& payload)
{
    QDataStream stream(payload);
    prepare(stream);
    float start_f = 0.0f;
    float count_f = 0.0f;
    stream >> start_f >> count_f;
    const bool sane = std::isfinite(start_f) && std::isfinite(count_f) && start_f >= 0.0f &&
                      count_f >= 0.0f && start_f <= float(HXCalibData::POINTS_CAPACITY) &&
                      count_f <= float(HXCalibData::POINTS_CAPACITY);
    if (sane && payload.size() >= 8 + 8 * int(count_f))
        record.fillTermArray(stream, quint16(start_f), quint16(count_f), array);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 2)
        return 0;
    HXCalibData record;
    record.getRange(0).setRange(1000000, 2000000, 1000);
    record.getRange(1).setRange(1000000, 2000000, 1000);
    const QByteArray payload = FuzzEnvironment::bytes(data + 2, size - 2);
    switch (data[0] % 3) {
    case 0:
        readRanges(record, payload);
        break;
    case 1:
        readVco(record, payload);
        break;
    default:
        readData(record, data[1], payload);
        break;
    }
    return 0;
}
