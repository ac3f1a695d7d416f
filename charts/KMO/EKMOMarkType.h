#pragma once

#include "core/common/EnumPrinter.h"

#include <QMetaType>
#include <QtGlobal>

namespace ZChart::KMO {

// Which point a spectrum mark stands on; stored by the marks.
enum class EKMOMarkType : quint16 {
    TRACE = 0, // placed by the user, follows the trace
    MIN_VALUE = 1,
    MAX_VALUE = 2
};

} // namespace ZChart::KMO

Q_DECLARE_METATYPE(ZChart::KMO::EKMOMarkType)

namespace EnumPrinter {
// Display text in the current language.
template <> QString toString<ZChart::KMO::EKMOMarkType>(ZChart::KMO::EKMOMarkType value);
} // namespace EnumPrinter
