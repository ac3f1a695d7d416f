#include "core/managers/dp/DPParseBW.h"

namespace ZData::DP {

QString DPParseBW::tag() const
{
    static const QString name = QStringLiteral("DPParseBW");
    return name;
}

TParseResult DPParseBW::parse(const QVector<QStringRef>& values, QVector<float>* bandwidths) const
{
    if (values.isEmpty() || !bandwidths)
        return {};
    bandwidths->clear();
    for (const QStringRef& value : values) {
        bool ok = false;
        const float khz = value.toFloat(&ok);
        if (!ok) {
            bandwidths->clear();
            return {};
        }
        bandwidths->append(khz * 1000.0f);
    }
    return {EDeviceOptions::BANDWIDTH, true};
}

} // namespace ZData::DP
