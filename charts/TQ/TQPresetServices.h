#pragma once

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
class STQTraces;
} // namespace ZData::TQ

namespace ZChart::TQ::PresetServices {

// The services of the reflectometer device class's preset; null while no such preset is registered or
// when it holds another service. Callers report a null result in their own words.
ZData::TQ::STQCalibration* calibration();
ZData::TQ::STQDataScan* dataScan();
ZData::TQ::STQTraces* traces();

} // namespace ZChart::TQ::PresetServices
