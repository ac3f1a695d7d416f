#pragma once

#include "core/services/abstract/APipeline.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::HX::DS {

// Correction pipeline of one two-port channel; its steps read the channel being processed.
class HXScanPipeline : public ZData::APipeline<ZData::TScanPoint> {
public:
    static constexpr quint16 CHANNEL_UNSET = 0xFFFF;

    // Only S11 (1) or S21 (2): 0 (both) becomes 1, anything above 2 becomes 2.
    void setChannel(quint16 channel);
    quint16 getChannel() const { return _channel; }

private:
    quint16 _channel = CHANNEL_UNSET;
};

} // namespace ZData::HX::DS
