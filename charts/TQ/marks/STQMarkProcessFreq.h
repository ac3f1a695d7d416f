#pragma once

#include "charts/TQ/marks/ATQMarkProcess.h"
#include "charts/abstract/marks/TMarkProcesses.h"

namespace ZChart::TQ {

// Texts of a mark on a frequency point; the label line names the frequency in MHz (a delta mark: its
// signed offset from the reference).
class STQMarkProcessFreq : public Marks::TMarkProcessFreq<ATQMarkProcess> {
public:
    using TMarkProcessFreq::TMarkProcessFreq;
};

} // namespace ZChart::TQ
