#pragma once

#include "charts/HX/marks/AHXMarkProcess.h"

namespace ZChart::HX::MarkProcess {

// Texts of a mark on the distance-to-fault chart: made from the mark's position, not from values.
class SHXMarkProcessDTF : public AHXMarkProcess {
public:
    using AHXMarkProcess::AHXMarkProcess;

    void updateRefValues() override;
    QString valueText() const override;
    QString deltaText() const override;
    QString labelText() const override;
};

} // namespace ZChart::HX::MarkProcess
