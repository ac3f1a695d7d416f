/*
 * Electrical delay step of the reflectometer pipeline. The default and services constructors both
 * delegate to the one that gives the shared delay step its data scan state.
 */
#include "core/services/TQ/ds/TQPSElDelay.h"

#include "core/services/TQ/ds/TTQStepServices.h"

namespace ZData::TQ::DS {

TQPSElDelay::TQPSElDelay() : TQPSElDelay(TTQStepServices::presetDataScan()) {}

TQPSElDelay::TQPSElDelay(const TTQStepServices& services) : TQPSElDelay(services.tq_ds) {}

TQPSElDelay::TQPSElDelay(ZData::DS::IDataScanState* tq_ds) : AElDelayStep(tq_ds, "(_tq_ds) != nullptr") {}

} // namespace ZData::TQ::DS
