/*
 * Reads the RF output list, one byte per decimal value, through the shared Convert::parseBytes,
 * and tags a success RF_OUTPUT.
 */
#include "core/managers/dp/DPParseRFO.h"

#include "core/managers/dp/DPConvert.h"

namespace ZData::DP {

QString DPParseRFO::tag() const
{
    static const QString name = QStringLiteral("DPParseRFO");
    return name;
}

TParseResult DPParseRFO::parse(const QVector<QStringRef>& values, QByteArray* rf_outputs) const
{
    return Convert::parseBytes(values, rf_outputs, EDeviceOptions::RF_OUTPUT);
}

} // namespace ZData::DP
