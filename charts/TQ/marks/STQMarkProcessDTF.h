#pragma once

#include "charts/TQ/marks/ATQMarkProcess.h"
#include "charts/abstract/marks/TMarkProcesses.h"

namespace ZChart::TQ {

// Texts of a mark on the distance-to-fault chart: made from the mark's position, not from values.
class STQMarkProcessDTF : public Marks::TMarkProcessDTF<ATQMarkProcess> {
public:
    using TMarkProcessDTF::TMarkProcessDTF;
};

} // namespace ZChart::TQ
