#pragma once

#include "charts/KMO/marks/AKMOMarkProcess.h"
#include "charts/abstract/marks/TMarkProcesses.h"

namespace ZChart::KMO::MarkProcess {

// Texts of a mark on a frequency point: lines of 23 characters, the level read from the mark's chart
// point (a delta mark: its difference from the reference mark's point).
class SKMOMarkProcessFreq : public Marks::TMarkProcessFreq<AKMOMarkProcess> {
public:
    static constexpr int LINE_WIDTH = 23;

    using TMarkProcessFreq::TMarkProcessFreq;

    QString valueText() const override;
    QString deltaText() const override;

protected:
    QString labelLine(const QString& label, const QString& frequency, const QString& unit) const override;
};

} // namespace ZChart::KMO::MarkProcess
