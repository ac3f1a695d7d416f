#pragma once

#include "EmuVnaDialect.h"

namespace TqsTest {

// Single-port reflectometers (types 8 and 9): the sweep 0xDA00 of at most 124 frequencies, answered with
// S11 of the device under test as the instrument reads it through its error terms. Malformed requests
// are refused (EmuReply::refusal).
class EmuReflectometerDialect : public EmuVnaDialect {
public:
    static constexpr int MAX_SLICE_POINTS = 124;

    EmuReflectometerDialect(quint16 typeCode, const EmuDut& dut);

    QString name() const override;
    QString defaultOptions() const override;
    std::array<qint32, 3> defaultFirmware() const override { return {2, 2, 0}; }
    bool handle(const EmuFrame& request, EmuReply& reply) override;
    bool makeCountAbsurd(EmuReply& reply, quint32 value) const override;

private:
    EmuReply scan(const EmuFrame& request) const;

    quint16 m_typeCode;
};

} // namespace TqsTest
