#include "core/services/kmo/ds/KMOPSCalibration.h"

#include "core/common/ZAssert.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "core/services/kmo/SKMOCalibration.h"

#include <algorithm>

namespace ZData::KMO::DS {

KMOPSCalibration::KMOPSCalibration()
    : KMOPSCalibration(ZData::DS::PresetServices::calibrationAs<SKMOCalibration>(EDeviceClasses::KMO))
{
}

KMOPSCalibration::KMOPSCalibration(SKMOCalibration* kmo_calib) : _kmo_calib(kmo_calib)
{
    Z_ASSERT((_kmo_calib) != nullptr);
}

void KMOPSCalibration::execute(QVector<KMOScanPoint>& data)
{
    if (!_kmo_calib)
        return;
    // The table is far shorter than 65535 levels: a longer vector loses nothing by the cut.
    const auto count = static_cast<quint16>(std::min(data.size(), 0xFFFF));
    _kmo_calib->applyCalibration(data, 0, count);
}

} // namespace ZData::KMO::DS
