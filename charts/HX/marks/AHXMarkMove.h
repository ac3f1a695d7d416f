#pragma once

#include "charts/abstract/marks/AMarkMove.h"

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;
class ZHXMarkState;
class AHXMarkSource;

// Where on its series a two-port mark sits (a point index), how it moves, whether it shows, and its
// position as a fraction of the axis range for chained marks.
class AHXMarkMove : public Marks::AMarkMove {
public:
    explicit AHXMarkMove(ZHXMark* target_mark);
    ~AHXMarkMove() override;

    double positionRatio() const { return axisRatio(); }
    void moveToValue(double value) { moveTo(value); }
    double getValue() const { return getPosition(); }

protected:
    ZHXChartView* _chart_view = nullptr;
};

} // namespace ZChart::HX
