/*
 * Gives each chart corner its enumerator name as text.
 */
#include "core/common/EChartArrangeCorners.h"

namespace EnumPrinter {

template <> QString toString<ZCommon::EChartArrangeCorners>(ZCommon::EChartArrangeCorners value)
{
    using E = ZCommon::EChartArrangeCorners;
    switch (value) {
    case E::UL:
        return QStringLiteral("UL");
    case E::UR:
        return QStringLiteral("UR");
    case E::BL:
        return QStringLiteral("BL");
    case E::BR:
        return QStringLiteral("BR");
    }
    // A value outside the four corners, e.g. EChartArrangeCorners(7), falls through the switch, is
    // logged and returns "7".
    return unknown(value);
}

} // namespace EnumPrinter
