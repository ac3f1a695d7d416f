#include "charts/TQ/config/TQConfigDTF.h"

#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/TQ/STQDataScan.h"

namespace ZChart::TQ::Config {

TQConfigDTF::TQConfigDTF(const QString& group_name) : TQConfigBase(group_name), ConfigDTFWindow(0.0)
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_TQ);
    _tq_ds = preset ? qobject_cast<ZData::TQ::STQDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_tq_ds) != nullptr);
}

const ZData::DS::ARangeSliced* TQConfigDTF::scanRange() const
{
    return _tq_ds ? _tq_ds->getRangeSliced() : nullptr;
}

} // namespace ZChart::TQ::Config
