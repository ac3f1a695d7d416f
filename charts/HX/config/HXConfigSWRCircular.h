#pragma once

#include "charts/HX/config/HXConfigSWR.h"
#include "charts/abstract/config/TConfigSWRCircular.h"

namespace ZChart::HX::Config {

// Smith and polar charts of the two-port mode.
struct HXConfigSWRCircular : public ZChart::Config::TConfigSWRCircular<HXConfigSWR> {
    using TConfigSWRCircular<HXConfigSWR>::TConfigSWRCircular;
};

} // namespace ZChart::HX::Config
