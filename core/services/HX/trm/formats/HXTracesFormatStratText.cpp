#include "core/services/HX/trm/formats/HXTracesFormatStratText.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ZData::HX::TrM::Formats {

template <typename T> bool HXTracesFormatStratText::readNumber(QTextStream& stream, T& value)
{
    QString field;
    stream >> field;
    bool ok = false;
    if constexpr (std::is_same_v<T, float>)
        value = field.toFloat(&ok);
    else
        value = field.toDouble(&ok);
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
    const std::optional<quint64> converted = ZData::Abstract::TraceFileText::toHz(frequency, _options.unit);
    if (!converted)
        return false;
    hz = *converted;
    return true;
}

bool HXTracesFormatStratText::acceptPoints(const QVector<ZData::TScanPoint>& points, const TOwnHeader& header)
{
    namespace TFT = ZData::Abstract::TraceFileText;
    if (points.isEmpty()) {
        logRefusal(QStringLiteral("no data lines"));
        return false;
    }
    QVector<double> frequencies(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const ZData::TScanPoint& point = points.at(i);
        if (!std::isfinite(point.value.real()) || !std::isfinite(point.value.imag())) {
            logRefusal(QStringLiteral("value at %1 Hz is not a finite number").arg(point.frequency));
            return false;
        }
        frequencies[i] = double(point.frequency);
    }
    const quint32 count = quint32(points.size());
    // Plain data is its own grid: from its first frequency to its highest.
    TFT::TGrid grid{frequencies.first(), *std::max_element(frequencies.cbegin(), frequencies.cend()), count};
    if (header.present) {
        grid = {header.start, header.stop.value_or(frequencies.last()), header.points.value_or(count)};
        QString refusal = TFT::gridRefusal(grid);
        if (refusal.isEmpty() && grid.points > count)
            refusal = TFT::missingLinesRefusal(grid.points, count);
        if (!refusal.isEmpty()) {
            logRefusal(refusal);
            return false;
        }
    }
    const QString refusal = TFT::frequenciesRefusal(grid, frequencies);
    if (!refusal.isEmpty()) {
        logRefusal(refusal);
        return false;
    }
    return true;
}

std::optional<quint32> HXTracesFormatStratText::headerPoints(const QString& line)
{
    bool ok = false;
    const quint32 points = ZData::Abstract::TraceFileText::headerValue(line).toUInt(&ok);
    return ok ? std::optional<quint32>(points) : std::nullopt;
}

void HXTracesFormatStratText::logRefusal(const QString& reason)
{
    qWarning().noquote().nospace() << "HXTracesFormatStratText >> refused trace file: " << reason;
}

} // namespace ZData::HX::TrM::Formats
