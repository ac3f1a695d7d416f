#pragma once

#include "charts/abstract/config/ChartConfigBase.h"

namespace ZChart::HX::Config {

// Base of every two-port chart configuration record.
struct HXConfigBase : public ZChart::Config::ChartConfigBase {
    using ChartConfigBase::ChartConfigBase;
};

} // namespace ZChart::HX::Config
