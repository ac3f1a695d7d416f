#include "core/services/abstract/ds/ARangeSliced.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

using ZCore::TFrequency;

namespace ZData::DS {

namespace {

// Truncates to whole Hz; what lies outside the unsigned range (never a clamped frequency) is
// pinned to its ends rather than converted with undefined behaviour.
quint64 toWholeHz(double hz)
{
    if (!(hz > 0.0))
        return 0;
    if (hz >= 18446744073709551615.0)
        return std::numeric_limits<quint64>::max();
    return static_cast<quint64>(hz);
}

TFrequency minOf(TFrequency a, TFrequency b)
{
    return b < a ? b : a;
}

} // namespace

ARangeSliced::ARangeSliced(TFrequency min_limit, TFrequency max_limit)
    : _min_limit(min_limit), _max_limit(max_limit),
      _max_span(TFrequency(max_limit.mhz() - min_limit.mhz(), 1000000))
{
}

void ARangeSliced::setRangeLimits(TFrequency min, TFrequency max)
{
    // The limits come from the instrument; a reversed or negative pair would let the clamps produce
    // negative frequencies.
    if (!(min.hz() >= 0.0 && min.hz() <= max.hz()) || !std::isfinite(max.hz())) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> refused range limits: " << min.hz() << ", " << max.hz();
        return;
    }
    _min_limit = min;
    _max_limit = max;
    _max_span = TFrequency(max.mhz() - min.mhz(), 1000000);
}

void ARangeSliced::getRangeLimits(TFrequency& min, TFrequency& max) const
{
    min = _min_limit;
    max = _max_limit;
}

void ARangeSliced::getSpanLimits(TFrequency& min, TFrequency& max) const
{
    min = TFrequency::zero();
    max = _max_span;
}

TFrequency ARangeSliced::clampToLimits(TFrequency frequency) const
{
    // Not a number is no frequency within the limits: the lowest one stands for it.
    if (std::isnan(frequency.hz()) || frequency < _min_limit)
        return _min_limit;
    if (frequency > _max_limit)
        return _max_limit;
    return frequency;
}

bool ARangeSliced::isWithinLimits(TFrequency frequency) const
{
    return frequency >= _min_limit && frequency <= _max_limit;
}

void ARangeSliced::setStart(TFrequency start, bool emit_signal)
{
    _start = clampToLimits(start);
    // Above the stop the window moves up with its span, cut at the top limit (to zero there); a start
    // on the stop gives a zero span.
    if (_start > _stop) {
        if (TFrequency(_start.hz() + _span.hz()) > _max_limit)
            _span = _max_limit.hz() - _start.hz();
        _stop = _start.hz() + _span.hz();
        _center = _start.hz() + _span.hz() / 2;
    } else {
        _span = minOf(_max_span, _stop.hz() - _start.hz());
        _center = _start.hz() + _span.hz() / 2;
        _stop = _start.hz() + _span.hz();
    }
    finishRangeChange(emit_signal);
}

void ARangeSliced::setStop(TFrequency stop, bool emit_signal)
{
    _stop = clampToLimits(stop);
    if (_stop <= _start) {
        const TFrequency moved_start = _stop.hz() - _span.hz();
        // Where the span does not fit below the stop the window reaches down to the bottom limit.
        if (moved_start < _min_limit || moved_start > _max_limit)
            _span = _stop.hz() - _min_limit.hz();
        _start = _stop.hz() - _span.hz();
    } else {
        _span = _stop.hz() - _start.hz();
    }
    _center = _stop.hz() - _span.hz() / 2;
    finishRangeChange(emit_signal);
}

// The centre stays where it was put; the span shrinks to fit.
void ARangeSliced::setCenter(TFrequency center, bool emit_signal)
{
    _center = clampToLimits(center);
    _start = _center.hz() - _span.hz() / 2;
    if (isWithinLimits(_start)) {
        _stop = _center.hz() + _span.hz() / 2;
        if (_stop > _max_limit) {
            _span = (_max_limit.hz() - _center.hz()) * 2;
            _start = _center.hz() - _span.hz() / 2;
            _stop = _center.hz() + _span.hz() / 2;
        }
    } else {
        _span = (_center.hz() - _min_limit.hz()) * 2;
        _start = _center.hz() - _span.hz() / 2;
        _stop = _center.hz() + _span.hz() / 2;
    }
    finishRangeChange(emit_signal);
}

