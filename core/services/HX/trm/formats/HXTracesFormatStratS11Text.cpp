#include "core/services/HX/trm/formats/HXTracesFormatStratS11Text.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace ZData::HX::TrM::Formats {

namespace TFT = ZData::Abstract::TraceFileText;

namespace {

// The first number of a data line, for the range of a file without our header.
double firstNumber(QString line, double unit)
{
    static const QRegularExpression NUMBER(QStringLiteral("([-+]?\\d*\\.?\\d+(?:[eE][-+]?\\d+)?)"));
    line.replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpressionMatch match = NUMBER.match(line);
    return match.hasMatch() ? match.captured(1).toDouble() * unit : 0.0;
}

} // namespace

HXTracesFormatStratS11Text::HXTracesFormatStratS11Text(quint16 channel)
    : _channel(std::clamp<quint16>(channel, 1, 2))
{
}

bool HXTracesFormatStratS11Text::write(HXTraceData& trace, QIODevice* device)
{
    if (trace.isChannelEmpty(_channel))
        return false;
    return TFT::writeOnePort(
        device,
        {trace.getStart(), trace.getStop(), trace.getPoints(), trace.getBandwidth(), trace.getRefResist()},
        trace.getChannelData(_channel), *this);
}

void HXTracesFormatStratS11Text::finishWrite(HXTraceData& trace)
{
    if (trace.getChannelCount() == 2)
        trace.getChannelData(_channel == 1 ? 2 : 1).clear();
}

void HXTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    TFT::writeValue(stream, point.value);
    stream << '\n';
}

bool HXTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    quint64 hz = 0;
    std::complex<float> value;
    if (!readFrequency(stream, hz) || !readValue(stream, value))
        return false;
    point.frequency = hz;
    point.value = value;
    return true;
}

std::unique_ptr<HXTraceData> HXTracesFormatStratS11Text::read(QIODevice* device)
{
    QTextStream in(device);
    in.setLocale(QLocale::c());
    _options = {};
    bool options_seen = false;
    bool has_header = false;
    double start = 0;
    double stop = 0;
    quint32 bandwidth = TFT::DEFAULT_BANDWIDTH;
    QString first_data_line;

    // Header pass: our "!" lines, up to the option line or the first other line. The prefixes are
    // tested on the line as it stands, so an indented header is not taken for one. A "!Points" line is
    // a comment here: the count is that of the points read.
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("!Start"))) {
            start = TFT::headerDouble(line);
            has_header = true;
        } else if (line.startsWith(QLatin1String("!Stop"))) {
            stop = TFT::headerDouble(line);
        } else if (line.startsWith(QLatin1String("!Bandwidth"))) {
            bandwidth = TFT::headerUInt(line);
        } else if (TFT::isOptionLine(line)) {
            _options = TFT::parseOptionLine(line);
            options_seen = true;
            break;
        } else if (line.startsWith(QLatin1Char('!')) || line.trimmed().isEmpty()) {
            continue;
        } else {
            first_data_line = line;
            break;
        }
    }
    if (!has_header) {
        in.seek(0);
        first_data_line.clear();
    }

    // Data pass: a line that holds no point is passed over.
    QVector<ZData::TScanPoint> points;
    QString first_line;
    QString last_line;
    auto takeLine = [&](const QString& raw) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('!')))
            return;
        if (TFT::isOptionLine(line)) {
            // An option line the header pass did not reach (an indented header) still sets the
            // unit and format of the data that follows.
            if (!options_seen)
                _options = TFT::parseOptionLine(line);
            options_seen = true;
            return;
        }
        if (first_line.isEmpty())
            first_line = line;
        last_line = line;
        const QStringList fields = TFT::splitDataLine(line);
        if (fields.size() < 3)
            return;
        const bool s21_of_two_port = _channel == 2 && fields.size() >= 5;
        QString picked = fields.at(0) + QLatin1Char(' ') + fields.at(s21_of_two_port ? 3 : 1) +
                         QLatin1Char(' ') + fields.at(s21_of_two_port ? 4 : 2);
        QTextStream line_stream(&picked, QIODevice::ReadOnly);
        ZData::TScanPoint point;
        if (readPoint(line_stream, point))
            points.append(point);
    };
    if (!first_data_line.isNull())
        takeLine(first_data_line);
    while (!in.atEnd())
        takeLine(in.readLine());

    if (!acceptValues(points))
        return nullptr;
    // Start and stop are those of the points read; a trace without points keeps what its file names.
    if (!points.isEmpty()) {
        start = double(points.first().frequency);
        stop = double(points.last().frequency);
    } else if (!has_header) {
        start = firstNumber(first_line, _options.unit);
        stop = firstNumber(last_line, _options.unit);
    }
    if (points.isEmpty() && !acceptRange(start, stop))
        return nullptr;
    auto trace = std::make_unique<HXTraceData>(start, stop, quint32(points.size()));
    trace->setBandwidth(bandwidth);
    trace->setChannelCount(_channel);
    trace->getChannelData(_channel) = std::move(points);
    return trace;
}

} // namespace ZData::HX::TrM::Formats
