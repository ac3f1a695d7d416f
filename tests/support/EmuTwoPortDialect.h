#pragma once

#include "EmuVnaDialect.h"

#include <functional>

namespace TqsTest {

// Two-port vector analyzers (types 23, 100, 107): sweep 0xDA00 on channel 0 (S11 and S21), 1 (S11) or
// 2 (S21) within the reply capacity of the type, the one-point continuous-wave request (the same
// command), the debug scan 0xDA0D, and the calibration slot reads 0xFCA0, 0xFCA2 (at most 2037 entries
// per part), 0xFCA1 (at most 508 points per part). Slot 0 holds a factory calibration measured from the
// device under test; other slots are empty until a test fills them. Malformed or oversized requests are
// refused (EmuReply::refusal).
class EmuTwoPortDialect : public EmuVnaDialect {
public:
    static constexpr quint64 EMPTY_SLOT = 0xDEADBEEF;
    static constexpr int MAX_SLICE_POINTS = 255; // the count byte of a scan request
    static constexpr int MAX_VCO_PART = 2037;
    static constexpr int MAX_CALIB_DATA_PART = 508;

    EmuTwoPortDialect(quint16 typeCode, const EmuDut& dut);

    QString name() const override;
    QString defaultOptions() const override;
    bool makeCountAbsurd(EmuReply& reply, quint32 value) const override;

    // Size of the reply buffer: 512 bytes for type 23, 4079 for types 100 and 107.
    int replyCapacity() const { return m_capacity; }
    void setReplyCapacity(int bytes) { m_capacity = bytes; }
    // Most points one scan reply of the channel holds: two bytes of the buffer are reserved, the rest
    // counts in 8-byte cells; a point of one channel takes a cell, a point of both channels two, and one
    // point's room is kept for the reply's head. Type 23: 62 points (30 on both channels); types 100 and
    // 107: 255 (253 on both channels).
    int maxScanPoints(quint16 channel) const;

    // Readings of one debug scan point at a frequency: reflected, incident, transmitted.
    using DebugReadings = std::function<std::array<float, 3>(quint64 hz)>;
    // Replaces the debug scan's readings of the device under test (|S11|, 1, |S21|); an empty
    // function restores them.
    void setDebugReadings(DebugReadings readings) { m_debugReadings = std::move(readings); }

    // Decodes a 0xDA0D request: the count in the header's argument, as many signed 64-bit Hz in the
    // data; false when they disagree.
    static bool parseDebugScanRequest(const EmuFrame& request, QVector<quint64>& frequencies);

private:
    EmuReply scan(const EmuFrame& request) const;
    EmuReply debugScan(const EmuFrame& request) const;
    EmuReply calibRange(const EmuFrame& request) const;
    EmuReply calibData(const EmuFrame& request) const;

    quint16 m_typeCode;
    int m_capacity;
    DebugReadings m_debugReadings;
};

} // namespace TqsTest
