#pragma once

#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/trm/ITracesHost.h"

#include <QVector>

namespace ZData::TQ::TrM {

// What the reflectometer trace formatter and its fill strategy read of the reflectometer services
// beyond the common host: the processed sweep.
class ITQTracesHost : public ZData::Abstract::ITracesHost {
public:
    // Up to count processed points from index 0; fewer when the sweep holds fewer.
    virtual void copyScanData(quint32 count, QVector<ZData::TScanPoint>& out) const = 0;
};

} // namespace ZData::TQ::TrM
