/*
 * Holds the field reading and the checks shared by the two-port text formats. Fields are taken
 * from a stream one whitespace-separated token at a time. Value pairs and frequencies are
 * converted by the option line stored in _options, so a reader must set it before reading points.
 * Refusals are logged as warnings, and the caller then returns no trace.
 */
#include "core/services/HX/trm/formats/HXTracesFormatStratText.h"

#include <QDebug>
#include <cmath>
#include <type_traits>

namespace ZData::HX::TrM::Formats {

template <typename T> bool HXTracesFormatStratText::readNumber(QTextStream& stream, T& value)
{
    QString field;
    stream >> field;
    bool ok = false;
    // The float branch is chosen at compile time, and any other T is parsed as a double.
    if constexpr (std::is_same_v<T, float>)
        value = field.toFloat(&ok);
    else
        value = field.toDouble(&ok);
    // An empty or non-numeric field returns false, and value is then the 0 that Qt's conversion
    // gives.
    return ok;
}

bool HXTracesFormatStratText::readValue(QTextStream& stream, std::complex<float>& value) const
{
    float first = 0;
    float second = 0;
    if (!readNumber(stream, first) || !readNumber(stream, second))
        return false;
    value = ZData::Abstract::TraceFileText::toValue(first, second, _options);
    return true;
}

bool HXTracesFormatStratText::readFrequency(QTextStream& stream, quint64& hz) const
{
    double frequency = 0;
    if (!readNumber(stream, frequency))
        return false;
    // A number that toHz cannot turn into whole Hz makes the field count as no frequency.
    const std::optional<quint64> converted = ZData::Abstract::TraceFileText::toHz(frequency, _options.unit);
    if (!converted)
        return false;
    hz = *converted;
    return true;
}

bool HXTracesFormatStratText::acceptValues(const QVector<ZData::TScanPoint>& points)
{
    for (const ZData::TScanPoint& point : points) {
        // The first point with a non-finite real or imaginary part refuses the whole list; an
        // empty list is accepted.
        if (!std::isfinite(point.value.real()) || !std::isfinite(point.value.imag())) {
            logRefusal(QStringLiteral("value at %1 Hz is not a finite number").arg(point.frequency));
            return false;
        }
    }
    return true;
}

bool HXTracesFormatStratText::acceptRange(double start, double stop)
{
    const QString refusal = ZData::Abstract::TraceFileText::rangeRefusal(start, stop);
    if (!refusal.isEmpty())
        logRefusal(refusal);
    // An empty refusal text from rangeRefusal means the range is accepted.
    return refusal.isEmpty();
}

void HXTracesFormatStratText::logRefusal(const QString& reason)
{
    qWarning().noquote().nospace() << "HXTracesFormatStratText >> refused trace file: " << reason;
}

} // namespace ZData::HX::TrM::Formats
