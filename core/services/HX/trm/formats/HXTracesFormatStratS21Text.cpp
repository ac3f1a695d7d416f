/*
 * Reads and writes two-port text trace files in which each data line holds the frequency, then
 * S11, then S21, then two zero pairs. Writing needs a two-channel trace with both channels filled.
 * Reading takes S11 and S21 from every line that parses fully, in a single pass, and converts them
 * by the option line in force at that point. The first few lines and a summary of the result go to
 * the debug log.
 */
#include "core/services/HX/trm/formats/HXTracesFormatStratS21Text.h"

#include <QDebug>
#include <QLocale>
#include <algorithm>

namespace ZData::HX::TrM::Formats {

namespace TFT = ZData::Abstract::TraceFileText;

namespace {
// Lines of a file whose reading is logged.
constexpr int LOGGED_LINES = 5;

QDebug parserLog()
{
    return qDebug().noquote().nospace() << "HX S21 PARSER: ";
}
} // namespace

bool HXTracesFormatStratS21Text::write(HXTraceData& trace, QIODevice* device)
{
    // Nothing is written to the device unless the trace has two channels and both hold points.
    if (trace.getChannelCount() != 2 || trace.isChannelEmpty(1) || trace.isChannelEmpty(2))
        return false;
    const QVector<ZData::TScanPoint>& s11 = trace.getChannelData(1);
    const QVector<ZData::TScanPoint>& s21 = trace.getChannelData(2);
    // The line count is the smallest of the declared points and both channel sizes. For example,
    // 201 declared, 201 S11 and 199 S21 points give 199 lines, and the header declares 199.
    const quint32 lines = std::min({trace.getPoints(), quint32(s11.size()), quint32(s21.size())});
    QTextStream out(device);
    TFT::writeHeader(out,
                     {trace.getStart(), trace.getStop(), lines, trace.getBandwidth(), trace.getRefResist()});
    for (quint32 i = 0; i < lines; ++i) {
        // Each line carries the S11 point's frequency; the S21 point's own frequency is not
        // written.
        out << s11.at(int(i)).frequency << '\t';
        writePoint(out, s11.at(int(i)));
        out << '\t';
        writePoint(out, s21.at(int(i)));
        // S12 and S22 are not measured.
        out << '\t' << 0.0f << '\t' << 0.0f << '\t' << 0.0f << '\t' << 0.0f << '\n';
    }
    out.flush();
    // The result is the stream status after the flush, so a failed device write returns false.
    return out.status() == QTextStream::Ok;
}

void HXTracesFormatStratS21Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    TFT::writeValue(stream, point.value);
}

bool HXTracesFormatStratS21Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    std::complex<float> value;
    if (!readValue(stream, value))
        return false;
    point.value = value;
    return true;
}

std::unique_ptr<HXTraceData> HXTracesFormatStratS21Text::read(QIODevice* device)
{
    QTextStream in(device);
    in.setLocale(QLocale::c());
    // Options are reset for each file, so a unit or format from an earlier file does not carry
    // over.
    _options = {};
    quint32 bandwidth = TFT::DEFAULT_BANDWIDTH;
    QVector<ZData::TScanPoint> s11;
    QVector<ZData::TScanPoint> s21;

    // One pass; a line that holds no point is passed over.
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("!Bandwidth"))) {
            bandwidth = TFT::headerUInt(line);
            continue;
        }
        if (TFT::isOptionLine(line)) {
            _options = TFT::parseOptionLine(line);
            continue;
        }
        // "!Start", "!Stop" and "!Points" do not count: the trace is that of the points read. "!Data:"
        // and any other comment.
        if (line.startsWith(QLatin1Char('!')))
            continue;
        // The fields are joined again with single spaces so that the stream can read them one by
        // one, whatever separators the file used.
        QString fields = TFT::splitDataLine(line).join(QLatin1Char(' '));
        QTextStream line_stream(&fields, QIODevice::ReadOnly);
        quint64 hz = 0;
        ZData::TScanPoint p11;
        ZData::TScanPoint p21;
        ZData::TScanPoint p12;
        ZData::TScanPoint p22;
        // A line needs a frequency and four value pairs, and any missing or unreadable field drops
        // the whole line. S12 and S22 are read only so the line can be checked and are then
        // discarded.
        if (!readFrequency(line_stream, hz) || !readPoint(line_stream, p11) || !readPoint(line_stream, p21) ||
            !readPoint(line_stream, p12) || !readPoint(line_stream, p22))
            continue;
        // readPoint reads only values, so both points take the line's frequency here.
        p11.frequency = hz;
        p21.frequency = hz;
        s11.append(p11);
        s21.append(p21);
        // Only the first LOGGED_LINES points are logged; the index is 0-based.
        if (s11.size() <= LOGGED_LINES)
            parserLog() << "data_line[" << s11.size() - 1 << "] freq=" << hz << " orig_line=" << line;
    }

    if (!acceptValues(s11) || !acceptValues(s21))
        return nullptr;
    // The range comes from the first and last S11 points read. A file with no readable line gives
    // 0 .. 0 with zero points, and no range check is applied.
    const double start = s11.isEmpty() ? 0.0 : double(s11.first().frequency);
    const double stop = s11.isEmpty() ? 0.0 : double(s11.last().frequency);
    auto trace = std::make_unique<HXTraceData>(start, stop, quint32(s11.size()));
    trace->setBandwidth(bandwidth);
    trace->setChannelCount(2);
    trace->setPoints(quint32(s11.size()));
    if (!s11.isEmpty()) {
        const ZData::TScanPoint& first = s11.first();
        const ZData::TScanPoint& last = s11.last();
        parserLog() << "temp_s11.size()=" << s11.size();
        parserLog() << "temp_s11[0] freq=" << first.frequency << " val=" << first.value.real() << " "
                    << first.value.imag();
        parserLog() << "temp_s11[last] freq=" << last.frequency << " val=" << last.value.real() << " "
                    << last.value.imag();
        parserLog() << "start=" << start << ", stop=" << stop;
    }
    // The vectors are moved into the trace only after the logging above has read from them.
    trace->getChannelData(1) = std::move(s11);
    trace->getChannelData(2) = std::move(s21);
    return trace;
}

} // namespace ZData::HX::TrM::Formats
