/*
 * Unit tests for TQRangeSliced, the frequency range that is cut into slices. Each test builds its
 * own range through setUp(), so no state is shared between tests. The tests check the default
 * limits, how the start, stop, centre and span setters clamp to 1 .. 6200 MHz, how points set the
 * step, how a pass is split into 124-point slices with an end-of-pass flag, how revert() replays a
 * slice, and how new limits are applied only by reclamp().
 */
#include "core/services/TQ/ds/TQRangeSliced.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using ZCore::TFrequency;
using ZData::TQ::DS::TQRangeSliced;

namespace {

TFrequency mhz(double value)
{
    // With 1000000 as the unit, mhz(1000) reads back as 1000 from mhz() and as 1e9 from hz(), as
    // the slicing checks expect.
    return TFrequency(value, 1000000);
}

// Slicer from start to stop MHz with the given points, sliced as after a device start-up.
void setUp(TQRangeSliced& range, double start_mhz, double stop_mhz, quint32 points)
{
    range.setStart(mhz(start_mhz), false);
    range.setStop(mhz(stop_mhz), false);
    range.setPoints(points, true);
    // Slicing is set up last, after start, stop and points are in place.
    range.setupSlicing();
}

enum class Setter { Start, Stop, Center, Span };

} // namespace

// Needed so that Setter can be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(Setter)

class TestTQRangeSliced : public QObject {
    Q_OBJECT

private slots:
    void limitsBeforeTheInstrumentReports()
    {
        TQRangeSliced range;
        TFrequency min;
        TFrequency max;
        range.getRangeLimits(min, max);
        QCOMPARE(min.hz(), 1e6);
        QCOMPARE(max.hz(), 6200e6);
        range.getSpanLimits(min, max);
        // 6199 MHz is the whole 1 .. 6200 MHz range, so a span can never be wider than the range
        // limits.
        QCOMPARE(max.hz(), 6199e6);
        // 0xFFFF marks the slice size as not yet reported.
        QCOMPARE(range.getSlicePoints(), quint16(0xFFFF));
    }

    // Each setter from start 1000, stop 3000 MHz; the other three follow inside 1 .. 6200 MHz.
    void setters_data()
    {
        QTest::addColumn<Setter>("setter");
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<double>>("expected"); // start, stop, centre, span (MHz)
        QTest::newRow("start below the limit")
            << Setter::Start << 0.0 << QList<double>{1, 3000, 1500.5, 2999};
        QTest::newRow("stop above the limit")
            << Setter::Stop << 7000.0 << QList<double>{1000, 6200, 3600, 5200};
        QTest::newRow("centre near the top")
            << Setter::Center << 6000.0 << QList<double>{5800, 6200, 6000, 400};
        QTest::newRow("centre near the bottom") << Setter::Center << 500.0 << QList<double>{1, 999, 500, 998};
        QTest::newRow("span above the limit")
            << Setter::Span << 10000.0 << QList<double>{1, 6200, 3100.5, 6199};
        QTest::newRow("start above the stop keeps the span")
            << Setter::Start << 4000.0 << QList<double>{4000, 6000, 5000, 2000};
        // Keeping the span would put the stop at 7000, so the stop is clamped to 6200 and the span
        // becomes 1200.
        QTest::newRow("start near the top cuts the span")
            << Setter::Start << 5000.0 << QList<double>{5000, 6200, 5600, 1200};
        // A start equal to the stop does not count as above it, so the span is not kept here.
        QTest::newRow("start on the stop gives a zero span")
            << Setter::Start << 3000.0 << QList<double>{3000, 3000, 3000, 0};
        QTest::newRow("start above the limit gives a zero span")
            << Setter::Start << 7000.0 << QList<double>{6200, 6200, 6200, 0};
        QTest::newRow("stop below the start and span")
            << Setter::Stop << 500.0 << QList<double>{1, 500, 250.5, 499};
        QTest::newRow("stop below the limit gives a zero span")
            << Setter::Stop << 0.0 << QList<double>{1, 1, 1, 0};
    }

    void setters()
    {
        QFETCH(Setter, setter);
        QFETCH(double, value);
        QFETCH(QList<double>, expected);
        TQRangeSliced range;
        setUp(range, 1000, 3000, 1000);
        QSignalSpy changed(&range, &TQRangeSliced::signalRangeChanged);
        switch (setter) {
        case Setter::Start:
            range.setStart(mhz(value), true);
            break;
        case Setter::Stop:
            range.setStop(mhz(value), true);
            break;
        case Setter::Center:
            range.setCenter(mhz(value), true);
            break;
        case Setter::Span:
            range.setSpan(mhz(value), true);
            break;
        }
        QCOMPARE(range.getStartFreq().mhz(), expected[0]);
        QCOMPARE(range.getStopFreq().mhz(), expected[1]);
        QCOMPARE(range.getCenterFreq().mhz(), expected[2]);
        QCOMPARE(range.getSpan().mhz(), expected[3]);
        // Each setter emits signalRangeChanged exactly once, even when the value is clamped.
        QCOMPARE(changed.count(), 1);
    }

