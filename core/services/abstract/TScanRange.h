#pragma once

#include <QString>
#include <QtGlobal>

namespace ZData {

// A calibrated frequency range: its grid, how the range being swept relates to it and how many of
// its points have arrived.
class TScanRange {
public:
    // Match states: relation of the range being swept to this one.
    static constexpr quint8 MATCH_NOT_COMPARED = 0;
    static constexpr quint8 MATCH_SAME = 1;
    static constexpr quint8 MATCH_INSIDE = 2;
    static constexpr quint8 MATCH_OUTSIDE = 3;

    quint64 getStart() const { return _start; }
    quint64 getStop() const { return _stop; }
    quint64 getStep() const { return _step; }
    quint16 getPoints() const { return _points; }
    quint8 getMatchState() const { return _match_state; }
    quint16 getFilledPoints() const { return _filled_points; }

    bool isEmpty() const { return _points == 0; }
    bool isFilled() const { return _filled_points >= _points; }

    // Expects start not above stop. Match state and filled points are kept.
    void setRange(quint64 start, quint64 stop, quint16 points);
    // Empties the grid; match state and filled points are kept.
    void clear();
    void resetFilledPoints() { _filled_points = 0; }
    void setFilledPoints(quint16 count) { _filled_points = count; }

    // Compares the range of a running scan's slicer (getStartFreq().hz(), getStopFreq().hz(),
    // getPoints()) with this one. An empty record or a missing slicer keeps the state.
    template <typename TSlicer> void updateMatchState(const TSlicer* slicer)
    {
        if (slicer != nullptr)
            updateMatchState(slicer->getStartFreq().hz(), slicer->getStopFreq().hz(), slicer->getPoints());
    }
    void updateMatchState(double scan_start_hz, double scan_stop_hz, quint32 scan_points);

    QString toString() const;

    // Hz truncated toward zero; NaN and negative values give 0, values beyond the 64-bit range its maximum.
    static quint64 hzFromDouble(double hz);

private:
    quint64 _start = 0;
    quint64 _stop = 0;
    quint64 _step = 0;
    quint16 _points = 0;
    quint8 _match_state = MATCH_NOT_COMPARED;
    quint16 _filled_points = 0;
};

} // namespace ZData
