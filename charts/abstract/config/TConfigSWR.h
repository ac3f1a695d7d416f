#pragma once

#include "charts/abstract/config/ConfigSettings.h"
#include "core/common/IComponentSettings.h"

#include <QtGlobal>

namespace ZChart::Config {

// SWR limit drawn as a line (SWR chart) or a circle (Smith and polar charts), on a mode's record base.
template <typename Base> struct TConfigSWR : public Base, public ZCore::IComponentSettings {
    using Base::Base;

    void saveSettings(ZCore::ZSettings* settings) override
    {
        writeGroup(settings, this->name, [&] {
            settings->setValue(QStringLiteral("limit_line_val"), limit_line_val);
            // A number, not a YAML boolean: profiles of every version read it as one.
            settings->setValue(QStringLiteral("is_limit_line_enabled"),
                               quint16(is_limit_line_enabled ? 1 : 0));
        });
    }
    void restoreSettings(ZCore::ZSettings* settings) override
    {
        readGroup(settings, this->name, [&] {
            readKeyInto(settings, QStringLiteral("limit_line_val"), limit_line_val);
            const quint16 enabled = readKey<quint16>(settings, QStringLiteral("is_limit_line_enabled"),
                                                     is_limit_line_enabled ? 1 : 0);
            is_limit_line_enabled = enabled != 0;
        });
    }

    double getLimitLineValue() const { return limit_line_val; }
    void setLimitLineValue(double swr) { limit_line_val = swr; }
    bool isLimitLineEnabled() const { return is_limit_line_enabled; }
    void setLimitLineEnabled(bool enabled) { is_limit_line_enabled = enabled; }

    double limit_line_val = 0.0;
    bool is_limit_line_enabled = false;
};

} // namespace ZChart::Config
