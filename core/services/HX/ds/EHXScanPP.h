#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace ZData::HX {

// Correction steps of the two-port pipelines, one bit each; a set of them travels as a quint16.
enum class EHXScanPP : quint16 {
    NONE = 0,
    CALIBRATION = 1,
    EL_DELAY = 2,
    REF_RESIST = 4,
};

inline bool hasScanPP(quint16 flags, EHXScanPP bit)
{
    return (flags & static_cast<quint16>(bit)) != 0;
}

} // namespace ZData::HX

Q_DECLARE_METATYPE(ZData::HX::EHXScanPP)
