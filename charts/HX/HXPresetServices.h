#pragma once

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace ZChart::HX::PresetServices {

// The services of the two-port device class's preset; null while no such preset is registered or
// when it holds other services. Callers report a null result in their own words.
ZData::HX::SHXCalibration* calibration();
ZData::HX::SHXDataScan* dataScan();
ZData::HX::SHXTraces* traces();

} // namespace ZChart::HX::PresetServices
