#pragma once

#include "charts/HX/config/HXConfigSWR.h"
#include "charts/abstract/config/TConfigSWRLine.h"

namespace ZChart::HX::Config {

// SWR chart of the two-port mode.
struct HXConfigSWRLine : public ZChart::Config::TConfigSWRLine<HXConfigSWR> {
    using TConfigSWRLine<HXConfigSWR>::TConfigSWRLine;
};

} // namespace ZChart::HX::Config
