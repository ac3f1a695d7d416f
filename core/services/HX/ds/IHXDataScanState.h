#pragma once

#include <QtGlobal>

namespace ZData::HX::DS {

class HXRangeSliced;

// What the accumulators and the correction steps read of the two-port data scan service, which
// implements it.
class IHXDataScanState {
public:
    virtual ~IHXDataScanState() = default;
    // The slicer of the loaded service; null while unloaded.
    virtual HXRangeSliced* getRangeSliced() const = 0;
    // Electrical delay, ps.
    virtual qint32 getElDelayValue() const = 0;
    // Reference resistance, ohms.
    virtual quint16 getRefResistValue() const = 0;
};

} // namespace ZData::HX::DS
