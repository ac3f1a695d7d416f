#pragma once

#include "charts/HX/marks/AHXMarkSource.h"
#include "core/services/HX/trm/HXTraceData.h"

#include <QPointer>

namespace ZChart::HX::MarkSource {

// A stored trace of the two-port traces service: series n reads trace n - 1. A trace that is missing,
// or removed later, reads as no data.
class SHXMarkSourceTrace : public AHXMarkSource {
public:
    explicit SHXMarkSourceTrace(ZHXMark* target_mark);

    ZData::TScanPoint scanPointAt(quint16 channel, int index) const override;
    bool hasPoint(quint16 channel, int index) const override;
    double rangeStart() const override;
    double rangeStop() const override;
    double rangeSpan() const override;
    int pointCount() const override;

    ZData::HX::TrM::HXTraceData* getTraceData() const { return _trace_data.data(); }

private:
    // Points of the channel that can be read: no more than the trace's point count.
    int readableCount(quint16 channel) const;

    QPointer<ZData::HX::TrM::HXTraceData> _trace_data;
};

} // namespace ZChart::HX::MarkSource
