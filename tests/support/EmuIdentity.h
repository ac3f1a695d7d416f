#pragma once

#include <QString>
#include <array>

namespace TqsTest {

// Who the emulated instrument is.
struct EmuIdentity {
    std::array<quint32, 3> id{1, 2, 3};
    quint16 typeCode = 100; // low twelve bits of the full type word
    quint8 state = 0;       // top four bits of the full type word; any but 0: the boot loader runs
    std::array<qint32, 3> firmware{1, 2, 3};
    QString options; // null: the dialect's default text

    bool isBootLoader() const { return (state & 0x0F) != 0; }
    quint16 fullType() const { return quint16(((state & 0x0F) << 12) | (typeCode & 0x0FFF)); }
};

} // namespace TqsTest
