#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QPointF>
#include <QtGlobal>
#include <optional>

namespace ZChart::Marks {

class AMark;

// The data under a mark: the live scan or a stored trace.
class AMarkSource {
public:
    explicit AMarkSource(AMark* target_mark);
    virtual ~AMarkSource();

    AMarkSource(const AMarkSource&) = delete;
    AMarkSource& operator=(const AMarkSource&) = delete;

    // A zero point where there is no data; the index is limited to the data.
    virtual ZData::TScanPoint scanPointAt(int index) const = 0;
    virtual bool hasPoint(int index) const = 0;
    // The point of the mark's series in chart values.
    virtual QPointF chartPointAt(int index) const;
    // MHz.
    virtual double rangeStart() const = 0;
    virtual double rangeStop() const = 0;
    virtual double rangeSpan() const = 0;
    virtual int pointCount() const = 0;

    // The frequency in MHz of a point index on the range's grid; empty without points.
    std::optional<double> gridFrequency(int index) const;
    // Whether a frequency in MHz lies on the range: between its ends, or within half a point step of them.
    bool coversFrequency(double mhz) const;
    // A mark of this frequency in MHz lies on the range. A mark without a frequency yet (0) counts as on
    // it: its index places it.
    bool placesMark(double mark_mhz) const { return mark_mhz == 0.0 || coversFrequency(mark_mhz); }

protected:
    AMark* _target_mark = nullptr;
};

} // namespace ZChart::Marks
