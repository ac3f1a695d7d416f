#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "charts/abstract/config/TConfigGridStep.h"

namespace ZChart::HX::Config {

// Grid step and reference level of a two-port magnitude chart; the step is kept as a float.
struct HXConfigGridStep : public ZChart::Config::TConfigGridStep<HXConfigBase, float> {
    using TConfigGridStep<HXConfigBase, float>::TConfigGridStep;
};

} // namespace ZChart::HX::Config
