/*
 * Saves the SWR limit line value and whether the limit line is on, within the record's group.
 */
#include "charts/HX/config/HXConfigSWR.h"

#include "charts/HX/config/HXConfigSettings.h"

namespace ZChart::HX::Config {

namespace {
const QString LIMIT_VALUE_KEY = QStringLiteral("limit_line_val");
const QString LIMIT_ENABLED_KEY = QStringLiteral("is_limit_line_enabled");
} // namespace

void HXConfigSWR::saveSettings(ZCore::ZSettings* settings)
{
    writeGroup(settings, name, [&] {
        settings->setValue(LIMIT_VALUE_KEY, limit_line_val);
        // A number, not a YAML boolean: profiles of every version read it as one.
        settings->setValue(LIMIT_ENABLED_KEY, quint16(is_limit_line_enabled ? 1 : 0));
    });
}

void HXConfigSWR::restoreSettings(ZCore::ZSettings* settings)
{
    readGroup(settings, name, [&] {
        readKeyInto(settings, LIMIT_VALUE_KEY, limit_line_val);
        // The current state, as 1 or 0, is the fallback. Any non-zero stored number, such as 2,
        // reads as enabled.
        const quint16 enabled = readKey<quint16>(settings, LIMIT_ENABLED_KEY, is_limit_line_enabled ? 1 : 0);
        is_limit_line_enabled = enabled != 0;
    });
}

} // namespace ZChart::HX::Config
