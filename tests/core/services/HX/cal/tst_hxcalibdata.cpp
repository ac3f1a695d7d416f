/*
 * Unit tests for HXCalibData and HXCalibVCO. They check the empty state of a new record, how
 * calibration-type bit sets map to completeness, text and term counts, and how a scan range hands
 * out chunks. They also check how term arrays are filled from little-endian single-precision
 * streams or from scan points, with anything past the arrays refused and logged, and how arrays
 * are resampled. The rest covers copying terms and channels, clearing them, and chunking and
 * reading the two VCO tables. Each slot builds its own record, so no state passes between tests,
 * and LogCapture counts warnings so each refusal can be matched to its message.
 */
#include "core/services/HX/cal/HXCalibData.h"

#include "support/LogCapture.h"
#include "support/SlicerStub.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

using ZData::TScanPoint;
using ZData::TScanRange;
using namespace ZData::HX::CAL;

namespace {

using Complex = HXCalibData::Complex;

// Frequencies are quint64 hertz, so 100 * MHz is 100000000 and 8.8 GHz still fits.
constexpr quint64 MHz = 1000000ULL;

// (real, imaginary) float pairs as the instrument sends them.
QByteArray floatPairs(int count, float first)
{
    // Each point becomes (first + i, -(first + i)); count 3 from 1.0 gives (1,-1), (2,-2), (3,-3),
    // 24 bytes in all.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Byte order and precision must match readerOf, or the values read back would not be the ones
    // written.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (int i = 0; i < count; ++i)
        out << first + float(i) << -(first + float(i));
    return bytes;
}

QDataStream* readerOf(QByteArray& bytes)
{
    // The caller owns the returned stream (tests wrap it in unique_ptr), and the stream reads from
    // bytes, so bytes must outlive it.
    auto* in = new QDataStream(&bytes, QIODevice::ReadOnly);
    in->setByteOrder(QDataStream::LittleEndian);
    in->setFloatingPointPrecision(QDataStream::SinglePrecision);
    return in;
}

QVector<TScanPoint> scanPoints(int count, float first)
{
    // Only the value of each point is set; real parts count up from first and the imaginary part
    // is always 1.
    QVector<TScanPoint> points(count);
    for (int i = 0; i < count; ++i)
        points[i].value = Complex(first + float(i), 1.0f);
    return points;
}

using Slicer = TqsTest::SlicerStub;

bool allZero(const Complex* values)
{
    // Checks exactly POINTS_CAPACITY entries against the default Complex, so an array counts as
    // untouched only if every slot is zero.
    return std::all_of(values, values + HXCalibData::POINTS_CAPACITY,
                       [](Complex v) { return v == Complex(); });
}

} // namespace

class TestHXCalibData : public QObject {
    Q_OBJECT

private slots:
    // A default record is a factory one: version 1.0.0, preset slot -1 for no slot, both ranges
    // empty, no terms expected and all four arrays zeroed.
    void newRecordIsEmpty()
    {
        const HXCalibData data;
        QCOMPARE(data.getCalibrationType(), quint8(FACTORY));
        QCOMPARE(data.getVersion(), ZCore::TVersion({1, 0, 0}));
        QCOMPARE(data.getPresetSlot(), -1);
        QVERIFY(data.getRange(0).isEmpty());
        QVERIFY(data.getRange(1).isEmpty());
        QCOMPARE(data.getTermCounter().count(), 0);
        for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
            QVERIFY(allZero(data.getTermArray(a)));
        // Array indexes outside 0..3 give nullptr rather than a pointer, on either side.
        QCOMPARE(data.getTermArray(4), nullptr);
        QCOMPARE(data.getTermArray(-1), nullptr);
    }

