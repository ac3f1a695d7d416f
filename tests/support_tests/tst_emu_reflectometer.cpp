// The reflectometer dialect of the instrument emulator, byte by byte: its identification, the sweep
// replies read through the device under test's error terms, the continuous-wave command, the
// calibration slots read and written, the refusals of malformed requests, and the standards of a
// calibration kit as the factory calibration measures them.
#include "support/EmuCommands.h"
#include "support/EmuEngine.h"
#include "support/EmuFrameDecoder.h"
#include "support/EmuReflectometerDialect.h"

#include <QTest>

using namespace TqsTest;
using namespace TqsTest::EmuCodec;
using Reflectometer = TqsTest::EmuReflectometerDialect;

// Registered so EmuCalKit values can be data-table columns in kitStandards and
// kitPathRecoversGamma.
Q_DECLARE_METATYPE(TqsTest::EmuCalKit)

namespace {

// Sends one request with frame index 5 and returns the decoded reply.
EmuFrame exchange(EmuEngine& engine, quint16 cmd, const QByteArray& data = {}, quint16 arg = 0)
{
    // Frame index 5 and type 0x0008 are fixed, so every reply can be checked to echo them back.
    EmuHeader header;
    header.cmd = cmd;
    header.frameIndex = 5;
    header.fullType = 0x0008;
    header.arg = arg;
    // The request is built as bytes and decoded again to give respond() a parsed frame; its reply
    // bytes are decoded the same way.
    return EmuFrameDecoder::firstIn(
        engine.respond(EmuFrameDecoder::firstIn(buildFrame(header, data))).bytes());
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Each value is narrowed to a signed 16-bit number and written as its raw 16 bits, so -1 becomes
// ffff and a negative start can be sent.
QByteArray i16s(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        appendU16(out, quint16(qint16(v)));
    return out;
}

// Reads a complex value stored as two 32-bit floats, real part first, starting at byte offset at.
EmuComplex complexAt(const QByteArray& data, int at)
{
    return {readF32(data, at), readF32(data, at + 4)};
}

// Compares by the modulus of the difference, so a real and an imaginary error are treated alike.
bool near(EmuComplex a, EmuComplex b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// A device under test read through ideal error terms: the instrument reports its Γ unchanged.
void idealLoad(EmuEngine& engine, EmuComplex gamma)
{
    engine.dut().setErrorTerms(EmuErrorTerms::ideal());
    // The lambda ignores the frequency, so the load has the same Γ at every point of a sweep.
    engine.dut().attachLoad([gamma](double) { return gamma; });
}

// Directivity e00, source match e11 and Δe = e00·e11 − tracking of the one-port model
// M = (e00 − Δe·Γ) / (1 − e11·Γ).
struct OnePortTerms {
    EmuComplex e00, e11, delta;
};

// Solves e00 + Γk·Mk·e11 − Γk·Δe = Mk for three standards of actual Γk, read as Mk (Cramer's rule).
OnePortTerms solveOnePort(const std::array<EmuComplex, 3>& actual, const std::array<EmuComplex, 3>& read)
{
    // Row k of the system holds the coefficients of e00, e11 and Δe for standard k; b holds the
    // reading on the right-hand side.
    EmuComplex a[3][3], b[3];
    for (int k = 0; k < 3; ++k) {
        a[k][0] = 1.0;
        a[k][1] = actual[k] * read[k];
        a[k][2] = -actual[k];
        b[k] = read[k];
    }
    // Determinant of a 3×3 matrix by expansion along its first row.
    const auto det = [](const EmuComplex m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const EmuComplex d = det(a);
    EmuComplex x[3];
    for (int column = 0; column < 3; ++column) {
        EmuComplex m[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] = c == column ? b[r] : a[r][c];
        }
        // Cramer's rule: each unknown is the determinant with its column swapped for b, divided by
        // det(a); the three standards must give a non-zero det(a).
        x[column] = det(m) / d;
    }
    return {x[0], x[1], x[2]};
}

// One slot-0 calibration of three points whose stored readings are exact in single precision.
EmuCalSlot smallFactory()
{
    // Three points from 1 MHz to 3 MHz; the arrays are indexed by standard (open, short, load) and
    // then by point.
    EmuCalSlot slot = EmuCalSlot::factory(1000000, 3000000, 3);
    // Values such as 0.75, -0.5 and 0.125 are exact as floats, so the reply can be compared byte
    // for byte.
    slot.arrays[0] = {{1.0, 0.0}, {0.75, -0.5}, {0.5, 0.5}};
    slot.arrays[1] = {{-1.0, 0.0}, {-0.75, 0.5}, {-0.5, -0.5}};
    slot.arrays[2] = {{0.0, 0.0}, {0.125, 0.0}, {0.0, -0.125}};
    return slot;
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
        // Bytes 4 and 5 of the reply header carry the engine's own type even though the request
        // sent 0x0008.
        QCOMPARE(headerBytes(id.header).mid(4, 2), fullType);
        QCOMPARE(id.header.frameIndex, quint16(5));
        QCOMPARE(exchange(engine, EmuCmd::GET_FIRMWARE_VERSION).data, hex("020000000200000000000000"));
        QCOMPARE(QString::fromUtf8(exchange(engine, EmuCmd::GET_OPTIONS).data),
                 QStringLiteral("SR=1000000,6200000000;PR=3;BW=1,10,100"));

        // Setting the same type code again keeps the firmware just set, as the 2.1.9 reply below
        // shows.
        engine.setFirmware(2, 1, 9);
        engine.setTypeCode(type);
        QCOMPARE(exchange(engine, EmuCmd::GET_FIRMWARE_VERSION).data, hex("020000000100000009000000"));
    }

    // A two-port type keeps its own default firmware after a reflectometer.
    void firmwareFollowsTheType()
    {
        EmuEngine engine(8);
        engine.setTypeCode(100);
        // Changing to another type replaces the firmware with that type's default: 1.2.3 for type
        // 100, then 2.2.0 for type 9.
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
        // Layout of the request: byte 01, the point count 02, then each frequency as a
        // little-endian 64-bit word; 40420f00… is 1000000.
        const QByteArray request = Reflectometer::makeScanRequest(1, {1000000, 2000000});
        QCOMPARE(request.toHex(), QByteArray("0102"
                                             "40420f0000000000"
                                             "80841e0000000000"));
        const EmuFrame reply = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        QCOMPARE(reply.header.cmd, EmuCmd::GET_SCAN_DATA);
        QCOMPARE(reply.header.arg, quint16(0));
        // Floats in little-endian order: 2.0 as the count, 0.0 as the unused word, then 0.5 and
        // -0.25 for each point.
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
        // 124 points is the largest sweep accepted; malformedScansAreRefused shows 125 is refused.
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
        // Steps of 41 check points 0, 41, 82 and 123, which include both ends of the grid.
        for (int i = 0; i < hz.size(); i += 41) {
            const EmuErrorTerms t = EmuDut::typicalTerms(double(hz[i]));
            const EmuComplex expected = t.ed + t.er * gamma / (1.0 - t.es * gamma);
            QVERIFY(near(complexAt(reply.data, 8 + 8 * i), expected, 1e-6));
            // Guards against terms so close to ideal that the check above would pass without
            // applying them.
            QVERIFY(std::abs(expected - gamma) > 1e-2);
        }
    }

    void malformedScansAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        // A well-formed request of 125 points, one above the limit; its first bytes also serve for
        // the short row below.
        const QByteArray full = Reflectometer::makeScanRequest(0, Reflectometer::frequencyGrid(125));
        QTest::newRow("no points") << hex("0000");
        QTest::newRow("125 points") << full;
        // Two head bytes and three frequencies while the count still says 125.
        QTest::newRow("count above its data") << full.left(2 + 8 * 3);
        // One frequency as counted, plus a stray byte beyond it.
        QTest::newRow("data above its count") << Reflectometer::makeScanRequest(0, {1000000}) + hex("00");
        QTest::newRow("empty") << QByteArray();
    }

    void malformedScansAreRefused()
    {
        QFETCH(QByteArray, data);
        EmuEngine engine(8);
        const EmuFrame reply = exchange(engine, EmuCmd::GET_SCAN_DATA, data);
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        // A refusal names the refused command in its arg field and carries no payload.
        QCOMPARE(reply.header.arg, EmuCmd::GET_SCAN_DATA);
        QVERIFY(reply.data.isEmpty());
    }

    // The debug scan belongs to the two-port family.
    void twoPortCommandsAreUnknown()
    {
        EmuEngine engine(9);
        // Type 9 is a reflectometer, so the debug command is unknown to it, whatever its payload
        // and slot.
        const EmuFrame reply = exchange(engine, EmuCmd::GET_DEBUG_DATA, QByteArray(8, '\0'), 1);
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(reply.header.arg, EmuCmd::GET_DEBUG_DATA);
    }

    void commandReplyBytes_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<quint16>("arg");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("continuous wave at 123 MHz")
            << EmuCmd::SET_CW_MODE << quint16(0) << hex("c0d4540700000000") << QByteArray();
        QTest::newRow("factory range") << EmuCmd::READ_CALIB_RANGE << quint16(0) << QByteArray()
                                       << hex("40420f0000000000c0c62d00000000000300000000000000");
        QTest::newRow("range of an empty user slot")
            << EmuCmd::READ_CALIB_RANGE << quint16(2) << QByteArray() << QByteArray(24, '\0');
        QTest::newRow("factory standards, points 1 and 2")
            << EmuCmd::READ_CALIB_DATA << quint16(0) << i16s({1, 2})
            << hex("0000803f00000040"                                   // start 1, count 2
                   "0000403f000000bf000040bf0000003f0000003e00000000"   // open, short, load at 1
                   "0000003f0000003f000000bf000000bf00000000000000be"); // open, short, load at 2
        QTest::newRow("factory VCO entries 0 to 2") << EmuCmd::READ_CALIB_VCO << quint16(0) << i16s({0, 3})
                                                    << hex("00000300"
                                                           "0005"
                                                           "0712"
                                                           "0e1f");
        QTest::newRow("active VCO table") << EmuCmd::SEND_ACTIVE_CALIB_VCO << quint16(0)
                                          << Reflectometer::makeVcoWrite(0, 1, hex("0102")) << QByteArray();
        QTest::newRow("range write") << EmuCmd::WRITE_CALIB_RANGE << quint16(3)
                                     << Reflectometer::makeRangeWrite(1000000, 3000000, 3) << QByteArray();
    }

