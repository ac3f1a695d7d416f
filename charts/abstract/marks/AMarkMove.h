#pragma once

#include <QtGlobal>

namespace ZChart::Marks {

class AMark;
class AMarkSource;
class IMarkHost;
class MarkState;

// Where on its series a mark sits (a point index), how it moves, whether it shows, and its position as a
// fraction of the axis range for chained marks.
class AMarkMove {
public:
    explicit AMarkMove(AMark* target_mark);
    virtual ~AMarkMove();

    AMarkMove(const AMarkMove&) = delete;
    AMarkMove& operator=(const AMarkMove&) = delete;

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
    virtual double axisRatio() const = 0;
    virtual double valueAtRatio(double ratio) const = 0;
    // Stores the index limited to the points.
    virtual void setIndex(int index) = 0;
    virtual void moveBy(int points);
    virtual void moveTo(double value);
    // A delta mark's place: the reference mark's position plus the offset; nothing without reference.
    virtual void followRefMark(double offset);
    virtual int getIndex() const = 0;
    virtual double getPosition() const = 0;
    virtual double getOffset() const = 0;

protected:
    virtual void setOffset(double offset) = 0;
    MarkState* state() const;
    AMarkSource* source() const;
    IMarkHost* host() const;

    AMark* _target_mark = nullptr;
};

} // namespace ZChart::Marks
