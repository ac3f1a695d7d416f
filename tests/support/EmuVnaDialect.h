#pragma once

#include "EmuDialect.h"
#include "EmuDut.h"

#include <QHash>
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

// What the vector analyzers share: commands answered by handlers the dialect registers, the scan request
// (bandwidth index, count byte, frequencies), the calibration slots whose readings, where none were
// stored, come from the device under test, and the reads of their VCO tables.
class EmuVnaDialect : public EmuDialect {
public:
    EmuVnaDialect(const EmuVnaDialect&) = delete;
    EmuVnaDialect& operator=(const EmuVnaDialect&) = delete;

    bool handle(const EmuFrame& request, EmuReply& reply) final;

    // A decoded 0xDA00 request.
    struct ScanRequest {
        quint8 bandwidthIndex = 0;
        QVector<quint64> frequencies;
    };

    void setCalibrationSlot(quint16 slot, const EmuCalSlot& data);
    void clearCalibrationSlot(quint16 slot);
    const EmuCalSlot* calibrationSlot(quint16 slot) const;
    // Entry k of array (0 open, 1 short, 2 load, 3 through) of a slot as the instrument reports it.
    EmuComplex calibrationValue(quint16 slot, int array, int k) const;

    // Decodes the data of a 0xDA00 request; false when it is malformed.
    static bool parseScanRequest(const QByteArray& data, ScanRequest& out);
    // The data of a 0xDA00 request as the application writes it: bandwidth index, count, frequencies.
    static QByteArray makeScanRequest(quint8 bandwidthIndex, const QVector<quint64>& frequencies);
    // Frequencies start + k·step for k from 0, to fill requests with.
    static QVector<quint64> frequencyGrid(int points, quint64 start = 100000000, quint64 step = 10000000);

protected:
    using Handler = std::function<EmuReply(const EmuFrame& request)>;

    explicit EmuVnaDialect(const EmuDut& dut) : m_dut(dut) {}

    // Answers command cmd with handler from now on.
    void answer(quint16 cmd, Handler handler);

    const EmuDut& dut() const { return m_dut; }
    EmuCalSlot* mutableSlot(quint16 slot);

    // The refusal of a request, with the reason in the emulator's log.
    static EmuReply refuse(const EmuFrame& request, const char* why);
    static void appendComplex(QByteArray& out, EmuComplex value);
    static qint16 readI16(const QByteArray& in, int at);

    // A read of entries of the VCO tables of the slot in the argument: start and count (16-bit) echoed,
    // then a pair of bytes per entry, table `firstTable` first. At most maxPart entries.
    EmuReply vcoPart(const EmuFrame& request, int maxPart, int firstTable) const;

private:
    const EmuDut& m_dut;
    QHash<quint16, Handler> m_handlers;
    QMap<quint16, EmuCalSlot> m_slots;
};

} // namespace TqsTest
