#pragma once

#include "core/services/abstract/ds/AElDelayStep.h"

namespace ZData::TQ::DS {

struct TTQStepServices;

// Electrical delay of the reflectometer data scan's setting.
class TQPSElDelay : public ZData::DS::AElDelayStep {
public:
    // Reads the data scan service of the TQ preset.
    TQPSElDelay();
    explicit TQPSElDelay(ZData::DS::IDataScanState* tq_ds);
    explicit TQPSElDelay(const TTQStepServices& services);
};

} // namespace ZData::TQ::DS
