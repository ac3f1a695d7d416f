#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/abstract/TScanPoint.h"

#include <QVector>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::HX::TrM {

// What the trace formatter and its fill strategies read of the two-port services; the traces
// service implements it over the data scan, calibration and device parameters.
class IHXTracesHost {
public:
    virtual ~IHXTracesHost() = default;

    // The range of the running scan; null while the data scan is unloaded.
    virtual const ZData::DS::ARangeSliced* getScanRange() const = 0;
    // Up to count corrected points of the channel from index 0; fewer when the data ends first.
    virtual void copyScanData(EHXScanChannels channel, quint32 count,
                              QVector<ZData::TScanPoint>& out) const = 0;
    virtual EHXScanChannels getActiveScanChannel() const = 0;
    // The instrument's bandwidths in Hz; empty until it reported them.
    virtual QVector<float> getBandwidths() const = 0;
    // The calibration's bandwidth index into that list.
    virtual int getBandwidthIdx() const = 0;
    // Reference impedance of the corrected data, ohms.
    virtual float getRefResistance() const = 0;
};

} // namespace ZData::HX::TrM
