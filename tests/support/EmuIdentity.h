#pragma once

#include <QString>
#include <array>

namespace TqsTest {

// Who the emulated instrument is.
struct EmuIdentity {
    std::array<quint32, 3> id{1, 2, 3};
    quint16 typeCode = 100; // low twelve bits of the full type word
    bool bootLoader = false;
    std::array<qint32, 3> firmware{1, 2, 3};
    QString options; // null: the dialect's default text

    // State nibble 1 in the top bits while the boot loader runs.
    quint16 fullType() const { return quint16((bootLoader ? 0x1000 : 0) | (typeCode & 0x0FFF)); }
};

} // namespace TqsTest
