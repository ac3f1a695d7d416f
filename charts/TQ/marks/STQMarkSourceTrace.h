#pragma once

#include "charts/TQ/marks/ATQMarkSource.h"
#include "charts/abstract/marks/TMarkSources.h"
#include "core/services/TQ/trm/TQTraceData.h"

#include <QPointer>

namespace ZChart::TQ {

// A stored trace of the reflectometer traces service: series n reads trace n - 1. A trace that is
// missing, or removed later, reads as no data.
class STQMarkSourceTrace : public Marks::TMarkSourceTrace<ATQMarkSource> {
public:
    explicit STQMarkSourceTrace(ZTQMark* target_mark);

    ZData::TScanPoint scanPointAt(int index) const override;
    bool hasPoint(int index) const override;

    ZData::TQ::TrM::TQTraceData* getTraceData() const { return _trace_data.data(); }

protected:
    const ZData::Abstract::ATraceData* traceData() const override { return _trace_data.data(); }

private:
    int heldPoints() const { return _trace_data ? int(_trace_data->getData().size()) : 0; }

    QPointer<ZData::TQ::TrM::TQTraceData> _trace_data;
};

} // namespace ZChart::TQ
