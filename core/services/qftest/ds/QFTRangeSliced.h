#pragma once

#include "core/services/abstract/ds/ARangeSliced.h"

namespace ZData::QFT::DS {

// Frequency range of the test-mode debug scan. Slices hold the class-wide points per request,
// whatever the instrument model. Once a pass has wrapped, the reached-end flag stays set until the
// range is reset, so every later reply also counts as the last slice of a pass.
class QFTRangeSliced : public ZData::DS::ARangeSliced {
    Q_OBJECT

public:
    // Limits of the test instrument.
    static const ZCore::TFrequency MIN_FREQUENCY;
    static const ZCore::TFrequency MAX_FREQUENCY;
    // A reply of 41 points (492 bytes) still fits the smallest reply buffer of the instrument family.
    static constexpr quint16 MIN_POINTS_PER_REQUEST = 1;
    static constexpr quint16 MAX_POINTS_PER_REQUEST = 41;

    QFTRangeSliced();

    QString tag() const override;

    // Takes the slice with the points per request in force now.
    QVector<quint64> nextSlice();
    // Announces signalUpdated and starts the next pass from the first point; clear also forgets
    // the scan data and the reached-end flag.
    void restart(bool clear) { reset(clear); }
    // The current slice will be asked for again.
    void revertToLastIndex() { revertToLastPointIndex(); }

    // Shared by every slicer of the test mode; kept within MIN/MAX_POINTS_PER_REQUEST.
    static quint16 getPointsPerRequest() { return _points_per_request; }
    static void setPointsPerRequest(int points);

private:
    static quint16 _points_per_request;
};

} // namespace ZData::QFT::DS
