/*
 * Provides the shared zero-Hz constant, which is built once on first use.
 */
#include "core/common/TFrequency.h"

namespace ZCore {

TFrequency TFrequency::zero()
{
    static const TFrequency value(0.0);
    return value;
}

} // namespace ZCore
