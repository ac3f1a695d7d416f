/*
 * Implements the reflectometer command set on top of EmuVnaDialect. The constructor registers one
 * handler per command through answer. Each handler checks the request's data length and fields and
 * refuses what does not fit; otherwise it replies with a frame that echoes the command and the
 * header's argument. Calibration slots live in the base and are reached through calibrationSlot,
 * mutableSlot and setCalibrationSlot, while the active VCO tables and the last continuous-wave
 * frequency live here. makeRangeWrite, makeDataWrite and makeVcoWrite build request data in the
 * layouts the handlers parse.
 */
#include "EmuReflectometerDialect.h"

#include "EmuCommands.h"

namespace TqsTest {

using namespace EmuCodec;

namespace {

constexpr int SCAN_HEAD_BYTES = 8;  // slice length and an unused value, floats
constexpr int WRITE_HEAD_BYTES = 5; // start, count, standard or table

// Writes bytes over data from `at`; false when the data does not reach that far.
bool overwrite(QByteArray& data, int at, const QByteArray& bytes)
{
    // Example: with 6 bytes of data, writing 4 bytes at offset 4 needs 8, which exceeds 6, so
    // nothing changes and false comes back.
    if (data.size() < at + bytes.size())
        return false;
    data.replace(at, bytes.size(), bytes);
    return true;
}

QByteArray f32Bytes(float value)
{
    QByteArray out;
    appendF32(out, value);
    return out;
}

QByteArray u64Bytes(quint64 value)
{
    QByteArray out;
    appendU64(out, value);
    return out;
}

void appendI16(QByteArray& out, int value)
{
    // Goes through qint16 so that negative values keep their two's-complement form: -1 is written
    // as 0xFFFF, and values beyond 16 bits wrap.
    appendU16(out, quint16(qint16(value)));
}

} // namespace

EmuReflectometerDialect::EmuReflectometerDialect(quint16 typeCode, const EmuDut& dut)
    : EmuVnaDialect(dut), m_typeCode(typeCode)
{
    // 1000 points 6 MHz apart: the stored grid has a whole-Hz step.
    setCalibrationSlot(0, EmuCalSlot::factory(1000000, 5995000000, 1000));
    // Zeroed tables of full size, so activeVcoTable returns VCO_TABLE_SIZE bytes even before any
    // 0xFCB3 write.
    m_activeVco[0] = m_activeVco[1] = QByteArray(EmuCalSlot::VCO_TABLE_SIZE, '\0');
    answer(EmuCmd::GET_SCAN_DATA, [this](const EmuFrame& request) { return scan(request); });
    answer(EmuCmd::SET_CW_MODE, [this](const EmuFrame& request) { return continuousWave(request); });
    answer(EmuCmd::READ_CALIB_RANGE, [this](const EmuFrame& request) { return readRange(request); });
    answer(EmuCmd::READ_CALIB_DATA, [this](const EmuFrame& request) { return readData(request); });
    answer(EmuCmd::READ_CALIB_VCO,
           [this](const EmuFrame& request) { return vcoPart(request, MAX_READ_VCO_PART, 0); });
    answer(EmuCmd::WRITE_CALIB_RANGE, [this](const EmuFrame& request) { return writeRange(request); });
    answer(EmuCmd::WRITE_CALIB_DATA, [this](const EmuFrame& request) { return writeData(request); });
    // Both VCO writes share writeVco, which tells them apart by the command word.
    answer(EmuCmd::WRITE_CALIB_VCO, [this](const EmuFrame& request) { return writeVco(request); });
    answer(EmuCmd::SEND_ACTIVE_CALIB_VCO, [this](const EmuFrame& request) { return writeVco(request); });
}

QString EmuReflectometerDialect::name() const
{
    return QStringLiteral("reflectometer %1").arg(m_typeCode);
}

QString EmuReflectometerDialect::defaultOptions() const
{
    return QStringLiteral("SR=1000000,6200000000;PR=3;BW=1,10,100");
}

bool EmuReflectometerDialect::makeCountAbsurd(EmuReply& reply, quint32 value) const
{
    // Each case overwrites the count field of that reply's layout: the first float of a scan, the
    // second float (after start) of a calibration part, or the 64-bit point count after start and
    // stop of a range. Example: value 5000 puts the float 5000.0 at offset 0 of a scan reply.
    // Other commands, and replies too short for the field, return false.
    switch (reply.cmd) {
    case EmuCmd::GET_SCAN_DATA:
        return overwrite(reply.data, 0, f32Bytes(float(value)));
    case EmuCmd::READ_CALIB_DATA:
        return overwrite(reply.data, 4, f32Bytes(float(value)));
    case EmuCmd::READ_CALIB_RANGE:
        return overwrite(reply.data, 16, u64Bytes(value));
    default:
        return false;
    }
}

QByteArray EmuReflectometerDialect::activeVcoTable(int table) const
{
    // Any table number other than 0 or 1 gives an empty array.
    return table == 0 || table == 1 ? m_activeVco[table] : QByteArray();
}

QByteArray EmuReflectometerDialect::makeRangeWrite(qint64 start, qint64 stop, qint64 points)
{
    QByteArray out;
    for (qint64 v : {start, stop, points})
        appendU64(out, quint64(v));
    return out;
}

QByteArray EmuReflectometerDialect::makeDataWrite(int start, int standard, const QVector<EmuComplex>& values)
{
    QByteArray out;
    appendI16(out, start);
    // The count is taken from values.size(), so for up to 32767 values the head matches the values
    // that follow.
    appendI16(out, values.size());
    out.append(char(standard));
    for (const EmuComplex& value : values)
        appendComplex(out, value);
    return out;
}

QByteArray EmuReflectometerDialect::makeVcoWrite(int start, int table, const QByteArray& entries)
{
    QByteArray out;
    appendI16(out, start);
    appendI16(out, entries.size());
    out.append(char(table));
    return out + entries;
}

EmuReply EmuReflectometerDialect::scan(const EmuFrame& request) const
{
    ScanRequest scan;
    if (!parseScanRequest(request.data, scan))
        return refuse(request, "malformed scan request");
    if (scan.frequencies.size() > MAX_SLICE_POINTS)
        return refuse(request, "more frequencies than one slice holds");

    // Reply: the point count and 0.0 as floats, then one complex S11 value per frequency, in
    // request order.
    QByteArray out;
    out.reserve(SCAN_HEAD_BYTES + 8 * scan.frequencies.size());
    appendF32(out, float(scan.frequencies.size()));
    appendF32(out, 0.0f);
    for (quint64 hz : qAsConst(scan.frequencies))
        appendComplex(out, dut().measuredS11(double(qint64(hz))));
    return EmuReply::frame(request.header.cmd, out, request.header.arg);
}

EmuReply EmuReflectometerDialect::continuousWave(const EmuFrame& request)
{
    if (request.data.size() != 8)
        return refuse(request, "continuous-wave request without one frequency");
    m_cwFrequency = qint64(readU64(request.data, 0));
    return EmuReply::frame(request.header.cmd, {}, request.header.arg);
}

EmuReply EmuReflectometerDialect::readRange(const EmuFrame& request) const
{
    if (!request.data.isEmpty())
        return refuse(request, "calibration range request with data");
    const EmuCalSlot* cal = calibrationSlot(request.header.arg);
    // An empty slot still answers, with start, stop and point count all 0, so a client sees 0
    // points rather than a refusal.
    const EmuCalRange range = cal ? cal->s11 : EmuCalRange{0, 0, 0, 0};
    return EmuReply::frame(request.header.cmd, makeRangeWrite(range.start, range.stop, range.points),
                           request.header.arg);
}

EmuReply EmuReflectometerDialect::readData(const EmuFrame& request) const
{
    const quint16 slot = request.header.arg;
    const EmuCalSlot* cal = calibrationSlot(slot);
    if (!cal)
        return refuse(request, "empty calibration slot");
    if (request.data.size() != 4)
        return refuse(request, "malformed calibration data request");
    const int start = readI16(request.data, 0);
    const int count = readI16(request.data, 2);
    // start + count may equal the point count. Example: with 1000 points, start 960 and count 40
    // reads the last forty.
    if (start < 0 || count < 0 || start + count > cal->s11.points)
        return refuse(request, "calibration part outside the range");
    if (count > MAX_READ_DATA_PART)
        return refuse(request, "calibration part too large");
    QByteArray out;
    // The reserve counts 8 head bytes plus 24 per point, holding the three arrays' values for each
    // point in turn; count 40 reserves 968 bytes.
    out.reserve(8 + 24 * count);
    appendF32(out, float(start));
    appendF32(out, float(count));
    for (int k = start; k < start + count; ++k) {
        for (int array = 0; array < 3; ++array)
            appendComplex(out, calibrationValue(slot, array, k));
    }
    return EmuReply::frame(request.header.cmd, out, slot);
}

EmuReply EmuReflectometerDialect::writeRange(const EmuFrame& request)
{
    const quint16 slot = request.header.arg;
    if (slot == 0)
        return refuse(request, "the factory slot takes no writes");
    if (request.data.size() != 24)
        return refuse(request, "malformed calibration range");
    const qint64 start = qint64(readU64(request.data, 0));
    const qint64 stop = qint64(readU64(request.data, 8));
    const qint64 points = qint64(readU64(request.data, 16));
    if (start < 0 || stop < start || points < 0 || points > MAX_CALIB_POINTS)
        return refuse(request, "calibration range out of bounds");
    EmuCalSlot cal;
    // A range write replaces the whole slot. S21 copies S11, both VCO tables are zeroed and each
    // of the three arrays gets points default values, so earlier writes to the slot are lost.
    cal.s11 = {1, start, stop, points};
    cal.s21 = cal.s11;
    cal.vcoFirst = cal.vcoSecond = QByteArray(EmuCalSlot::VCO_TABLE_SIZE, '\0');
    for (int array = 0; array < 3; ++array)
        cal.arrays[array] = QVector<EmuComplex>(int(points));
    setCalibrationSlot(slot, cal);
    return EmuReply::frame(request.header.cmd, {}, slot);
}

EmuReply EmuReflectometerDialect::writeData(const EmuFrame& request)
{
    const quint16 slot = request.header.arg;
    if (slot == 0)
        return refuse(request, "the factory slot takes no writes");
    EmuCalSlot* cal = mutableSlot(slot);
    if (!cal)
        return refuse(request, "no calibration range written to the slot");
    if (request.data.size() < WRITE_HEAD_BYTES)
        return refuse(request, "malformed calibration data");
    const int start = readI16(request.data, 0);
    const int count = readI16(request.data, 2);
    const int standard = qint8(request.data[4]);
    // The data must be the 5-byte head plus 8 bytes per value; for example, count 3 needs exactly
    // 29 bytes. A negative count, read as signed 16-bit, is refused here.
    if (count < 0 || count > MAX_WRITE_DATA_PART || request.data.size() != WRITE_HEAD_BYTES + 8 * count)
        return refuse(request, "calibration data count does not match its data");
    if (standard < 0 || standard > 2)
        return refuse(request, "unknown standard");
    // start is checked against the slot's point count, not the array's current size. The loop
    // below brings the array up to that count before any write.
    if (start < 0 || start + count > cal->s11.points)
        return refuse(request, "calibration part outside the range");
    QVector<EmuComplex>& values = cal->arrays[standard];
    // Readings a test left to the device under test become stored ones beside the written part.
    for (int k = values.size(); k < cal->s11.points; ++k)
        values.append(calibrationValue(slot, standard, k));
    for (int i = 0; i < count; ++i) {
        const int at = WRITE_HEAD_BYTES + 8 * i;
        // Each value is read as two consecutive floats.
        values[start + i] = {readF32(request.data, at), readF32(request.data, at + 4)};
    }
    return EmuReply::frame(request.header.cmd, {}, slot);
}

EmuReply EmuReflectometerDialect::writeVco(const EmuFrame& request)
{
    const quint16 slot = request.header.arg;
    const bool active = request.header.cmd == EmuCmd::SEND_ACTIVE_CALIB_VCO;
    // The active table is the instrument's one working table, whatever slot the command names.
    if (!active && slot == 0)
        return refuse(request, "the factory slot takes no writes");
    // The active table needs no slot, so cal stays null and is used only on the slot path.
    EmuCalSlot* cal = active ? nullptr : mutableSlot(slot);
    if (!active && !cal)
        return refuse(request, "no calibration range written to the slot");
    if (request.data.size() < WRITE_HEAD_BYTES)
        return refuse(request, "malformed VCO data");
    const int start = readI16(request.data, 0);
    const int count = readI16(request.data, 2);
    const int table = qint8(request.data[4]);
    if (count < 0 || count > MAX_WRITE_VCO_PART || request.data.size() != WRITE_HEAD_BYTES + count)
        return refuse(request, "VCO count does not match its data");
    if (table != 0 && table != 1)
        return refuse(request, "unknown VCO table");
    if (start < 0 || start + count > EmuCalSlot::VCO_TABLE_SIZE)
        return refuse(request, "VCO part outside the tables");
    QByteArray& target = active ? m_activeVco[table] : (table == 0 ? cal->vcoFirst : cal->vcoSecond);
    // A table shorter than VCO_TABLE_SIZE is padded with zeros first, so the replace below always
    // writes inside the table.
    if (target.size() < EmuCalSlot::VCO_TABLE_SIZE)
        target.append(QByteArray(EmuCalSlot::VCO_TABLE_SIZE - target.size(), '\0'));
    target.replace(start, count, request.data.mid(WRITE_HEAD_BYTES));
    // The reply echoes the slot from the header, even for the active table.
    return EmuReply::frame(request.header.cmd, {}, slot);
}

} // namespace TqsTest
