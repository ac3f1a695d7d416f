/*
 * Ties the reflection sweep accumulator to its data scan state, passing the base the state and the
 * text of its null condition.
 */
#include "core/services/TQ/ds/TQDataScanAccumulator.h"

namespace ZData::TQ::DS {

TQDataScanAccumulator::TQDataScanAccumulator(ZData::DS::IDataScanState* tq_ds)
    : ASweepAccumulator(tq_ds, "(_tq_ds) != nullptr")
{
}

QString TQDataScanAccumulator::tag() const
{
    return QStringLiteral("TQDataScanAccumulator");
}

} // namespace ZData::TQ::DS
