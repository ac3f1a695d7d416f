#pragma once

#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/abstract/marks/TMarkMoves.h"

namespace ZChart::HX::MarkMove {

// Keeps the mark on a frequency point; values in MHz. Every chart type but DTF.
class SHXMarkMoveFreq : public Marks::TMarkMoveFreq<AHXMarkMove> {
public:
    using TMarkMoveFreq::TMarkMoveFreq;
};

} // namespace ZChart::HX::MarkMove
