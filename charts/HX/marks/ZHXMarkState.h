#pragma once

#include "charts/abstract/marks/MarkState.h"

namespace ZChart::HX {

class ZHXMark;

// What a two-port mark is and where it sits. The strategies, the marks store, the marks table and the
// mark toolbox read and write it directly.
class ZHXMarkState : public Marks::MarkState {
public:
    explicit ZHXMarkState(Marks::AMark* target_mark);

    ZHXMark* getTargetMark() const;
    // The store's reference mark; null when there is none or it is gone.
    ZHXMark* getRefMark() const;
};

} // namespace ZChart::HX
