#pragma once

#include "core/common/TFrequency.h"
#include "core/services/abstract/TScanPoint.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <complex>
#include <memory>
#include <optional>

namespace ZCore {
class IFormatScanPointText;
}

// Pieces of the Touchstone-like trace text files that the modes share: the header the
// system writes, the option line, the unit and value conversions of the readers.
namespace ZData::Abstract::TraceFileText {

// Bandwidth of a trace read from a file without a "!Bandwidth" line.
constexpr quint32 DEFAULT_BANDWIDTH = 1000;

struct THeader {
    ZCore::TFrequency start;
    ZCore::TFrequency stop;
    quint32 points = 0;
    quint32 bandwidth = 0;
    quint16 ref_resist = 0;
};

enum class EValueFormat { RI, MA, DB };

// What the option line ("# Hz S RI R 50") tells; without one: Hz and real/imaginary parts.
struct TOptions {
    double unit = 1;
    EValueFormat format = EValueFormat::RI;
};

// C locale, fixed notation, 6 decimals.
void prepareStream(QTextStream& stream);
// Six lines: start, stop, points, bandwidth, "!Data:" and the option line with the resistance.
void writeHeader(QTextStream& stream, const THeader& header);
// A one-port file: the header, then per point its frequency, a TAB and the point's fields as the
// format writes them. A trace taken before its range was swept through holds fewer points than it
// counts; the file then counts and holds those it has. False when the device fails.
bool writeOnePort(QIODevice* device, THeader header, const QVector<ZData::TScanPoint>& points,
                  ZCore::IFormatScanPointText& format);
// Real and imaginary part, fixed with 6 decimals, separated by a TAB.
void writeValue(QTextStream& stream, const std::complex<float>& value);

bool isOptionLine(const QString& line);
TOptions parseOptionLine(const QString& line);
// The text after the last ":" of a header line.
QString headerValue(const QString& line);
// The unsigned decimal after the last ":"; 0 when it does not convert.
quint32 headerUInt(const QString& line);
double headerDouble(const QString& line);

// Empty when start and stop (Hz) are frequencies; else why not: one is negative or not finite.
QString rangeRefusal(double start, double stop);
// The reason for a file holding fewer data lines than its header declares.
QString missingLinesRefusal(quint32 declared, quint32 held);
// The reason for a data line that does not hold the fields of a point.
QString damagedLineRefusal(int index, const QString& line);
// The next data line that is not blank; false at the end of the file.
bool nextDataLine(QTextStream& in, QString& line);

// The six header lines the system writes, read by position: the figures after the last ":" of
// lines 1 to 4 (a line without one, or missing, reads 0), lines 5 and 6 passed over. A count of 0 is an
// empty trace. None, with the reason in refusal, when start or stop is no frequency (negative or not
// finite), the point count is negative, not a number or above max_points, or the bandwidth does not fit
// 32 bits.
std::optional<THeader> readPositionalHeader(QTextStream& in, quint32 max_points, QString& refusal);

// Logs "<tag> >> refused trace file: <reason>" as a warning; the reader then returns no trace.
void logRefusal(const QString& tag, const QString& reason);

// A new trace of the positional header's range, declared count and bandwidth, its points sized to the
// count and zero until the reader fills them; null, with the refusal logged under the reader's tag, when
// the header is refused.
template <typename TTrace>
std::unique_ptr<TTrace> readPositionalTrace(QTextStream& in, quint32 max_points, const QString& tag)
{
    QString refusal;
    const std::optional<THeader> header = readPositionalHeader(in, max_points, refusal);
    if (!header) {
        logRefusal(tag, refusal);
        return nullptr;
    }
    auto trace = std::make_unique<TTrace>(header->start, header->stop, header->points);
    trace->setBandwidth(header->bandwidth);
    trace->getData().resize(int(header->points));
    return trace;
}

// A data line, trimmed, with decimal commas made points, split at runs of white space.
QStringList splitDataLine(const QString& line);
// A frequency of the file in Hz; none when it is negative, not finite or beyond 64 bits.
std::optional<quint64> toHz(double value, double unit);
// The pair of value columns as a complex number, converted from polar form where the option says.
std::complex<float> toValue(double first, double second, const TOptions& options);

} // namespace ZData::Abstract::TraceFileText
