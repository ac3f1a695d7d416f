#pragma once

#include "charts/abstract/marks/AMarkMove.h"

namespace ZChart::TQ {

class ZTQMark;

// Where on its series a reflectometer mark sits (a point index), how it moves, whether it shows, and its
// position as a fraction of the axis range for chained marks.
class ATQMarkMove : public Marks::AMarkMove {
public:
    explicit ATQMarkMove(ZTQMark* target_mark);
    ~ATQMarkMove() override;
};

} // namespace ZChart::TQ
