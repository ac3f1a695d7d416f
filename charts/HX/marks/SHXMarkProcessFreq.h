#pragma once

#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/abstract/marks/TMarkProcesses.h"

namespace ZChart::HX::MarkProcess {

// Texts of a mark on a frequency point; the label line names the frequency in MHz (a delta mark: its
// signed offset from the reference).
class SHXMarkProcessFreq : public Marks::TMarkProcessFreq<AHXMarkProcess> {
public:
    using TMarkProcessFreq::TMarkProcessFreq;
};

} // namespace ZChart::HX::MarkProcess
