/*
 * Rotates each point's phase in place by the data scan's current electrical delay.
 */
#include "core/services/abstract/ds/AElDelayStep.h"

#include "core/services/abstract/ds/IDataScanState.h"
#include "core/services/abstract/ds/ScanCorrection.h"

namespace ZData::DS {

void AElDelayStep::execute(QVector<TScanPoint>& data)
{
    // Without a data scan the points pass unchanged.
    if (_state)
        ScanCorrection::applyElectricalDelay(data, _state->getElDelayValue());
}

} // namespace ZData::DS
