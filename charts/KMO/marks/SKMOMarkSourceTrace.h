#pragma once

#include "charts/KMO/marks/AKMOMarkSource.h"
#include "charts/abstract/marks/TMarkSources.h"
#include "core/services/kmo/trm/KMOTraceData.h"

#include <QPointer>

namespace ZChart::KMO::MarkSource {

// A stored trace of the spectrum traces service: series n reads trace n - 1. A trace that is missing, or
// removed later, reads as no data.
class SKMOMarkSourceTrace : public Marks::TMarkSourceTrace<AKMOMarkSource> {
public:
    explicit SKMOMarkSourceTrace(ZKMOMark* target_mark);

    ZData::KMO::DS::KMOScanPoint pointAt(int index) const override;
    bool hasPoint(int index) const override;

    ZData::KMO::TrM::KMOTraceData* getTraceData() const { return _trace_data.data(); }

protected:
    const ZData::Abstract::ATraceData* traceData() const override { return _trace_data.data(); }

private:
    int heldPoints() const { return _trace_data ? int(_trace_data->getData().size()) : 0; }

    QPointer<ZData::KMO::TrM::KMOTraceData> _trace_data;
};

} // namespace ZChart::KMO::MarkSource
