#include "core/services/HX/trm/formats/HXTracesFormatStratText.h"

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

} // namespace ZData::HX::TrM::Formats
