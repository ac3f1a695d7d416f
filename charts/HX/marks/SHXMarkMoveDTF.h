#pragma once

#include "charts/HX/marks/AHXMarkMove.h"

namespace ZChart::HX::MarkMove {

// Keeps the mark on a point of the transformed distance-to-fault series; values in the DTF domain's
// units.
class SHXMarkMoveDTF : public AHXMarkMove {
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

private:
    // The DTF configuration's axis limits; 0, 0 without configuration.
    void axisLimits(double& lo, double& hi) const;
    int dtfLength() const;
};

} // namespace ZChart::HX::MarkMove
