#pragma once

#include "charts/abstract/config/ChartConfigBase.h"

namespace ZChart::TQ::Config {

// Base of every reflectometer chart configuration record.
struct TQConfigBase : public ZChart::Config::ChartConfigBase {
    using ChartConfigBase::ChartConfigBase;
};

} // namespace ZChart::TQ::Config
