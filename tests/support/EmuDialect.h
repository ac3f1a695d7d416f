#pragma once

#include "EmuFrame.h"
#include "EmuReply.h"

#include <QString>
#include <array>
#include <memory>

namespace TqsTest {

class EmuDut;

// The commands of one family of instruments beyond the common start-up and boot-loader commands.
// create() picks the dialect by device type code; the spectrum family gets its own class and its own
// cases there.
class EmuDialect {
public:
    virtual ~EmuDialect() = default;

    virtual QString name() const = 0;

    // The options text the instrument reports when none was set.
    virtual QString defaultOptions() const = 0;

    // The firmware version the instrument reports when none was set: one its type accepts.
    virtual std::array<qint32, 3> defaultFirmware() const { return {1, 2, 3}; }

    // Answers a request in main-application state; false when the command is not the dialect's.
    virtual bool handle(const EmuFrame& request, EmuReply& reply) = 0;

    // Puts value into the element count a reply carries; false when the reply carries none.
    virtual bool makeCountAbsurd(EmuReply& reply, quint32 value) const;

    // The dialect of a device type; a type without a dialect of its own answers only the common
    // commands. The dut outlives the dialect.
    static std::unique_ptr<EmuDialect> create(quint16 typeCode, const EmuDut& dut);
};

} // namespace TqsTest
