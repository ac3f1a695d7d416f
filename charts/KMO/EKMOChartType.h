#pragma once

#include "core/common/EnumPrinter.h"

#include <QMetaType>
#include <QtGlobal>

namespace ZChart::KMO {

// What a spectrum chart view draws; the number is stored in profiles as "chart_type".
enum class EKMOChartType : quint16 {
    SPECTRUM = 0,
    END = 1 // count of chart types
};

} // namespace ZChart::KMO

Q_DECLARE_METATYPE(ZChart::KMO::EKMOChartType)

namespace EnumPrinter {
// Display text in the current language.
template <> QString toString<ZChart::KMO::EKMOChartType>(ZChart::KMO::EKMOChartType value);
} // namespace EnumPrinter
