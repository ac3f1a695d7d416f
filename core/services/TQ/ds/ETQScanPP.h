#pragma once

#include "core/services/abstract/ds/ScanPP.h"

#include <QMetaType>
#include <QtGlobal>

namespace ZData::TQ {

// Correction steps of the reflectometer pipeline, one bit each; a set of them travels as a quint16.
enum class ETQScanPP : quint16 {
    PS_CALIBRATION = ZData::DS::ScanPP::CALIBRATION,
    PS_EL_DELAY = ZData::DS::ScanPP::EL_DELAY,
    PS_REF_RESIST = ZData::DS::ScanPP::REF_RESIST,
};

} // namespace ZData::TQ

Q_DECLARE_METATYPE(ZData::TQ::ETQScanPP)
