// The reflectometer dialect of the instrument emulator, byte by byte: its identification, the sweep
// replies read through the device under test's error terms, and the refusals of malformed requests.
#include "support/EmuCommands.h"
#include "support/EmuEngine.h"
#include "support/EmuFrameDecoder.h"
#include "support/EmuReflectometerDialect.h"

#include <QtTest>

using namespace TqsTest;
using namespace TqsTest::EmuCodec;
using Reflectometer = TqsTest::EmuReflectometerDialect;

namespace {

// The only frame in bytes; an empty frame with cmd 0 when there is none.
EmuFrame firstFrame(const QByteArray& bytes)
{
    EmuFrameDecoder decoder;
    decoder.feed(bytes);
    EmuFrame frame;
    return decoder.next(frame) ? frame : EmuFrame();
}

// Sends one request with frame index 5 and returns the decoded reply.
EmuFrame exchange(EmuEngine& engine, quint16 cmd, const QByteArray& data = {}, quint16 arg = 0)
{
    EmuHeader header;
    header.cmd = cmd;
    header.frameIndex = 5;
    header.fullType = 0x0008;
    header.arg = arg;
    return firstFrame(engine.respond(firstFrame(buildFrame(header, data))).bytes());
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

EmuComplex complexAt(const QByteArray& data, int at)
{
    return {readF32(data, at), readF32(data, at + 4)};
}

bool near(EmuComplex a, EmuComplex b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// A device under test read through ideal error terms: the instrument reports its Γ unchanged.
void idealLoad(EmuEngine& engine, EmuComplex gamma)
{
    engine.dut().setErrorTerms(EmuErrorTerms::ideal());
    engine.dut().attachLoad([gamma](double) { return gamma; });
}

} // namespace

class TestEmuReflectometer : public QObject {
    Q_OBJECT

private slots:
    void identification_data()
    {
        QTest::addColumn<quint16>("type");
        QTest::addColumn<QByteArray>("fullType");
        QTest::newRow("alpha") << quint16(8) << hex("0800");
        QTest::newRow("beta") << quint16(9) << hex("0900");
    }

    // Type, firmware and options as the application's start-up reads them; the firmware is one the
    // type accepts (2.2.0 at least) unless a test names another.
    void identification()
    {
        QFETCH(quint16, type);
        QFETCH(QByteArray, fullType);
        EmuEngine engine(type);
        QVERIFY(engine.reflectometer());
        QVERIFY(!engine.twoPort());

        const EmuFrame id = exchange(engine, EmuCmd::GET_DEVICE_TYPE);
        QCOMPARE(headerBytes(id.header).mid(4, 2), fullType);
        QCOMPARE(id.header.frameIndex, quint16(5));
        QCOMPARE(exchange(engine, EmuCmd::GET_FIRMWARE_VERSION).data, hex("020000000200000000000000"));
        QCOMPARE(QString::fromUtf8(exchange(engine, EmuCmd::GET_OPTIONS).data),
                 QStringLiteral("SR=1000000,6200000000;PR=3;BW=1,10,100"));

        engine.setFirmware(2, 1, 9);
        engine.setTypeCode(type);
        QCOMPARE(exchange(engine, EmuCmd::GET_FIRMWARE_VERSION).data, hex("020000000100000009000000"));
    }

    // A two-port type keeps its own default firmware after a reflectometer.
    void firmwareFollowsTheType()
    {
        EmuEngine engine(8);
        engine.setTypeCode(100);
        QCOMPARE(engine.identity().firmware, (std::array<qint32, 3>{1, 2, 3}));
        engine.setTypeCode(9);
        QCOMPARE(engine.identity().firmware, (std::array<qint32, 3>{2, 2, 0}));
    }

    // Two points of a load with Γ = 0.5 − 0.25j read through ideal terms: count 2, an unused zero, and
    // the two values.
    void scanReplyBytes()
    {
        EmuEngine engine(8);
        idealLoad(engine, {0.5, -0.25});
        const QByteArray request = Reflectometer::makeScanRequest(1, {1000000, 2000000});
        QCOMPARE(request.toHex(), QByteArray("0102"
                                             "40420f0000000000"
                                             "80841e0000000000"));
        const EmuFrame reply = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        QCOMPARE(reply.header.cmd, EmuCmd::GET_SCAN_DATA);
        QCOMPARE(reply.header.arg, quint16(0));
        QCOMPARE(reply.data.toHex(), QByteArray("00000040"
                                                "00000000"
                                                "0000003f000080be"
                                                "0000003f000080be"));
        QVERIFY(reply.crcValid);
    }

    void scanReadsThroughErrorTerms_data()
    {
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::newRow("matched") << 0.0 << 0.0;
        QTest::newRow("mismatch") << 0.3 << -0.2;
        QTest::newRow("near open") << 0.95 << 0.1;
        QTest::newRow("near short") << -0.9 << 0.05;
    }

    // Ideal terms return Γ; the typical terms return Ed + Er·Γ/(1 − Es·Γ), clearly away from Γ.
    void scanReadsThroughErrorTerms()
    {
        QFETCH(double, re);
        QFETCH(double, im);
        const EmuComplex gamma(re, im);
        EmuEngine engine(8);
        const QVector<quint64> hz = Reflectometer::frequencyGrid(124, 1000000, 50000000);
        const QByteArray request = Reflectometer::makeScanRequest(0, hz);

        idealLoad(engine, gamma);
        EmuFrame reply = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        QCOMPARE(reply.data.size(), 8 + 124 * 8);
        QCOMPARE(readF32(reply.data, 0), 124.0f);
        for (int i = 0; i < hz.size(); ++i)
            QCOMPARE(complexAt(reply.data, 8 + 8 * i), EmuComplex(float(re), float(im)));

        engine.dut().setErrorTerms(EmuDut::typicalTerms);
        reply = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        for (int i = 0; i < hz.size(); i += 41) {
            const EmuErrorTerms t = EmuDut::typicalTerms(double(hz[i]));
            const EmuComplex expected = t.ed + t.er * gamma / (1.0 - t.es * gamma);
            QVERIFY(near(complexAt(reply.data, 8 + 8 * i), expected, 1e-6));
            QVERIFY(std::abs(expected - gamma) > 1e-2);
        }
    }

    void malformedScansAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray full = Reflectometer::makeScanRequest(0, Reflectometer::frequencyGrid(125));
        QTest::newRow("no points") << hex("0000");
        QTest::newRow("125 points") << full;
        QTest::newRow("count above its data") << full.left(2 + 8 * 3);
        QTest::newRow("data above its count") << Reflectometer::makeScanRequest(0, {1000000}) + hex("00");
        QTest::newRow("empty") << QByteArray();
    }

    void malformedScansAreRefused()
    {
        QFETCH(QByteArray, data);
        EmuEngine engine(8);
        const EmuFrame reply = exchange(engine, EmuCmd::GET_SCAN_DATA, data);
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(reply.header.arg, EmuCmd::GET_SCAN_DATA);
        QVERIFY(reply.data.isEmpty());
    }

    // The debug scan belongs to the two-port family.
    void twoPortCommandsAreUnknown()
    {
        EmuEngine engine(9);
        const EmuFrame reply = exchange(engine, EmuCmd::GET_DEBUG_DATA, QByteArray(8, '\0'), 1);
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(reply.header.arg, EmuCmd::GET_DEBUG_DATA);
    }

    void absurdScanCount()
    {
        EmuEngine engine(8);
        const QByteArray request = Reflectometer::makeScanRequest(0, Reflectometer::frequencyGrid(3));
        const EmuFrame clean = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        engine.addFault(EmuFault::absurdCount(30000));
        const EmuFrame spoilt = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        QVERIFY(spoilt.crcValid);
        QCOMPARE(readF32(spoilt.data, 0), 30000.0f);
        QCOMPARE(spoilt.data.mid(4), clean.data.mid(4));
        QCOMPARE(engine.faultCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEmuReflectometer)
#include "tst_emu_reflectometer.moc"
