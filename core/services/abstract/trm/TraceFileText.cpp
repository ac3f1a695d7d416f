/*
 * Provides the shared helpers behind the text trace files. Writers put a C-locale stream into
 * fixed notation, emit the six header lines and then one line per point. Readers take the header
 * by position, read the option line for unit and value form, split data lines and convert
 * frequencies and value pairs. The refusal helpers only build reason strings, which logRefusal
 * logs before a reader gives up.
 */
#include "core/services/abstract/trm/TraceFileText.h"

#include "core/common/Utility.h"
#include "core/services/abstract/IFormatScanPointText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ZData::Abstract::TraceFileText {

namespace {
constexpr double TWO_POW_64 = 18446744073709551616.0;
constexpr double DEG_TO_RAD = M_PI / 180.0;
// The numeric header lines read by position: start, stop, point count, bandwidth.
constexpr int HEADER_VALUE_LINES = 4;
// The largest quint32; a declared bandwidth above it is refused.
constexpr double MAX_BANDWIDTH = 4294967295.0;

// Every digit of a header figure, so a refusal names the value the file holds.
QString figure(double value)
{
    // 17 significant digits are enough to tell any two doubles apart, so the reason shows the
    // exact value read.
    return QString::number(value, 'g', 17);
}
} // namespace

void prepareStream(QTextStream& stream)
{
    // The C locale makes the decimal separator '.', whatever the system locale is.
    stream.setLocale(QLocale::c());
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    // Floating values are written like 0.5 -> "0.500000".
    stream.setRealNumberPrecision(6);
}

void writeHeader(QTextStream& stream, const THeader& header)
{
    prepareStream(stream);
    stream << "!Start (Hz):      " << header.start.hz() << '\n';
    stream << "!Stop (Hz):       " << header.stop.hz() << '\n';
    stream << "!Points:          " << header.points << '\n';
    stream << "!Bandwidth (Hz):  " << header.bandwidth << '\n';
    stream << "!Data:" << '\n';
    // With ref_resist 50 this writes "# Hz S RI R 50".
    stream << "# Hz S RI R " << header.ref_resist << '\n';
}

bool writeOnePort(QIODevice* device, THeader header, const QVector<ZData::TScanPoint>& points,
                  ZCore::IFormatScanPointText& format)
{
    // A trace counting 201 points but holding 120 writes and declares 120.
    header.points = std::min(header.points, quint32(points.size()));
    QTextStream out(device);
    writeHeader(out, header);
    for (quint32 i = 0; i < header.points; ++i) {
        out << points.at(int(i)).frequency << '\t';
        format.writePoint(out, points.at(int(i)));
    }
    out.flush();
    // Status is read after the flush, so a failure writing buffered text is caught.
    return out.status() == QTextStream::Ok;
}

void writeValue(QTextStream& stream, const std::complex<float>& value)
{
    stream << value.real() << '\t' << value.imag();
}

bool isOptionLine(const QString& line)
{
    return line.startsWith(QLatin1Char('#'));
}

TOptions parseOptionLine(const QString& line)
{
    // Matching is case-insensitive. DB is tested before MA, so "# GHz S MA R 50" gives 1e9 and MA,
    // and a line holding both words gives DB.
    const QString upper = line.toUpper();
    TOptions options;
    if (upper.contains(QLatin1String("MHZ")))
        options.unit = 1e6;
    else if (upper.contains(QLatin1String("GHZ")))
        options.unit = 1e9;
    else if (upper.contains(QLatin1String("KHZ")))
        options.unit = 1e3;
    if (upper.contains(QLatin1String("DB")))
        options.format = EValueFormat::DB;
    else if (upper.contains(QLatin1String("MA")))
        options.format = EValueFormat::MA;
    return options;
}

QString headerValue(const QString& line)
{
    // "!Start (Hz):   1000000.000000" gives "1000000.000000". A line without ':' comes back whole,
    // and an empty line gives an empty string; both convert to 0.
    const QStringList parts = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last().trimmed();
}

quint32 headerUInt(const QString& line)
{
    // QString::toUInt answers 0 when the text is not an unsigned decimal.
    return headerValue(line).toUInt();
}

