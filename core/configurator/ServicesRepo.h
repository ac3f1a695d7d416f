#pragma once

#include "core/common/EDeviceClasses.h"

#include <QList>
#include <QString>

namespace ZData::Abstract {
class ASCalibration;
class ASDataScan;
class ASDeviceParams;
class ASTraces;
} // namespace ZData::Abstract

namespace ZCore::Abstract {
class ASSettingsUpgrader;
}

// Every service of every mode, one list per role indexed by device class. The services are
// singletons; one that serves several classes stands in each of their rows.
namespace ServicesRepo {

QString tag();

// Builds the services in a fixed order: the calibration list, then data scan, device parameters,
// settings upgrader and traces, each in class order.
void init();

// Entry of the class in its list; a class outside the table is reported and gives null.
ZData::Abstract::ASCalibration* calibration(ZData::EDeviceClasses device_class);
ZData::Abstract::ASDataScan* dataScan(ZData::EDeviceClasses device_class);
ZData::Abstract::ASDeviceParams* deviceParams(ZData::EDeviceClasses device_class);
ZCore::Abstract::ASSettingsUpgrader* settingsUpgrader(ZData::EDeviceClasses device_class);
ZData::Abstract::ASTraces* traces(ZData::EDeviceClasses device_class);

// initDependencies of every entry, list by list and row by row: a shared service once per row.
void initDependencies();

// The data scan services, one per class, for connecting their signals all at once.
QList<ZData::Abstract::ASDataScan*> dataScanList();

} // namespace ServicesRepo