    // Every command's reply: the command and the slot echoed, the payload byte for byte.
    void commandReplyBytes()
    {
        QFETCH(quint16, cmd);
        QFETCH(quint16, arg);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        EmuEngine engine(8);
        // Replaces the factory slot with smallFactory() so the expected bytes above follow from
        // its known values.
        engine.reflectometer()->setCalibrationSlot(0, smallFactory());
        const EmuFrame answer = exchange(engine, cmd, request, arg);
        QVERIFY(answer.crcValid);
        QCOMPARE(answer.header.cmd, cmd);
        QCOMPARE(answer.header.arg, arg);
        QCOMPARE(answer.header.frameIndex, quint16(5));
        QCOMPARE(answer.header.fullType, quint16(0x0008));
        QCOMPARE(answer.data.toHex(), reply.toHex());
    }

    void continuousWaveRecordsFrequency()
    {
        EmuEngine engine(9);
        // -1 means no continuous-wave frequency has been set yet.
        QCOMPARE(engine.reflectometer()->cwFrequency(), qint64(-1));
        // The second frequency is above the 32-bit range, so the full 64-bit word is needed.
        for (qint64 hz : {qint64(123000000), qint64(6200000000)}) {
            QByteArray data;
            appendU64(data, quint64(hz));
            QCOMPARE(exchange(engine, EmuCmd::SET_CW_MODE, data).header.cmd, EmuCmd::SET_CW_MODE);
            QCOMPARE(engine.reflectometer()->cwFrequency(), hz);
        }
        // Each accepted command is recorded as a request, here the two continuous-wave commands.
        QCOMPARE(engine.requests().size(), 2);
    }