double headerDouble(const QString& line)
{
    return headerValue(line).toDouble();
}

std::optional<THeader> readPositionalHeader(QTextStream& in, quint32 max_points, QString& refusal)
{
    double header[HEADER_VALUE_LINES] = {};
    // Past the end readLine gives an empty line, which reads 0: an empty file is an empty trace.
    for (double& value : header)
        value = headerDouble(in.readLine());
    const double start = header[0];
    const double stop = header[1];
    // Fractions are dropped: 201.7 declares 201. NaN stays NaN and fails the range test below.
    const double points = std::trunc(header[2]);
    const double bandwidth = std::trunc(header[3]);
    refusal = rangeRefusal(start, stop);
    if (!refusal.isEmpty())
        return std::nullopt;
    // Written negated, so a NaN count is refused too.
    if (!(points >= 0.0 && points <= double(max_points))) {
        refusal = QStringLiteral("declared point count %1 is outside 0 .. %2")
                      .arg(figure(header[2]))
                      .arg(max_points);
        return std::nullopt;
    }
    if (!(bandwidth >= 0.0 && bandwidth <= MAX_BANDWIDTH)) {
        refusal = QStringLiteral("bandwidth %1 Hz does not fit 32 bits").arg(figure(header[3]));
        return std::nullopt;
    }
    // "!Data:" and the option line; the reference resistance stays 0 until a save stamps it.
    in.readLine();
    // Both lines are passed over without checking what they hold.
    in.readLine();
    THeader read;
    read.start = start;
    read.stop = stop;
    read.points = quint32(points);
    read.bandwidth = quint32(bandwidth);
    return read;
}

QString rangeRefusal(double start, double stop)
{
    // Written so that NaN fails too.
    if (start >= 0.0 && std::isfinite(start) && stop >= 0.0 && std::isfinite(stop))
        return QString();
    return QStringLiteral("start %1 Hz or stop %2 Hz is no frequency").arg(figure(start), figure(stop));
}

QString missingLinesRefusal(quint32 declared, quint32 held)
{
    // For example "201 points declared, 120 data lines held".
    return QStringLiteral("%1 points declared, %2 data lines held").arg(declared).arg(held);
}

QString damagedLineRefusal(int index, const QString& line)
{
    return QStringLiteral("data line of point %1 is damaged: \"%2\"").arg(index).arg(line.trimmed());
}

bool nextDataLine(QTextStream& in, QString& line)
{
    // Lines that are blank or all white space are passed over; line keeps the last line read.
    while (!in.atEnd()) {
        line = in.readLine();
        if (!line.trimmed().isEmpty())
            return true;
    }
    return false;
}

void logRefusal(const QString& tag, const QString& reason)
{
    ZCore::Utility::logLine(tag, QtWarningMsg, QStringLiteral(">> refused trace file: ") + reason);
}

QStringList splitDataLine(const QString& line)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression WHITE_SPACE(QStringLiteral("\\s+"));
    QString text = line.trimmed();
    // "1,5" becomes "1.5" before the split.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.split(WHITE_SPACE, Qt::SkipEmptyParts);
}

std::optional<quint64> toHz(double value, double unit)
{
    // 2.4 with unit 1e9 gives 2.4e9 Hz; the cast below drops any fraction of a hertz.
    const double hz = value * unit;
    // Written so that NaN fails too; 2^64 itself no longer fits.
    if (!(hz >= 0.0 && hz < TWO_POW_64))
        return std::nullopt;
    return static_cast<quint64>(hz);
}

std::complex<float> toValue(double first, double second, const TOptions& options)
{
    // Real and imaginary columns are taken as they stand.
    if (options.format == EValueFormat::RI)
        return {float(first), float(second)};
    const float magnitude =
        options.format == EValueFormat::DB ? float(std::pow(10.0, first / 20.0)) : float(first);
    const double angle = second * DEG_TO_RAD;
    return {float(magnitude * std::cos(angle)), float(magnitude * std::sin(angle))};
}

} // namespace ZData::Abstract::TraceFileText
