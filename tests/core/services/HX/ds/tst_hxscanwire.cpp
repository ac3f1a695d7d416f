/*
 * Checks how scan requests are encoded and how instrument replies are decoded into S11 and S21
 * points. The replies come from an emulated two-port dialect that answers a request built from a
 * frequency grid, using an emulated device whose load functions set the measured values. Decoded
 * points are compared with the device's measured values at the requested frequencies. The
 * damaged-reply cases overwrite the float count at the start of a good reply, or single float
 * values inside it. They then check the returned EReplyDecode outcome and that the reply holds no
 * points afterwards.
 */
#include "support/EmuDut.h"
#include "support/EmuFrame.h"
#include "support/EmuReply.h"
#include "support/EmuTwoPortDialect.h"

#include "core/services/HX/ds/HXScanWire.h"

#include <QTest>
#include <cmath>
#include <limits>

using ZData::TScanPoint;
using ZData::HX::EHXScanChannels;
using namespace ZData::HX::DS::HXScanWire;
using TqsTest::EmuTwoPortDialect;

namespace {

// The command code sent in each request; instrumentReply accepts only a reply that carries it
// back.
constexpr quint16 SCAN_CMD = 0xDA00;

// The instrument's reply data (type 100) to a request for the frequencies on the channel.
QByteArray instrumentReply(const TqsTest::EmuDut& dut, quint16 channel, const QVector<quint64>& hz)
{
    EmuTwoPortDialect dialect(100, dut);
    TqsTest::EmuFrame request;
    request.header.cmd = SCAN_CMD;
    request.header.arg = channel;
    // Bandwidth index 0; only the channel in the header and the frequencies vary between tests.
    request.data = EmuTwoPortDialect::makeScanRequest(0, hz);
    TqsTest::EmuReply reply;
    // An empty array is returned when the dialect refuses or answers with another command, so the
    // caller's size check fails instead of decoding stray bytes.
    if (!dialect.handle(request, reply) || reply.cmd != SCAN_CMD)
        return {};
    return reply.data;
}

// The reply's point count is a 32-bit float in its first four bytes, and this overwrites it in
// place. For example, withCount(data, 9.9f) makes a reply that claims 9.9 points.
QByteArray withCount(QByteArray data, float count)
{
    QByteArray bytes;
    TqsTest::EmuCodec::appendF32(bytes, count);
    return data.replace(0, 4, bytes);
}

// hz is indexed by point index, so it must hold at least as many entries as points. The expected
// double values are narrowed to float and compared exactly, matching the float precision the wire
// carries. An empty points vector checks nothing.
void compareTo(const QVector<TScanPoint>& points, const QVector<quint64>& hz,
               const std::function<TqsTest::EmuComplex(double)>& expected)
{
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].frequency, hz[i]);
        const TqsTest::EmuComplex value = expected(double(hz[i]));
        QCOMPARE(points[i].value.real(), float(value.real()));
        QCOMPARE(points[i].value.imag(), float(value.imag()));
    }
}

} // namespace

class TestHXScanWire : public QObject {
    Q_OBJECT

private slots:
    void requestBytes()
    {
        const QByteArray data = encodeScanRequest(3, {1000000000ULL, 0x0102030405060708ULL});
        // Byte 0 is the bandwidth index and byte 1 the point count, followed by each frequency as
        // 8 little-endian bytes. For example, 1000000000 is 0x3B9ACA00, which is written as 00 ca
        // 9a 3b and four zero bytes.
        QCOMPARE(data.toHex(), QByteArray("0302"
                                          "00ca9a3b00000000"
                                          "0807060504030201"));
        EmuTwoPortDialect::ScanRequest parsed;
        // The emulator parses the same bytes back, so both ends agree on the layout.
        QVERIFY(EmuTwoPortDialect::parseScanRequest(data, parsed));
        QCOMPARE(parsed.bandwidthIndex, quint8(3));
        QCOMPARE(parsed.frequencies, (QVector<quint64>{1000000000ULL, 0x0102030405060708ULL}));
    }

    void requestOfMaximumSlice()
    {
        const QVector<quint64> hz = EmuTwoPortDialect::frequencyGrid(MAX_REQUEST_POINTS);
        const QByteArray data = encodeScanRequest(0, hz);
        // The count fits in one byte, so the largest request is 2 + 8 * 255 = 2042 bytes.
        QCOMPARE(data.size(), 2 + 8 * 255);
        QCOMPARE(quint8(data[1]), quint8(255));
    }

