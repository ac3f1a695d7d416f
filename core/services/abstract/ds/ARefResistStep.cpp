/*
 * Renormalises the points in place to the data scan's current reference resistance.
 */
#include "core/services/abstract/ds/ARefResistStep.h"

#include "core/services/abstract/ds/IDataScanState.h"
#include "core/services/abstract/ds/ScanCorrection.h"

namespace ZData::DS {

void ARefResistStep::execute(QVector<TScanPoint>& data)
{
    // No data scan leaves the points unchanged.
    if (_state)
        ScanCorrection::applyReferenceResistance(data, static_cast<float>(_state->getRefResistValue()));
}

} // namespace ZData::DS
