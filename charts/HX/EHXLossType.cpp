#include "charts/HX/EHXLossType.h"

#include "core/managers/TranslateRegistry.h"

namespace EnumPrinter {

template <> QString toUnits<ZChart::HX::EHXLossType>(ZChart::HX::EHXLossType value)
{
    using E = ZChart::HX::EHXLossType;
    const auto& registry = ZCore::LM::TranslateRegistry::instance();
    switch (value) {
    case E::DB:
        return registry.units_decibel;
    case E::DB_PER_METER:
        return registry.units_decibel_per_meter;
    }
    return unknown(value);
}

} // namespace EnumPrinter
