/*
 * Phase settings are written to and read back from the record's own group through the shared
 * step-and-level helpers. Unlike the magnitude grid step, the step is a plain double in degrees
 * with no divisor.
 */
#pragma once

#include "charts/abstract/config/ConfigSettings.h"
#include "core/common/IComponentSettings.h"

namespace ZChart::Config {

// Phase chart: grid step and reference level in degrees, on a mode's record base.
template <typename Base> struct TConfigPhase : public Base, public ZCore::IComponentSettings {
    using Base::Base;

    void saveSettings(ZCore::ZSettings* settings) override
    {
        writeGroup(settings, this->name, [&] { writeStepLevel(settings, grid_step, ref_level); });
    }
    void restoreSettings(ZCore::ZSettings* settings) override
    {
        readGroup(settings, this->name, [&] { readStepLevel(settings, grid_step, ref_level); });
    }

    double getGridStep() const { return grid_step; }
    void setGridStep(double step) { grid_step = step; }
    double getRefLevel() const { return ref_level; }
    void setRefLevel(double level) { ref_level = level; }

    // Sixty degrees splits a full 360 degree turn into six grid divisions.
    double grid_step = 60.0;
    double ref_level = 0.0;
};

} // namespace ZChart::Config
