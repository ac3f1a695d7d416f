/*
 * Gives the shared DTF window its scan range from the two-port data scan service, which is looked
 * up once at construction.
 */
#include "charts/HX/config/HXConfigDTF.h"

#include "charts/HX/HXPresetServices.h"
#include "core/common/ZAssert.h"
#include "core/services/HX/SHXDataScan.h"

namespace ZChart::HX::Config {

HXConfigDTF::HXConfigDTF(const QString& group_name) : HXConfigBase(group_name), ConfigDTFWindow(1.0)
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
}

const ZData::DS::ARangeSliced* HXConfigDTF::scanRange() const
{
    // This is null when the service is missing.
    return _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
}

} // namespace ZChart::HX::Config
