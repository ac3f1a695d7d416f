#pragma once

#include "charts/abstract/marks/MarkState.h"

namespace ZChart::KMO {

class ZKMOMark;

// What a spectrum mark is and where it sits. MIN_VALUE and MAX_VALUE marks are placed by the data.
class ZKMOMarkState : public Marks::MarkState {
public:
    explicit ZKMOMarkState(Marks::AMark* target_mark);

    ZKMOMark* getTargetMark() const;
    // The store's reference mark; null when there is none or it is gone.
    ZKMOMark* getRefMark() const;
};

} // namespace ZChart::KMO
