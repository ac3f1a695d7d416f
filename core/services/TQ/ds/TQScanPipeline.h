#pragma once

#include "core/services/abstract/APipeline.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::TQ::DS {

// Correction pipeline of the reflection sweep.
class TQScanPipeline : public ZData::APipeline<ZData::TScanPoint> {};

} // namespace ZData::TQ::DS
