#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "core/common/IComponentSettings.h"

namespace ZChart::HX::Config {

// Phase chart: grid step and reference level in degrees.
struct HXConfigPhase : public HXConfigBase, public ZCore::IComponentSettings {
    using HXConfigBase::HXConfigBase;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    double getGridStep() const { return grid_step; }
    void setGridStep(double step) { grid_step = step; }
    double getRefLevel() const { return ref_level; }
    void setRefLevel(double level) { ref_level = level; }

    double grid_step = 60.0;
    double ref_level = 0.0;
};

} // namespace ZChart::HX::Config
