#pragma once

#include "charts/TQ/config/TQConfigBase.h"
#include "charts/abstract/config/TConfigSWR.h"

namespace ZChart::TQ::Config {

// SWR limit of the reflectometer's SWR, Smith and polar charts.
struct TQConfigSWR : public ZChart::Config::TConfigSWR<TQConfigBase> {
    using TConfigSWR<TQConfigBase>::TConfigSWR;
};

} // namespace ZChart::TQ::Config
