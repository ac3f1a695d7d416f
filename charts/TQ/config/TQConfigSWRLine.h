#pragma once

#include "charts/TQ/config/TQConfigSWR.h"
#include "charts/abstract/config/TConfigSWRLine.h"

namespace ZChart::TQ::Config {

// SWR chart of the reflectometer.
struct TQConfigSWRLine : public ZChart::Config::TConfigSWRLine<TQConfigSWR> {
    using TConfigSWRLine<TQConfigSWR>::TConfigSWRLine;
};

} // namespace ZChart::TQ::Config
