#pragma once

#include <QtGlobal>
#include <initializer_list>

namespace ZData::HX::TrM {
class HXTraceData;
class IHXTracesHost;
} // namespace ZData::HX::TrM

namespace ZData::HX::TrM::Fill {

// Copies the listed channels (1 S11, 2 S21) of the running scan into the trace, at most its point
// count from index 0, and gives each copied point its frequency on the range's grid.
void fillChannels(IHXTracesHost* host, HXTraceData* trace, std::initializer_list<quint16> channels);

} // namespace ZData::HX::TrM::Fill