    void typeAndCompleteness_data()
    {
        // Types are bit sets (OPEN 1, SHORT 2, LOAD 4, THROUGH 8); only BASIC (7), THROUGH (8) and
        // FULL (15) count as complete.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("text");
        QTest::newRow("factory") << 0 << false << "EHXCalibrationType::FACTORY";
        QTest::newRow("open") << 1 << false << "EHXCalibrationType::OPEN";
        // Combinations without an enum name print as their number, so 3 appears as "3".
        QTest::newRow("open+short") << 3 << false << "3";
        QTest::newRow("short+load") << 6 << false << "6";
        QTest::newRow("basic") << 7 << true << "EHXCalibrationType::BASIC";
        QTest::newRow("through") << 8 << true << "EHXCalibrationType::THROUGH";
        QTest::newRow("through+load") << 12 << false << "12";
        QTest::newRow("through+open+short") << 11 << false << "11";
        QTest::newRow("full") << 15 << true << "EHXCalibrationType::FULL";
    }

    void typeAndCompleteness()
    {
        QFETCH(int, type);
        QFETCH(bool, complete);
        QFETCH(QString, text);
        HXCalibData data;
        data.setCalibrationType(quint8(type));
        QCOMPARE(data.isCalibrationComplete(), complete);
        // A new record has bandwidth index 0, hence the fixed "bw idx: 0" prefix.
        QVERIFY(data.toString().startsWith(QStringLiteral("bw idx: 0, calib type: ") + text + "\n"));
    }

    void typeChangesSetTheTermCount()
    {
        HXCalibData data;
        data.addCalibrationType(OPEN);
        data.addCalibrationType(SHORT);
        // Two reflection standards alone expect no terms; the count only becomes 3 once OPEN,
        // SHORT and LOAD form BASIC.
        QCOMPARE(data.getTermCounter().count(), 0);
        data.addCalibrationType(LOAD);
        QCOMPARE(data.getCalibrationType(), quint8(BASIC));
        QCOMPARE(data.getTermCounter().count(), 3);
        data.addCalibrationType(THROUGH);
        QCOMPARE(data.getCalibrationType(), quint8(FULL));
        QCOMPARE(data.getTermCounter().count(), 4);
        // Removing OPEN from FULL leaves 14, and the term count stays at 4 rather than being
        // recomputed down.
        data.removeCalibrationType(OPEN);
        QCOMPARE(data.getCalibrationType(), quint8(14));
        QCOMPARE(data.getTermCounter().count(), 4);
        QVERIFY(data.hasCalibrationType(SHORT | THROUGH));
        QVERIFY(!data.hasCalibrationType(OPEN | SHORT));
        // Setting a type outright does reset the count: THROUGH alone expects one array.
        data.setCalibrationType(THROUGH);
        QCOMPARE(data.getTermCounter().count(), 1);

        // One block of the through: the only expected array wraps the counter.
        QVERIFY(data.advanceTermCounter());
    }

    void takeNextChunk_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("chunk");
        // Each call is expected to return the next pair; e.g. 1000 points by 508 give 0/508, then
        // 508/492, then 1000/0 once the range is used up.
        QTest::addColumn<QList<int>>("walk"); // start, count pairs until count 0

