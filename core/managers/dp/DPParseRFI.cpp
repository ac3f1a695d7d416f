/*
 * Reads the RF input list, one byte per decimal value, through the shared Convert::parseBytes, and
 * tags a success RF_INPUT.
 */
#include "core/managers/dp/DPParseRFI.h"

#include "core/managers/dp/DPConvert.h"

namespace ZData::DP {

QString DPParseRFI::tag() const
{
    static const QString name = QStringLiteral("DPParseRFI");
    return name;
}

TParseResult DPParseRFI::parse(const QVector<QStringRef>& values, QByteArray* rf_inputs) const
{
    return Convert::parseBytes(values, rf_inputs, EDeviceOptions::RF_INPUT);
}

} // namespace ZData::DP
