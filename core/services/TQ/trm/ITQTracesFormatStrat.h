#pragma once

#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/abstract/trm/ITracesFormatStrat.h"

namespace ZData::TQ::TrM {

using ITQTracesFormatStrat = ZData::Abstract::ITracesFormatStrat<TQTraceData>;

} // namespace ZData::TQ::TrM
