#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "core/common/IComponentSettings.h"

namespace ZChart::HX::Config {

// SWR limit drawn as a line (SWR chart) or a circle (Smith and polar charts).
struct HXConfigSWR : public HXConfigBase, public ZCore::IComponentSettings {
    using HXConfigBase::HXConfigBase;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    double getLimitLineValue() const { return limit_line_val; }
    void setLimitLineValue(double swr) { limit_line_val = swr; }
    bool isLimitLineEnabled() const { return is_limit_line_enabled; }
    void setLimitLineEnabled(bool enabled) { is_limit_line_enabled = enabled; }

    double limit_line_val = 0.0;
    bool is_limit_line_enabled = false;
};

} // namespace ZChart::HX::Config
