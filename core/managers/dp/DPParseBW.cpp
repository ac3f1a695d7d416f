#include "core/managers/dp/DPParseBW.h"

#include <QDebug>
#include <cmath>

namespace ZData::DP {

namespace {

// Bandwidths are stored and saved as unsigned 32-bit Hz.
constexpr float BANDWIDTH_LIMIT_HZ = 4294967296.0f;

bool usableBandwidth(float hz)
{
    return std::isfinite(hz) && hz > 0.0f && hz < BANDWIDTH_LIMIT_HZ;
}

} // namespace

QString DPParseBW::tag() const
{
    static const QString name = QStringLiteral("DPParseBW");
    return name;
}

// A value that converts but is no finite, positive 32-bit Hz figure fails the option with a warning like a
// value that does not convert: dropping it would shift the positions after it, and a bandwidth index names
// the instrument's entry by its position.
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
        const float hz = khz * 1000.0f;
        if (!usableBandwidth(hz)) {
            qWarning().noquote().nospace()
                << tag() << " >> refused bandwidth \"" << value << "\" kHz: not a positive 32-bit Hz value";
            bandwidths->clear();
            return {};
        }
        bandwidths->append(hz);
    }
    return {EDeviceOptions::BANDWIDTH, true};
}

} // namespace ZData::DP
