#pragma once

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
class SKMOTraces;
} // namespace ZData::KMO

namespace ZChart::KMO::PresetServices {

// The services of the spectrum device class's preset; null while no such preset is registered or when it
// holds another service. Callers report a null result in their own words.
ZData::KMO::SKMOCalibration* calibration();
ZData::KMO::SKMODataScan* dataScan();
ZData::KMO::SKMOTraces* traces();

} // namespace ZChart::KMO::PresetServices