    void decodesEveryLayout_data()
    {
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<int>("points");
        // Channel 0 carries both parameters, 1 only S11 and 2 only S21; 253 and 255 points sit at
        // the top of the one-byte count.
        QTest::newRow("both, 30 points") << quint16(0) << 30;
        QTest::newRow("both, 253 points") << quint16(0) << 253;
        QTest::newRow("S11, 255 points") << quint16(1) << 255;
        QTest::newRow("S21, 1 point") << quint16(2) << 1;
    }

    void decodesEveryLayout()
    {
        QFETCH(quint16, channel);
        QFETCH(int, points);
        TqsTest::EmuDut dut;
        dut.attachLoad([](double hz) { return TqsTest::EmuComplex(0.3, -hz * 1e-10); },
                       [](double hz) { return TqsTest::EmuComplex(0.5, hz * 1e-10); });
        const QVector<quint64> hz = EmuTwoPortDialect::frequencyGrid(points, 1000000000ULL, 7000000ULL);
        const QByteArray data = instrumentReply(dut, channel, hz);
        // Each point takes 16 bytes (two complex floats) when both channels are sent, and 8
        // otherwise. For example, 30 points of both channels take REPLY_HEAD_BYTES + 480 bytes.
        QCOMPARE(data.size(), REPLY_HEAD_BYTES + (channel == 0 ? 16 : 8) * points);

        TScanReply reply;
        QCOMPARE(decodeScanReply(data, EHXScanChannels(channel), hz, reply), EReplyDecode::Ok);
        // slice_length is the count the reply claims, and points is how many were decoded; here
        // the two agree.
        QCOMPARE(int(reply.slice_length), points);
        QCOMPARE(reply.points, points);
        // A channel that was not sent stays empty, so compareTo below checks nothing for it.
        QCOMPARE(reply.s11.size(), channel == 2 ? 0 : points);
        QCOMPARE(reply.s21.size(), channel == 1 ? 0 : points);
        compareTo(reply.s11, hz, [&](double f) { return dut.measuredS11(f); });
        compareTo(reply.s21, hz, [&](double f) { return dut.measuredS21(f); });
    }

    // A reply of another length than asked is decoded up to the shorter of the two, each point at the
    // frequency asked for at its index; what lies past the request is not read.
    void decodesTheShorterOfReplyAndRequest_data()
    {
        QTest::addColumn<float>("count");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("decoded");
        QTest::newRow("as asked") << 10.0f << 10 << 10;
        QTest::newRow("fewer than asked") << 4.0f << 10 << 4;
        QTest::newRow("more than asked") << 10.0f << 6 << 6;
        // The float count is truncated, not rounded: 9.9 decodes 9 points.
        QTest::newRow("fraction truncated") << 9.9f << 10 << 9;
        QTest::newRow("zero") << 0.0f << 10 << 0;
        QTest::newRow("nothing asked") << 10.0f << 0 << 0;
    }

    void decodesTheShorterOfReplyAndRequest()
    {
        QFETCH(float, count);
        QFETCH(int, requested);
        QFETCH(int, decoded);
        TqsTest::EmuDut dut;
        dut.attachLoad([](double hz) { return TqsTest::EmuComplex(0.25, hz * 1e-10); },
                       [](double) { return TqsTest::EmuComplex(); });
        const QVector<quint64> all = EmuTwoPortDialect::frequencyGrid(10);
        QByteArray data = withCount(instrumentReply(dut, 1, all), count);
        // A value past the points decoded is never read.
        QByteArray nan;
        TqsTest::EmuCodec::appendF32(nan, std::numeric_limits<float>::quiet_NaN());
        // The NaN lands on the real part of the first undecoded point. For example, with 4 decoded
        // it sits at REPLY_HEAD_BYTES + 32, the start of point index 4. Reading it would turn Ok
        // into NotFinite. When all 10 are decoded there is no such point, so nothing is patched.
        if (decoded < 10)
            data.replace(REPLY_HEAD_BYTES + 8 * decoded, 4, nan);
        // The first requested frequencies; a request of 0 gives an empty vector and no points.
        const QVector<quint64> hz = all.mid(0, requested);
        TScanReply reply;
        QCOMPARE(decodeScanReply(data, EHXScanChannels::S11, hz, reply), EReplyDecode::Ok);
        // slice_length keeps the claimed count even when fewer points are decoded: 10 while only 6
        // were asked, or 9 from 9.9.
        QCOMPARE(reply.slice_length, quint16(count));
        QCOMPARE(reply.points, decoded);
        QCOMPARE(reply.s11.size(), decoded);
        QVERIFY(reply.s21.isEmpty());
        compareTo(reply.s11, hz, [&](double f) { return dut.measuredS11(f); });
    }

