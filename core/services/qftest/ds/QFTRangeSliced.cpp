/*
 * Sets the test-mode range to the instrument's limits and cuts it into slices of one class-wide
 * point count. setPointsPerRequest bounds that count to 1-41, and nextSlice applies it before each
 * slice.
 */
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include <QDebug>

namespace ZData::QFT::DS {

const ZCore::TFrequency QFTRangeSliced::MIN_FREQUENCY(1, 1000000);
const ZCore::TFrequency QFTRangeSliced::MAX_FREQUENCY(8800000000.0);

// The profile's fallback, until a profile is restored.
quint16 QFTRangeSliced::_points_per_request = 10;

QFTRangeSliced::QFTRangeSliced() : ARangeSliced(MIN_FREQUENCY, MAX_FREQUENCY) {}

QString QFTRangeSliced::tag() const
{
    return QStringLiteral("QFTRangeSliced");
}

QVector<quint64> QFTRangeSliced::nextSlice()
{
    // The count is applied on every call, so a value restored mid-pass takes effect from the next
    // slice.
    setSlicePoints(_points_per_request);
    return ARangeSliced::nextSlice();
}

void QFTRangeSliced::setPointsPerRequest(int points)
{
    // Out-of-range counts are clamped with a warning. For example, 0 becomes 1 and 100 becomes 41.
    const int kept = qBound<int>(MIN_POINTS_PER_REQUEST, points, MAX_POINTS_PER_REQUEST);
    if (kept != points)
        qWarning().noquote().nospace()
            << "QFTRangeSliced"
            << " "
            << ">> points per request out of range 1-41: " << points << ", using: " << kept;
    _points_per_request = quint16(kept);
}

} // namespace ZData::QFT::DS
