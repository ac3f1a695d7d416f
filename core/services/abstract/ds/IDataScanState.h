#pragma once

#include <QtGlobal>

namespace ZData::DS {

class ARangeSliced;

// What the accumulators and the correction steps of a vector mode read of its data scan service,
// which implements it.
class IDataScanState {
public:
    virtual ~IDataScanState() = default;
    // The slicer of the loaded service; null while unloaded.
    virtual ARangeSliced* getRangeSliced() const = 0;
    // Electrical delay, ps.
    virtual qint32 getElDelayValue() const = 0;
    // Reference resistance, ohms.
    virtual quint16 getRefResistValue() const = 0;
};

} // namespace ZData::DS
