#pragma once

#include "EmuDialect.h"
#include "EmuDut.h"

#include <QMap>
#include <QVector>
#include <array>
#include <functional>

namespace TqsTest {

// One calibrated range of a slot as the instrument reports it.
struct EmuCalRange {
    qint64 status = 1; // 0: channel empty; anything else but the empty-slot mark: valid
    qint64 start = 0;  // Hz
    qint64 stop = 0;   // Hz
    qint64 points = 0;

    // Grid of the stored arrays: start + k·step, step = (stop - start) / (points - 1) in whole Hz.
    quint64 step() const;
    quint64 frequency(int k) const;
};

// A calibration slot: ranges, the two VCO tables and the measured standards.
struct EmuCalSlot {
    static constexpr int VCO_TABLE_SIZE = 3257;

    EmuCalRange s11;
    EmuCalRange s21;
    QByteArray vcoFirst;  // VCO_TABLE_SIZE signed bytes
    QByteArray vcoSecond; // VCO_TABLE_SIZE signed bytes
    // Readings of open, short, load (on the S11 range) and through (on the S21 range). An array left
    // empty is measured from the device under test's error terms when it is read.
    std::array<QVector<EmuComplex>, 4> arrays;

    // Both ranges valid on the same grid, VCO tables filled with a pattern that depends on seed.
    static EmuCalSlot factory(qint64 start, qint64 stop, qint64 points, int seed = 0);
};

// Two-port vector analyzers (types 23, 100, 107): sweep 0xDA00 on channel 0 (S11 and S21), 1 (S11) or
// 2 (S21) within the reply capacity of the type, the one-point continuous-wave request (the same
// command), the debug scan 0xDA0D, and the calibration slot reads 0xFCA0, 0xFCA2 (at most 2037 entries
// per part), 0xFCA1 (at most 508 points per part). Slot 0 holds a factory calibration measured from the
// device under test; other slots are empty until a test fills them. Malformed or oversized requests are
// refused (EmuReply::refusal).
class EmuTwoPortDialect : public EmuDialect {
public:
    static constexpr quint64 EMPTY_SLOT = 0xDEADBEEF;
    static constexpr int MAX_SLICE_POINTS = 255; // the count byte of a scan request
    static constexpr int MAX_VCO_PART = 2037;
    static constexpr int MAX_CALIB_DATA_PART = 508;

    // A decoded 0xDA00 request.
    struct ScanRequest {
        quint8 bandwidthIndex = 0;
        QVector<quint64> frequencies;
    };

    EmuTwoPortDialect(quint16 typeCode, const EmuDut& dut);

    QString name() const override;
    QString defaultOptions() const override;
    bool handle(const EmuFrame& request, EmuReply& reply) override;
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

    void setCalibrationSlot(quint16 slot, const EmuCalSlot& data);
    void clearCalibrationSlot(quint16 slot);
    const EmuCalSlot* calibrationSlot(quint16 slot) const;
    // Entry k of array (0 open, 1 short, 2 load, 3 through) of a slot as 0xFCA1 reports it.
    EmuComplex calibrationValue(quint16 slot, int array, int k) const;

    // Decodes the data of a 0xDA00 request; false when it is malformed.
    static bool parseScanRequest(const QByteArray& data, ScanRequest& out);
    // The data of a 0xDA00 request as the application writes it: bandwidth index, count, frequencies.
    static QByteArray makeScanRequest(quint8 bandwidthIndex, const QVector<quint64>& frequencies);
    // Decodes a 0xDA0D request: the count in the header's argument, as many signed 64-bit Hz in the
    // data; false when they disagree.
    static bool parseDebugScanRequest(const EmuFrame& request, QVector<quint64>& frequencies);
    // Frequencies start + k·step for k from 0, to fill requests with.
    static QVector<quint64> frequencyGrid(int points, quint64 start = 100000000, quint64 step = 10000000);

private:
    EmuReply scan(const EmuFrame& request) const;
    EmuReply debugScan(const EmuFrame& request) const;
    EmuReply calibRange(const EmuFrame& request) const;
    EmuReply calibVco(const EmuFrame& request) const;
    EmuReply calibData(const EmuFrame& request) const;

    quint16 m_typeCode;
    const EmuDut& m_dut;
    int m_capacity;
    QMap<quint16, EmuCalSlot> m_slots;
    DebugReadings m_debugReadings;
};

} // namespace TqsTest
