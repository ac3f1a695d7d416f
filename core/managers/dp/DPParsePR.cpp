/*
 * Reads the preset count from the first value only, as an unsigned 32-bit decimal, through the
 * shared Convert::parseFirst.
 */
#include "core/managers/dp/DPParsePR.h"

#include "core/managers/dp/DPConvert.h"

namespace ZData::DP {

QString DPParsePR::tag() const
{
    static const QString name = QStringLiteral("DPParsePR");
    return name;
}

TParseResult DPParsePR::parse(const QVector<QStringRef>& values, std::optional<quint32>* presets_count) const
{
    // Text above 4294967295 does not convert.
    return Convert::parseFirst(values, presets_count, EDeviceOptions::PRESETS_COUNT,
                               [](const QStringRef& text, bool* ok) { return text.toUInt(ok, 10); });
}

} // namespace ZData::DP
