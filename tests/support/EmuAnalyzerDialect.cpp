/*
 * Emulates a spectrum analyzer's two requests: handle routes the scan and generator commands to
 * their builders, and returns false for every other code. A scan reply is computed point by point
 * from pointFrequency and levelAt, which reads the noise floor, the tones and the generator state
 * that setGenerator last stored. The parse and make helpers share one byte layout, so a request
 * built by makeScanRequest parses back to the same fields.
 */
#include "EmuAnalyzerDialect.h"

#include "EmuCommands.h"
#include "EmuLog.h"

#include <cmath>

namespace TqsTest {

using namespace EmuCodec;

EmuAnalyzerDialect::EmuAnalyzerDialect(quint16 typeCode, const EmuDut& dut) : m_typeCode(typeCode), m_dut(dut)
{
}

QString EmuAnalyzerDialect::name() const
{
    return QStringLiteral("spectrum %1").arg(m_typeCode);
}

QString EmuAnalyzerDialect::defaultOptions() const
{
    return QStringLiteral("SR=24000000,12000000000;PC=1020;BW=3,10,100;RFI=0,10;RFO=-20,-14,-10;RFP=0,1");
}

bool EmuAnalyzerDialect::handle(const EmuFrame& request, EmuReply& reply)
{
    switch (request.header.cmd) {
    case EmuCmd::GET_SCAN_DATA:
        reply = scan(request);
        return true;
    case EmuCmd::SET_GENERATOR:
        reply = setGenerator(request);
        return true;
    default:
        return false;
    }
}

// With one point, or none, every index reads the start frequency, which also avoids dividing by
// count − 1 = 0.
double EmuAnalyzerDialect::pointFrequency(const ScanRequest& request, int i)
{
    if (request.count <= 1)
        return double(request.start);
    return double(request.start) +
           double(i) * double(request.stop - request.start) / double(request.count - 1);
}

float EmuAnalyzerDialect::levelAt(const ScanRequest& request, int i) const
{
    // In S21 mode the tones and the noise floor are ignored. For example, output 1 at −14 dBm with
    // |S21| = 0.1 and flat output reads −14 + 20·log10(0.1) = −34 dBm. An output index outside the
    // level table reads the noise floor.
    if (m_hasGenerator && m_generator.mode == GENERATOR_S21) {
        const int output = m_generator.rfOutput;
        if (output < 0 || output >= m_outputLevels.size())
            return m_noiseFloor;
        const double hz = pointFrequency(request, i);
        const double s21 = std::abs(m_dut.actualS21(hz));
        // No transmission at all reads the noise floor, not minus infinity.
        if (!(s21 > 0.0))
            return m_noiseFloor;
        const double flatness = m_outputFlatness ? m_outputFlatness(hz) : 0.0;
        return float(double(m_outputLevels.at(output)) + flatness + 20.0 * std::log10(s21));
    }
    float level = m_noiseFloor;
    if (request.count > 1 && request.stop > request.start) {
        const double step = double(request.stop - request.start) / double(request.count - 1);
        for (const Tone& tone : m_tones) {
            // Each tone snaps to its nearest grid point: start 0, stop 1000 Hz, 11 points gives a
            // step of 100 Hz, so a tone at 249 Hz gives round(2.49) = 2 and lights point 2. Tones
            // on one point keep the loudest level.
            const double at = std::round((tone.hz - double(request.start)) / step);
            if (at == double(i))
                level = std::max(level, tone.dbm);
        }
    } else {
        // A single-point or zero-span request has no step, so a tone counts only within half a
        // hertz of the start.
        for (const Tone& tone : m_tones)
            if (std::abs(tone.hz - double(request.start)) < 0.5)
                level = std::max(level, tone.dbm);
    }
    return level;
}

bool EmuAnalyzerDialect::parseScanRequest(const QByteArray& data, ScanRequest& out)
{
    // Anything but exactly 21 bytes is malformed; the fields sit at offsets 0, 8, 16, 18, 19 and
    // 20.
    if (data.size() != SCAN_REQUEST_BYTES)
        return false;
    out.start = qint64(readU64(data, 0));
    out.stop = qint64(readU64(data, 8));
    out.count = qint16(readU16(data, 16));
    out.bandwidthIndex = qint8(data[18]);
    out.scanMode = qint8(data[19]);
    out.rfInput = qint8(data[20]);
    return true;
}

bool EmuAnalyzerDialect::parseGeneratorRequest(const QByteArray& data, GeneratorRequest& out)
{
    if (data.size() != GENERATOR_REQUEST_BYTES)
        return false;
    out.target = qint64(readU64(data, 0));
    out.rfOutput = qint8(data[8]);
    out.mode = qint8(data[9]);
    return true;
}

QByteArray EmuAnalyzerDialect::makeScanRequest(const ScanRequest& request)
{
    QByteArray out;
    appendU64(out, quint64(request.start));
    appendU64(out, quint64(request.stop));
    appendU16(out, quint16(request.count));
    out.append(char(request.bandwidthIndex));
    out.append(char(request.scanMode));
    out.append(char(request.rfInput));
    return out;
}

QByteArray EmuAnalyzerDialect::makeGeneratorRequest(const GeneratorRequest& request)
{
    QByteArray out;
    appendU64(out, quint64(request.target));
    out.append(char(request.rfOutput));
    out.append(char(request.mode));
    return out;
}

EmuReply EmuAnalyzerDialect::scan(const EmuFrame& request) const
{
    ScanRequest scan;
    if (!parseScanRequest(request.data, scan))
        return refuse(request, "malformed spectrum scan request");
    // Checked in order: a count of 0 or over 1020 is refused before the frequencies are checked.
    if (scan.count < 1 || scan.count > MAX_SLICE_POINTS)
        return refuse(request, "spectrum point count outside 1 .. 1020");
    if (scan.start < 0 || scan.stop < scan.start)
        return refuse(request, "spectrum slice frequencies out of order");

    // With a reply count set, points past the request's count keep the same step, so they run past
    // the stop frequency.
    const int points = m_replyCount < 0 ? int(scan.count) : m_replyCount;
    QByteArray out;
    // Each point takes 8 bytes: one float of frequency and one of level. Three points with 2
    // trailing bytes make 26 bytes.
    out.reserve(8 * points + m_trailingBytes);
    for (int i = 0; i < points; ++i)
        appendF32(out, float(pointFrequency(scan, i) / 1e6));
    for (int i = 0; i < points; ++i)
        appendF32(out, levelAt(scan, i));
    // Trailing filler bytes of one fixed value.
    out.append(QByteArray(m_trailingBytes, '\x5A'));
    return EmuReply::frame(request.header.cmd, out, request.header.arg);
}

EmuReply EmuAnalyzerDialect::setGenerator(const EmuFrame& request)
{
    GeneratorRequest generator;
    if (!parseGeneratorRequest(request.data, generator))
        return refuse(request, "malformed generator request");
    // The last generator request replaces the whole state, including mode and RF output; the reply
    // carries no data and echoes the request's arg.
    m_generator = generator;
    m_hasGenerator = true;
    return EmuReply::frame(request.header.cmd, {}, request.header.arg);
}

EmuReply EmuAnalyzerDialect::refuse(const EmuFrame& request, const char* why)
{
    // Logs the command code in hex with the reason, then answers with a refusal for that command.
    qCWarning(lcEmulator).noquote().nospace()
        << "refusing 0x" << QString::number(request.header.cmd, 16) << ": " << why;
    return EmuReply::refusal(request.header.cmd);
}

} // namespace TqsTest
