#include "charts/HX/EHXChartTargetUnits.h"

#include "core/managers/TranslateRegistry.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXChartTargetUnits>(ZChart::HX::EHXChartTargetUnits value)
{
    using E = ZChart::HX::EHXChartTargetUnits;
    const auto& registry = ZCore::LM::TranslateRegistry::instance();
    switch (value) {
    case E::MEGAHERTZ:
        return registry.units_mega_hertz;
    case E::NANOSECONDS:
        return registry.units_nano_second;
    case E::METERS:
        return registry.units_meter;
    }
    return unknown(value);
}

} // namespace EnumPrinter
