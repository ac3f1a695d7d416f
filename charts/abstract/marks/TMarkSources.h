#pragma once

#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/abstract/trm/ATraceData.h"

#include <algorithm>
#include <climits>

namespace ZChart::Marks {

// The range of a mark on the live sweep: the data scan's range. BaseT is the mode's source base.
template <class BaseT> class TMarkSourceScan : public BaseT {
public:
    using BaseT::BaseT;

    double rangeStart() const override
    {
        const auto* range = sweepRange();
        return range ? range->getStartFreq().mhz() : 0.0;
    }

    double rangeStop() const override
    {
        const auto* range = sweepRange();
        return range ? range->getStopFreq().mhz() : 0.0;
    }

    double rangeSpan() const override
    {
        const auto* range = sweepRange();
        return range ? range->getSpan().mhz() : 0.0;
    }

    int pointCount() const override
    {
        const auto* range = sweepRange();
        return range ? int(std::min<quint32>(range->getPoints(), quint32(INT_MAX))) : 0;
    }

protected:
    // Null without a data scan.
    virtual const ZData::DS::ARangeSliced* sweepRange() const = 0;
};

// The range of a mark on a stored trace: the trace's own. BaseT is the mode's source base.
template <class BaseT> class TMarkSourceTrace : public BaseT {
public:
    using BaseT::BaseT;

    double rangeStart() const override
    {
        const auto* trace = traceData();
        return trace ? trace->getStart().mhz() : 0.0;
    }

    double rangeStop() const override
    {
        const auto* trace = traceData();
        return trace ? trace->getStop().mhz() : 0.0;
    }

    double rangeSpan() const override
    {
        const auto* trace = traceData();
        return trace ? trace->getSpan().mhz() : 0.0;
    }

    int pointCount() const override
    {
        const auto* trace = traceData();
        return trace ? int(std::min<quint32>(trace->getPointsCount(), quint32(INT_MAX))) : 0;
    }

protected:
    // Null when the trace is missing or was removed.
    virtual const ZData::Abstract::ATraceData* traceData() const = 0;

    // Index of the held point a mark reads: limited to the points held and to the trace's count; -1 when
    // there is none.
    int readableIndex(int index, int held) const
    {
        const int count = std::min(pointCount(), held);
        return count > 0 ? std::clamp(index, 0, count - 1) : -1;
    }
    bool isReadable(int index, int held) const { return index >= 0 && index < std::min(pointCount(), held); }
};

} // namespace ZChart::Marks
