#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/trm/ITracesHost.h"

#include <QVector>

namespace ZData::HX::TrM {

// What the two-port trace formatter and its fill strategies read of the two-port services beyond
// the common host: the scan's channels.
class IHXTracesHost : public ZData::Abstract::ITracesHost {
public:
    // Up to count corrected points of the channel from index 0; fewer when the data ends first.
    virtual void copyScanData(EHXScanChannels channel, quint32 count,
                              QVector<ZData::TScanPoint>& out) const = 0;
    virtual EHXScanChannels getActiveScanChannel() const = 0;
};

} // namespace ZData::HX::TrM
