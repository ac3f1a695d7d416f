#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "charts/abstract/config/TConfigSWR.h"

namespace ZChart::HX::Config {

// SWR limit of the two-port SWR, Smith and polar charts.
struct HXConfigSWR : public ZChart::Config::TConfigSWR<HXConfigBase> {
    using TConfigSWR<HXConfigBase>::TConfigSWR;
};

} // namespace ZChart::HX::Config
