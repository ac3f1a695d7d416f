#pragma once

#include <QVector>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::Abstract {

// What a mode's trace formatter reads of the running scan, calibration and device when it takes
// and saves traces; the mode's traces service implements it over its sibling services.
class ITracesHost {
public:
    virtual ~ITracesHost() = default;

    // The range of the running scan; null while the data scan is unloaded.
    virtual const ZData::DS::ARangeSliced* getScanRange() const = 0;
    // The instrument's bandwidths in Hz; empty until it reported them.
    virtual QVector<float> getBandwidths() const = 0;
    // The calibration's bandwidth index into that list.
    virtual int getBandwidthIdx() const = 0;
    // Reference impedance of the corrected data, ohms.
    virtual float getRefResistance() const = 0;
};

} // namespace ZData::Abstract