    void pointsAndStep()
    {
        TQRangeSliced range;
        setUp(range, 1000, 3000, 1);
        // One point is raised to 2, so the step is span / (2 - 1), which is the whole span.
        QCOMPARE(range.getPoints(), 2u);
        QCOMPARE(range.getStep().hz(), range.getSpan().hz());
        range.setSpan(TFrequency::zero(), true);
        // With a zero span the step becomes 0.001 Hz, not zero.
        QCOMPARE(range.getStep().hz(), 0.001);
    }

    void slicesCount_data()
    {
        QTest::addColumn<quint32>("points");
        QTest::addColumn<QList<int>>("lengths");
        // 8 × 124 + 8 = 1000; only the last slice is shorter.
        QTest::newRow("1000 points") << 1000u << QList<int>{124, 124, 124, 124, 124, 124, 124, 124, 8};
        QTest::newRow("125 points") << 125u << QList<int>{124, 1};
        QTest::newRow("124 points") << 124u << QList<int>{124};
        QTest::newRow("2 points") << 2u << QList<int>{2};
    }

    // Slices of 124 points in sweep order; the last one ends at the stop and wraps the pass.
    void slicesCount()
    {
        QFETCH(quint32, points);
        QFETCH(QList<int>, lengths);
        TQRangeSliced range;
        setUp(range, 1000, 3000, points);
        QCOMPARE(int(range.getSlicesCount()), lengths.size());
        QSignalSpy end(&range, &TQRangeSliced::signalReachedEnd);
        // Distance between points: 2000 MHz over points - 1 gaps, so 1000 points give about 2.002
        // MHz.
        const double step = 2000e6 / double(points - 1);
        quint32 first = 0;
        for (int k = 0; k < lengths.size(); ++k) {
            QVERIFY(!range.isReachedEnd());
            const QVector<quint64> slice = range.nextSlice();
            QCOMPARE(slice.size(), lengths[k]);
            QCOMPARE(range.getSliceStartIndex(), first);
            // Slice values are whole hertz, so a rounding tolerance of 1 Hz is allowed.
            QVERIFY(std::abs(double(slice.first()) - (1000e6 + double(first) * step)) <= 1.0);
            for (quint64 hz : slice)
                QVERIFY(hz <= 3000000000ULL);
            first += quint32(lengths[k]);
        }
        // The last point of the pass lands exactly on the stop, with no drift from the step.
        QCOMPARE(range.getSliceFrequencies().last(), 3000000000ULL);
        QVERIFY(range.isReachedEnd());
        QCOMPARE(end.count(), 1);
        // The next pass starts at point 0; the end of the last pass stays marked until a reset.
        range.nextSlice();
        QCOMPARE(range.getSliceStartIndex(), 0u);
        QVERIFY(range.isReachedEnd());
        range.reset(true);
        QVERIFY(!range.isReachedEnd());
    }

    void revertHandsOutTheSameSlice()
    {
        TQRangeSliced range;
        setUp(range, 1000, 3000, 1000);
        range.nextSlice();
        const QVector<quint64> second = range.nextSlice();
        LogCapture log;
        range.revert();
        QVERIFY(log.contains(QtWarningMsg,
                             "TQRangeSliced >> reverting from point index: 248 to last point index: 124"));
        QVERIFY(range.getSliceFrequencies().isEmpty());
        QCOMPARE(range.nextSlice(), second);
        // A reverted last slice no longer counts as the end of the pass.
        for (int k = 0; k < 7; ++k)
            range.nextSlice();
        QVERIFY(range.isReachedEnd());
        range.revert();
        QVERIFY(!range.isReachedEnd());
        // The last slice (8 points) is handed out again.
        QCOMPARE(range.nextSlice().size(), 8);
    }

    void reclampToTheInstrumentsLimits()
    {
        TQRangeSliced range;
        setUp(range, 1000, 3000, 1000);
        QSignalSpy updated(&range, &TQRangeSliced::signalUpdated);
        QSignalSpy changed(&range, &TQRangeSliced::signalRangeChanged);
        range.setRangeLimits(mhz(1500), mhz(2000));
        // Setting the limits alone neither emits signalUpdated nor moves the start or stop.
        QCOMPARE(updated.count(), 0);
        // reclamp() applies the new limits and emits one signalUpdated and one signalRangeChanged.
        range.reclamp(true);
        QCOMPARE(range.getStartFreq().mhz(), 1500.0);
        QCOMPARE(range.getStopFreq().mhz(), 2000.0);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 1);
    }
};

// Runs the tests without a GUI. The moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTQRangeSliced)
#include "tst_tqrangesliced.moc"
