#pragma once

#include "charts/abstract/config/ConfigSettings.h"

namespace ZChart::Config {

// Smith and polar charts: the mode's SWR record plus the zoom of the circle, read in a second pass over
// the same group.
template <typename SWR> struct TConfigSWRCircular : public SWR {
    using SWR::SWR;

    void saveSettings(ZCore::ZSettings* settings) override
    {
        SWR::saveSettings(settings);
        writeGroup(settings, this->name,
                   [&] { settings->setValue(QStringLiteral("zoom_factor"), zoom_factor); });
    }
    void restoreSettings(ZCore::ZSettings* settings) override
    {
        SWR::restoreSettings(settings);
        readGroup(settings, this->name,
                  [&] { readKeyInto(settings, QStringLiteral("zoom_factor"), zoom_factor); });
    }

    double getZoomFactor() const { return zoom_factor; }
    void setZoomFactor(double zoom) { zoom_factor = zoom; }

    double zoom_factor = 1.0;
};

} // namespace ZChart::Config
