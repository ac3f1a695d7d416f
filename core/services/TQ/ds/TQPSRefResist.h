#pragma once

#include "core/services/abstract/ds/ARefResistStep.h"

namespace ZData::TQ::DS {

struct TTQStepServices;

// Renormalises the values from 50 ohms to the reflectometer data scan's reference resistance.
class TQPSRefResist : public ZData::DS::ARefResistStep {
public:
    // Reads the data scan service of the TQ preset.
    TQPSRefResist();
    explicit TQPSRefResist(ZData::DS::IDataScanState* tq_ds);
    explicit TQPSRefResist(const TTQStepServices& services);
};

} // namespace ZData::TQ::DS
