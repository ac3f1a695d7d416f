#pragma once

#include "charts/abstract/config/ConfigSettings.h"
#include "core/common/IComponentSettings.h"
#include "core/common/Utility.h"

#include <QtGlobal>
#include <cmath>

namespace ZChart::Config {

// Loss chart: in dB (domain 0), or in dB per metre of a cable of the given length (domain 1), on a mode's
// record base.
template <typename Base> struct TConfigLoss : public Base, public ZCore::IComponentSettings {
    static constexpr double DEFAULT_CABLE_LENGTH = 1.0; // m

    using Base::Base;

    void saveSettings(ZCore::ZSettings* settings) override
    {
        writeGroup(settings, this->name, [&] {
            settings->setValue(QStringLiteral("domain"), domain);
            settings->setValue(QStringLiteral("cable_length"), cable_length);
        });
    }
    void restoreSettings(ZCore::ZSettings* settings) override
    {
        readGroup(settings, this->name, [&] {
            const quint16 read_domain = readKey<quint16>(settings, QStringLiteral("domain"), domain);
            domain = read_domain <= 1 ? read_domain : 0;
            // The loss per metre divides by the length: a length that is none keeps the record's value.
            const double length = readKey<double>(settings, QStringLiteral("cable_length"), cable_length);
            if (std::isfinite(length) && length > 0.0) {
                cable_length = length;
                return;
            }
            ZCore::Utility::logLine(QStringLiteral("ConfigLoss"), QtWarningMsg,
                                    QStringLiteral(">> cable length %1 m is no length, keeping %2 m")
                                        .arg(length)
                                        .arg(cable_length));
        });
    }

    quint16 getDomain() const { return domain; }
    void setDomain(quint16 loss_type) { domain = loss_type; }
    double getCableLength() const { return cable_length; }
    void setCableLength(double metres) { cable_length = metres; }

    quint16 domain = 0;
    double cable_length = DEFAULT_CABLE_LENGTH;
};

} // namespace ZChart::Config
