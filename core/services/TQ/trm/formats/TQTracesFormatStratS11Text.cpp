#include "core/services/TQ/trm/formats/TQTracesFormatStratS11Text.h"

#include "core/services/abstract/trm/TraceFileText.h"

#include <QLocale>
#include <cmath>

namespace ZData::TQ::TrM::Formats {

namespace TFT = ZData::Abstract::TraceFileText;

namespace {
const QString TAG = QStringLiteral("TQTracesFormatStratS11Text");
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
    std::unique_ptr<TQTraceData> trace = TFT::readPositionalTrace<TQTraceData>(in, MAX_POINTS, TAG);
    if (trace == nullptr)
        return nullptr;
    // Data lines missing at the end leave their points zero.
    QVector<ZData::TScanPoint>& data = trace->getData();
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
    TFT::logRefusal(TAG, reason);
}

} // namespace ZData::TQ::TrM::Formats
