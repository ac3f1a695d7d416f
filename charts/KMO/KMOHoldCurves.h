#pragma once

#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QColor>
#include <QPair>
#include <QPointF>
#include <QQueue>
#include <QVector>

namespace ZChart::KMO {

// The minimum, maximum and moving-average curves of one spectrum view, computed from the sweeps of its
// range. Drawing and handing the curve on are left to the view.
class KMOHoldCurves {
public:
    // Colour of the average curve, and of the live sweep.
    static const QColor AVERAGE_COLOR;
    // Windows of the average, by window index.
    static constexpr int WINDOWS[] = {5, 10, 20};
    static constexpr int WINDOW_COUNT = 3;

    // Both restart first when the refresh flag differs from the one seen last; a set restart flag
    // discards the result of this sweep. A level that is not finite is skipped; an index without any
    // finite level yet is left out of the curve.
    void minHold(const QVector<ZData::KMO::DS::KMOScanPoint>& points, bool refresh_flag);
    void maxHold(const QVector<ZData::KMO::DS::KMOScanPoint>& points, bool refresh_flag);
    // False for a window index above 2: nothing is computed. A level that is not finite does not enter
    // the window; an index without any finite level in it is left out of the curve.
    bool movingAverage(const QVector<ZData::KMO::DS::KMOScanPoint>& points, int window_idx);

    // Forgets the curve and the average buffers; the window index stays.
    void resetHoldData();
    // Display mode 0: the curve goes, the average buffers stay.
    void clearHoldPoints();
    void storeShownPoints();

    void setHoldRestart() { _hold_restart = true; }
    bool isHoldRestart() const { return _hold_restart; }

    // Schemes 0..3 pick a fixed colour; 4 the custom one when enabled; anything else keeps the colour.
    void updateHoldColor(quint8 color_scheme, bool custom_enabled, const QColor& custom_color);
    const QColor& holdColor() const { return _hold_color; }

    const QVector<QPointF>& holdPoints() const { return _hold_points; }
    const QVector<QPair<float, float>>& shownPoints() const { return _shown_points; }
    int windowIdx() const { return _window_idx; }

private:
    void extremeHold(const QVector<ZData::KMO::DS::KMOScanPoint>& points, bool refresh_flag, bool is_max);

    QVector<QPointF> _hold_points;
    // Per point index the extreme so far, of the minimum or maximum hold.
    QVector<QPointF> _extremes;
    QVector<double> _sums;
    QVector<int> _counts;
    QVector<QQueue<double>> _histories;
    int _window_idx = -1;
    bool _remembered_refresh = false;
    bool _hold_restart = false;
    QColor _hold_color;
    QVector<QPair<float, float>> _shown_points;
};

} // namespace ZChart::KMO
