#pragma once

#include "charts/HX/config/HXConfigSWR.h"

namespace ZChart::HX::Config {

// SWR chart: limit line, grid step and reference level.
struct HXConfigSWRLine : public HXConfigSWR {
    using HXConfigSWR::HXConfigSWR;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    double getGridStep() const { return grid_step; }
    void setGridStep(double step) { grid_step = step; }
    double getRefLevel() const { return ref_level; }
    void setRefLevel(double level) { ref_level = level; }

    double grid_step = 2.0;
    double ref_level = 6.0;
};

} // namespace ZChart::HX::Config
