#pragma once

#include "core/services/abstract/trm/ITracesFormatStrat.h"
#include "core/services/kmo/trm/KMOTraceData.h"

namespace ZData::KMO::TrM {

using IKMOTracesFormatStrat = ZData::Abstract::ITracesFormatStrat<KMOTraceData>;

} // namespace ZData::KMO::TrM
