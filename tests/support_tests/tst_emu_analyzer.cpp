// The spectrum dialect of the instrument emulator, byte by byte: its identification, the sweep request's
// fields and the reply's layout, tones on their points, the generator state and its S21 readings through
// the device under test, the knobs that spoil the reply's size, and the refusals of malformed requests.
#include "support/EmuAnalyzerDialect.h"
#include "support/EmuCommands.h"
#include "support/EmuEngine.h"
#include "support/EmuFrameDecoder.h"

#include <QTest>

#include <cmath>
#include <tuple>

using namespace TqsTest;
using namespace TqsTest::EmuCodec;
using Spectrum = TqsTest::EmuAnalyzerDialect;

namespace {

// Sends one request and returns the decoded reply.
EmuFrame exchange(EmuEngine& engine, quint16 cmd, const QByteArray& data = {})
{
    EmuHeader header;
    header.cmd = cmd;
    header.frameIndex = 3;
    header.fullType = 104;
    return EmuFrameDecoder::firstIn(
        engine.respond(EmuFrameDecoder::firstIn(buildFrame(header, data))).bytes());
}

Spectrum::ScanRequest request(qint64 start, qint64 stop, qint16 count, qint8 bw = 0, qint8 mode = 0,
                              qint8 rfi = 0)
{
    Spectrum::ScanRequest r;
    r.start = start;
    r.stop = stop;
    r.count = count;
    r.bandwidthIndex = bw;
    r.scanMode = mode;
    r.rfInput = rfi;
    return r;
}

EmuFrame scan(EmuEngine& engine, const Spectrum::ScanRequest& r)
{
    return exchange(engine, EmuCmd::GET_SCAN_DATA, Spectrum::makeScanRequest(r));
}

float frequencyMHz(const QByteArray& data, int i)
{
    return readF32(data, 4 * i);
}

float level(const QByteArray& data, int points, int i)
{
    return readF32(data, 4 * points + 4 * i);
}

void setGenerator(EmuEngine& engine, qint64 target, qint8 rfo, qint8 mode)
{
    Spectrum::GeneratorRequest g;
    g.target = target;
    g.rfOutput = rfo;
    g.mode = mode;
    exchange(engine, EmuCmd::SET_GENERATOR, Spectrum::makeGeneratorRequest(g));
}

} // namespace

