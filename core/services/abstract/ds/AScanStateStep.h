#pragma once

#include "core/services/abstract/IPipelineStep.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::DS {

class IDataScanState;

// A correction step that reads the settings of its mode's data scan service.
class AScanStateStep : public ZData::IPipelineStep<ZData::TScanPoint> {
protected:
    // null_expression: the text reported when the data scan is missing.
    AScanStateStep(IDataScanState* state, const char* null_expression);

    IDataScanState* _state;
};

} // namespace ZData::DS
