#pragma once

#include <QByteArray>
#include <QString>

namespace TqsTest {

// One request the emulator decoded, in arrival order.
struct EmuRequestRecord {
    quint16 cmd = 0;
    quint16 arg = 0;
    quint16 frameIndex = 0;
    quint16 fullType = 0;
    quint16 dataLen = 0;
    QByteArray data;
    bool crcValid = false;

    // "<< 0xd008 arg 0 len 0 index 0", with " BAD CRC" appended when the CRC did not match.
    QString describe() const;
};

} // namespace TqsTest
