#pragma once

#include "EmuVnaDialect.h"

namespace TqsTest {

// Single-port reflectometers (types 8 and 9):
// - the sweep 0xDA00 of at most 124 frequencies, answered with S11 of the device under test as the
//   instrument reads it through its error terms;
// - the continuous-wave command 0xD1C4 (one signed 64-bit frequency in Hz; the reply carries nothing);
// - the calibration slots, named by the header's argument: reads of the range 0xFCA0, the standards
//   0xFCA1 (at most 40 points per part) and the VCO tables 0xFCA2 (at most 501 entries per part); writes
//   of the range 0xFCB0, one standard 0xFCB1 (at most 124 points per part) and one VCO table 0xFCB2 (at
//   most 1002 entries per part), kept so that the reads return them; 0xFCB3 writes the active VCO table.
// Slot 0 holds a factory calibration measured from the device under test and takes no writes; user
// slots report 0 points until a range is written to them, and a range write starts the slot afresh.
// Malformed or out-of-range requests are refused (EmuReply::refusal).
class EmuReflectometerDialect : public EmuVnaDialect {
public:
    static constexpr int MAX_SLICE_POINTS = 124;
    static constexpr int MAX_CALIB_POINTS = 1000;
    static constexpr int MAX_READ_DATA_PART = 40;
    static constexpr int MAX_READ_VCO_PART = 501;
    static constexpr int MAX_WRITE_DATA_PART = 124;
    static constexpr int MAX_WRITE_VCO_PART = 1002;

    EmuReflectometerDialect(quint16 typeCode, const EmuDut& dut);

    QString name() const override;
    QString defaultOptions() const override;
    std::array<qint32, 3> defaultFirmware() const override { return {2, 2, 0}; }
    bool makeCountAbsurd(EmuReply& reply, quint32 value) const override;

    // The frequency of the last continuous-wave command, Hz; -1 before the first.
    qint64 cwFrequency() const { return m_cwFrequency; }
    // Table 0 or 1 of the active VCO table as 0xFCB3 wrote it: VCO_TABLE_SIZE bytes, zero where none came.
    QByteArray activeVcoTable(int table) const;

    // The data of a 0xFCB0 write: start and stop in Hz, the point count.
    static QByteArray makeRangeWrite(qint64 start, qint64 stop, qint64 points);
    // The data of a 0xFCB1 write: start, count, standard (0 open, 1 short, 2 load), the values.
    static QByteArray makeDataWrite(int start, int standard, const QVector<EmuComplex>& values);
    // The data of a 0xFCB2 or 0xFCB3 write: start, count, table (0 or 1), the entries.
    static QByteArray makeVcoWrite(int start, int table, const QByteArray& entries);

private:
    EmuReply scan(const EmuFrame& request) const;
    EmuReply continuousWave(const EmuFrame& request);
    EmuReply readRange(const EmuFrame& request) const;
    EmuReply readData(const EmuFrame& request) const;
    EmuReply writeRange(const EmuFrame& request);
    EmuReply writeData(const EmuFrame& request);
    EmuReply writeVco(const EmuFrame& request);

    quint16 m_typeCode;
    qint64 m_cwFrequency = -1;
    QByteArray m_activeVco[2];
};

} // namespace TqsTest
