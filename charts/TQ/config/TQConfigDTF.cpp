/*
 * Builds the distance-to-fault window config on the preset data scan service. It reports that
 * scan's sliced range, or null when the service is absent.
 */
#include "charts/TQ/config/TQConfigDTF.h"

#include "charts/TQ/TQPresetServices.h"
#include "core/common/ZAssert.h"
#include "core/services/TQ/STQDataScan.h"

namespace ZChart::TQ::Config {

TQConfigDTF::TQConfigDTF(const QString& group_name) : TQConfigBase(group_name), ConfigDTFWindow(0.0)
{
    _tq_ds = PresetServices::dataScan();
    Z_ASSERT((_tq_ds) != nullptr);
}

const ZData::DS::ARangeSliced* TQConfigDTF::scanRange() const
{
    return _tq_ds ? _tq_ds->getRangeSliced() : nullptr;
}

} // namespace ZChart::TQ::Config
