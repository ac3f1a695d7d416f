#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QTextStream>

namespace ZCore {

// One scan point in a trace text file. Each format decides which fields it writes and reads.
class IFormatScanPointText {
public:
    virtual ~IFormatScanPointText() = default;
    virtual void writePoint(QTextStream& stream, const ZData::TScanPoint& point) = 0;
    // False when the fields do not convert; the point is then unchanged.
    virtual bool readPoint(QTextStream& stream, ZData::TScanPoint& point) = 0;
};

} // namespace ZCore
