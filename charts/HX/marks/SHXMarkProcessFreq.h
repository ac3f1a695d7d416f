#pragma once

#include "charts/HX/marks/AHXMarkProcess.h"

#include <QtGlobal>

namespace ZChart::HX::MarkProcess {

// Texts of a mark on a frequency point; the label line names the frequency in MHz (a delta mark: its
// signed offset from the reference).
class SHXMarkProcessFreq : public AHXMarkProcess {
public:
    using AHXMarkProcess::AHXMarkProcess;

    void updateRefValues() override;
    QString valueText() const override;
    QString deltaText() const override;
    QString labelText() const override;

private:
    quint16 channel() const;
    bool hasOwnPoint() const;
};

} // namespace ZChart::HX::MarkProcess
