#include "charts/HX/EHXChartTargetLabels.h"

#include "core/managers/TranslateRegistry.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXChartTargetLabels>(ZChart::HX::EHXChartTargetLabels value)
{
    using E = ZChart::HX::EHXChartTargetLabels;
    const auto& registry = ZCore::LM::TranslateRegistry::instance();
    switch (value) {
    case E::FREQUENCY:
        return registry.axis_title_frequency;
    case E::TIME:
        return registry.axis_title_time;
    case E::DISTANCE:
        return registry.axis_title_distance;
    }
    return unknown(value);
}

} // namespace EnumPrinter