        QTest::newRow("1000 by 508") << 1000 << 508 << QList<int>{0, 508, 508, 492, 1000, 0};
        QTest::newRow("3 by 508") << 3 << 508 << QList<int>{0, 3, 3, 0};
        QTest::newRow("empty") << 0 << 508 << QList<int>{0, 0};
        // Only what the arrays hold is handed out; the range then counts as filled.
        QTest::newRow("2000 by 508") << 2000 << 508 << QList<int>{0, 508, 508, 492, 1000, 0};
        // A chunk that would wrap a 16-bit sum.
        QTest::newRow("chunk 65535") << 1000 << 65535 << QList<int>{0, 1000, 1000, 0};
    }

    void takeNextChunk()
    {
        QFETCH(int, points);
        QFETCH(int, chunk);
        QFETCH(QList<int>, walk);
        HXCalibData data;
        data.getRange(1).setRange(100 * MHz, 200 * MHz, quint16(points));
        for (int w = 0; w < walk.size(); w += 2) {
            // Both outputs start at 0xFFFF, so a call that left them unset would fail the
            // comparison.
            quint16 start = 0xFFFF;
            quint16 count = 0xFFFF;
            // Only range 1 is walked; range 0 keeping zero filled points shows the two channels
            // advance independently.
            data.takeNextChunk(1, start, count, quint16(chunk));
            QCOMPARE(int(start), walk[w]);
            QCOMPARE(int(count), walk[w + 1]);
        }
        QVERIFY(data.getRange(1).isFilled());
        QCOMPARE(data.getRange(0).getFilledPoints(), quint16(0));
    }

    void takeNextChunkAfterAnOverfilledCount()
    {
        HXCalibData data;
        data.getRange(0).setRange(100 * MHz, 200 * MHz, 10);
        // Filled points beyond the range's 10 points; a plain 16-bit difference 10 - 50 would be
        // 65526.
        data.getRange(0).setFilledPoints(50);
        quint16 start = 0;
        quint16 count = 0xFFFF;
        data.takeNextChunk(0, start, count, 508);
        // The over-filled range yields no chunk at all and still reports itself filled.
        QCOMPARE(count, quint16(0));
        QVERIFY(data.getRange(0).isFilled());
    }

    void fillTermArray()
    {
        HXCalibData data;
        QByteArray bytes = floatPairs(3, 1.0f);
        std::unique_ptr<QDataStream> in(readerOf(bytes));
        // Start 997 with 3 points covers 997..999, the last three slots; array 2 is the one LOAD
        // maps to.
        QVERIFY(data.fillTermArray(*in, 997, 3, 2));
        const Complex* load = data.getTermArray(2);
        // The slot just before the start must stay zero, showing nothing is written ahead of
        // start.
        QCOMPARE(load[996], Complex());
        QCOMPARE(load[997], Complex(1.0f, -1.0f));
        QCOMPARE(load[999], Complex(3.0f, -3.0f));
    }

    void fillTermArrayRefusesWhatPassesTheArray_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        // 998 + 3 reaches 1001, one past the 1000 slots; 65535 + 2 wraps to 1 in 16 bits and must
        // still be refused.
        QTest::newRow("one past the end") << 998 << 3 << 0 << "refused";
        QTest::newRow("start past the end") << 1000 << 1 << 3 << "refused";
        QTest::newRow("absurd count") << 0 << 65535 << 1 << "refused";
        QTest::newRow("wrapping start") << 65535 << 2 << 1 << "refused";
        // Index 4 fails the null-array check instead, so it logs that check's text.
        QTest::newRow("unknown array") << 0 << 1 << 4 << "(data_arr) != nullptr";
    }

    void fillTermArrayRefusesWhatPassesTheArray()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QString, message);
        HXCalibData data;
        // The stream is capped at 2000 pairs so the 65535 row stays small while every other row
        // gets all its bytes.
        QByteArray bytes = floatPairs(std::min(count, 2000), 5.0f);
        std::unique_ptr<QDataStream> in(readerOf(bytes));
        LogCapture log;
        QVERIFY(!data.fillTermArray(*in, quint16(start), quint16(count), quint8(index)));
        // Exactly one warning per refusal, and every array still zero afterwards, so the bounds
        // are checked before any value is stored.
        QCOMPARE(log.count(QtWarningMsg, message), 1);
        for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
            QVERIFY(allZero(data.getTermArray(a)));
    }

    void storeStandardPoints_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("array");
        // A single standard picks its own array: OPEN 0, SHORT 1, LOAD 2, THROUGH 3.
        QTest::newRow("open") << 1 << 0;
        QTest::newRow("short") << 2 << 1;
        QTest::newRow("load") << 4 << 2;
        QTest::newRow("through") << 8 << 3;
        // A combined type uses its highest set bit: 3 ends on SHORT (array 1), 7 on LOAD (array
        // 2).
        QTest::newRow("open+short: highest bit") << 3 << 1;
        QTest::newRow("basic: highest bit") << 7 << 2;
    }

    void storeStandardPoints()
    {
        QFETCH(int, type);
        QFETCH(int, array);
        HXCalibData data;
        const QVector<TScanPoint> points = scanPoints(4, 10.0f);
        // Four points written from index 996 land in 996..999, with values 10..13 and imaginary 1.
        QVERIFY(data.storeStandardPoints(quint8(type), points, 996, 4));
        const Complex* values = data.getTermArray(array);
        QCOMPARE(values[995], Complex());
        QCOMPARE(values[996], Complex(10.0f, 1.0f));
        QCOMPARE(values[999], Complex(13.0f, 1.0f));
    }

    void storeStandardPointsRefusesWhatPassesAnArray_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("given");
        QTest::addColumn<QString>("message");
        // 997 + 4 passes the end by one; a negative index and a count above the 4 points given are
        // also refused.
        QTest::newRow("past the array") << 1 << 997 << 4 << 4 << "refused";
        QTest::newRow("negative index") << 1 << -1 << 2 << 4 << "refused";
        QTest::newRow("more than given") << 8 << 0 << 5 << 4 << "refused";
        // Types 16 and 0 have no standard bit among the four, so no array is found.
        QTest::newRow("type 16") << 16 << 0 << 1 << 4 << "(data_arr) != nullptr";
        QTest::newRow("type 0") << 0 << 0 << 1 << 4 << "(data_arr) != nullptr";
    }

    void storeStandardPointsRefusesWhatPassesAnArray()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, given);
        QFETCH(QString, message);
        HXCalibData data;
        LogCapture log;
        // The points vector is a temporary; the call must not keep a reference to it.
        QVERIFY(!data.storeStandardPoints(quint8(type), scanPoints(given, 1.0f), index, quint16(count)));
        QCOMPARE(log.count(QtWarningMsg, message), 1);
        for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
            QVERIFY(allZero(data.getTermArray(a)));
    }

    void resample_data()
    {
        QTest::addColumn<QList<float>>("source");
        QTest::addColumn<int>("target_points");
        QTest::addColumn<QList<float>>("expected"); // real parts; imaginary = -real

        // The expectations map first to first and last to last with linear steps between: for 3 to
        // 5, target 1 lies halfway between 0 and 2, giving 1.
        QTest::newRow("3 to 5") << QList<float>{0, 2, 4} << 5 << QList<float>{0, 1, 2, 3, 4};
        QTest::newRow("3 to 3") << QList<float>{7, 8, 9} << 3 << QList<float>{7, 8, 9};
        QTest::newRow("5 to 3") << QList<float>{0, 1, 2, 3, 4} << 3 << QList<float>{0, 2, 4};
        QList<float> sixes;
        for (int i = 0; i < 1000; ++i)
            sixes.append(6.0f);
        // One source point has no step to interpolate, so every target takes its value.
        QTest::newRow("1 to 1000") << QList<float>{6} << 1000 << sixes;
        QList<float> ramp;
        for (int i = 0; i < 1000; ++i)
            ramp.append(float(i + 1));
        QTest::newRow("1000 to 1") << ramp << 1 << QList<float>{1};
        // Shrinking 1000 to 2 keeps only the two end points, 1 and 1000.
        QTest::newRow("1000 to 2") << ramp << 2 << QList<float>{1, 1000};
    }

    void resample()
    {
        QFETCH(QList<float>, source);
        QFETCH(int, target_points);
        QFETCH(QList<float>, expected);
        HXCalibData::TermArray src{};
        HXCalibData::TermArray dst;
        // 99 in every slot shows which slots the call writes; all of them must change.
        dst.fill(Complex(99.0f, 99.0f));
        for (int i = 0; i < source.size(); ++i)
            src[size_t(i)] = Complex(source[i], -source[i]);
        // Imaginary parts are the negated real ones, so both components are checked to follow the
        // same mapping.
        HXCalibData::resampleScanReplyArray(src.data(), quint16(source.size()), dst.data(),
                                            quint16(target_points));
        for (int j = 0; j < expected.size(); ++j) {
            QCOMPARE(dst[size_t(j)].real(), expected[j]);
            QCOMPARE(dst[size_t(j)].imag(), -expected[j]);
        }
        // Everything beyond the target points is zeroed.
        for (size_t j = size_t(expected.size()); j < dst.size(); ++j)
            QCOMPARE(dst[j], Complex());
    }

    void resampleClampsLongCounts()
    {
        HXCalibData::TermArray src;
        src.fill(Complex(3.0f, 4.0f));
        HXCalibData::TermArray dst{};
        LogCapture log;
        // 5000 source points exceed the arrays and are clamped to 1000, logged with both old and
        // new counts.
        HXCalibData::resampleScanReplyArray(src.data(), 5000, dst.data(), 1000);
        QVERIFY(log.contains(
            QtWarningMsg,
            "HXCalibData::resampleScanReplyArray: clamped src/dst points from 5000 / 1000 to 1000 / 1000"));
        // With 1000 constant points on each side, the last slot keeps (3, 4).
        QCOMPARE(dst[999], Complex(3.0f, 4.0f));

        // Nothing to resample from: the target stays zero.
        HXCalibData::resampleScanReplyArray(nullptr, 10, dst.data(), 10);
        // dst[0] held (3, 4) from the previous call, so a null source actively zeroes the target.
        QCOMPARE(dst[0], Complex());
    }

    void copyTerms()
    {
        HXCalibData factory;
        factory.getRange(0).setRange(1 * MHz, 3 * MHz, 3);
        factory.getRange(1).setRange(10 * MHz, 30 * MHz, 3);
        // Factory point i of array a is (2i, a), so each value names its array and point.
        for (int a = 0; a < 4; ++a)
            for (int i = 0; i < 3; ++i)
                factory.getTermArray(a)[i] = Complex(float(2 * i), float(a));

        HXCalibData data;
        data.getRange(0).setRange(1 * MHz, 3 * MHz, 5);
        data.getTermArray(1)[0] = Complex(42.0f, 0.0f);

        // A single standard keeps this range when it has one and resamples onto it.
        data.copyTerms(factory, OPEN);
        QCOMPARE(data.getRange(0).getPoints(), quint16(5));
        // Resampling 3 points onto this record's 5: target 3 sits at source position 1.5, between
        // 2 and 4, giving real 3.
        QCOMPARE(data.getTermArray(0)[3], Complex(3.0f, 0.0f));
        // Copying OPEN touches only array 0; the short array keeps its 42.
        QCOMPARE(data.getTermArray(1)[0], Complex(42.0f, 0.0f));

        // The reflection set always takes the other range.
        data.copyTerms(factory, BASIC);
        // BASIC takes the factory's reflection range outright (3 points), so array 1 is copied as
        // is: point 2 is (4, 1).
        QCOMPARE(data.getRange(0).getPoints(), quint16(3));
        QCOMPARE(data.getTermArray(1)[2], Complex(4.0f, 1.0f));
        // Range 1 stays empty because only the reflection range was taken.
        QVERIFY(data.getRange(1).isEmpty());

        data.copyTerms(factory, THROUGH);
        QCOMPARE(data.getRange(1).getStart(), 10 * MHz);
        // THROUGH brings over range 1 with its 10 MHz start and array 3 unresampled.
        QCOMPARE(data.getTermArray(3)[1], Complex(2.0f, 3.0f));

        // A type that is no standard or set changes nothing.
        data.copyTerms(factory, 5);
        // Type 5 (OPEN|LOAD) changes nothing, and none of the earlier copies altered the
        // calibration type either.
        QCOMPARE(data.getCalibrationType(), quint8(FACTORY));

        // An empty range takes the other one along with a single standard.
        HXCalibData fresh;
        fresh.copyTerms(factory, LOAD);
        // The fresh record's range 0 was empty, so the single-standard copy adopts the factory's 3
        // points.
        QCOMPARE(fresh.getRange(0).getPoints(), quint16(3));
        QCOMPARE(fresh.getTermArray(2)[2], Complex(4.0f, 2.0f));
    }

    void channelCopyAndClear_data()
    {
        QTest::addColumn<int>("channel");
        QTest::newRow("S11") << 0;
        QTest::newRow("S21") << 1;
    }

    // A channel goes or comes whole: its range, its arrays and its standards' bits; the other channel
    // is left as it was.
    void channelCopyAndClear()
    {
        QFETCH(int, channel);
        const int other = 1 - channel;
        // Channel 0 owns the reflection arrays 0..2 and channel 1 the through array 3.
        const QList<int> arrays = channel == 0 ? QList<int>{0, 1, 2} : QList<int>{3};
        const QList<int> other_arrays = channel == 0 ? QList<int>{3} : QList<int>{0, 1, 2};
        HXCalibData source;
        // The source range holds 7 points, so index 6, where every array is marked, is its last
        // point.
        source.getRange(quint8(channel)).setRange(2 * MHz, 4 * MHz, 7);
        source.getRange(quint8(other)).setRange(5 * MHz, 6 * MHz, 2);
        for (int a = 0; a < 4; ++a)
            source.getTermArray(a)[6] = Complex(float(a + 1), 2.0f);
        source.setCalibrationType(channel == 0 ? SHORT : THROUGH);

        HXCalibData data;
        // Both target ranges hold only 3 points, yet whole arrays are still compared at index 6.
        data.getRange(0).setRange(1 * MHz, 3 * MHz, 3);
        data.getRange(1).setRange(1 * MHz, 3 * MHz, 3);
        for (int a = 0; a < 4; ++a)
            data.getTermArray(a)[6] = Complex(9.0f, 9.0f);
        data.setCalibrationType(FULL);

        data.copyChannel(source, quint8(channel));
        QCOMPARE(data.getRange(quint8(channel)).getStart(), 2 * MHz);
        QCOMPARE(data.getRange(quint8(channel)).getPoints(), quint16(7));
        QCOMPARE(data.getRange(quint8(other)).getStart(), 1 * MHz);
        for (int a : arrays)
            QCOMPARE(data.getTermArray(a)[6], Complex(float(a + 1), 2.0f));
        for (int a : other_arrays)
            QCOMPARE(data.getTermArray(a)[6], Complex(9.0f, 9.0f));
        // Only the source's standards of the channel, and every standard of the other one.
        QCOMPARE(data.getCalibrationType(), quint8(channel == 0 ? SHORT | THROUGH : BASIC | THROUGH));

        data.clearChannel(quint8(channel));
        QVERIFY(data.getRange(quint8(channel)).isEmpty());
        for (int a : arrays)
            QVERIFY(allZero(data.getTermArray(a)));
        for (int a : other_arrays)
            QCOMPARE(data.getTermArray(a)[6], Complex(9.0f, 9.0f));
        // Clearing drops only the channel's standard bits: channel 0 leaves THROUGH, channel 1
        // leaves BASIC.
        QCOMPARE(data.getCalibrationType(), quint8(channel == 0 ? THROUGH : BASIC));
        QCOMPARE(data.getRange(quint8(other)).getPoints(), quint16(3));
    }

    void copyTermsFromItselfKeepsTheData_data()
    {
        QTest::addColumn<int>("type");
        // Covers each single standard plus both sets, every path copyTerms takes.
        for (int type : {1, 2, 4, 7, 8})
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }

    void copyTermsFromItselfKeepsTheData()
    {
        QFETCH(int, type);
        HXCalibData data;
        data.getRange(0).setRange(1 * MHz, 3 * MHz, 3);
        data.getRange(1).setRange(1 * MHz, 3 * MHz, 3);
        for (int a = 0; a < 4; ++a)
            data.getTermArray(a)[2] = Complex(float(a + 1), 0.5f);
        // Source and target are the same object, so reading and writing must not clobber each
        // other; equal 3-point ranges make the resample an identity.
        data.copyTerms(data, quint8(type));
        for (int a = 0; a < 4; ++a)
            QCOMPARE(data.getTermArray(a)[2], Complex(float(a + 1), 0.5f));
        QCOMPARE(data.getRange(0).getPoints(), quint16(3));
    }

    void sourceText_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // A positive slot gives a text carrying its number; slot 0, the factory slot, reads as no
        // source.
        QTest::newRow("user slot") << 3 << ""
                                   << "wb_calib_loaded_slot3";
        // A file source shows only its file name, without the folder.
        QTest::newRow("file") << -1 << "/some/folder/MyCal.cbinx"
                              << "MyCal.cbinx";
        QTest::newRow("factory slot") << 0 << ""
                                      << "wb_calib_loaded_none";
        QTest::newRow("none") << -1 << ""
                              << "wb_calib_loaded_none";
    }

    void sourceText()
    {
        QFETCH(int, slot);
        QFETCH(QString, file);
        QFETCH(QString, text);
        // No catalogue is loaded here, so the translated texts read as their IDs.
        HXCalibData data;
        if (!file.isEmpty())
            data.setSourceFile(file);
        else
            data.setPresetSlot(slot);
        QCOMPARE(data.getSourceText(), text);
        // clearSource drops both the slot and the file, back to the none text.
        data.clearSource();
        QCOMPARE(data.getSourceText(), QStringLiteral("wb_calib_loaded_none"));
    }

    void getRangeOfAnUnknownChannel()
    {
        HXCalibData data;
        data.getRange(1).setRange(1 * MHz, 2 * MHz, 2);
        LogCapture log;
        // Channel 2 does not exist: one warning and a reference that is neither range 0 nor range
        // 1.
        TScanRange& other = data.getRange(2);
        QCOMPARE(log.count(QtWarningMsg, "channel < _ranges.length()"), 1);
        // Writing through that reference leaves both real ranges as they were.
        other.setRange(5 * MHz, 6 * MHz, 7);
        QCOMPARE(data.getRange(1).getPoints(), quint16(2));
        QVERIFY(data.getRange(0).isEmpty());
        // THROUGH maps to range 1, BASIC to range 0.
        QCOMPARE(data.getRangeForType(THROUGH).getPoints(), quint16(2));
        QVERIFY(data.getRangeForType(BASIC).isEmpty());
    }

    void updateRangeMatches()
    {
        HXCalibData data;
        data.getRange(0).setRange(100 * MHz, 200 * MHz, 11);
        data.getRange(1).setRange(150 * MHz, 250 * MHz, 11);
        // The slicer stub is built from start, stop and point count, here matching range 0
        // exactly.
        const Slicer slicer{{100e6}, {200e6}, 11};
        data.updateRangeMatches(&slicer);
        QCOMPARE(data.getRange(0).getMatchState(), TScanRange::MATCH_SAME);
        // Range 1 runs 150..250 MHz against a 100..200 MHz slicer and is reported as outside.
        QCOMPARE(data.getRange(1).getMatchState(), TScanRange::MATCH_OUTSIDE);
    }

    void clearKeepsVersionAndCounter()
    {
        HXCalibData data;
        data.setVersion(ZCore::TVersion({2, 1, 0}));
        data.setCalibrationType(FULL);
        data.setBandwidthIdx(4);
        data.setPresetSlot(2);
        data.setStandardsFilePath("kit");
        data.getRange(0).setRange(1 * MHz, 2 * MHz, 2);
        data.getRange(0).setFilledPoints(2);
        data.getTermArray(3)[0] = Complex(1.0f, 1.0f);
        // Marks a VCO table so the test shows that clear reaches the VCO tables too.
        data.getVCO().firstTable()[5] = 9;
        data.clear();
        QCOMPARE(data.getCalibrationType(), quint8(FACTORY));
        QCOMPARE(data.getBandwidthIdx(), quint8(0));
        QCOMPARE(data.getPresetSlot(), -1);
        QVERIFY(data.getStandardsFilePath().isEmpty());
        QVERIFY(data.getRange(0).isEmpty());
        QCOMPARE(data.getRange(0).getFilledPoints(), quint16(0));
        QVERIFY(allZero(data.getTermArray(3)));
        QCOMPARE(data.getVCO().getFirstTable()[5], qint8(0));
        // clear keeps the version and the term count of 4 set by FULL, even though the type goes
        // back to FACTORY.
        QCOMPARE(data.getVersion(), ZCore::TVersion({2, 1, 0}));
        QCOMPARE(data.getTermCounter().count(), 4);
    }

    void toStringListsBothRanges()
    {
        HXCalibData data;
        data.setBandwidthIdx(3);
        data.setCalibrationType(BASIC);
        data.getRange(0).setRange(1 * MHz, 3 * MHz, 3);
        // One header line, then one line per range in channel order; an empty range prints zeros.
        QCOMPARE(data.toString(), QStringLiteral("bw idx: 3, calib type: EHXCalibrationType::BASIC\n"
                                                 "calib range: start: 1000000, stop: 3000000, points: 3\n"
                                                 "calib range: start: 0, stop: 0, points: 0\n"));
    }

    void vcoChunks()
    {
        HXCalibVCO vco;
        // One term per VCO table, so the counter expects two blocks.
        QCOMPARE(vco.getTermCounter().count(), 2);
        quint16 start = 0;
        quint16 count = 0;
        vco.takeNextChunk(start, count, 2037);
        QCOMPARE(start, quint16(0));
        // Each table holds 3257 points, so chunks of 2037 leave 1220 for the second call.
        QCOMPARE(count, quint16(2037));
        QVERIFY(!vco.isFilled());
        vco.takeNextChunk(start, count, 2037);
        QCOMPARE(start, quint16(2037));
        QCOMPARE(count, quint16(1220));
        QVERIFY(vco.isFilled());
        vco.takeNextChunk(start, count, 65535);
        // Once filled, even a 65535-point chunk yields nothing.
        QCOMPARE(count, quint16(0));
    }

    void vcoReadChunk()
    {
        HXCalibVCO vco;
        QByteArray bytes;
        // Bytes interleave per point, second table first: -1 and 2 belong to point 3255, -3 and 4
        // to 3256.
        bytes.append(char(-1)).append(char(2)).append(char(-3)).append(char(4));
        QDataStream in(&bytes, QIODevice::ReadOnly);
        // 3255 + 2 reaches exactly 3257, the last two points, so this is accepted.
        QVERIFY(vco.readChunk(in, 3255, 2));
        QCOMPARE(vco.getSecondTable()[3255], qint8(-1));
        QCOMPARE(vco.getFirstTable()[3255], qint8(2));
        QCOMPARE(vco.getSecondTable()[3256], qint8(-3));
        QCOMPARE(vco.getFirstTable()[3256], qint8(4));
    }

    void vcoReadChunkRefusesWhatPassesTheTables()
    {
        HXCalibVCO vco;
        QByteArray bytes(8, char(7));
        QDataStream in(&bytes, QIODevice::ReadOnly);
        LogCapture log;
        // 3256 + 2 is one past the tables and logs the bounds check.
        QVERIFY(!vco.readChunk(in, 3256, 2));
        QCOMPARE(log.count(QtWarningMsg, "(start_idx + length) <= POINTS_CAPACITY"), 1);
        // 65535 + 65535 wraps in 16 bits and is refused too; the tables keep zero at 3256.
        QVERIFY(!vco.readChunk(in, 65535, 65535));
        QCOMPARE(vco.getFirstTable()[3256], qint8(0));
        QCOMPARE(vco.getSecondTable()[3256], qint8(0));
    }
};

// No GUI application is needed; the moc include follows because the Q_OBJECT class lives in this
// .cpp.
QTEST_GUILESS_MAIN(TestHXCalibData)
#include "tst_hxcalibdata.moc"
