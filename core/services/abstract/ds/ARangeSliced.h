#pragma once

#include "core/common/ITaggable.h"
#include "core/common/TFrequency.h"

#include <QObject>
#include <QVector>

namespace ZData::DS {

// A sweep range (start, stop, centre, span inside the instrument's limits, points and step) cut
// into slices small enough for one reply of the instrument. Hands out the frequencies of the next
// slice when a request goes out and remembers where the pass stands. The modes differ only in
// their limits and in how big a slice may be.
class ARangeSliced : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    // Largest slice: the request carries the point count in one byte.
    static constexpr quint16 MAX_SLICE_POINTS = 255;

    ARangeSliced(ZCore::TFrequency min_limit, ZCore::TFrequency max_limit);

    void setRangeLimits(ZCore::TFrequency min, ZCore::TFrequency max);
    void getRangeLimits(ZCore::TFrequency& min, ZCore::TFrequency& max) const;
    void getSpanLimits(ZCore::TFrequency& min, ZCore::TFrequency& max) const;

    // Each setter clamps its value into the limits (the span into 0 .. maximum span), recomputes the
    // other three and the step; with emit the slicing restarts and both signals are emitted.
    void setStart(ZCore::TFrequency start, bool emit_signal);
    void setStop(ZCore::TFrequency stop, bool emit_signal);
    void setCenter(ZCore::TFrequency center, bool emit_signal);
    void setSpan(ZCore::TFrequency span, bool emit_signal);
    // Fewer than 2 points give 2.
    void setPoints(quint32 points, bool emit_signal);
    // Clamps start and stop again, after new limits.
    void reapplyRange(bool emit_signal);
    void updateStep(bool emit_signal);

    // Frequencies of the next slice, in Hz; moves the cursor on and wraps it at the end of a pass.
    QVector<quint64> nextSlice();
    // Moves the cursor on like nextSlice and gives the slice's point count (at least 1), for modes
    // whose requests carry the slice's first and last frequency instead of every point.
    quint32 advanceSlice();
    // The slice handed out last was not answered: hand it out again next.
    void revertToLastPointIndex();
    // Restarts the pass at point 0; full also forgets the data and the end of the last pass.
    void reset(bool full);
    // The whole sweep grid, in Hz.
    void fillFrequencies(QVector<quint64>& out) const;
    // Point index of the grid, in whole Hz; the last point is the stop.
    quint64 frequencyAt(quint32 index) const;

    const ZCore::TFrequency& getStartFreq() const { return _start; }
    const ZCore::TFrequency& getStopFreq() const { return _stop; }
    const ZCore::TFrequency& getCenterFreq() const { return _center; }
    const ZCore::TFrequency& getSpan() const { return _span; }
    const ZCore::TFrequency& getStep() const { return _step; }
    quint32 getPoints() const { return _points; }
    quint16 getSlicePoints() const { return _slice_points; }
    quint16 getSlicesCount() const { return _slices_count; }
    quint32 getSliceStartIndex() const { return _slice_start; }
    const QVector<quint64>& getSliceFrequencies() const { return _slice_frequencies; }
    bool isReachedEnd() const { return _reached_end; }
    bool hasScanData() const { return _has_scan_data; }
    void setHasScanData(bool has_scan_data) { _has_scan_data = has_scan_data; }
    // A span below 1 Hz: the instrument stays on one frequency.
    bool isZeroSpan() const;
    // Moves on with every restart of the slicing (signalUpdated): a request asked under another generation
    // asked for a grid or a pass that is gone.
    quint32 generation() const { return _generation; }

signals:
    // The slicing restarted; the buffers of the data scan must be cleared.
    void signalUpdated();
    // Start, stop, centre, span or points changed by a setter called with emit.
    void signalRangeChanged();
    // The last slice of a pass has been handed out.
    void signalReachedEnd();

protected:
    // Slice size from the points one reply can carry, limited to MAX_SLICE_POINTS.
    void setSliceCapacity(quint16 reply_points);
    // Slice size as given (at least 1), for modes whose requests choose their own point count.
    void setSlicePoints(quint16 points);

private:
    ZCore::TFrequency clampToLimits(ZCore::TFrequency frequency) const;
    bool isWithinLimits(ZCore::TFrequency frequency) const;
    void updateSlicesCount();
    void finishRangeChange(bool emit_signal);

    quint16 _slice_points = 0xFFFF;
    ZCore::TFrequency _min_limit;
    ZCore::TFrequency _max_limit;
    ZCore::TFrequency _start;
    ZCore::TFrequency _stop;
    ZCore::TFrequency _center;
    ZCore::TFrequency _span;
    ZCore::TFrequency _max_span;
    quint32 _points = 0;
    ZCore::TFrequency _step;
    quint32 _cursor = 0;
    quint32 _slice_start = 0;
    quint16 _slices_count = 0;
    QVector<quint64> _slice_frequencies;
    bool _has_scan_data = false;
    bool _reached_end = false;
    quint32 _generation = 0;
};

} // namespace ZData::DS
