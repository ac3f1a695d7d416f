/*
 * Decimal values become one byte each, and one value that does not convert empties the target.
 */
#include "core/managers/dp/DPConvert.h"

namespace ZData::DP::Convert {

TParseResult parseBytes(const QVector<QStringRef>& values, QByteArray* target, EDeviceOptions option)
{
    if (values.isEmpty() || !target)
        return {};
    target->clear();
    for (const QStringRef& value : values) {
        bool ok = false;
        const qint16 number = value.toShort(&ok, 10);
        if (!ok) {
            target->clear();
            return {};
        }
        // Only the low byte is kept: 300 (0x012C) appends 0x2C, and -1 appends 0xFF.
        target->append(char(number & 0xFF));
    }
    return {option, true};
}

} // namespace ZData::DP::Convert
