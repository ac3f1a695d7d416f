#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "charts/abstract/config/TConfigLoss.h"

namespace ZChart::HX::Config {

// Loss chart of the two-port mode.
struct HXConfigLoss : public ZChart::Config::TConfigLoss<HXConfigBase> {
    using TConfigLoss<HXConfigBase>::TConfigLoss;
};

} // namespace ZChart::HX::Config
