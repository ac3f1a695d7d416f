#pragma once

#include "charts/KMO/marks/AKMOMarkMove.h"
#include "charts/abstract/marks/TMarkMoves.h"

namespace ZChart::KMO::MarkMove {

// Keeps the mark on a frequency point of its data; values in MHz.
class SKMOMarkMoveFreq : public Marks::TMarkMoveFreq<AKMOMarkMove> {
public:
    using TMarkMoveFreq::TMarkMoveFreq;

    // The MHz of the state frequency and of the reference offset.
    double getFreqValue() const { return getPosition(); }
    double getValue() const { return getOffset(); }
};

} // namespace ZChart::KMO::MarkMove
