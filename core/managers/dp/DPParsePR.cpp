#include "core/managers/dp/DPParsePR.h"

namespace ZData::DP {

QString DPParsePR::tag() const
{
    static const QString name = QStringLiteral("DPParsePR");
    return name;
}

TParseResult DPParsePR::parse(const QVector<QStringRef>& values, std::optional<quint32>* presets_count) const
{
    if (values.isEmpty() || !presets_count)
        return {};
    presets_count->reset();
    bool ok = false;
    const quint32 value = values.first().toUInt(&ok, 10);
    if (!ok)
        return {};
    *presets_count = value;
    return {EDeviceOptions::PRESETS_COUNT, true};
}

} // namespace ZData::DP
