#pragma once

#include "core/services/abstract/ds/ScanPP.h"

#include <QMetaType>
#include <QtGlobal>

namespace ZData::KMO {

// Correction steps of the spectrum pipeline, one bit each; a set of them travels as a quint16.
enum class EKMOScanPP : quint16 {
    NONE = 0,
    PS_CALIBRATION = ZData::DS::ScanPP::CALIBRATION,
};

} // namespace ZData::KMO

Q_DECLARE_METATYPE(ZData::KMO::EKMOScanPP)
