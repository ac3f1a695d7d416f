#include "core/services/HX/ds/HXDataScanAccumulator.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/IHXDataScanState.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::TScanPoint;
using ZData::HX::DS::HXDataScanAccumulator;
using ZData::HX::DS::HXRangeSliced;
using ZData::HX::DS::IHXDataScanState;

namespace {

// The data scan as the accumulator sees it: a slicer with the sweep's point count.
class ScanState : public IHXDataScanState {
public:
    explicit ScanState(quint32 points) { range.setPoints(points, false); }
    HXRangeSliced* getRangeSliced() const override { return has_range ? &range : nullptr; }
    qint32 getElDelayValue() const override { return 0; }
    quint16 getRefResistValue() const override { return 50; }

    mutable HXRangeSliced range;
    bool has_range = true;
};

// An accumulator over a sweep of the given points, averaging over the window, cleared as the scan clears
// it when its sweep starts.
struct Averaging {
    Averaging(quint32 points, quint16 window) : scan(points), acc(&scan)
    {
        acc.setEnabled(true);
        acc.setWindowSize(window);
        acc.clear();
    }
    ScanState scan;
    HXDataScanAccumulator acc;
};

// length points from start, all with the value (pass, -pass) and frequency 1000 + index.
QVector<TScanPoint> slice(int start, int length, float pass)
{
    QVector<TScanPoint> points;
    for (int i = start; i < start + length; ++i)
        points.append(TScanPoint{quint64(1000 + i), {pass, -pass}});
    return points;
}

// Real parts of the points; checks that each imaginary part mirrors its real part.
QList<float> values(const QVector<TScanPoint>& points)
{
    QList<float> result;
    for (const TScanPoint& point : points) {
        if (point.value.imag() != -point.value.real())
            return {-999.f};
        result << point.value.real();
    }
    return result;
}

// Feeds one whole pass of the given value in slices of slice_length.
void feedPass(HXDataScanAccumulator& acc, int points, int slice_length, float pass)
{
    for (int start = 0; start < points; start += slice_length) {
        const int length = std::min(slice_length, points - start);
        acc.addSlice(slice(start, length, pass), quint32(start), quint32(length));
    }
}

QList<float> uniform(int count, float value)
{
    return QList<float>(QVector<float>(count, value).toList());
}

} // namespace

class TestHXDataScanAccumulator : public QObject {
    Q_OBJECT

private slots:
    void averagingOffGivesRawData()
    {
        ScanState scan(4);
        HXDataScanAccumulator acc(&scan);
        QVERIFY(!acc.isEnabled());
        QCOMPARE(acc.getWindowSize(), quint16(1));
        acc.setWindowSize(3);
        feedPass(acc, 4, 4, 1);
        feedPass(acc, 4, 2, 2);
        QCOMPARE(&acc.getResultData(), &acc.getRawData());
        QCOMPARE(values(acc.getResultData()), uniform(4, 2));
        QCOMPARE(acc.getRawData().at(3).frequency, quint64(1003));
    }

