#pragma once

#include "core/services/kmo/trm/KMOTraceData.h"

namespace ZData::KMO::TrM {

class IKMOTracesHost;

// The trace holder: a trace whose points are not kept once but fetched, whenever they are shown or
// written, from the hold or average curve a spectrum chart view last drew. Its range and count are
// those of its last successful fetch; the values given at construction are not shown. getData stays
// empty, so isEmpty is true even while fetchData returns points; it keeps an empty name.
class KMOTraceHolderData : public KMOTraceData {
    Q_OBJECT

public:
    // host: where the shown curve is read; the traces service, which outlives every holder.
    KMOTraceHolderData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points,
                       const IKMOTracesHost* host);

    void generateMemoryName() override {}
    // The shown curve, which becomes the holder's points, count and range; when nothing is shown an
    // empty vector, and the holder keeps what it had.
    Points fetchData() override;

    const ZCore::TFrequency& getStart() const override { return _start; }
    const ZCore::TFrequency& getStop() const override { return _stop; }
    const ZCore::TFrequency& getSpan() const override { return _span; }
    // Both ignore the value: the range comes from the fetch; only the span is recomputed.
    void setStart(ZCore::TFrequency start) override;
    void setStop(ZCore::TFrequency stop) override;
    void setSpan(ZCore::TFrequency span) override { _span = span; }
    quint32 getPointsCount() const override { return _count; }
    void setPointsCount(quint32 points) override { _count = points; }

private:
    const IKMOTracesHost* _host;
    Points _points;
    ZCore::TFrequency _start;
    ZCore::TFrequency _stop;
    ZCore::TFrequency _span;
    quint32 _count = 0;
};

} // namespace ZData::KMO::TrM
