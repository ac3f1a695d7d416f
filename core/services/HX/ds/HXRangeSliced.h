#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/abstract/ds/ARangeSliced.h"

namespace ZData::HX::DS {

// The two-port sweep range and its slices; the slice size follows the reply capacity of the
// connected model and the scan channel.
class HXRangeSliced : public ZData::DS::ARangeSliced {
    Q_OBJECT

public:
    // The two-port mode's frequency limits until the instrument reports its own.
    static constexpr double MIN_LIMIT_MHZ = 1;
    static constexpr double MAX_LIMIT_MHZ = 8800;

    HXRangeSliced();

    QString tag() const override;

    // Slice size for the channel: both channels share one reply. The cursor is not moved.
    void setSlicePointsForChannel(EHXScanChannels channel);
};

} // namespace ZData::HX::DS
