/*
 * Parses the scan range from the first two values as unsigned 64-bit decimal Hz. Both targets are
 * stored together, and only when both values convert and the lower does not exceed the upper.
 */
#include "core/managers/dp/DPParseSR.h"

#include <QDebug>

namespace ZData::DP {

QString DPParseSR::tag() const
{
    static const QString name = QStringLiteral("DPParseSR");
    return name;
}

// A lower limit above the upper fails like a value that does not convert; equal limits are one frequency.
TParseResult DPParseSR::parse(const QVector<QStringRef>& values, std::optional<quint64>* lower_hz,
                              std::optional<quint64>* upper_hz) const
{
    if (values.isEmpty() || !lower_hz || !upper_hz)
        return {};
    lower_hz->reset();
    upper_hz->reset();
    // A single value fails here with both targets already emptied. Values past the second are
    // ignored.
    if (values.size() < 2)
        return {};
    bool lower_ok = false;
    bool upper_ok = false;
    const quint64 lower = values.at(0).toULongLong(&lower_ok, 10);
    const quint64 upper = values.at(1).toULongLong(&upper_ok, 10);
    if (!lower_ok || !upper_ok)
        return {};
    // For example, 100..50 is refused, while 50..50 passes.
    if (lower > upper) {
        qWarning().noquote().nospace() << tag() << " >> refused scan range " << lower << ".." << upper
                                       << ": lower limit above the upper";
        return {};
    }
    *lower_hz = lower;
    *upper_hz = upper;
    return {EDeviceOptions::SCAN_RANGE, true};
}

} // namespace ZData::DP
