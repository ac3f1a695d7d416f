#pragma once

namespace ZData::TQ {
class STQDataScan;
} // namespace ZData::TQ

namespace ZChart::TQ::PresetServices {

// The data scan service of the reflectometer device class's preset; null while no such preset is
// registered or when it holds another service. Callers report a null result in their own words.
ZData::TQ::STQDataScan* dataScan();

} // namespace ZChart::TQ::PresetServices
