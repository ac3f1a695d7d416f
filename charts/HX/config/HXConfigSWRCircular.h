#pragma once

#include "charts/HX/config/HXConfigSWR.h"

namespace ZChart::HX::Config {

// Smith and polar charts: SWR limit circle and zoom of the circle.
struct HXConfigSWRCircular : public HXConfigSWR {
    using HXConfigSWR::HXConfigSWR;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    double getZoomFactor() const { return zoom_factor; }
    void setZoomFactor(double zoom) { zoom_factor = zoom; }

    double zoom_factor = 1.0;
};

} // namespace ZChart::HX::Config
