#pragma once

#include "charts/TQ/config/TQConfigSWR.h"
#include "charts/abstract/config/TConfigSWRCircular.h"

namespace ZChart::TQ::Config {

// Smith and polar charts of the reflectometer.
struct TQConfigSWRCircular : public ZChart::Config::TConfigSWRCircular<TQConfigSWR> {
    using TConfigSWRCircular<TQConfigSWR>::TConfigSWRCircular;
};

} // namespace ZChart::TQ::Config