    void refusesWhatCannotBeTrusted_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<int>("outcome");

        TqsTest::EmuDut dut;
        const QVector<quint64> hz = EmuTwoPortDialect::frequencyGrid(10);
        const QByteArray both = instrumentReply(dut, 0, hz);
        const QByteArray one = instrumentReply(dut, 1, hz);
        // Outcomes are stored as int so the data column can hold any enum value.
        const int bad_count = int(EReplyDecode::BadCount);
        QTest::newRow("NaN") << withCount(both, std::numeric_limits<float>::quiet_NaN()) << quint16(0)
                             << bad_count;
        QTest::newRow("infinite") << withCount(both, std::numeric_limits<float>::infinity()) << quint16(0)
                                  << bad_count;
        QTest::newRow("negative") << withCount(both, -1.0f) << quint16(0) << bad_count;
        // 256 is out of range because a request holds at most 255 points.
        QTest::newRow("beyond a request") << withCount(both, 256.0f) << quint16(0) << bad_count;
        QTest::newRow("absurd") << withCount(both, 65535.0f) << quint16(0) << bad_count;
        QTest::newRow("one point short")
            << both.left(both.size() - 1) << quint16(0) << int(EReplyDecode::ShortPayload);
        // The payload is measured against the claimed count, not the request: 11 claimed with 10
        // sent fails, although only 10 were asked.
        QTest::newRow("more than sent")
            << withCount(one, 11.0f) << quint16(1) << int(EReplyDecode::ShortPayload);
        // A reply of one channel read as both channels holds half the points it claims.
        QTest::newRow("layout of another channel") << one << quint16(0) << int(EReplyDecode::ShortPayload);
        // Seven bytes cannot even hold the reply head.
        QTest::newRow("head only, half") << both.left(7) << quint16(0) << int(EReplyDecode::TooShort);
        QTest::newRow("empty") << QByteArray() << quint16(1) << int(EReplyDecode::TooShort);
        // 0xFFFF names no channel layout, so the decoder refuses even an otherwise good reply.
        QTest::newRow("no channel") << both << quint16(0xFFFF) << int(EReplyDecode::UnknownLayout);
        const auto with_value = [](QByteArray data, int offset, float value) {
            QByteArray bytes;
            TqsTest::EmuCodec::appendF32(bytes, value);
            return data.replace(offset, 4, bytes);
        };
        const int not_finite = int(EReplyDecode::NotFinite);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // In these replies the head is 8 bytes, so offset 8 is the real part of S11 at the first
        // point.
        QTest::newRow("NaN S11 of the first point") << with_value(both, 8, nan) << quint16(0) << not_finite;
        // Point index 9 starts at 8 + 16 * 9. Within a point S11 takes bytes 0–7 and S21 bytes
        // 8–15, so +12 is the imaginary part of S21.
        QTest::newRow("infinite S21 of the last point")
            << with_value(both, 8 + 16 * 9 + 12, -inf) << quint16(0) << not_finite;
        // With 8 bytes per point, 8 + 8 * 4 + 4 is the imaginary part of point index 4.
        QTest::newRow("NaN of one channel")
            << with_value(one, 8 + 8 * 4 + 4, nan) << quint16(1) << not_finite;
    }

    void refusesWhatCannotBeTrusted()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint16, channel);
        QFETCH(int, outcome);
        TScanReply reply;
        // Filling s11 beforehand shows that a refused decode clears earlier contents instead of
        // leaving them behind.
        reply.s11.resize(3);
        QCOMPARE(
            int(decodeScanReply(data, EHXScanChannels(channel), EmuTwoPortDialect::frequencyGrid(10), reply)),
            outcome);
        QCOMPARE(reply.points, 0);
        QVERIFY(reply.s11.isEmpty());
        QVERIFY(reply.s21.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestHXScanWire)
#include "tst_hxscanwire.moc"