    // A user slot takes a calibration in parts as the application sends it and returns it on reading;
    // the factory slot, the other user slots and the active VCO table stay as they were.
    void slotWrittenThenReadBack()
    {
        EmuEngine engine(8);
        Reflectometer& tq = *engine.reflectometer();
        const quint16 slot = 2;
        const QByteArray range = Reflectometer::makeRangeWrite(2000000000, 2100000000, 3);
        QCOMPARE(exchange(engine, EmuCmd::WRITE_CALIB_RANGE, range, slot).header.cmd,
                 EmuCmd::WRITE_CALIB_RANGE);
        // Four bytes per table, including 7f, 80 and ff, to show each byte keeps its full value.
        const QByteArray tables[2] = {hex("0102037f"), hex("fffefd80")};
        for (int table = 0; table < 2; ++table) {
            // Two parts per table: the chunk start is what was already sent.
            for (int start : {0, 2}) {
                const EmuFrame ack =
                    exchange(engine, EmuCmd::WRITE_CALIB_VCO,
                             Reflectometer::makeVcoWrite(start, table, tables[table].mid(start, 2)), slot);
                QCOMPARE(ack.header.cmd, EmuCmd::WRITE_CALIB_VCO);
                QCOMPARE(ack.header.arg, slot);
                QVERIFY(ack.data.isEmpty());
            }
        }
        // Values are indexed by standard and then by point, and all of them are exact in single
        // precision.
        const QVector<EmuComplex> values[3] = {{{1.0, 0.5}, {0.25, -0.75}, {0.125, 2.0}},
                                               {{-1.0, 0.0}, {-0.5, 0.25}, {3.0, -3.0}},
                                               {{0.0, 0.0}, {0.0625, -0.0625}, {-8.0, 16.0}}};
        for (int standard = 0; standard < 3; ++standard) {
            // The first part carries one point and the second part the remaining two, so the parts
            // have different lengths.
            for (int start : {0, 1}) {
                const EmuFrame ack =
                    exchange(engine, EmuCmd::WRITE_CALIB_DATA,
                             Reflectometer::makeDataWrite(start, standard,
                                                          values[standard].mid(start, start == 0 ? 1 : 2)),
                             slot);
                QCOMPARE(ack.header.cmd, EmuCmd::WRITE_CALIB_DATA);
                QCOMPARE(ack.header.arg, slot);
            }
        }

        EmuFrame reply = exchange(engine, EmuCmd::READ_CALIB_RANGE, {}, slot);
        QCOMPARE(reply.data, range);
        reply = exchange(engine, EmuCmd::READ_CALIB_VCO, i16s({1, 3}), slot);
        // Reading from entry 1 pairs each byte of the first table with the same entry of the
        // second: 02 with fe, 03 with fd, 7f with 80.
        QCOMPARE(reply.data.toHex(), QByteArray("01000300"
                                                "02fe"
                                                "03fd"
                                                "7f80"));
        reply = exchange(engine, EmuCmd::READ_CALIB_DATA, i16s({0, 3}), slot);
        // An 8-byte head, then 24 bytes per point: three standards of 8 bytes each.
        QCOMPARE(reply.data.size(), 8 + 3 * 24);
        for (int k = 0; k < 3; ++k) {
            for (int standard = 0; standard < 3; ++standard)
                QCOMPARE(complexAt(reply.data, 8 + 24 * k + 8 * standard), values[standard][k]);
        }

        // The other user slot, still empty, reads as zeros.
        QCOMPARE(exchange(engine, EmuCmd::READ_CALIB_RANGE, {}, 3).data, QByteArray(24, '\0'));
        QCOMPARE(tq.calibrationSlot(0)->s11.points, qint64(1000));
        // WRITE_CALIB_VCO touches only the slot's tables, never the active table.
        QCOMPARE(tq.activeVcoTable(0), QByteArray(EmuCalSlot::VCO_TABLE_SIZE, '\0'));

        // The active table is one, whatever slot the command names; the slot's own tables stay.
        exchange(engine, EmuCmd::SEND_ACTIVE_CALIB_VCO, Reflectometer::makeVcoWrite(3255, 1, hex("5a5b")),
                 slot);
        // Two bytes written at 3255 fill the last two bytes of the active table; the byte before
        // them stays zero.
        QCOMPARE(tq.activeVcoTable(1).right(3), hex("005a5b"));
        QCOMPARE(tq.activeVcoTable(0), QByteArray(EmuCalSlot::VCO_TABLE_SIZE, '\0'));
        QCOMPARE(tq.calibrationSlot(slot)->vcoSecond.left(4), tables[1]);

        // A new range starts the slot afresh.
        exchange(engine, EmuCmd::WRITE_CALIB_RANGE, Reflectometer::makeRangeWrite(1000000, 2000000, 2), slot);
        reply = exchange(engine, EmuCmd::READ_CALIB_DATA, i16s({0, 2}), slot);
        QCOMPARE(reply.data.mid(8), QByteArray(2 * 24, '\0'));
        // Start 0 and count 1, then one zero pair: the slot's tables were cleared with its
        // readings.
        QCOMPARE(exchange(engine, EmuCmd::READ_CALIB_VCO, i16s({0, 1}), slot).data, hex("000001000000"));
    }

