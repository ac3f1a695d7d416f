#pragma once

#include "charts/TQ/marks/ATQMarkMove.h"
#include "charts/abstract/marks/TMarkMoves.h"

namespace ZChart::TQ {

// Keeps the mark on a frequency point; values in MHz. Every chart type but DTF.
class STQMarkMoveFreq : public Marks::TMarkMoveFreq<ATQMarkMove> {
public:
    using TMarkMoveFreq::TMarkMoveFreq;
};

} // namespace ZChart::TQ
