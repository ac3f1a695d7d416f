#include "core/services/kmo/trm/formats/KMOTracesFormatStratS11Text.h"

#include "core/services/abstract/trm/TraceFileText.h"

#include <QLocale>
#include <cmath>

namespace ZData::KMO::TrM::Formats {

namespace TFT = ZData::Abstract::TraceFileText;

namespace {
constexpr double HZ_PER_MHZ = 1000000.0;
// Far beyond any instrument, and still inside 64 bits once written back from the float.
constexpr double MAX_HZ = 1e18;
} // namespace

bool KMOTracesFormatStratS11Text::write(KMOTraceData& trace, QIODevice* device)
{
    const KMOTraceData::Points points = trace.fetchData();
    QVector<ZData::TScanPoint> records;
    records.reserve(points.size());
    for (const DS::KMOScanPoint& point : points)
        records.append(
            ZData::TScanPoint{TFT::toHz(double(point.freq), HZ_PER_MHZ).value_or(0), {point.level, 0.0f}});
    return TFT::writeOnePort(device,
                             {trace.getStart(), trace.getStop(), quint32(records.size()),
                              trace.getBandwidth(), trace.getRefResist()},
                             records, *this);
}

void KMOTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    stream << point.value.real() << '\t' << '\n';
}

bool KMOTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    QString hz;
    QString level;
    stream >> hz >> level;
    if (level.isEmpty())
        return false;
    const DS::KMOScanPoint read = parsePoint(hz, level);
    point.frequency = TFT::toHz(double(read.freq), HZ_PER_MHZ).value_or(0);
    point.value = {read.level, 0.0f};
    return true;
}

DS::KMOScanPoint KMOTracesFormatStratS11Text::parsePoint(const QString& hz, const QString& level)
{
    bool ok = false;
    const double frequency = hz.toDouble(&ok);
    const float value = level.toFloat();
    DS::KMOScanPoint point;
    // Written so that NaN reads 0 too.
    if (ok && frequency >= 0.0 && frequency < MAX_HZ)
        point.freq = float(frequency / HZ_PER_MHZ);
    if (std::isfinite(value))
        point.level = value;
    return point;
}

std::unique_ptr<KMOTraceData> KMOTracesFormatStratS11Text::read(QIODevice* device)
{
    QTextStream in(device);
    in.setLocale(QLocale::c());
    std::unique_ptr<KMOTraceData> trace =
        TFT::readPositionalTrace<KMOTraceData>(in, MAX_POINTS, QStringLiteral("KMOTracesFormatStratS11Text"));
    if (trace == nullptr)
        return nullptr;
    KMOTraceData::Points& data = trace->getData();
    // Each line takes one point, whatever it holds.
    for (DS::KMOScanPoint& point : data) {
        if (in.atEnd())
            break;
        const QStringList fields = TFT::splitDataLine(in.readLine());
        if (fields.size() >= 2)
            point = parsePoint(fields.at(0), fields.at(1));
    }
    return trace;
}

} // namespace ZData::KMO::TrM::Formats
