#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"

#include <QtGlobal>

namespace ZData::HX {

// Points one scan reply may carry for the connected model; set at each device start-up from its
// type code. A code of another model keeps the value there was (0 before the first model).
void updateScanReplyCapacity(quint16 device_type_code);

quint32 scanReplyCapacity();
// Points of one slice's reply for the channel, before the request's count byte limits it.
quint16 scanReplySliceCapacity(EHXScanChannels channel);

// Back to the state before any device start-up; for tests.
void resetScanReplyCapacity();

} // namespace ZData::HX