class TestEmuAnalyzer : public QObject {
    Q_OBJECT

private slots:
    void identity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("spectrum");
        QTest::newRow("104") << 104 << true;
        QTest::newRow("108") << 108 << true;
        QTest::newRow("133") << 133 << true;
        QTest::newRow("two-port 100") << 100 << false;
    }

    void identity()
    {
        QFETCH(int, type);
        QFETCH(bool, spectrum);
        EmuEngine engine{quint16(type)};
        QCOMPARE(engine.spectrum() != nullptr, spectrum);
        if (!spectrum)
            return;
        QCOMPARE(
            engine.options(),
            QStringLiteral("SR=24000000,12000000000;PC=1020;BW=3,10,100;RFI=0,10;RFO=-20,-14,-10;RFP=0,1"));
        // 2.5.3 is at or above every spectrum type's minimum (1.2.1 for type 104).
        const auto firmware = engine.identity().firmware;
        QVERIFY(std::make_tuple(firmware[0], firmware[1], firmware[2]) >= std::make_tuple(2, 5, 3));
        engine.setOptions(QStringLiteral("SR=100000000,6200000000"));
        QCOMPARE(engine.options(), QStringLiteral("SR=100000000,6200000000"));
    }

    // The fields sit at their offsets, little-endian and signed; the log keeps the request as sent.
    void scanRequestFields()
    {
        EmuEngine engine(104);
        const QByteArray data = Spectrum::makeScanRequest(request(24000000, 6200000000LL, 1000, 2, 1, -1));
        QCOMPARE(data.size(), 21);
        QCOMPARE(data.left(8), QByteArray::fromHex("00366e0100000000"));
        QCOMPARE(data.mid(8, 8), QByteArray::fromHex("007e8c7101000000"));
        QCOMPARE(data.mid(16), QByteArray::fromHex("e8030201ff"));

        const EmuFrame reply = scan(engine, request(24000000, 6200000000LL, 1000, 2, 1, -1));
        QCOMPARE(reply.header.cmd, EmuCmd::GET_SCAN_DATA);
        QCOMPARE(engine.requests().size(), 1);
        Spectrum::ScanRequest decoded;
        QVERIFY(Spectrum::parseScanRequest(engine.requests().first().data, decoded));
        QCOMPARE(decoded.start, qint64(24000000));
        QCOMPARE(decoded.stop, qint64(6200000000LL));
        QCOMPARE(decoded.count, qint16(1000));
        QCOMPARE(decoded.bandwidthIndex, qint8(2));
        QCOMPARE(decoded.scanMode, qint8(1));
        QCOMPARE(decoded.rfInput, qint8(-1));
    }

    // count frequencies in MHz on the grid from start to stop, then count levels.
    void replyLayout()
    {
        EmuEngine engine(104);
        engine.spectrum()->setNoiseFloor(-90.0f);
        const EmuFrame reply = scan(engine, request(100000000, 200000000, 11));
        QCOMPARE(reply.data.size(), 11 * 8);
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(frequencyMHz(reply.data, i), float(100.0 + 10.0 * i));
            QCOMPARE(level(reply.data, 11, i), -90.0f);
        }
        // One point sits on the start.
        const EmuFrame one = scan(engine, request(150000000, 150000000, 1));
        QCOMPARE(one.data.size(), 8);
        QCOMPARE(frequencyMHz(one.data, 0), 150.0f);
    }

    // A tone lands on the point nearest its frequency, and only there; one outside the slice on none.
    void toneOnNearestPoint_data()
    {
        QTest::addColumn<double>("tone_hz");
        QTest::addColumn<int>("point");
        QTest::newRow("on a point") << 130000000.0 << 3;
        QTest::newRow("just below a point") << 169000000.0 << 7;
        QTest::newRow("just above a point") << 104000000.0 << 0;
        QTest::newRow("on the stop") << 200000000.0 << 10;
        QTest::newRow("outside") << 260000000.0 << -1;
    }

    void toneOnNearestPoint()
    {
        QFETCH(double, tone_hz);
        QFETCH(int, point);
        EmuEngine engine(104);
        engine.spectrum()->setNoiseFloor(-95.0f);
        engine.spectrum()->addTone(tone_hz, -30.0f);
        const EmuFrame reply = scan(engine, request(100000000, 200000000, 11));
        for (int i = 0; i < 11; ++i)
            QCOMPARE(level(reply.data, 11, i), i == point ? -30.0f : -95.0f);
    }

    // 0xDA01 is kept as the generator state and answered with the header alone.
    void generatorState()
    {
        EmuEngine engine(104);
        QVERIFY(!engine.spectrum()->hasGenerator());
        const QByteArray data = Spectrum::makeGeneratorRequest({2000000000LL, 2, 1});
        QCOMPARE(data, QByteArray::fromHex("0094357700000000"
                                           "0201"));
        const EmuFrame reply = exchange(engine, EmuCmd::SET_GENERATOR, data);
        QCOMPARE(reply.header.cmd, EmuCmd::SET_GENERATOR);
        QVERIFY(reply.data.isEmpty());
        QVERIFY(engine.spectrum()->hasGenerator());
        QCOMPARE(engine.spectrum()->generator().target, qint64(2000000000LL));
        QCOMPARE(engine.spectrum()->generator().rfOutput, qint8(2));
        QCOMPARE(engine.spectrum()->generator().mode, qint8(1));
    }

    // In S21 the points read the RF output's level plus the transmission of the device under test; tones
    // play no part.
    void generatorS21()
    {
        EmuEngine engine(104);
        engine.spectrum()->addTone(150000000.0, 0.0f);
        engine.dut().attachStandard(EmuStandard::Through);
        setGenerator(engine, 2000000000LL, 1, 2);
        EmuFrame reply = scan(engine, request(100000000, 200000000, 5));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(level(reply.data, 5, i), -14.0f);

        // A fixed 6 dB loss.
        const double loss = std::pow(10.0, -6.0 / 20.0);
        engine.dut().attachLoad([](double) { return EmuComplex(0.0, 0.0); },
                                [loss](double) { return EmuComplex(loss, 0.0); });
        reply = scan(engine, request(100000000, 200000000, 5));
        for (int i = 0; i < 5; ++i)
            QVERIFY(std::abs(level(reply.data, 5, i) - -20.0f) < 1e-4f);

        // An output the instrument does not have reads the noise floor.
        setGenerator(engine, 2000000000LL, 7, 2);
        reply = scan(engine, request(100000000, 200000000, 5));
        QCOMPARE(level(reply.data, 5, 0), engine.spectrum()->noiseFloor());
    }

    // Replies spoilt on purpose: another point count than asked, a size that is no multiple of 8.
    void replyKnobs_data()
    {
        QTest::addColumn<int>("reply_count");
        QTest::addColumn<int>("trailing");
        QTest::addColumn<int>("size");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("more") << 15 << 0 << 15 * 8;
        QTest::newRow("odd size") << -1 << 3 << 10 * 8 + 3;
    }

    void replyKnobs()
    {
        QFETCH(int, reply_count);
        QFETCH(int, trailing);
        QFETCH(int, size);
        EmuEngine engine(104);
        engine.spectrum()->setReplyCount(reply_count);
        engine.spectrum()->setTrailingBytes(trailing);
        const EmuFrame reply = scan(engine, request(100000000, 190000000, 10));
        QCOMPARE(reply.header.cmd, EmuCmd::GET_SCAN_DATA);
        QCOMPARE(reply.data.size(), size);
        // Points past the asked count continue the grid beyond the stop.
        if (reply_count > 10)
            QCOMPARE(frequencyMHz(reply.data, 14), 240.0f);
    }

    void refusals_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("scan too short")
            << EmuCmd::GET_SCAN_DATA << Spectrum::makeScanRequest(request(1, 2, 2)).left(20);
        QTest::newRow("scan no points")
            << EmuCmd::GET_SCAN_DATA << Spectrum::makeScanRequest(request(100, 200, 0));
        QTest::newRow("scan too many points")
            << EmuCmd::GET_SCAN_DATA << Spectrum::makeScanRequest(request(100, 200, 1021));
        QTest::newRow("scan reversed")
            << EmuCmd::GET_SCAN_DATA << Spectrum::makeScanRequest(request(300, 200, 10));
        QTest::newRow("generator too long")
            << EmuCmd::SET_GENERATOR << Spectrum::makeGeneratorRequest({1, 0, 0}) + QByteArray(1, '\0');
    }

    void refusals()
    {
        QFETCH(quint16, cmd);
        QFETCH(QByteArray, data);
        EmuEngine engine(104);
        const EmuFrame reply = exchange(engine, cmd, data);
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(reply.header.arg, cmd);
        QVERIFY(!engine.spectrum()->hasGenerator());
    }
};

QTEST_GUILESS_MAIN(TestEmuAnalyzer)
#include "tst_emu_analyzer.moc"
