/*
 * Text format for spectrum traces, whose points are held in MHz in memory and as whole Hz in the
 * scan records. write converts each point and leaves the header and layout to the shared one-port
 * writer. read lets the shared reader build a trace of the declared count, then fills each point
 * from one line and refuses the whole file at the first bad line. parsePoint is the single check
 * for both reading paths.
 */
#include "core/services/kmo/trm/formats/KMOTracesFormatStratS11Text.h"

#include "core/services/abstract/trm/TraceFileText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace ZData::KMO::TrM::Formats {

namespace TFT = ZData::Abstract::TraceFileText;

namespace {
constexpr double HZ_PER_MHZ = 1000000.0;
// Far beyond any instrument, and still inside 64 bits once written back from the float.
constexpr double MAX_HZ = 1e18;
const QString TAG = QStringLiteral("KMOTracesFormatStratS11Text");
} // namespace

bool KMOTracesFormatStratS11Text::write(KMOTraceData& trace, QIODevice* device)
{
    const KMOTraceData::Points points = trace.fetchData();
    QVector<ZData::TScanPoint> records;
    records.reserve(points.size());
    for (const DS::KMOScanPoint& point : points)
        records.append(
            ZData::TScanPoint{TFT::toHz(double(point.freq), HZ_PER_MHZ).value_or(0), {point.level, 0.0f}});
    // The header's count is that of the fetched records, so a holder writes the count of this
    // fetch.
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
    const QStringList fields = TFT::splitDataLine(stream.readLine());
    QString refusal;
    const std::optional<DS::KMOScanPoint> read =
        fields.size() >= 2 ? parsePoint(fields.at(0), fields.at(1), 0, refusal) : std::nullopt;
    if (!read)
        return false;
    point.frequency = TFT::toHz(double(read->freq), HZ_PER_MHZ).value_or(0);
    point.value = {read->level, 0.0f};
    return true;
}

std::optional<DS::KMOScanPoint>
KMOTracesFormatStratS11Text::parsePoint(const QString& hz, const QString& level, int index, QString& refusal)
{
    bool ok = false;
    const double frequency = hz.toDouble(&ok);
    // Written so that NaN fails too.
    if (!ok || !(frequency >= 0.0 && frequency < MAX_HZ)) {
        refusal = QStringLiteral("frequency \"%1\" of point %2 is no frequency").arg(hz).arg(index);
        return std::nullopt;
    }
    const float value = level.toFloat(&ok);
    if (!ok || !std::isfinite(value)) {
        refusal = QStringLiteral("level \"%1\" of point %2 is no finite number").arg(level).arg(index);
        return std::nullopt;
    }
    DS::KMOScanPoint point;
    // Example: "1500000" Hz becomes 1.5 MHz. A float keeps about seven significant digits, so high
    // frequencies lose their lowest Hz.
    point.freq = float(frequency / HZ_PER_MHZ);
    point.level = value;
    return point;
}

std::unique_ptr<KMOTraceData> KMOTracesFormatStratS11Text::read(QIODevice* device)
{
    QTextStream in(device);
    // Numbers read through the stream use the C locale, with a dot as the decimal point, whatever
    // the system's language.
    in.setLocale(QLocale::c());
    // The shared reader parses the header and returns a trace whose data already holds one slot
    // per declared point, with MAX_POINTS as its limit, or null on failure.
    std::unique_ptr<KMOTraceData> trace = TFT::readPositionalTrace<KMOTraceData>(in, MAX_POINTS, TAG);
    if (trace == nullptr)
        return nullptr;
    // One line per declared point. A line short of the count, or one that holds no point, is refused
    // rather than read as a zero point: that point would be made up.
    KMOTraceData::Points& data = trace->getData();
    QString refusal;
    // parsePoint writes the refusal itself, so its failure only needs a break; the condition stops
    // the loop at the first refusal.
    for (int i = 0; i < data.size() && refusal.isEmpty(); ++i) {
        QString line;
        if (!TFT::nextDataLine(in, line)) {
            refusal = TFT::missingLinesRefusal(quint32(data.size()), quint32(i));
            break;
        }
        const QStringList fields = TFT::splitDataLine(line);
        if (fields.size() < 2) {
            refusal = TFT::damagedLineRefusal(i, line);
            break;
        }
        const std::optional<DS::KMOScanPoint> point = parsePoint(fields.at(0), fields.at(1), i, refusal);
        if (!point)
            break;
        data[i] = *point;
    }
    // A refused file yields no trace at all, never a partial one; the reason is logged under the
    // format's tag.
    if (!refusal.isEmpty()) {
        TFT::logRefusal(TAG, refusal);
        return nullptr;
    }
    return trace;
}

} // namespace ZData::KMO::TrM::Formats
