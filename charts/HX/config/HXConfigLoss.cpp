#include "charts/HX/config/HXConfigLoss.h"

#include "charts/HX/config/HXConfigSettings.h"

namespace ZChart::HX::Config {

namespace {
const QString DOMAIN_KEY = QStringLiteral("domain");
const QString CABLE_LENGTH_KEY = QStringLiteral("cable_length");
} // namespace

void HXConfigLoss::saveSettings(ZCore::ZSettings* settings)
{
    writeGroup(settings, name, [&] {
        settings->setValue(DOMAIN_KEY, domain);
        settings->setValue(CABLE_LENGTH_KEY, cable_length);
    });
}

void HXConfigLoss::restoreSettings(ZCore::ZSettings* settings)
{
    readGroup(settings, name, [&] {
        readKeyInto(settings, DOMAIN_KEY, domain);
        readKeyInto(settings, CABLE_LENGTH_KEY, cable_length);
    });
}

} // namespace ZChart::HX::Config
