#pragma once

#include "charts/abstract/config/ConfigSettings.h"

namespace ZChart::Config {

// SWR chart: the mode's SWR record plus grid step and reference level, read in a second pass over the
// same group.
template <typename SWR> struct TConfigSWRLine : public SWR {
    using SWR::SWR;

    void saveSettings(ZCore::ZSettings* settings) override
    {
        SWR::saveSettings(settings);
        writeGroup(settings, this->name, [&] { writeStepLevel(settings, grid_step, ref_level); });
    }
    void restoreSettings(ZCore::ZSettings* settings) override
    {
        SWR::restoreSettings(settings);
        readGroup(settings, this->name, [&] { readStepLevel(settings, grid_step, ref_level); });
    }

    double getGridStep() const { return grid_step; }
    void setGridStep(double step) { grid_step = step; }
    double getRefLevel() const { return ref_level; }
    void setRefLevel(double level) { ref_level = level; }

    double grid_step = 2.0;
    double ref_level = 6.0;
};

} // namespace ZChart::Config
