#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "charts/abstract/config/TConfigPhase.h"

namespace ZChart::HX::Config {

// Phase chart of the two-port mode.
struct HXConfigPhase : public ZChart::Config::TConfigPhase<HXConfigBase> {
    using TConfigPhase<HXConfigBase>::TConfigPhase;
};

} // namespace ZChart::HX::Config
