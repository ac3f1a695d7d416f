#pragma once

#include "charts/TQ/config/TQConfigBase.h"
#include "charts/abstract/config/TConfigPhase.h"

namespace ZChart::TQ::Config {

// Phase chart of the reflectometer; its group is "LIN_PHASE".
struct TQConfigPhase : public ZChart::Config::TConfigPhase<TQConfigBase> {
    using TConfigPhase<TQConfigBase>::TConfigPhase;
};

} // namespace ZChart::TQ::Config
