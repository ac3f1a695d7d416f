#include "core/managers/dp/DPParsePC.h"

namespace ZData::DP {

QString DPParsePC::tag() const
{
    static const QString name = QStringLiteral("DPParsePC");
    return name;
}

TParseResult DPParsePC::parse(const QVector<QStringRef>& values,
                              std::optional<quint16>* max_slice_points) const
{
    if (values.isEmpty() || !max_slice_points)
        return {};
    max_slice_points->reset();
    bool ok = false;
    const quint16 value = values.first().toUShort(&ok, 10);
    if (!ok)
        return {};
    *max_slice_points = value;
    return {EDeviceOptions::MAX_SLICE_POINTS, true};
}

} // namespace ZData::DP
