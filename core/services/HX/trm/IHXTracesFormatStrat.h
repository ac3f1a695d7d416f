#pragma once

#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/abstract/trm/ITracesFormatStrat.h"

namespace ZData::HX::TrM {

using IHXTracesFormatStrat = ZData::Abstract::ITracesFormatStrat<HXTraceData>;

} // namespace ZData::HX::TrM
