#pragma once

#include "core/common/EnumPrinter.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QtGlobal>

namespace ZData::HX {

// Scan channel of the two-port sweep; BOTH asks the instrument for S11 and S21 in one reply.
enum class EHXScanChannels : quint16 {
    BOTH = 0,
    S11 = 1,
    S21 = 2,
};

inline uint qHash(EHXScanChannels channel, uint seed = 0)
{
    return ::qHash(static_cast<quint16>(channel), seed);
}

} // namespace ZData::HX

Q_DECLARE_METATYPE(ZData::HX::EHXScanChannels)

namespace EnumPrinter {
template <> QString toString<ZData::HX::EHXScanChannels>(ZData::HX::EHXScanChannels value);
} // namespace EnumPrinter
