#pragma once

#include <QMetaType>
#include <QVector>

namespace ZData::KMO::DS {

// One measured point of a spectrum: frequency in MHz and level in dBm, as the instrument reports them.
struct KMOScanPoint {
    float freq = 0.0f;
    float level = 0.0f;
};

} // namespace ZData::KMO::DS

Q_DECLARE_TYPEINFO(ZData::KMO::DS::KMOScanPoint, Q_PRIMITIVE_TYPE);
