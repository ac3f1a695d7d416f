#pragma once

#include "charts/abstract/config/ConfigSettings.h"
#include "core/common/IComponentSettings.h"

namespace ZChart::Config {

// Grid step and reference level of a magnitude chart, on a mode's record base. The step is kept
// multiplied by the divisor (the linear magnitude's 0.2 is kept as 200) in the mode's stored type.
template <typename Base, typename Step>
struct TConfigGridStep : public Base, public ZCore::IComponentSettings {
    TConfigGridStep(const QString& group_name, double step_divisor) : Base(group_name), divisor(step_divisor)
    {
    }

    void saveSettings(ZCore::ZSettings* settings) override
    {
        writeGroup(settings, this->name, [&] { writeStepLevel(settings, grid_step, ref_level); });
    }
    void restoreSettings(ZCore::ZSettings* settings) override
    {
        readGroup(settings, this->name, [&] { readStepLevel(settings, grid_step, ref_level); });
    }

    double getGridStepValue() const { return double(grid_step) / divisor; }
    // The value as kept, already multiplied by the divisor.
    void setGridStep(Step step) { grid_step = step; }
    double getRefLevel() const { return ref_level; }
    void setRefLevel(double level) { ref_level = level; }

    Step grid_step = 0;
    double ref_level = 0.0;
    double divisor;
};

} // namespace ZChart::Config
