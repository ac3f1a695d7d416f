#pragma once

#include "core/services/abstract/ds/ARangeSliced.h"

#include <QString>

namespace TqsTest {

// Calls the range's frequency setter named "start", "stop", "center" or "span", without notifying.
inline void applyRangeSetter(ZData::DS::ARangeSliced& range, const QString& setter, ZCore::TFrequency value)
{
    if (setter == QLatin1String("start"))
        range.setStart(value, false);
    else if (setter == QLatin1String("stop"))
        range.setStop(value, false);
    else if (setter == QLatin1String("center"))
        range.setCenter(value, false);
    else
        range.setSpan(value, false);
}

} // namespace TqsTest
