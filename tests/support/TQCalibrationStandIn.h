#pragma once

#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/services/TQ/cal/STQCalibration.h"

namespace TqsTest {

// For tests that stand in for the reflectometer calibration service: once the reflectometer preset
// is loaded, the service no longer answers the device start-up, so the sweep stays paused until the
// test emits the service's finished signal.
inline QMetaObject::Connection keepTQCalibrationOutOfStartup()
{
    ZData::TQ::STQCalibration* calibration = &ZData::TQ::STQCalibration::instance();
    return QObject::connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset,
                            calibration, [calibration](ZData::EDeviceClasses device_class) {
                                if (device_class == ZData::EDeviceClasses::VNA_TQ)
                                    QObject::disconnect(&ZData::MDevice::instance(),
                                                        &ZData::MDevice::signalStartupFinished, calibration,
                                                        &ZData::TQ::STQCalibration::slotPostDeviceStartup);
                            });
}

} // namespace TqsTest
