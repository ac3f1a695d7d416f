#pragma once

#include "charts/TQ/config/TQConfigBase.h"
#include "charts/abstract/config/TConfigLoss.h"

namespace ZChart::TQ::Config {

// Loss chart of the reflectometer: total (ETQLossType::DB) or per metre of the cable.
struct TQConfigLoss : public ZChart::Config::TConfigLoss<TQConfigBase> {
    using TConfigLoss<TQConfigBase>::TConfigLoss;
};

} // namespace ZChart::TQ::Config
