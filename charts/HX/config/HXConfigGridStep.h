#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "core/common/IComponentSettings.h"

namespace ZChart::HX::Config {

// Grid step and reference level of a magnitude chart. The step is kept multiplied by the divisor
// (the linear magnitude's 0.2 is kept as 200).
struct HXConfigGridStep : public HXConfigBase, public ZCore::IComponentSettings {
    HXConfigGridStep(const QString& group_name, double step_divisor)
        : HXConfigBase(group_name), divisor(step_divisor)
    {
    }

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    double getGridStepValue() const { return double(grid_step) / divisor; }
    // The value as kept, already multiplied by the divisor.
    void setGridStep(float step) { grid_step = step; }
    double getRefLevel() const { return ref_level; }
    void setRefLevel(double level) { ref_level = level; }

    float grid_step = 0.0F;
    double ref_level = 0.0;
    double divisor;
};

} // namespace ZChart::HX::Config
