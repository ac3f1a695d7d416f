#pragma once

#include "core/services/abstract/ds/ARangeSliced.h"

#include <QString>

namespace TqsTest {

// Calls the range's setter named "start", "stop", "center", "span" or "points" (value: the count), without
// notifying unless asked to.
inline void applyRangeSetter(ZData::DS::ARangeSliced& range, const QString& setter, ZCore::TFrequency value,
                             bool emit_signal = false)
{
    if (setter == QLatin1String("start"))
        range.setStart(value, emit_signal);
    else if (setter == QLatin1String("stop"))
        range.setStop(value, emit_signal);
    else if (setter == QLatin1String("center"))
        range.setCenter(value, emit_signal);
    else if (setter == QLatin1String("points"))
        range.setPoints(quint32(value.hz()), emit_signal);
    else
        range.setSpan(value, emit_signal);
}

} // namespace TqsTest
