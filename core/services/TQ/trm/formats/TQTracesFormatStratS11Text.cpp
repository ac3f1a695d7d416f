/*
 * Reads and writes the reflectometer's one-port text trace file. Writing hands the header figures,
 * the points and this object to TraceFileText. Reading lets TraceFileText parse the header into a
 * sized trace, then checks one data line per point through parseLine. parseLine sorts each line
 * into a point, a damaged line or a non-finite value. The first failure logs its reason and drops
 * the whole trace. The stream uses the C locale, so decimal points read the same on every system.
 */
#include "core/services/TQ/trm/formats/TQTracesFormatStratS11Text.h"

#include "core/services/abstract/trm/TraceFileText.h"

#include <QLocale>
#include <QStringList>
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

TQTracesFormatStratS11Text::ELine TQTracesFormatStratS11Text::parseLine(const QString& line,
                                                                        ZData::TScanPoint& point)
{
    const QStringList fields = TFT::splitDataLine(line);
    // Fields past the third are ignored.
    if (fields.size() < 3)
        return ELine::DAMAGED;
    // Whole Hz as written, exact beyond the 53 bits of a double; other figures as a number of Hz.
    bool frequency_ok = false;
    std::optional<quint64> hz = fields.at(0).toULongLong(&frequency_ok);
    if (!frequency_ok)
        hz = TFT::toHz(fields.at(0).toDouble(&frequency_ok), 1);
    bool real_ok = false;
    bool imag_ok = false;
    const float real = fields.at(1).toFloat(&real_ok);
    const float imag = fields.at(2).toFloat(&imag_ok);
    if (!frequency_ok || !hz || !real_ok || !imag_ok)
        return ELine::DAMAGED;
    // Checked only after every field has parsed, so a line with an unparsable field counts as
    // damaged even if another value is infinite.
    if (!std::isfinite(real) || !std::isfinite(imag))
        return ELine::NOT_FINITE;
    point.frequency = *hz;
    point.value = {real, imag};
    return ELine::POINT;
}

bool TQTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    return parseLine(stream.readLine(), point) == ELine::POINT;
}

std::unique_ptr<TQTraceData> TQTracesFormatStratS11Text::read(QIODevice* device)
{
    QTextStream in(device);
    in.setLocale(QLocale::c());
    std::unique_ptr<TQTraceData> trace = TFT::readPositionalTrace<TQTraceData>(in, MAX_POINTS, TAG);
    if (trace == nullptr)
        return nullptr;
    // One line per declared point. A line short of the count, or one that holds no point, is refused
    // rather than read as a zero point: that point would be made up.
    QVector<ZData::TScanPoint>& data = trace->getData();
    for (int i = 0; i < data.size(); ++i) {
        QString line;
        if (!TFT::nextDataLine(in, line)) {
            // The missing-lines reason gets the declared count and how many lines were read, e.g.
            // 100 declared and 60 found.
            logRefusal(TFT::missingLinesRefusal(quint32(data.size()), quint32(i)));
            return nullptr;
        }
        // parseLine writes straight into the trace's slot; that only matters on success, since any
        // failure drops the trace.
        switch (parseLine(line, data[i])) {
        case ELine::DAMAGED:
            logRefusal(TFT::damagedLineRefusal(i, line));
            return nullptr;
        case ELine::NOT_FINITE:
            logRefusal(QStringLiteral("value of point %1 is not a finite number").arg(i));
            return nullptr;
        case ELine::POINT:
            break;
        }
    }
    return trace;
}

void TQTracesFormatStratS11Text::logRefusal(const QString& reason)
{
    TFT::logRefusal(TAG, reason);
}

} // namespace ZData::TQ::TrM::Formats
