#include "core/services/HX/trm/formats/HXTracesFormatStratText.h"

namespace ZData::HX::TrM::Formats {

bool HXTracesFormatStratText::readDouble(QTextStream& stream, double& value)
{
    QString field;
    stream >> field;
    bool ok = false;
    value = field.toDouble(&ok);
    return ok;
}

bool HXTracesFormatStratText::readFloat(QTextStream& stream, float& value)
{
    QString field;
    stream >> field;
    bool ok = false;
    value = field.toFloat(&ok);
    return ok;
}

bool HXTracesFormatStratText::readValue(QTextStream& stream, std::complex<float>& value) const
{
    float first = 0;
    float second = 0;
    if (!readFloat(stream, first) || !readFloat(stream, second))
        return false;
    value = ZData::Abstract::TraceFileText::toValue(first, second, _options);
    return true;
}

bool HXTracesFormatStratText::readFrequency(QTextStream& stream, quint64& hz) const
{
    double frequency = 0;
    if (!readDouble(stream, frequency))
        return false;
    const std::optional<quint64> converted = ZData::Abstract::TraceFileText::toHz(frequency, _options.unit);
    if (!converted)
        return false;
    hz = *converted;
    return true;
}

} // namespace ZData::HX::TrM::Formats
