#pragma once

#include "EmuDialect.h"
#include "EmuDut.h"

#include <QVector>
#include <functional>

namespace TqsTest {

// Spectrum analyzers (type 104 and the other spectrum types):
// - the sweep 0xDA00: 21 bytes {i64 start Hz, i64 stop Hz, i16 count, i8 bandwidth, i8 scan mode,
//   i8 RF input}, answered with count 32-bit floats of frequency in MHz, then count levels in dBm; point i
//   lies at start + i·(stop − start)/(count − 1);
// - the tracking generator 0xDA01: 10 bytes {i64 target Hz, i8 RF output, i8 mode}, kept as the generator
//   state and answered without data.
// The spectrum is a noise floor with tones, each on the point nearest its frequency. With the generator in
// mode 2 (S21) every point reads the output level of the generator's RF output plus the transmission of
// the device under test (a through reads the output level). Malformed requests are refused.
class EmuAnalyzerDialect : public EmuDialect {
public:
    static constexpr int SCAN_REQUEST_BYTES = 21;
    static constexpr int GENERATOR_REQUEST_BYTES = 10;
    static constexpr int MAX_SLICE_POINTS = 1020;
    static constexpr qint8 GENERATOR_S21 = 2;

    struct ScanRequest {
        qint64 start = 0; // Hz
        qint64 stop = 0;  // Hz
        qint16 count = 0;
        qint8 bandwidthIndex = 0;
        qint8 scanMode = 0;
        qint8 rfInput = 0;
    };

    struct GeneratorRequest {
        qint64 target = 0; // Hz
        qint8 rfOutput = 0;
        qint8 mode = 0; // 0 off, 1 point, 2 S21
    };

    struct Tone {
        double hz = 0.0;
        float dbm = 0.0f;
    };

    EmuAnalyzerDialect(quint16 typeCode, const EmuDut& dut);

    QString name() const override;
    QString defaultOptions() const override;
    // At or above the minimum of every spectrum type.
    std::array<qint32, 3> defaultFirmware() const override { return {2, 5, 3}; }
    bool handle(const EmuFrame& request, EmuReply& reply) override;

    void setNoiseFloor(float dbm) { m_noiseFloor = dbm; }
    float noiseFloor() const { return m_noiseFloor; }
    void addTone(double hz, float dbm) { m_tones.append({hz, dbm}); }
    void clearTones() { m_tones.clear(); }
    // Levels of the RF outputs in dBm, by index; the default matches the default options' RFO.
    void setOutputLevels(const QVector<float>& dbm) { m_outputLevels = dbm; }
    // The generator's output over frequency, dB added to its level (a real output is not flat); none: flat.
    void setOutputFlatness(std::function<double(double hz)> db) { m_outputFlatness = std::move(db); }

    // Knobs: the reply holds this many points whatever was asked (-1: as asked; more continue the grid
    // past the stop), and this many extra bytes after them, so that its size is no multiple of 8.
    void setReplyCount(int count) { m_replyCount = count; }
    void setTrailingBytes(int bytes) { m_trailingBytes = bytes; }

    // The generator state as the last 0xDA01 set it; hasGenerator is false before the first.
    const GeneratorRequest& generator() const { return m_generator; }
    bool hasGenerator() const { return m_hasGenerator; }

    // Frequency of point i of a request, Hz.
    static double pointFrequency(const ScanRequest& request, int i);
    // The level the instrument reads at point i of a request.
    float levelAt(const ScanRequest& request, int i) const;

    // Decode requests; false when malformed.
    static bool parseScanRequest(const QByteArray& data, ScanRequest& out);
    static bool parseGeneratorRequest(const QByteArray& data, GeneratorRequest& out);
    // The data of requests as the application writes them.
    static QByteArray makeScanRequest(const ScanRequest& request);
    static QByteArray makeGeneratorRequest(const GeneratorRequest& request);

private:
    EmuReply scan(const EmuFrame& request) const;
    EmuReply setGenerator(const EmuFrame& request);
    static EmuReply refuse(const EmuFrame& request, const char* why);

    quint16 m_typeCode;
    const EmuDut& m_dut;
    float m_noiseFloor = -100.0f;
    QVector<Tone> m_tones;
    QVector<float> m_outputLevels{-20.0f, -14.0f, -10.0f};
    std::function<double(double hz)> m_outputFlatness;
    int m_replyCount = -1;
    int m_trailingBytes = 0;
    GeneratorRequest m_generator;
    bool m_hasGenerator = false;
};

} // namespace TqsTest
