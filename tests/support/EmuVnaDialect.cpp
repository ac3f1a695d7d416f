/*
 * Provides the machinery the vector analyzer dialects share: a command-to-handler table that
 * handle() consults, a map of calibration slots, and codec helpers for scan requests, complex
 * values and VCO table reads. A calibration entry is read from the slot's stored array when that
 * array is long enough. Otherwise it is measured from the device under test's standard at the
 * entry's grid frequency.
 */
#include "EmuVnaDialect.h"

#include "EmuLog.h"

namespace TqsTest {

using namespace EmuCodec;

// Integer division truncates the step. Example: start 1 MHz, stop 5995 MHz and 1000 points give
// 5994000000 / 999 = 6000000 Hz exactly. With one point or fewer the step is 0, so every k maps to
// start.
quint64 EmuCalRange::step() const
{
    return points > 1 ? quint64(stop - start) / quint64(points - 1) : 0;
}

quint64 EmuCalRange::frequency(int k) const
{
    return quint64(start) + step() * quint64(k);
}

// Both ranges get status 1 and the same grid. The VCO tables follow i·7 + seed and i·13 + 5 +
// seed, modulo 256. The standard arrays stay empty, so calibrationValue measures every entry from
// the device.
EmuCalSlot EmuCalSlot::factory(qint64 start, qint64 stop, qint64 points, int seed)
{
    EmuCalSlot slot;
    slot.s11 = {1, start, stop, points};
    slot.s21 = slot.s11;
    slot.vcoFirst.resize(VCO_TABLE_SIZE);
    slot.vcoSecond.resize(VCO_TABLE_SIZE);
    for (int i = 0; i < VCO_TABLE_SIZE; ++i) {
        slot.vcoFirst[i] = char((i * 7 + seed) & 0xFF);
        slot.vcoSecond[i] = char((i * 13 + 5 + seed) & 0xFF);
    }
    return slot;
}

// Returns false for a command with no handler and leaves reply untouched, so the caller can answer
// it another way.
bool EmuVnaDialect::handle(const EmuFrame& request, EmuReply& reply)
{
    const auto it = m_handlers.constFind(request.header.cmd);
    if (it == m_handlers.constEnd())
        return false;
    reply = it.value()(request);
    return true;
}

// Inserting a command that already has a handler replaces that handler.
void EmuVnaDialect::answer(quint16 cmd, Handler handler)
{
    m_handlers.insert(cmd, std::move(handler));
}

void EmuVnaDialect::setCalibrationSlot(quint16 slot, const EmuCalSlot& data)
{
    m_slots.insert(slot, data);
}

void EmuVnaDialect::clearCalibrationSlot(quint16 slot)
{
    m_slots.remove(slot);
}

// The pointer refers into the slot map, and clearCalibrationSlot of that slot frees what it points
// to.
const EmuCalSlot* EmuVnaDialect::calibrationSlot(quint16 slot) const
{
    const auto it = m_slots.constFind(slot);
    return it == m_slots.constEnd() ? nullptr : &it.value();
}

EmuCalSlot* EmuVnaDialect::mutableSlot(quint16 slot)
{
    const auto it = m_slots.find(slot);
    return it == m_slots.end() ? nullptr : &it.value();
}

// A missing slot or an array index outside 0 to 3 gives zero. An entry past the stored array's
// length is measured at frequency(k) of that array's range.
EmuComplex EmuVnaDialect::calibrationValue(quint16 slot, int array, int k) const
{
    const EmuCalSlot* cal = calibrationSlot(slot);
    if (!cal || array < 0 || array > 3)
        return {};
    if (k < cal->arrays[array].size())
        return cal->arrays[array][k];
    static const EmuStandard standards[] = {EmuStandard::Open, EmuStandard::Short, EmuStandard::Load,
                                            EmuStandard::Through};
    const EmuCalRange& range = array == 3 ? cal->s21 : cal->s11;
    return m_dut.measuredStandard(standards[array], double(range.frequency(k)));
}

// The count byte must be 1 to 255, and the data must be exactly 2 + 8 · count bytes; 3 points need
// 26. out is left untouched on failure.
bool EmuVnaDialect::parseScanRequest(const QByteArray& data, ScanRequest& out)
{
    if (data.size() < 2)
        return false;
    const int count = quint8(data[1]);
    if (count < 1 || data.size() != 2 + 8 * count)
        return false;
    out.bandwidthIndex = quint8(data[0]);
    out.frequencies.resize(count);
    for (int i = 0; i < count; ++i)
        out.frequencies[i] = readU64(data, 2 + 8 * i);
    return true;
}

// Produces the layout that parseScanRequest decodes: the bandwidth byte, the count byte, then one
// 64-bit value per frequency.
QByteArray EmuVnaDialect::makeScanRequest(quint8 bandwidthIndex, const QVector<quint64>& frequencies)
{
    QByteArray out;
    out.append(char(bandwidthIndex));
    out.append(char(frequencies.size()));
    for (quint64 hz : frequencies)
        appendU64(out, hz);
    return out;
}

QVector<quint64> EmuVnaDialect::frequencyGrid(int points, quint64 start, quint64 step)
{
    QVector<quint64> hz(points);
    for (int i = 0; i < points; ++i)
        hz[i] = start + step * quint64(i);
    return hz;
}

// Every refusal carries the same wire reply for a command; only the log tells the reasons apart.
EmuReply EmuVnaDialect::refuse(const EmuFrame& request, const char* why)
{
    qCWarning(lcEmulator).noquote().nospace()
        << "refusing 0x" << QString::number(request.header.cmd, 16) << ": " << why;
    return EmuReply::refusal(request.header.cmd);
}

void EmuVnaDialect::appendComplex(QByteArray& out, EmuComplex value)
{
    appendF32(out, float(value.real()));
    appendF32(out, float(value.imag()));
}

// The bits are reinterpreted, so 0xFFFF reads as -1, which the handlers reject as a negative start
// or count.
qint16 EmuVnaDialect::readI16(const QByteArray& in, int at)
{
    return qint16(readU16(in, at));
}

// Example: start 10 and count 2 give the 4 echoed request bytes, then entries 10 and 11 as byte
// pairs, 8 bytes in all. firstTable 1 puts vcoSecond first in each pair.
EmuReply EmuVnaDialect::vcoPart(const EmuFrame& request, int maxPart, int firstTable) const
{
    const EmuCalSlot* cal = calibrationSlot(request.header.arg);
    if (!cal)
        return refuse(request, "empty calibration slot");
    if (request.data.size() != 4)
        return refuse(request, "malformed VCO request");
    const int start = readI16(request.data, 0);
    const int count = readI16(request.data, 2);
    if (start < 0 || count < 0 || start + count > EmuCalSlot::VCO_TABLE_SIZE)
        return refuse(request, "VCO part outside the tables");
    if (count > maxPart)
        return refuse(request, "VCO part too large");
    const QByteArray& first = firstTable == 0 ? cal->vcoFirst : cal->vcoSecond;
    const QByteArray& second = firstTable == 0 ? cal->vcoSecond : cal->vcoFirst;
    QByteArray out = request.data;
    for (int i = start; i < start + count; ++i) {
        // A table shorter than VCO_TABLE_SIZE, as a test may store one, yields zero bytes past its
        // end.
        out.append(i < first.size() ? first.at(i) : '\0');
        out.append(i < second.size() ? second.at(i) : '\0');
    }
    return EmuReply::frame(request.header.cmd, out, request.header.arg);
}

} // namespace TqsTest
