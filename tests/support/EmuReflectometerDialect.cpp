#include "EmuReflectometerDialect.h"

#include "EmuCommands.h"

namespace TqsTest {

using namespace EmuCodec;

namespace {

constexpr int SCAN_HEAD_BYTES = 8; // slice length and an unused value, floats

// Writes value over the four bytes at `at`; false when the data does not reach that far.
bool overwriteF32(QByteArray& data, int at, float value)
{
    if (data.size() < at + 4)
        return false;
    QByteArray bytes;
    appendF32(bytes, value);
    data.replace(at, 4, bytes);
    return true;
}

} // namespace

EmuReflectometerDialect::EmuReflectometerDialect(quint16 typeCode, const EmuDut& dut)
    : EmuVnaDialect(dut), m_typeCode(typeCode)
{
}

QString EmuReflectometerDialect::name() const
{
    return QStringLiteral("reflectometer %1").arg(m_typeCode);
}

QString EmuReflectometerDialect::defaultOptions() const
{
    return QStringLiteral("SR=1000000,6200000000;PR=3;BW=1,10,100");
}

bool EmuReflectometerDialect::handle(const EmuFrame& request, EmuReply& reply)
{
    switch (request.header.cmd) {
    case EmuCmd::GET_SCAN_DATA:
        reply = scan(request);
        return true;
    default:
        return false;
    }
}

bool EmuReflectometerDialect::makeCountAbsurd(EmuReply& reply, quint32 value) const
{
    switch (reply.cmd) {
    case EmuCmd::GET_SCAN_DATA:
        return overwriteF32(reply.data, 0, float(value));
    default:
        return false;
    }
}

EmuReply EmuReflectometerDialect::scan(const EmuFrame& request) const
{
    ScanRequest scan;
    if (!parseScanRequest(request.data, scan))
        return refuse(request, "malformed scan request");
    if (scan.frequencies.size() > MAX_SLICE_POINTS)
        return refuse(request, "more frequencies than one slice holds");

    QByteArray out;
    out.reserve(SCAN_HEAD_BYTES + 8 * scan.frequencies.size());
    appendF32(out, float(scan.frequencies.size()));
    appendF32(out, 0.0f);
    for (quint64 hz : qAsConst(scan.frequencies))
        appendComplex(out, dut().measuredS11(double(qint64(hz))));
    return EmuReply::frame(request.header.cmd, out, request.header.arg);
}

} // namespace TqsTest
