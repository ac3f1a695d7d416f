#pragma once

#include "charts/abstract/marks/MarkState.h"

namespace ZChart::TQ {

class ZTQMark;

// What a reflectometer mark is and where it sits. The strategies, the marks store, the marks table and
// the mark toolbox read and write it directly.
class ZTQMarkState : public Marks::MarkState {
public:
    explicit ZTQMarkState(Marks::AMark* target_mark);

    // DTF_PEAK, MIN_VALUE and MAX_VALUE: the data place them, never the user.
    static const QVector<quint16>& getAutoPosMarkTypes() { return autoPlacedMarkTypes; }

    ZTQMark* getTargetMark() const;
    // The store's reference mark; null when there is none or it is gone.
    ZTQMark* getRefMark() const;
};

} // namespace ZChart::TQ
