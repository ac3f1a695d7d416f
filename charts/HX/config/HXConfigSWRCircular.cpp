/*
 * Adds the zoom factor to the SWR record's settings. The base handles the limit keys first, then
 * the zoom factor goes into the same group.
 */
#include "charts/HX/config/HXConfigSWRCircular.h"

#include "charts/HX/config/HXConfigSettings.h"

namespace ZChart::HX::Config {

namespace {
const QString ZOOM_KEY = QStringLiteral("zoom_factor");
} // namespace

void HXConfigSWRCircular::saveSettings(ZCore::ZSettings* settings)
{
    HXConfigSWR::saveSettings(settings);
    writeGroup(settings, name, [&] { settings->setValue(ZOOM_KEY, zoom_factor); });
}

void HXConfigSWRCircular::restoreSettings(ZCore::ZSettings* settings)
{
    HXConfigSWR::restoreSettings(settings);
    readGroup(settings, name, [&] { readKeyInto(settings, ZOOM_KEY, zoom_factor); });
}

} // namespace ZChart::HX::Config
