/*
 * Stores the step's data scan and reports the caller's expression text when it is null.
 */
#include "core/services/abstract/ds/AScanStateStep.h"

#include "core/common/ZAssert.h"

namespace ZData::DS {

AScanStateStep::AScanStateStep(IDataScanState* state, const char* null_expression) : _state(state)
{
    if (!_state)
        ZCore::Detail::reportAssert(__FILE__, __LINE__, null_expression);
}

} // namespace ZData::DS
