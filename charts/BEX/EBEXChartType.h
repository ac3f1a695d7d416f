#pragma once

#include "core/common/EnumPrinter.h"

#include <QMetaType>
#include <QtGlobal>

namespace ZChart::BEX {

// What a chart-only view is set up to show: axes, ranges and titles differ by type.
enum class EBEXChartType : quint16 {
    SPECTRUM = 0,
    OSCILL = 1,
    ALTIMETER = 2,
    PRESSURE = 3,
    TEMPERATURE = 4,
    CALIB = 5,
    END = 6 // count of chart types
};

} // namespace ZChart::BEX

Q_DECLARE_METATYPE(ZChart::BEX::EBEXChartType)

namespace EnumPrinter {
// Chart title in the current language.
template <> QString toString<ZChart::BEX::EBEXChartType>(ZChart::BEX::EBEXChartType value);
// Label of the type's switch on the charts page; only the types the page offers have one.
template <> QString toSwitchLabel<ZChart::BEX::EBEXChartType>(ZChart::BEX::EBEXChartType value);
} // namespace EnumPrinter
