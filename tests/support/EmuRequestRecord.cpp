/*
 * Renders one decoded request as a single log line, with the command in hex, the argument, data
 * length and frame index, and marks it when its CRC failed.
 */
#include "EmuRequestRecord.h"

namespace TqsTest {

QString EmuRequestRecord::describe() const
{
    QString text = QStringLiteral("<< 0x%1 arg %2 len %3 index %4")
                       .arg(QString::number(cmd, 16))
                       .arg(arg)
                       .arg(dataLen)
                       .arg(frameIndex);
    if (!crcValid)
        text += QStringLiteral(" BAD CRC");
    return text;
}

} // namespace TqsTest