    // One slice a pass: the mean follows the last three passes.
    void windowOfThreeOneSlicePerPass()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        const QList<float> expected{1, 1.5f, 2, 3, 4, 5};
        for (int pass = 1; pass <= 6; ++pass) {
            feedPass(acc, 4, 4, float(pass));
            QCOMPARE(values(acc.getResultData()), uniform(4, expected.at(pass - 1)));
            QCOMPARE(values(acc.getRawData()), uniform(4, float(pass)));
        }
        QCOMPARE(acc.getResultData().at(2).frequency, quint64(1002));
    }

    // Two slices a pass: while the ring fills, the first slice's new values wait in a slot not yet
    // counted; the slice that completes a pass is averaged with its own pass.
    void windowOfThreeTwoSlicesPerPass()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        const QList<QList<float>> expected{
            {1, 1},             // pass 1, first slice: raw, nothing stored yet
            {1, 1, 1, 1},       // pass 1 complete
            {1, 1, 1, 1},       // pass 2, first slice: pass 1 only
            {1, 1, 1.5f, 1.5f}, // pass 2 complete
            {1.5f, 1.5f, 1.5f, 1.5f},
            {1.5f, 1.5f, 2, 2},
            {3, 3, 2, 2}, // pass 4 replaces pass 1 as it arrives
            {3, 3, 3, 3},
        };
        int step = 0;
        for (int pass = 1; pass <= 4; ++pass) {
            for (int start = 0; start < 4; start += 2) {
                acc.addSlice(slice(start, 2, float(pass)), quint32(start), 2);
                QCOMPARE(values(acc.getResultData()), expected.at(step));
                ++step;
            }
        }
    }

    void windowChangeRecomputes_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("extraSlices");
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<float>>("expected");

        // Window 3 over 4 points in slices of 2; pass k has the value k and went to slot (k - 1) % 3.
        QTest::newRow("full ring, smaller window") << 3 << 0 << 2 << QList<float>{1.5f, 1.5f, 1.5f, 1.5f};
        QTest::newRow("full ring, larger window") << 3 << 0 << 5 << QList<float>{2, 2, 2, 2};
        QTest::newRow("filling, pass under way counts") << 1 << 1 << 2 << QList<float>{1.5f, 1.5f, 1, 1};
        QTest::newRow("filling, larger window") << 2 << 1 << 4 << QList<float>{2, 2, 1.5f, 1.5f};
        QTest::newRow("wrapped ring, larger window") << 3 << 1 << 5 << QList<float>{3, 3, 2, 2};
        QTest::newRow("window of 1") << 3 << 1 << 1 << QList<float>{4, 4, 3, 3};
    }

    void windowChangeRecomputes()
    {
        QFETCH(int, passes);
        QFETCH(int, extraSlices);
        QFETCH(int, window);
        QFETCH(QList<float>, expected);

        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        for (int pass = 1; pass <= passes; ++pass)
            feedPass(acc, 4, 2, float(pass));
        for (int i = 0; i < extraSlices; ++i)
            acc.addSlice(slice(2 * i, 2, float(passes + 1)), quint32(2 * i), 2);

        acc.setWindowSize(quint16(window));
        QCOMPARE(acc.getWindowSize(), quint16(window));
        QCOMPARE(values(acc.getResultData()), expected);
    }

    // The ring had wrapped; after the window grows the passes keep their places and the mean stays
    // the mean of the stored ones until the new slots fill.
    void largerWindowAfterWrapFillsOn()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        for (int pass = 1; pass <= 3; ++pass)
            feedPass(acc, 4, 2, float(pass));
        acc.addSlice(slice(0, 2, 4), 0, 2);
        acc.setWindowSize(5);
        acc.addSlice(slice(2, 2, 4), 2, 2);
        QCOMPARE(values(acc.getResultData()), uniform(4, 3)); // passes 2, 3, 4
        feedPass(acc, 4, 2, 5);
        QCOMPARE(values(acc.getResultData()), (QList<float>{3, 3, 3.5f, 3.5f})); // then 2 to 5
        feedPass(acc, 4, 2, 6);
        QCOMPARE(values(acc.getResultData()), (QList<float>{3.5f, 3.5f, 4, 4})); // then 2 to 6
    }

    // A window change while the ring fills: the pass under way completes into the first unused slot
    // uncounted, and the next pass takes that slot again; the mean lags one pass more, never mixing in
    // a slot that holds no pass.
    void windowChangeWhileFilling()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        feedPass(acc, 4, 2, 1);
        acc.addSlice(slice(0, 2, 2), 0, 2);
        acc.setWindowSize(4);
        acc.addSlice(slice(2, 2, 2), 2, 2);
        QCOMPARE(values(acc.getResultData()), (QList<float>{1.5f, 1.5f, 1, 1}));
        feedPass(acc, 4, 4, 3);
        QCOMPARE(values(acc.getResultData()), uniform(4, 2)); // passes 1 and 3
        feedPass(acc, 4, 4, 5);
        QCOMPARE(values(acc.getResultData()), uniform(4, 3));
        feedPass(acc, 4, 4, 7);
        QCOMPARE(values(acc.getResultData()), uniform(4, 4)); // passes 1, 3, 5, 7
        feedPass(acc, 4, 4, 9);
        QCOMPARE(values(acc.getResultData()), uniform(4, 6)); // passes 3, 5, 7, 9
    }

    // The window set before the first pass, as a profile restore sets it on a cleared accumulator: the
    // first pass completes uncounted, then the ring fills.
    void windowSetBeforeTheFirstPass()
    {
        ScanState scan(4);
        HXDataScanAccumulator acc(&scan);
        acc.setWindowSize(3);
        acc.setEnabled(true);
        const QList<float> expected{1, 2, 2.5f, 3, 4};
        for (int pass = 1; pass <= 5; ++pass) {
            feedPass(acc, 4, 4, float(pass));
            QCOMPARE(values(acc.getResultData()), uniform(4, expected.at(pass - 1)));
        }
    }

    void windowSizeClamped_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("window");

        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("150") << 150 << 100;
        QTest::newRow("65535") << 65535 << 100;
    }

    void windowSizeClamped()
    {
        QFETCH(int, size);
        QFETCH(int, window);

        Averaging averaging(2, quint16(size));
        HXDataScanAccumulator& acc = averaging.acc;
        QCOMPARE(int(acc.getWindowSize()), window);
        feedPass(acc, 2, 2, 1);
        feedPass(acc, 2, 2, 3);
        QCOMPARE(values(acc.getResultData()), uniform(2, window == 1 ? 3 : 2));
    }

    // The full window of 100 passes wraps back to slot 0 without leaving the ring.
    void fullWindowWraps()
    {
        Averaging averaging(3, 100);
        HXDataScanAccumulator& acc = averaging.acc;
        for (int pass = 1; pass <= 250; ++pass)
            feedPass(acc, 3, 3, float(pass));
        QCOMPARE(values(acc.getResultData()), uniform(3, 200.5f)); // passes 151 to 250
    }

    void switchingOffAndOn()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        feedPass(acc, 4, 4, 1);
        feedPass(acc, 4, 4, 2);
        QCOMPARE(values(acc.getResultData()), uniform(4, 1.5f));

        acc.setEnabled(false);
        QVERIFY(!acc.isEnabled());
        QCOMPARE(&acc.getResultData(), &acc.getRawData());
        QCOMPARE(values(acc.getRawData()), uniform(4, 2));

        acc.setEnabled(true);
        feedPass(acc, 4, 2, 5);
        QCOMPARE(values(acc.getResultData()), uniform(4, 5)); // restarted: pass 5 only
        feedPass(acc, 4, 4, 7);
        QCOMPARE(values(acc.getResultData()), uniform(4, 6));
    }

    void clearRestartsCounting()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        feedPass(acc, 4, 4, 1);
        feedPass(acc, 4, 4, 2);
        acc.clear();
        QVERIFY(acc.getRawData().isEmpty());
        QVERIFY(acc.getResultData().isEmpty());
        QVERIFY(acc.isEnabled());
        QCOMPARE(acc.getWindowSize(), quint16(3));
        feedPass(acc, 4, 4, 6);
        QCOMPARE(values(acc.getResultData()), uniform(4, 6));
        feedPass(acc, 4, 4, 8);
        QCOMPARE(values(acc.getResultData()), uniform(4, 7));
    }

    void bypassGivesRawData()
    {
        Averaging averaging(4, 3);
        HXDataScanAccumulator& acc = averaging.acc;
        feedPass(acc, 4, 4, 1);
        acc.setBypassed(true);
        feedPass(acc, 4, 4, 3);
        QVERIFY(acc.isBypassed());
        QCOMPARE(values(acc.getResultData()), uniform(4, 3));
        acc.setBypassed(false);
        QCOMPARE(values(acc.getResultData()), uniform(4, 2));
    }

    void slicesBeyondCapacityRefused_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("given");

        QTest::newRow("past the last slot point") << 990 << 11 << 11;
        QTest::newRow("start beyond") << 1000 << 1 << 1;
        QTest::newRow("16-bit start would alias") << 65536 + 10 << 5 << 5;
        QTest::newRow("fewer points than its length") << 0 << 10 << 9;
    }

    void slicesBeyondCapacityRefused()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, given);

        Averaging averaging(1200, 2);
        HXDataScanAccumulator& acc = averaging.acc;
        acc.addSlice(slice(0, 20, 1), 0, 20);

        LogCapture log;
        acc.addSlice(slice(start, given, 9), quint32(start), quint32(length));
        acc.addSlice(slice(start, given, 9), quint32(start), quint32(length));
        QCOMPARE(log.count(QtWarningMsg, "HXDataScanAccumulator >> refused slice: "), 1);
        QCOMPARE(values(acc.getRawData()), uniform(20, 1));

        // The last slot point is still taken; the warning comes again after a clear.
        acc.addSlice(slice(999, 1, 2), 999, 1);
        QCOMPARE(acc.getRawData().size(), 1000);
        acc.clear();
        acc.addSlice(slice(start, given, 9), quint32(start), quint32(length));
        QCOMPARE(log.count(QtWarningMsg, "HXDataScanAccumulator >> refused slice: "), 2);
    }

    void missingOwnerOrSlicer()
    {
        LogCapture log;
        HXDataScanAccumulator orphan(nullptr);
        QVERIFY(log.count(QtWarningMsg, "failed expression: (_hx_ds) != nullptr") == 1);

        ScanState scan(2);
        scan.has_range = false;
        HXDataScanAccumulator acc(&scan);
        for (HXDataScanAccumulator* a : {&orphan, &acc}) {
            a->setEnabled(true);
            a->setWindowSize(2);
            feedPass(*a, 2, 2, 1);
            feedPass(*a, 2, 2, 3);
            // No slicer, no complete pass: nothing is averaged.
            QCOMPARE(values(a->getResultData()), uniform(2, 3));
        }
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (scan_range) != nullptr"), 4);
    }
};

QTEST_GUILESS_MAIN(TestHXDataScanAccumulator)
#include "tst_hxdatascanaccumulator.moc"
