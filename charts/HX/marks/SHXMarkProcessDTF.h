#pragma once

#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/abstract/marks/TMarkProcesses.h"

namespace ZChart::HX::MarkProcess {

// Texts of a mark on the distance-to-fault chart: made from the mark's position, not from values.
class SHXMarkProcessDTF : public Marks::TMarkProcessDTF<AHXMarkProcess> {
public:
    using TMarkProcessDTF::TMarkProcessDTF;
};

} // namespace ZChart::HX::MarkProcess
