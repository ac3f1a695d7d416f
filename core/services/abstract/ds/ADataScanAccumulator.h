#pragma once

#include "core/common/ITaggable.h"
#include "core/services/abstract/ds/SliceWrite.h"

#include <QDebug>
#include <QVector>

#include <algorithm>

namespace ZData::DS {

// How an accumulator reads and writes the value of a point; a point type without a member named
// value specialises it.
template <typename TPoint> struct TPointValue {
    using Type = decltype(TPoint::value);
    static const Type& get(const TPoint& point) { return point.value; }
    static void set(TPoint& point, const Type& value) { point.value = value; }
};

// Keeps the latest measured sweep of one channel (raw data) and, with time averaging on, the last
// passes in a ring and their mean (averaged data). Slices arrive in sweep order; a pass is complete
// when a slice reaches the sweep's last point.
template <typename TPoint> class ADataScanAccumulator : public ZCore::ITaggable {
public:
    using Value = typename TPointValue<TPoint>::Type;

    // The window maximum, and the largest sweep the accumulator holds.
    static constexpr quint16 RING_SLOTS = 100;
    static constexpr quint16 SLOT_POINTS = 1000;

    ADataScanAccumulator() { initHistory(); }
    ADataScanAccumulator(const ADataScanAccumulator&) = delete;
    ADataScanAccumulator& operator=(const ADataScanAccumulator&) = delete;

    void initHistory()
    {
        // Each slot gets its own buffer now, so no write during a sweep allocates.
        _ring.resize(RING_SLOTS);
        for (QVector<Value>& slot : _ring) {
            slot.clear();
            slot.resize(SLOT_POINTS);
        }
        _raw.reserve(SLOT_POINTS);
    }

    // Stores slice_length points of the slice at start_idx. A slice reaching past the ring's
    // SLOT_POINTS, or shorter than its length, is refused.
    void addSlice(const QVector<TPoint>& slice, quint32 start_idx, quint32 slice_length)
    {
        const quint64 end = quint64(start_idx) + slice_length;
        if (end > SLOT_POINTS || quint64(slice.size()) < slice_length) {
            refuseSlice(start_idx, slice_length, slice.size());
            return;
        }
        const int first = static_cast<int>(start_idx);
        const int count = static_cast<int>(slice_length);
        writeSlice(_raw, slice, first, count);
        writeSlice(_averaged, slice, first, count);

        if (_enabled) {
            storeSlice(slice, first, count);
            if (_enabled && _stored_passes > 0 && _window_size > 1)
                accumulate(first, count);
            return;
        }
        // With averaging off slot 0 always holds the newest values.
        Value* slot = _ring[0].data();
        for (int i = 0; i < count; ++i)
            slot[first + i] = TPointValue<TPoint>::get(slice.at(i));
    }

    // The mean of the stored passes while averaging applies, else the raw data.
    const QVector<TPoint>& getResultData() const
    {
        if (!_bypassed && _enabled && _stored_passes > 0 && _window_size > 1)
            return _averaged;
        return _raw;
    }
    const QVector<TPoint>& getRawData() const { return _raw; }

    // Switching off forgets the stored passes; switching on starts with the current pass.
    void setEnabled(bool enabled)
    {
        if (enabled == _enabled)
            return;
        _enabled = enabled;
        if (!enabled) {
            _averaged.clear();
            restartRing();
        }
    }
    bool isEnabled() const { return _enabled; }

    // 1 .. RING_SLOTS passes; the mean is computed again from the ring.
    void setWindowSize(quint16 size)
    {
        quint16 window = std::min<quint16>(size, RING_SLOTS);
        if (window <= 1)
            window = 1;
        if (window == _window_size)
            return;
        _window_size = window;
        _stored_passes = std::min(_stored_passes, _window_size);
        // A window with room left fills from the first unused slot. Should the pass under way be
        // written there (the ring still filling), it completes uncounted and the next pass takes
        // the slot again: the mean lags one pass more.
        if (_stored_passes < _window_size)
            _next_slot = _stored_passes;
        if (!_enabled || _stored_passes == 0 || _window_size == 1)
            return;
        if (_window_size == _stored_passes)
            recomputeFull();
        else
            recomputePartial();
    }
    quint16 getWindowSize() const { return _window_size; }

    // While bypassed the raw data is the result, whatever the rest says.
    void setBypassed(bool bypassed) { _bypassed = bypassed; }
    bool isBypassed() const { return _bypassed; }

    // Forgets the data and the stored passes; window size and the enabled flag stay.
    void clear()
    {
        _raw.clear();
        _averaged.clear();
        restartRing();
        _refusal_warned = false;
    }

protected:
    // Points of the sweep being measured; false when there is no sweep to ask.
    virtual bool sweepPoints(quint32& points) const = 0;

private:
    void restartRing()
    {
        _write_slot = 0;
        _next_slot = 1;
        _stored_passes = 0;
        _fill_index = 0;
    }

    void refuseSlice(quint32 start_idx, quint32 slice_length, int slice_size)
    {
        if (_refusal_warned)
            return;
        _refusal_warned = true;
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> refused slice: start " << start_idx << ", length " << slice_length << ", points given "
            << slice_size << ", capacity " << SLOT_POINTS;
    }

    void storeSlice(const QVector<TPoint>& slice, int first, int count)
    {
        Value* slot = _ring[_write_slot].data();
        for (int i = 0; i < count; ++i)
            slot[first + i] = TPointValue<TPoint>::get(slice.at(i));
        _fill_index = static_cast<quint16>(first + count);

        quint32 points = 0;
        if (!sweepPoints(points) || _fill_index < points)
            return;

        // The pass is complete: the next one goes to the next slot, wrapping at the window.
        _fill_index = 0;
        const quint16 done = _next_slot;
        _write_slot = done;
        _next_slot = done < _window_size ? quint16(done + 1) : quint16(0);
        if (_stored_passes < done && _stored_passes < _window_size)
            ++_stored_passes;
        if (done >= _window_size) {
            _write_slot = 0;
            _next_slot = 1;
        }
    }

    // Mean of the stored passes over the slice's points. While the ring fills, the slot being
    // written is not among them.
    void accumulate(int first, int count)
    {
        const float passes = static_cast<float>(_stored_passes);
        TPoint* averaged = _averaged.data();
        for (int p = first; p < first + count; ++p)
            TPointValue<TPoint>::set(averaged[p], sumOfSlots(_stored_passes, p) / passes);
    }

    Value sumOfSlots(quint16 slot_count, int point) const
    {
        Value sum = Value();
        for (quint16 j = 0; j < slot_count; ++j)
            sum += _ring.at(j).constData()[point];
        return sum;
    }

    int recomputedPoints() const { return std::min(_raw.size(), _averaged.size()); }

    void recomputeFull()
    {
        const float passes = static_cast<float>(_window_size);
        TPoint* averaged = _averaged.data();
        const int points = recomputedPoints();
        for (int p = 0; p < points; ++p)
            TPointValue<TPoint>::set(averaged[p], sumOfSlots(_window_size, p) / passes);
    }

    // Points already written in the current pass count it too, unless its slot is among the
    // stored passes anyway (the ring had wrapped before the window grew).
    void recomputePartial()
    {
        const bool add_current = _write_slot >= _stored_passes;
        TPoint* averaged = _averaged.data();
        const int points = recomputedPoints();
        for (int p = 0; p < points; ++p) {
            Value sum = sumOfSlots(_stored_passes, p);
            float passes = static_cast<float>(_stored_passes);
            if (add_current && p < _fill_index) {
                sum += _ring.at(_write_slot).at(p);
                passes += 1.0f;
            }
            TPointValue<TPoint>::set(averaged[p], sum / passes);
        }
    }

    quint16 _window_size = 1;
    bool _enabled = false;
    bool _bypassed = false;
    quint16 _write_slot = 0;
    quint16 _next_slot = 1;
    quint16 _stored_passes = 0;
    quint16 _fill_index = 0;
    bool _refusal_warned = false;
    QVector<QVector<Value>> _ring;
    QVector<TPoint> _raw;
    QVector<TPoint> _averaged;
};

} // namespace ZData::DS
