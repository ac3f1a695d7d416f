/*
 * Reads the largest slice point count from the first value only, as an unsigned 16-bit decimal,
 * through the shared Convert::parseFirst.
 */
#include "core/managers/dp/DPParsePC.h"

#include "core/managers/dp/DPConvert.h"

namespace ZData::DP {

QString DPParsePC::tag() const
{
    static const QString name = QStringLiteral("DPParsePC");
    return name;
}

TParseResult DPParsePC::parse(const QVector<QStringRef>& values,
                              std::optional<quint16>* max_slice_points) const
{
    // Text above 65535 does not convert.
    return Convert::parseFirst(values, max_slice_points, EDeviceOptions::MAX_SLICE_POINTS,
                               [](const QStringRef& text, bool* ok) { return text.toUShort(ok, 10); });
}

} // namespace ZData::DP
