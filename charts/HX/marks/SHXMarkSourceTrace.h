#pragma once

#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/abstract/marks/TMarkSources.h"
#include "core/services/HX/trm/HXTraceData.h"

#include <QPointer>

namespace ZChart::HX::MarkSource {

// A stored trace of the two-port traces service: series n reads trace n - 1. A trace that is missing,
// or removed later, reads as no data.
class SHXMarkSourceTrace : public Marks::TMarkSourceTrace<AHXMarkSource> {
public:
    explicit SHXMarkSourceTrace(ZHXMark* target_mark);

    using AHXMarkSource::hasPoint;
    using AHXMarkSource::scanPointAt;
    ZData::TScanPoint scanPointAt(quint16 channel, int index) const override;
    bool hasPoint(quint16 channel, int index) const override;

    ZData::HX::TrM::HXTraceData* getTraceData() const { return _trace_data.data(); }

protected:
    const ZData::Abstract::ATraceData* traceData() const override { return _trace_data.data(); }

private:
    // Points the trace holds on the channel.
    int heldPoints(quint16 channel) const;

    QPointer<ZData::HX::TrM::HXTraceData> _trace_data;
};

} // namespace ZChart::HX::MarkSource
