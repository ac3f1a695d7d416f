#include "core/services/abstract/TScanRange.h"

#include <limits>

namespace ZData {

// Values outside the unsigned 64-bit range (and NaN) are clamped instead of being converted with
// undefined behaviour.
quint64 TScanRange::hzFromDouble(double hz)
{
    constexpr double two_to_64 = 18446744073709551616.0;
    if (!(hz > 0.0))
        return 0;
    if (hz >= two_to_64)
        return std::numeric_limits<quint64>::max();
    return static_cast<quint64>(hz);
}

void TScanRange::setRange(quint64 start, quint64 stop, quint16 points)
{
    _start = start;
    _stop = stop;
    _points = points;
    // A range of zero or one point has no distance between points.
    _step = points > 1 ? (stop - start) / (points - 1U) : 0;
}

void TScanRange::clear()
{
    _start = 0;
    _stop = 0;
    _step = 0;
    _points = 0;
}

void TScanRange::updateMatchState(double scan_start_hz, double scan_stop_hz, quint32 scan_points)
{
    if (_points == 0)
        return;
    const quint64 start = hzFromDouble(scan_start_hz);
    const quint64 stop = hzFromDouble(scan_stop_hz);
    if (start == _start && stop == _stop)
        _match_state = scan_points == _points ? MATCH_SAME : MATCH_INSIDE;
    else
        _match_state = start >= _start && stop <= _stop ? MATCH_INSIDE : MATCH_OUTSIDE;
}

QString TScanRange::toString() const
{
    return QStringLiteral("start: %1, stop: %2, points: %3")
        .arg(QString::number(_start), QString::number(_stop), QString::number(_points));
}

} // namespace ZData
