/*
 * Answers the two-port analyzer commands by registering one handler per command with the shared
 * dialect base. Each handler decodes the request, refuses it through refuse() when it is malformed
 * or too large, and builds the reply data from the device under test or from a calibration slot.
 * Scan replies are checked against the type's reply capacity through maxScanPoints, so
 * setReplyCapacity changes which sweeps get refused. makeCountAbsurd patches the count field of an
 * already built reply for each of these commands and leaves other commands alone.
 */
#include "EmuTwoPortDialect.h"

#include "EmuCommands.h"

namespace TqsTest {

using namespace EmuCodec;

namespace {

// makeCountAbsurd also uses this as the shortest scan or calibration-data reply it will patch.
constexpr int SCAN_HEAD_BYTES = 8; // slice length and one spare value, floats

} // namespace

// Type 23 gets a 512-byte reply buffer and every other type gets 4079. The handlers registered
// here are looked up by command in EmuVnaDialect::handle.
EmuTwoPortDialect::EmuTwoPortDialect(quint16 typeCode, const EmuDut& dut)
    : EmuVnaDialect(dut), m_typeCode(typeCode), m_capacity(typeCode == 23 ? 512 : 4079)
{
    // 1000 points 6 MHz apart: the stored grid has a whole-Hz step.
    setCalibrationSlot(0, EmuCalSlot::factory(1000000, 5995000000, 1000));
    answer(EmuCmd::GET_SCAN_DATA, [this](const EmuFrame& request) { return scan(request); });
    answer(EmuCmd::GET_DEBUG_DATA, [this](const EmuFrame& request) { return debugScan(request); });
    answer(EmuCmd::READ_CALIB_RANGE, [this](const EmuFrame& request) { return calibRange(request); });
    // The second table comes first in each pair.
    answer(EmuCmd::READ_CALIB_VCO,
           [this](const EmuFrame& request) { return vcoPart(request, MAX_VCO_PART, 1); });
    answer(EmuCmd::READ_CALIB_DATA, [this](const EmuFrame& request) { return calibData(request); });
}

// Trace for 512 bytes: (512 - 2) / 8 = 63 cells, so channel 0 gets 63 / 2 - 1 = 30 points and
// channel 1 gets 62. For 4079 bytes: 509 cells, so channel 0 gets 253 and channel 1 gets 508,
// clamped to 255. A capacity below 10 bytes yields 0, and every scan is refused.
int EmuTwoPortDialect::maxScanPoints(quint16 channel) const
{
    const int cells = qMax(0, m_capacity - 2) / 8;
    return qBound(0, cells / (channel == 0 ? 2 : 1) - 1, MAX_SLICE_POINTS);
}

QString EmuTwoPortDialect::name() const
{
    return QStringLiteral("two-port %1").arg(m_typeCode);
}

QString EmuTwoPortDialect::defaultOptions() const
{
    // The upper end of the frequency option is 4.4 GHz for type 23 and 6.2 GHz for the other
    // types.
    const char* upper = m_typeCode == 23 ? "4400000000" : "6200000000";
    return QStringLiteral("SR=1000000,%1;BW=0.1,1,10,100;PR=10;PC=255").arg(QLatin1String(upper));
}

// Each case overwrites the field that holds the reply's count. For a scan it is the float at
// offset 0; for calibration data it is the float after start, at offset 4. For the debug scan it
// is the argument, and for a VCO read it is the echoed 16-bit count at offset 2, kept at or below
// 0x7FFF so it stays positive as a signed value. For a calibration range it is the S11 points
// field at bytes 24 to 31. Returns false when the data is too short to hold the field, as with a
// refusal.
bool EmuTwoPortDialect::makeCountAbsurd(EmuReply& reply, quint32 value) const
{
    QByteArray& d = reply.data;
    switch (reply.cmd) {
    case EmuCmd::GET_SCAN_DATA:
    case EmuCmd::READ_CALIB_DATA: {
        if (d.size() < SCAN_HEAD_BYTES)
            return false;
        QByteArray count;
        appendF32(count, float(value));
        d.replace(reply.cmd == EmuCmd::GET_SCAN_DATA ? 0 : 4, 4, count);
        return true;
    }
    case EmuCmd::GET_DEBUG_DATA:
        reply.arg = quint16(qMin<quint32>(value, 0xFFFF));
        return true;
    case EmuCmd::READ_CALIB_VCO: {
        if (d.size() < 4)
            return false;
        QByteArray count;
        appendU16(count, quint16(qMin<quint32>(value, 0x7FFF)));
        d.replace(2, 2, count);
        return true;
    }
    case EmuCmd::READ_CALIB_RANGE: {
        if (d.size() < 32)
            return false;
        QByteArray points;
        appendU64(points, value);
        d.replace(24, 8, points);
        return true;
    }
    default:
        return false;
    }
}

// The argument selects the channel: 0 gives S11 and S21 per point, 1 gives S11 only, 2 gives S21
// only. The point count is checked against that channel's limit before any output is built.
EmuReply EmuTwoPortDialect::scan(const EmuFrame& request) const
{
    ScanRequest scan;
    if (!parseScanRequest(request.data, scan))
        return refuse(request, "malformed scan request");
    const quint16 channel = request.header.arg;
    if (channel > 2)
        return refuse(request, "unknown scan channel");
    if (scan.frequencies.size() > maxScanPoints(channel))
        return refuse(request, "reply would exceed the reply capacity");

    QByteArray out;
    // Example: channel 0 with 3 points needs 8 + 16 · 3 = 56 bytes, made of the two head floats
    // and then S11 and S21 as complex pairs for each point.
    out.reserve(SCAN_HEAD_BYTES + (channel == 0 ? 16 : 8) * scan.frequencies.size());
    appendF32(out, float(scan.frequencies.size()));
    appendF32(out, float(scan.bandwidthIndex));
    for (quint64 hz : qAsConst(scan.frequencies)) {
        if (channel != 2)
            appendComplex(out, dut().measuredS11(double(hz)));
        if (channel != 1)
            appendComplex(out, dut().measuredS21(double(hz)));
    }
    // The reply's argument echoes the channel.
    return EmuReply::frame(request.header.cmd, out, channel);
}

// frequencies is cleared first, so a mismatch leaves it empty. A count of 0 with no data passes
// and yields no frequencies.
bool EmuTwoPortDialect::parseDebugScanRequest(const EmuFrame& request, QVector<quint64>& frequencies)
{
    const int count = request.header.arg;
    frequencies.clear();
    if (request.data.size() != 8 * count)
        return false;
    frequencies.resize(count);
    for (int i = 0; i < count; ++i)
        frequencies[i] = readU64(request.data, 8 * i);
    return true;
}

// Each point takes three floats, 12 bytes, so the reply's size is checked against MAX_DATA before
// it is built.
EmuReply EmuTwoPortDialect::debugScan(const EmuFrame& request) const
{
    QVector<quint64> frequencies;
    if (!parseDebugScanRequest(request, frequencies))
        return refuse(request, "debug scan count does not match its data");
    const int count = frequencies.size();
    if (12 * count > MAX_DATA)
        return refuse(request, "debug scan reply would not fit a frame");
    QByteArray out;
    out.reserve(12 * count);
    for (quint64 frequency : qAsConst(frequencies)) {
        // A test-supplied readings function replaces all three values of every point.
        if (m_debugReadings) {
            for (float reading : m_debugReadings(frequency))
                appendF32(out, reading);
            continue;
        }
        // The request carries signed Hz, so the value is read through qint64 before it becomes a
        // double.
        const double hz = double(qint64(frequency));
        appendF32(out, float(std::abs(dut().measuredS11(hz))));
        appendF32(out, 1.0f);
        appendF32(out, float(std::abs(dut().measuredS21(hz))));
    }
    return EmuReply::frame(request.header.cmd, out, quint16(count));
}

// The reply is two 32-byte records, S11 then S21: status, start, stop and points as 64-bit values,
// 64 bytes in all. A slot with no data reports EMPTY_SLOT as the status of both records, followed
// by zeros.
EmuReply EmuTwoPortDialect::calibRange(const EmuFrame& request) const
{
    if (!request.data.isEmpty())
        return refuse(request, "calibration range request with data");
    QByteArray out;
    const EmuCalSlot* cal = calibrationSlot(request.header.arg);
    for (int c = 0; c < 2; ++c) {
        if (!cal) {
            appendU64(out, EMPTY_SLOT);
            out.append(24, '\0');
            continue;
        }
        const EmuCalRange& r = c == 0 ? cal->s11 : cal->s21;
        for (qint64 v : {r.status, r.start, r.stop, r.points})
            appendU64(out, quint64(v));
    }
    // The reply's argument echoes the slot.
    return EmuReply::frame(request.header.cmd, out, request.header.arg);
}

// The request is start, count and array as signed 16-bit values. The slot is checked before the
// data size, so a malformed request to an empty slot is logged as an empty slot.
EmuReply EmuTwoPortDialect::calibData(const EmuFrame& request) const
{
    const quint16 slot = request.header.arg;
    const EmuCalSlot* cal = calibrationSlot(slot);
    if (!cal)
        return refuse(request, "empty calibration slot");
    if (request.data.size() != 6)
        return refuse(request, "malformed calibration data request");
    const int start = readI16(request.data, 0);
    const int count = readI16(request.data, 2);
    const int array = readI16(request.data, 4);
    if (array < 0 || array > 3)
        return refuse(request, "unknown calibration array");
    // Arrays 0 to 2 (open, short, load) lie on the S11 grid, and array 3 (through) lies on the S21
    // grid.
    const EmuCalRange& range = array == 3 ? cal->s21 : cal->s11;
    // Example on the factory grid of 1000 points: start 900 with count 101 is refused, because
    // 1001 > 1000.
    if (start < 0 || count < 0 || start + count > range.points)
        return refuse(request, "calibration part outside the range");
    if (count > MAX_CALIB_DATA_PART)
        return refuse(request, "calibration part too large");
    // The reply is start and count as floats, then 8 bytes per entry. With 508 entries that is 8 +
    // 4064 = 4072 bytes, within the 4079-byte buffer. The argument carries the array index.
    QByteArray out;
    appendF32(out, float(start));
    appendF32(out, float(count));
    for (int k = start; k < start + count; ++k)
        appendComplex(out, calibrationValue(slot, array, k));
    return EmuReply::frame(request.header.cmd, out, quint16(array));
}

} // namespace TqsTest