// The span stays as set; the window moves to fit.
void ARangeSliced::setSpan(TFrequency span, bool emit_signal)
{
    if (std::isnan(span.hz()) || span < TFrequency::zero())
        _span = TFrequency::zero();
    else
        _span = minOf(span, _max_span);
    _start = _center.hz() - _span.hz() / 2;
    if (isWithinLimits(_start)) {
        _stop = _center.hz() + _span.hz() / 2;
        if (_stop > _max_limit) {
            _center = _max_limit.hz() - _span.hz() / 2;
            _start = _center.hz() - _span.hz() / 2;
            _stop = _center.hz() + _span.hz() / 2;
        }
    } else {
        _center = _min_limit.hz() + _span.hz() / 2;
        _start = _center.hz() - _span.hz() / 2;
        _stop = _center.hz() + _span.hz() / 2;
    }
    finishRangeChange(emit_signal);
}

void ARangeSliced::setPoints(quint32 points, bool emit_signal)
{
    _points = points <= 2 ? 2 : points;
    updateSlicesCount();
    finishRangeChange(emit_signal);
}

void ARangeSliced::reapplyRange(bool emit_signal)
{
    setStart(_start, false);
    setStop(_stop, emit_signal);
}

void ARangeSliced::updateStep(bool emit_signal)
{
    const double intervals = static_cast<double>(static_cast<quint32>(_points - 1));
    const double step = _span.hz() / intervals;
    _step = step >= 0.001 ? step : 0.001;
    if (emit_signal) {
        ++_generation;
        emit signalUpdated();
        _cursor = 0;
        _has_scan_data = false;
        _reached_end = false;
        _slice_start = 0;
    }
}

void ARangeSliced::finishRangeChange(bool emit_signal)
{
    updateStep(emit_signal);
    if (emit_signal)
        emit signalRangeChanged();
}

void ARangeSliced::setSliceCapacity(quint16 reply_points)
{
    // One point of the reply's capacity is held back below the count byte's limit.
    setSlicePoints(reply_points < 256 ? static_cast<quint16>(std::max(int(reply_points) - 1, 1))
                                      : MAX_SLICE_POINTS);
}

void ARangeSliced::setSlicePoints(quint16 points)
{
    _slice_points = std::max<quint16>(points, 1);
    updateSlicesCount();
}

void ARangeSliced::updateSlicesCount()
{
    const float slices = std::ceil(static_cast<float>(_points) / static_cast<float>(_slice_points));
    _slices_count = static_cast<quint16>(static_cast<quint64>(slices));
}

QVector<quint64> ARangeSliced::nextSlice()
{
    const quint32 count = advanceSlice();
    _slice_frequencies.resize(static_cast<int>(count));
    quint64* out = _slice_frequencies.data();
    for (quint32 u = 0; u < count; ++u)
        out[u] = frequencyAt(_slice_start + u);
    return _slice_frequencies;
}

quint32 ARangeSliced::advanceSlice()
{
    _slice_start = _cursor;
    quint32 end = _cursor + _slice_points;
    if (end < _points) {
        _cursor = end;
    } else {
        end = _points;
        _cursor = 0;
        _reached_end = true;
        emit signalReachedEnd();
    }
    return std::max<quint32>(std::min<quint32>(_slice_points, end - _slice_start), 1);
}

quint64 ARangeSliced::frequencyAt(quint32 index) const
{
    // From the absolute index, so that a slice asks for exactly the points of the displayed grid; the
    // last point is the stop itself, not a sum that rounds to just below it.
    if (_points > 0 && index + 1 >= _points)
        return toWholeHz(_stop.hz());
    return toWholeHz(std::min(_stop.hz(), _start.hz() + index * _step.hz()));
}

void ARangeSliced::revertToLastPointIndex()
{
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> reverting from point index: " << _cursor
                                   << " to last point index: " << _slice_start;
    _cursor = _slice_start;
    _slice_frequencies.clear();
    _reached_end = false;
}

void ARangeSliced::reset(bool full)
{
    ++_generation;
    emit signalUpdated();
    _cursor = 0;
    if (full) {
        _has_scan_data = false;
        _reached_end = false;
        _slice_start = 0;
    }
}

void ARangeSliced::fillFrequencies(QVector<quint64>& out) const
{
    out.clear();
    out.resize(static_cast<int>(_points));
    quint64* data = out.data();
    for (quint32 i = 0; i < _points; ++i)
        data[i] = frequencyAt(i);
}

bool ARangeSliced::isZeroSpan() const
{
    // 64 bits: spans above 2.147 GHz do not fit a 32-bit integer.
    return static_cast<qint64>(_span.hz()) == 0;
}

} // namespace ZData::DS
