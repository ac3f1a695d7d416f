#include "charts/HX/EHXDTFDomain.h"

#include "core/managers/TranslateRegistry.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXDTFDomain>(ZChart::HX::EHXDTFDomain value)
{
    using E = ZChart::HX::EHXDTFDomain;
    switch (value) {
    case E::TIME:
        return qtTrId("wb_dtf_time");
    case E::DISTANCE:
        return qtTrId("wb_dtf_distance");
    }
    return unknown(value);
}

template <> QString toUnits<ZChart::HX::EHXDTFDomain>(ZChart::HX::EHXDTFDomain value)
{
    using E = ZChart::HX::EHXDTFDomain;
    const auto& registry = ZCore::LM::TranslateRegistry::instance();
    switch (value) {
    case E::TIME:
        return registry.units_nano_second;
    case E::DISTANCE:
        return registry.units_meter;
    }
    return unknown(value);
}

} // namespace EnumPrinter
