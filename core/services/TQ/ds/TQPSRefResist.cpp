/*
 * Builds the reference resistance step on the TQ preset's data scan, taken from the preset, from a
 * service set, or given directly.
 */
#include "core/services/TQ/ds/TQPSRefResist.h"

#include "core/services/TQ/ds/TTQStepServices.h"

namespace ZData::TQ::DS {

TQPSRefResist::TQPSRefResist() : TQPSRefResist(TTQStepServices::presetDataScan()) {}

TQPSRefResist::TQPSRefResist(const TTQStepServices& services) : TQPSRefResist(services.tq_ds) {}

TQPSRefResist::TQPSRefResist(ZData::DS::IDataScanState* tq_ds) : ARefResistStep(tq_ds, "(_tq_ds) != nullptr")
{
}

} // namespace ZData::TQ::DS
