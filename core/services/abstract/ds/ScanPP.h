#pragma once

#include <QtGlobal>

// The correction steps of the vector modes' pipelines, one bit each; a set of them travels as a quint16.
// Each mode's flag enum gives the bits its own names.
namespace ZData::DS::ScanPP {

constexpr quint16 CALIBRATION = 1;
constexpr quint16 EL_DELAY = 2;
constexpr quint16 REF_RESIST = 4;

inline bool has(quint16 flags, quint16 bit)
{
    return (flags & bit) != 0;
}

} // namespace ZData::DS::ScanPP
