/*
 * Saves the loss chart's domain and cable length under the record's group. On restore, a length
 * that is not a positive finite number is replaced by the default.
 */
#include "charts/HX/config/HXConfigLoss.h"

#include "charts/HX/config/HXConfigSettings.h"
#include "core/common/Utility.h"

#include <cmath>

namespace ZChart::HX::Config {

namespace {
const QString LOSS_DOMAIN_KEY = QStringLiteral("domain");
const QString CABLE_LENGTH_KEY = QStringLiteral("cable_length");
} // namespace

void HXConfigLoss::saveSettings(ZCore::ZSettings* settings)
{
    writeGroup(settings, name, [&] {
        settings->setValue(LOSS_DOMAIN_KEY, domain);
        settings->setValue(CABLE_LENGTH_KEY, cable_length);
    });
}

void HXConfigLoss::restoreSettings(ZCore::ZSettings* settings)
{
    readGroup(settings, name, [&] {
        readKeyInto(settings, LOSS_DOMAIN_KEY, domain);
        readKeyInto(settings, CABLE_LENGTH_KEY, cable_length);
        // The loss per metre divides by the length.
        if (!std::isfinite(cable_length) || cable_length <= 0.0) {
            ZCore::Utility::logLine(QStringLiteral("HXConfigLoss"), QtWarningMsg,
                                    QStringLiteral(">> cable length %1 m is no length, using %2 m")
                                        .arg(cable_length)
                                        .arg(DEFAULT_CABLE_LENGTH));
            // The correction is made only in memory; the profile keeps the bad value until the
            // next save.
            cable_length = DEFAULT_CABLE_LENGTH;
        }
    });
}

} // namespace ZChart::HX::Config
