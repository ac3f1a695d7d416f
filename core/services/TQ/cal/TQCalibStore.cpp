/*
 * Builds the reflectometer calibration store by giving the shared store its two names, the string
 * CALIB_TQ_DIR, the device class as text and the data folder.
 */
#include "core/services/TQ/cal/TQCalibStore.h"

namespace ZData::TQ::CAL {

TQCalibStore::TQCalibStore(ZData::EDeviceClasses device_class, const QString& data_dir)
    : ACalibStore({QStringLiteral("TQCalibStore"), QStringLiteral("ZData::TQ::CAL::TQCalibStore"),
                   QStringLiteral("CALIB_TQ_DIR")},
                  EnumPrinter::toString(device_class), data_dir)
{
}

} // namespace ZData::TQ::CAL
