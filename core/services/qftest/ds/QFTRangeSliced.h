#pragma once

#include "core/common/TFrequency.h"

#include <QObject>
#include <QVector>

namespace ZData::QFT::DS {

// Frequency range of the test-mode debug scan and its cutting into slices of at most
// points-per-request points. Once a pass has wrapped, the reached-end flag stays set until the
// range is reset, so every later reply also counts as the last slice of a pass.
class QFTRangeSliced : public QObject {
    Q_OBJECT

public:
    // Limits of the test instrument.
    static const ZCore::TFrequency MIN_FREQUENCY;
    static const ZCore::TFrequency MAX_FREQUENCY;
    // Most points one request may ask for: a reply of 41 points still fits the smallest reply
    // buffer of the instrument family.
    static constexpr quint16 MIN_POINTS_PER_REQUEST = 1;
    static constexpr quint16 MAX_POINTS_PER_REQUEST = 41;

    explicit QFTRangeSliced(QObject* parent = nullptr);

    ZCore::TFrequency getStartFreq() const { return _start; }
    ZCore::TFrequency getStopFreq() const { return _stop; }
    ZCore::TFrequency getCentreFreq() const { return _centre; }
    ZCore::TFrequency getSpanFreq() const { return _span; }
    ZCore::TFrequency getStep() const { return _step; }
    quint32 getPoints() const { return _points; }

    // The setters clamp into the limits and keep start <= stop; emit resets the slicing and
    // announces signalUpdated.
    void setStart(const ZCore::TFrequency& frequency, bool emit_signal);
    void setStop(const ZCore::TFrequency& frequency, bool emit_signal);
    // Fewer than two points give two.
    void setPoints(quint32 points, bool emit_signal);
    void updateStep(bool emit_signal);
    // Announces signalUpdated and starts the next pass from the first point; clear also forgets
    // the scan data and the reached-end flag.
    void restart(bool clear);

    // Moves on to the next slice and returns its frequencies in Hz.
    QVector<quint64> nextSlice();
    // The current slice will be asked for again.
    void revertToLastIndex();

    bool hasScanData() const { return _has_scan_data; }
    void setHasScanData(bool has_scan_data) { _has_scan_data = has_scan_data; }
    bool isReachedEnd() const { return _reached_end; }
    quint32 getSliceStartIndex() const { return _slice_start; }
    const QVector<quint64>& getSliceFrequencies() const { return _slice_frequencies; }

    // Shared by every slicer of the test mode; kept within MIN/MAX_POINTS_PER_REQUEST.
    static quint16 getPointsPerRequest() { return _points_per_request; }
    static void setPointsPerRequest(int points);

signals:
    void signalUpdated();
    void signalReachedEnd();

private:
    void resetSlicing();

    ZCore::TFrequency _min = MIN_FREQUENCY;
    ZCore::TFrequency _max = MAX_FREQUENCY;
    ZCore::TFrequency _start;
    ZCore::TFrequency _stop;
    ZCore::TFrequency _centre;
    ZCore::TFrequency _span;
    ZCore::TFrequency _max_span;
    quint32 _points = 0;
    ZCore::TFrequency _step;
    quint32 _next_index = 0;
    quint32 _slice_start = 0;
    QVector<quint64> _slice_frequencies;
    bool _has_scan_data = false;
    bool _reached_end = false;

    static quint16 _points_per_request;
};

} // namespace ZData::QFT::DS
