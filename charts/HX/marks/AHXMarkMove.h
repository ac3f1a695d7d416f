#pragma once

#include <QtGlobal>

namespace ZChart::HX {

class ZHXChartView;
class ZHXMark;
class ZHXMarkState;
class AHXMarkSource;

// Where on its series a two-port mark sits (a point index), how it moves, whether it shows, and its
// position as a fraction of the axis range for chained marks.
class AHXMarkMove {
public:
    explicit AHXMarkMove(ZHXMark* target_mark);
    virtual ~AHXMarkMove();

    AHXMarkMove(const AHXMarkMove&) = delete;
    AHXMarkMove& operator=(const AHXMarkMove&) = delete;

    // Places the mark on the chart point of its index, refreshes its visibility and delta values.
    virtual void update();
    // Index from the stored position.
    virtual void restorePosition() = 0;
    // Stored position from the index.
    virtual void syncFromIndex() = 0;
    virtual bool isInsideAxes() const { return true; }
    // Shown while the marks store is visible and the point lies within the axes.
    virtual void updateVisibility();
    virtual int indexOfValue(double value) const = 0;
    virtual double positionRatio() const = 0;
    virtual double valueAtRatio(double ratio) const = 0;
    // Stores the index limited to the points.
    virtual void setIndex(int index) = 0;
    virtual void moveBy(int points);
    virtual void moveToValue(double value);
    // A delta mark's place: the reference mark's value plus the offset; nothing without reference.
    virtual void followRefMark(double offset);
    virtual int getIndex() const = 0;
    virtual double getValue() const = 0;
    virtual double getOffset() const = 0;

protected:
    virtual void setOffset(double offset) = 0;
    ZHXMarkState* state() const;
    AHXMarkSource* source() const;

    ZHXChartView* _chart_view = nullptr;
    ZHXMark* _target_mark = nullptr;
};

} // namespace ZChart::HX
