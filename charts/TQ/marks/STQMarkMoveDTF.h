#pragma once

#include "charts/TQ/marks/ATQMarkMove.h"
#include "charts/abstract/marks/TMarkMoves.h"

namespace ZChart::TQ {

// Keeps the mark on a point of the distance-to-fault curve; values in the DTF domain's units.
class STQMarkMoveDTF : public Marks::TMarkMoveDTF<ATQMarkMove> {
public:
    using TMarkMoveDTF::TMarkMoveDTF;
};

} // namespace ZChart::TQ
