#pragma once

#include "charts/HX/marks/AHXMarkMove.h"

namespace ZChart::HX::MarkMove {

// Keeps the mark on a frequency point; values in MHz. Every chart type but DTF.
class SHXMarkMoveFreq : public AHXMarkMove {
public:
    using AHXMarkMove::AHXMarkMove;

    void restorePosition() override;
    void syncFromIndex() override;
    bool isInsideAxes() const override;
    int indexOfValue(double value) const override;
    double positionRatio() const override;
    double valueAtRatio(double ratio) const override;
    void setIndex(int index) override;
    int getIndex() const override;
    double getValue() const override;
    double getOffset() const override;

protected:
    void setOffset(double offset) override;
};

} // namespace ZChart::HX::MarkMove
