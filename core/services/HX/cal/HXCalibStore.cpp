/*
 * Builds the base store with this mode's log tag, class name and the CALIB_HX_DIR key, the device
 * class as text and the data folder as given.
 */
#include "core/services/HX/cal/HXCalibStore.h"

namespace ZData::HX::CAL {

HXCalibStore::HXCalibStore(ZData::EDeviceClasses device_class, const QString& data_dir)
    : ACalibStore({QStringLiteral("HXCalibStore"), QStringLiteral("ZData::HX::CAL::HXCalibStore"),
                   QStringLiteral("CALIB_HX_DIR")},
                  EnumPrinter::toString(device_class), data_dir)
{
}

} // namespace ZData::HX::CAL