    void malformedCalibrationRequestsAreRefused_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint16>("arg");
        // Three points from 1 MHz to 3 MHz, well formed, so the row that refuses it tests the slot
        // alone.
        const QByteArray range = Reflectometer::makeRangeWrite(1000000, 3000000, 3);
        const QByteArray one = Reflectometer::makeDataWrite(0, 0, {{0.5, 0.5}});
        QTest::newRow("read range with data") << EmuCmd::READ_CALIB_RANGE << i16s({0}) << quint16(0);
        QTest::newRow("read data, empty slot") << EmuCmd::READ_CALIB_DATA << i16s({0, 1}) << quint16(3);
        // The factory slot holds 1000 points; start 990 and count 11 would end at 1001.
        QTest::newRow("read data past the range") << EmuCmd::READ_CALIB_DATA << i16s({990, 11}) << quint16(0);
        // One request reads at most 40 points.
        QTest::newRow("read data above 40") << EmuCmd::READ_CALIB_DATA << i16s({0, 41}) << quint16(0);
        QTest::newRow("read data negative start") << EmuCmd::READ_CALIB_DATA << i16s({-1, 1}) << quint16(0);
        QTest::newRow("read data without count") << EmuCmd::READ_CALIB_DATA << i16s({0}) << quint16(0);
        QTest::newRow("read VCO past the tables")
            << EmuCmd::READ_CALIB_VCO << i16s({3000, 258}) << quint16(0);
        QTest::newRow("read VCO above 501") << EmuCmd::READ_CALIB_VCO << i16s({0, 502}) << quint16(0);
        QTest::newRow("read VCO, empty slot") << EmuCmd::READ_CALIB_VCO << i16s({0, 1}) << quint16(3);
        QTest::newRow("range to the factory slot") << EmuCmd::WRITE_CALIB_RANGE << range << quint16(0);
        QTest::newRow("range of 1001 points")
            << EmuCmd::WRITE_CALIB_RANGE << Reflectometer::makeRangeWrite(1000000, 3000000, 1001)
            << quint16(1);
        QTest::newRow("range of -1 points")
            << EmuCmd::WRITE_CALIB_RANGE << Reflectometer::makeRangeWrite(1000000, 3000000, -1) << quint16(1);
        QTest::newRow("range stop below start")
            << EmuCmd::WRITE_CALIB_RANGE << Reflectometer::makeRangeWrite(3000000, 1000000, 3) << quint16(1);
        QTest::newRow("range without count") << EmuCmd::WRITE_CALIB_RANGE << range.left(16) << quint16(1);
        QTest::newRow("data to the factory slot") << EmuCmd::WRITE_CALIB_DATA << one << quint16(0);
        QTest::newRow("data before a range") << EmuCmd::WRITE_CALIB_DATA << one << quint16(3);
        QTest::newRow("data of standard 3")
            << EmuCmd::WRITE_CALIB_DATA << Reflectometer::makeDataWrite(0, 3, {{0.5, 0.5}}) << quint16(2);
        QTest::newRow("data past the range")
            << EmuCmd::WRITE_CALIB_DATA << Reflectometer::makeDataWrite(2, 1, {{0.5, 0.5}, {1, 1}})
            << quint16(2);
        QTest::newRow("data count above its data") << EmuCmd::WRITE_CALIB_DATA << one.left(9) << quint16(2);
        // A data write carries at most 124 points.
        QTest::newRow("data above 124")
            << EmuCmd::WRITE_CALIB_DATA << Reflectometer::makeDataWrite(0, 1, QVector<EmuComplex>(125))
            << quint16(2);
        QTest::newRow("VCO table 2") << EmuCmd::WRITE_CALIB_VCO
                                     << Reflectometer::makeVcoWrite(0, 2, hex("01")) << quint16(2);
        QTest::newRow("VCO before a range")
            << EmuCmd::WRITE_CALIB_VCO << Reflectometer::makeVcoWrite(0, 0, hex("01")) << quint16(3);
        QTest::newRow("VCO to the factory slot")
            << EmuCmd::WRITE_CALIB_VCO << Reflectometer::makeVcoWrite(0, 0, hex("01")) << quint16(0);
        QTest::newRow("VCO past the tables")
            << EmuCmd::WRITE_CALIB_VCO << Reflectometer::makeVcoWrite(3256, 0, hex("0102")) << quint16(2);
        QTest::newRow("VCO above 1002")
            << EmuCmd::WRITE_CALIB_VCO << Reflectometer::makeVcoWrite(0, 0, QByteArray(1003, '\1'))
            << quint16(2);
        QTest::newRow("VCO count above its data")
            << EmuCmd::WRITE_CALIB_VCO << Reflectometer::makeVcoWrite(0, 0, hex("0102")).left(6)
            << quint16(2);
        QTest::newRow("active VCO table 2")
            << EmuCmd::SEND_ACTIVE_CALIB_VCO << Reflectometer::makeVcoWrite(0, 2, hex("01")) << quint16(0);
        QTest::newRow("continuous wave without frequency")
            << EmuCmd::SET_CW_MODE << QByteArray() << quint16(0);
        QTest::newRow("continuous wave, nine bytes")
            << EmuCmd::SET_CW_MODE << QByteArray(9, '\1') << quint16(0);
    }

    // Refused with the undefined-command code; nothing of the slots changes.
    void malformedCalibrationRequestsAreRefused()
    {
        QFETCH(quint16, cmd);
        QFETCH(QByteArray, data);
        QFETCH(quint16, arg);
        EmuEngine engine(8);
        Reflectometer& tq = *engine.reflectometer();
        // Gives slot 2 a range so rows can target a user slot that accepts writes, while slot 3
        // stays empty.
        exchange(engine, EmuCmd::WRITE_CALIB_RANGE, Reflectometer::makeRangeWrite(5000000, 7000000, 3), 2);
        const EmuCalSlot before = *tq.calibrationSlot(2);

        const EmuFrame reply = exchange(engine, cmd, data, arg);
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(reply.header.arg, cmd);
        QVERIFY(reply.data.isEmpty());

        // Each part of the calibration state is compared with its state before the refused
        // command.
        QCOMPARE(tq.calibrationSlot(0)->s11.points, qint64(1000));
        QVERIFY(!tq.calibrationSlot(1));
        QVERIFY(!tq.calibrationSlot(3));
        const EmuCalSlot* after = tq.calibrationSlot(2);
        QCOMPARE(after->s11.start, before.s11.start);
        QCOMPARE(after->arrays, before.arrays);
        QCOMPARE(after->vcoFirst, before.vcoFirst);
        QCOMPARE(after->vcoSecond, before.vcoSecond);
        QCOMPARE(tq.activeVcoTable(0) + tq.activeVcoTable(1),
                 QByteArray(2 * EmuCalSlot::VCO_TABLE_SIZE, '\0'));
        QCOMPARE(tq.cwFrequency(), qint64(-1));
    }

    void absurdCounts_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("asFloat");
        QTest::newRow("scan slice length")
            << EmuCmd::GET_SCAN_DATA << Reflectometer::makeScanRequest(0, Reflectometer::frequencyGrid(3))
            << 0 << true;
        // Start and count are floats in this reply, so the count at offset 4 becomes 30000.0.
        QTest::newRow("calibration data count") << EmuCmd::READ_CALIB_DATA << i16s({0, 4}) << 4 << true;
        // The range reply holds start, stop and points as 64-bit words, so the points word sits at
        // offset 16.
        QTest::newRow("range points") << EmuCmd::READ_CALIB_RANGE << QByteArray() << 16 << false;
    }

    // The count a reply carries says 30000; the rest of the reply is untouched.
    void absurdCounts()
    {
        QFETCH(quint16, cmd);
        QFETCH(QByteArray, data);
        QFETCH(int, offset);
        QFETCH(bool, asFloat);
        EmuEngine engine(8);
        const EmuFrame clean = exchange(engine, cmd, data);
        // The fault is spent by the next reply only, which faultCount() confirms below.
        engine.addFault(EmuFault::absurdCount(30000));
        const EmuFrame spoilt = exchange(engine, cmd, data);
        QVERIFY(spoilt.crcValid);
        QCOMPARE(spoilt.header.cmd, cmd);
        const int width = asFloat ? 4 : 8;
        if (asFloat)
            QCOMPARE(readF32(spoilt.data, offset), 30000.0f);
        else
            QCOMPARE(readU64(spoilt.data, offset), quint64(30000));
        // The bytes before and after the spoilt count must equal those of the reply without the
        // fault.
        QCOMPARE(spoilt.data.left(offset), clean.data.left(offset));
        QCOMPARE(spoilt.data.mid(offset + width), clean.data.mid(offset + width));
        QCOMPARE(engine.faultCount(), 0);
    }

    void overwrittenScanHead_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("head"); // first eight bytes of the spoilt payload
        const auto f32 = [](float value) {
            QByteArray out;
            appendF32(out, value);
            return out;
        };
        // A NaN or negative length cannot be expressed by absurdCount's whole number, so these
        // rows use overwrite instead.
        QTest::newRow("length NaN") << 0 << f32(qQNaN()) << f32(qQNaN()) + f32(0.0f);
        QTest::newRow("length -3") << 0 << f32(-3.0f) << f32(-3.0f) + f32(0.0f);
        // Offset 4 is the unused word; the length 3.0 stays as it was.
        QTest::newRow("unused value") << 4 << f32(7.5f) << f32(3.0f) + f32(7.5f);
        // Offset 32 is the end of a three-point payload (8 + 3 × 8), so the four bytes are dropped
        // and the head stays clean.
        QTest::newRow("past the end") << 8 + 3 * 8 << f32(1.0f) << f32(3.0f) + f32(0.0f);
    }

    // The overwrite knob spoils a count in ways a whole number cannot: NaN or negative. The payload keeps
    // its length; bytes that would pass its end are dropped.
    void overwrittenScanHead()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, head);
        EmuEngine engine(8);
        const QByteArray request = Reflectometer::makeScanRequest(0, Reflectometer::frequencyGrid(3));
        const EmuFrame clean = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        engine.addFault(EmuFault::overwrite(offset, bytes).forCommand(EmuCmd::GET_SCAN_DATA));
        // Four bytes at offset 30 of a 32-byte payload: aa bb land in the last two bytes and cc dd
        // are dropped.
        engine.addFault(EmuFault::overwrite(8 * 4 - 2, hex("aabbccdd")).forCommand(EmuCmd::GET_SCAN_DATA));
        const EmuFrame spoilt = exchange(engine, EmuCmd::GET_SCAN_DATA, request);
        QVERIFY(spoilt.crcValid);
        QCOMPARE(spoilt.data.size(), clean.data.size());
        QCOMPARE(spoilt.data.left(8).toHex(), head.toHex());
        // Bytes 8 to 29 lie between the two overwrites and keep their clean values.
        QCOMPARE(spoilt.data.mid(8, 8 * 3 - 2), clean.data.mid(8, 8 * 3 - 2));
        QCOMPARE(spoilt.data.right(2), hex("aabb"));
        // Both faults were used up by the one reply.
        QCOMPARE(engine.faultCount(), 0);
    }

    void kitStandards_data()
    {
        QTest::addColumn<EmuCalKit>("kit");
        QTest::addColumn<int>("standard");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        const int open = int(EmuStandard::Open), shortCircuit = int(EmuStandard::Short),
                  load = int(EmuStandard::Load);
        // 1 nH at 1 GHz: ωL / 50 Ω.
        const double x = 2.0 * M_PI * 1e9 * 1e-9 / 50.0;
        // 50 fF at 2 GHz: ωC · 50 Ω.
        const double y = 2.0 * M_PI * 2e9 * 50e-15 * 50.0;
        // A default kit gives the ideal values: short -1, open 1, load 0.
        EmuCalKit kit;
        QTest::newRow("ideal short") << kit << shortCircuit << 1e9 << -1.0 << 0.0;
        QTest::newRow("ideal open") << kit << open << 1e9 << 1.0 << 0.0;
        QTest::newRow("ideal load") << kit << load << 1e9 << 0.0 << 0.0;
        // A short of jωL seen from 50 Ω gives Γ = (jx − 1)/(jx + 1), whose parts are these.
        const double shortRe = (x * x - 1.0) / (x * x + 1.0), shortIm = 2.0 * x / (x * x + 1.0);
        kit.shortL = {1e-9, 0.0, 0.0, 0.0};
        QTest::newRow("short L0 1 nH") << kit << shortCircuit << 1e9 << shortRe << shortIm;
        // The inductance is a polynomial in frequency: L1 · 1e9 Hz = 1e-18 · 1e9 = 1 nH, and L3 ·
        // (1e9)³ is again 1 nH, so all three rows expect the same Γ.
        kit.shortL = {0.0, 1e-18, 0.0, 0.0};
        QTest::newRow("short L1, 1 nH at 1 GHz") << kit << shortCircuit << 1e9 << shortRe << shortIm;
        kit.shortL = {0.0, 0.0, 0.0, 1e-36};
        QTest::newRow("short L3, 1 nH at 1 GHz") << kit << shortCircuit << 1e9 << shortRe << shortIm;
        kit = {};
        kit.shortDelay = 1000e-12; // crossed twice: half a turn at 250 MHz
        QTest::newRow("short behind 1000 ps at 250 MHz") << kit << shortCircuit << 250e6 << 1.0 << 0.0;
        kit = {};
        kit.openC = {50e-15, 0.0, 0.0, 0.0};
        // An open of 1/(jωC) gives Γ = (1 − jy)/(1 + jy) = ((1 − y²) − 2jy)/(1 + y²).
        QTest::newRow("open 50 fF at 2 GHz")
            << kit << open << 2e9 << (1.0 - y * y) / (1.0 + y * y) << -2.0 * y / (1.0 + y * y);
        kit = {};
        kit.openDelay = 500e-12;
        // Crossed twice, 500 ps is 1 ns of delay, a quarter turn at 250 MHz, so Γ = 1 becomes −j.
        QTest::newRow("open without capacitance behind 500 ps") << kit << open << 250e6 << 0.0 << -1.0;
        kit = {};
        kit.loadR = 25.0;
        // (25 − 50)/(25 + 50) = −1/3.
        QTest::newRow("load 25 ohm") << kit << load << 1e9 << -1.0 / 3.0 << 0.0;
        kit = {};
        kit.loadL = 1e-9;
        // Z/50 = 1 + jx gives Γ = jx/(2 + jx) = (x² + 2jx)/(4 + x²).
        QTest::newRow("load 50 ohm with 1 nH")
            << kit << load << 1e9 << x * x / (4.0 + x * x) << 2.0 * x / (4.0 + x * x);
        kit = {};
        kit.loadR = 0.0; // a kit file of zeros: the load is a short circuit
        QTest::newRow("load of 0 ohm") << kit << load << 1e9 << -1.0 << 0.0;
    }

    // Each standard of a kit, and the same standard attached to the device under test.
    void kitStandards()
    {
        QFETCH(EmuCalKit, kit);
        QFETCH(int, standard);
        QFETCH(double, hz);
        QFETCH(double, re);
        QFETCH(double, im);
        const EmuComplex expected(re, im);
        // The same value must come from the kit directly, from the device under test's actual S11
        // with the standard attached, and through ideal error terms.
        QVERIFY(near(EmuDut::standardReflection(kit, EmuStandard(standard), hz), expected, 1e-12));
        EmuDut dut;
        dut.setCalKit(kit);
        dut.attachStandard(EmuStandard(standard));
        QVERIFY(near(dut.actualS11(hz), expected, 1e-12));
        dut.setErrorTerms(EmuErrorTerms::ideal());
        QVERIFY(near(dut.measuredStandard(EmuStandard(standard), hz), expected, 1e-12));
    }

    void kitPathRecoversGamma_data()
    {
        QTest::addColumn<EmuCalKit>("kit");
        QTest::addColumn<bool>("ideal");
        QTest::newRow("ideal standards") << EmuCalKit() << true;
        EmuCalKit real;
        // Each of the six fields is non-zero, so each part of the kit model plays a role in the
        // real-standards row.
        real.shortL = {20e-12, 1e-22, 0.0, 0.0};
        real.shortDelay = 30e-12;
        real.openC = {40e-15, 1e-26, 0.0, 0.0};
        real.openDelay = 25e-12;
        real.loadR = 49.0;
        real.loadL = 15e-12;
        real.loadDelay = 5e-12;
        QTest::newRow("real standards") << real << false;
    }

    // The factory slot holds the standards of the kit read through the typical error terms on the grid
    // the test chose; solving the one-port model with the kit's actual standards turns a sweep of a
    // known load back into its Γ, while the ideal-standard solution does so only for an ideal kit.
    void kitPathRecoversGamma()
    {
        QFETCH(EmuCalKit, kit);
        QFETCH(bool, ideal);
        EmuEngine engine(8);
        engine.dut().setCalKit(kit);
        // 61 points from 100 MHz to 6.1 GHz in 100 MHz steps, so point k lies at 100 MHz · (k +
        // 1).
        engine.reflectometer()->setCalibrationSlot(0, EmuCalSlot::factory(100000000, 6100000000, 61));
        // A load of modulus 0.4 whose phase turns with 0.5 ns of delay, so Γ differs at each
        // frequency.
        const auto gammaOf = [](double hz) { return std::polar(0.4, 1.0 - 2.0 * M_PI * hz * 0.5e-9); };
        engine.dut().attachLoad(gammaOf);

        const EmuFrame range = exchange(engine, EmuCmd::READ_CALIB_RANGE);
        QCOMPARE(readU64(range.data, 16), quint64(61));
        // Points 0, 30 and 60 are the first, middle and last of the grid: 100 MHz, 3.1 GHz and 6.1
        // GHz.
        for (int k : {0, 30, 60}) {
            const double hz = 100e6 * (k + 1);
            const EmuFrame part = exchange(engine, EmuCmd::READ_CALIB_DATA, i16s({k, 1}));
            const EmuComplex mo = complexAt(part.data, 8), ms = complexAt(part.data, 16),
                             ml = complexAt(part.data, 24);
            const EmuErrorTerms t = EmuDut::typicalTerms(hz);
            // The slot stores floats, hence the 1e-6 tolerance against the double-precision
            // reading of each standard.
            QVERIFY(near(mo, EmuDut::measureReflection(t, kit.openReflection(hz)), 1e-6));
            QVERIFY(near(ms, EmuDut::measureReflection(t, kit.shortReflection(hz)), 1e-6));
            QVERIFY(near(ml, EmuDut::measureReflection(t, kit.loadReflection(hz)), 1e-6));

            const EmuFrame scan =
                exchange(engine, EmuCmd::GET_SCAN_DATA, Reflectometer::makeScanRequest(0, {quint64(hz)}));
            const EmuComplex m = complexAt(scan.data, 8);
            // The raw sweep must differ from Γ, or the recovery below would prove nothing.
            QVERIFY(std::abs(m - gammaOf(hz)) > 1e-2);

            const OnePortTerms real = solveOnePort(
                {kit.openReflection(hz), kit.shortReflection(hz), kit.loadReflection(hz)}, {mo, ms, ml});
            // Inverting M = (e00 − Δe·Γ)/(1 − e11·Γ) gives Γ = (M − e00)/(M·e11 − Δe), using terms
            // solved from the kit's actual standards.
            QVERIFY2(near((m - real.e00) / (m * real.e11 - real.delta), gammaOf(hz), 1e-4),
                     qPrintable(QString::number(k)));

            // The closed-form solution that assumes an open of 1, a short of −1 and a load of 0:
            // the load reading is directivity directly.
            const EmuComplex e00 = ml, e11 = (mo + ms - 2.0 * ml) / (mo - ms);
            const EmuComplex tracking = 2.0 * (mo - ml) * (ml - ms) / (mo - ms);
            const EmuComplex idealGamma = (m - e00) / (e11 * (m - e00) + tracking);
            // With the default kit this must recover Γ; with the real kit its assumption fails and
            // the result must miss Γ by more than 1e-4.
            QCOMPARE(near(idealGamma, gammaOf(hz), 1e-4), ideal);
        }
    }
};

QTEST_GUILESS_MAIN(TestEmuReflectometer)
#include "tst_emu_reflectometer.moc"
