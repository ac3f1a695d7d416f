#include "core/services/TQ/trm/formats/TQTracesFormatStratS11Text.h"

#include "core/common/Utility.h"
#include "core/services/abstract/trm/TraceFileText.h"

#include <QLocale>
#include <cmath>

namespace ZData::TQ::TrM::Formats {

namespace TFT = ZData::Abstract::TraceFileText;

namespace {
constexpr int HEADER_VALUE_LINES = 4;
constexpr double MAX_BANDWIDTH = 4294967295.0;

// Every digit of a header figure, so a refusal names the value the file holds.
QString figure(double value)
{
    return QString::number(value, 'g', 17);
}
} // namespace

bool TQTracesFormatStratS11Text::write(TQTraceData& trace, QIODevice* device)
{
    return TFT::writeOnePort(
        device,
        {trace.getStart(), trace.getStop(), trace.getPoints(), trace.getBandwidth(), trace.getRefResist()},
        trace.getData(), *this);
}

void TQTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    TFT::writeValue(stream, point.value);
    stream << '\n';
}

bool TQTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    // The stream sets a field it cannot read to 0 and goes on.
    quint64 hz = 0;
    float real = 0;
    float imag = 0;
    stream >> hz >> real >> imag;
    if (!std::isfinite(real) || !std::isfinite(imag))
        return false;
    point.frequency = hz;
    point.value = {real, imag};
    return true;
}

std::unique_ptr<TQTraceData> TQTracesFormatStratS11Text::read(QIODevice* device)
{
    QTextStream in(device);
    in.setLocale(QLocale::c());
    double header[HEADER_VALUE_LINES] = {};
    for (int line = 0; line < HEADER_VALUE_LINES; ++line) {
        if (in.atEnd() || in.status() != QTextStream::Ok) {
            logRefusal(QStringLiteral("the header ends before line %1").arg(line + 1));
            return nullptr;
        }
        header[line] = TFT::headerDouble(in.readLine());
    }
    const double start = header[0];
    const double stop = header[1];
    const double points = std::trunc(header[2]);
    const double bandwidth = std::trunc(header[3]);
    // Written so that NaN fails too.
    if (!(start >= 0.0 && std::isfinite(start)) || !(stop >= 0.0 && std::isfinite(stop))) {
        logRefusal(
            QStringLiteral("start %1 Hz or stop %2 Hz is no frequency").arg(figure(start), figure(stop)));
        return nullptr;
    }
    if (!(points >= 0.0 && points <= double(MAX_POINTS))) {
        logRefusal(QStringLiteral("declared point count %1 is outside 0 .. %2")
                       .arg(figure(header[2]))
                       .arg(MAX_POINTS));
        return nullptr;
    }
    if (!(bandwidth >= 0.0 && bandwidth <= MAX_BANDWIDTH)) {
        logRefusal(QStringLiteral("bandwidth %1 Hz does not fit 32 bits").arg(figure(header[3])));
        return nullptr;
    }
    // "!Data:" and the option line; the reference resistance stays 0 until a save stamps it.
    in.readLine();
    in.readLine();

    auto trace = std::make_unique<TQTraceData>(start, stop, quint32(points));
    trace->setBandwidth(quint32(bandwidth));
    // Data lines missing at the end leave their points zero.
    QVector<ZData::TScanPoint>& data = trace->getData();
    data.resize(int(points));
    for (int i = 0; i < data.size(); ++i) {
        if (!readPoint(in, data[i])) {
            logRefusal(QStringLiteral("value of point %1 is not a finite number").arg(i));
            return nullptr;
        }
    }
    return trace;
}

void TQTracesFormatStratS11Text::logRefusal(const QString& reason)
{
    ZCore::Utility::logLine(QStringLiteral("TQTracesFormatStratS11Text"), QtWarningMsg,
                            QStringLiteral(">> refused trace file: ") + reason);
}

} // namespace ZData::TQ::TrM::Formats
