#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "core/common/IComponentSettings.h"

#include <QtGlobal>

namespace ZChart::HX::Config {

// Loss chart: in dB, or in dB per metre of a cable of the given length.
struct HXConfigLoss : public HXConfigBase, public ZCore::IComponentSettings {
    static constexpr double DEFAULT_CABLE_LENGTH = 1.0; // m

    using HXConfigBase::HXConfigBase;

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

    quint16 getDomain() const { return domain; }
    void setDomain(quint16 loss_type) { domain = loss_type; }
    double getCableLength() const { return cable_length; }
    void setCableLength(double metres) { cable_length = metres; }

    quint16 domain = 0; // EHXLossType
    double cable_length = DEFAULT_CABLE_LENGTH;
};

} // namespace ZChart::HX::Config
