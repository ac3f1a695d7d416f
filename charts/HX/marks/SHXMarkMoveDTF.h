#pragma once

#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/abstract/marks/TMarkMoves.h"

namespace ZChart::HX::MarkMove {

// Keeps the mark on a point of the transformed distance-to-fault series; values in the DTF domain's
// units.
class SHXMarkMoveDTF : public Marks::TMarkMoveDTF<AHXMarkMove> {
public:
    using TMarkMoveDTF::TMarkMoveDTF;
};

} // namespace ZChart::HX::MarkMove
