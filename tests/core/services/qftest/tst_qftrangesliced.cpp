/*
 * Checks QFTRangeSliced, which splits a range of points into slices of at most a
 * points-per-request count shared by all instances. nextSlice hands out the next slice and
 * advances. The slice that reaches the last point ends the pass, sets isReachedEnd and emits
 * signalReachedEnd once, and the next call starts again at point 0. revertToLastIndex steps back
 * one slice so the same frequencies are handed out again. The setters clamp start and stop to 1
 * MHz–8.8 GHz and keep the span when the two ends cross. The count stays at least two, the step
 * has a floor, and the per-request count stays within 1–41.
 */
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

using ZData::QFT::DS::QFTRangeSliced;

namespace {

// A slicer over [start, stop] with the given points, its slicing reset.
void setRange(QFTRangeSliced& range, double start, double stop, quint32 points)
{
    // Each setter is checked against the other end as it stands, so order matters: a stop below
    // the new start shifts the start down (see startAboveStopFromProfile).
    range.setStart(start, false);
    range.setStop(stop, false);
    range.setPoints(points, true);
}

} // namespace

class TestQFTRangeSliced : public QObject {
    Q_OBJECT

private slots:
    // The per-request count is static and shared, so it is set back to 10 after every test to keep
    // tests and rows independent.
    void cleanup() { QFTRangeSliced::setPointsPerRequest(10); }

    void slicingPass_data()
    {
        QTest::addColumn<quint32>("points");
        QTest::addColumn<int>("per_request");
        QTest::addColumn<int>("slices");
        QTest::addColumn<int>("last_length");

        // 1000 points by 40 make 25 full slices. By 41, 24 slices cover 984 points and leave a
        // last slice of 16.
        QTest::newRow("1000 by 40") << 1000u << 40 << 25 << 40;
        QTest::newRow("1000 by 41") << 1000u << 41 << 25 << 16;
        QTest::newRow("fewer points than a request") << 10u << 41 << 1 << 10;
        QTest::newRow("one point per request") << 3u << 1 << 3 << 1;
        QTest::newRow("exact multiple") << 80u << 40 << 2 << 40;
    }

    // One pass covers every point exactly once, in order, on the range's grid; only the last
    // slice of the pass reaches the end.
    void slicingPass()
    {
        QFETCH(quint32, points);
        QFETCH(int, per_request);
        QFETCH(int, slices);
        QFETCH(int, last_length);

        QFTRangeSliced range;
        QFTRangeSliced::setPointsPerRequest(per_request);
        // Points lie 1 kHz apart from 1 MHz, so point i sits at 1000000 + 1000*i Hz, which the
        // check after the loop relies on.
        setRange(range, 1000000.0, 1000000.0 + 1000.0 * (points - 1), points);
        QSignalSpy reached(&range, &QFTRangeSliced::signalReachedEnd);

        QVector<quint64> all;
        for (int s = 0; s < slices; ++s) {
            const QVector<quint64> slice = range.nextSlice();
            // The start index always equals the number of points already handed out, so slices
            // follow each other with no gap or overlap.
            QCOMPARE(range.getSliceStartIndex(), quint32(all.size()));
            QCOMPARE(range.getSliceFrequencies(), slice);
            QCOMPARE(range.isReachedEnd(), s == slices - 1);
            QCOMPARE(slice.size(), s == slices - 1 ? last_length : per_request);
            all += slice;
        }
        // The end signal fires once per pass, not once for every slice that reports the end.
        QCOMPARE(reached.count(), 1);
        QCOMPARE(all.size(), int(points));
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(all.at(i), quint64(1000000 + 1000 * i));

        // The next pass starts over from the first point.
        QCOMPARE(range.nextSlice().first(), quint64(1000000));
        QCOMPARE(range.getSliceStartIndex(), 0u);
    }

    // Once a pass has wrapped, every later slice counts as reaching the end until the range is reset.
    void reachedEndIsSticky()
    {
        QFTRangeSliced range;
        QFTRangeSliced::setPointsPerRequest(4);
        setRange(range, 1e6, 2e6, 8);
        // 8 points by 4: the second slice completes the pass.
        range.nextSlice();
        range.nextSlice();
        QVERIFY(range.isReachedEnd());
        // The third slice wraps to point 0 yet still reports the end.
        range.nextSlice();
        QVERIFY(range.isReachedEnd());

        // restart(false) keeps the end flag; only restart(true) clears it.
        range.restart(false);
        QVERIFY(range.isReachedEnd());
        range.restart(true);
        QVERIFY(!range.isReachedEnd());
        range.nextSlice();
        QVERIFY(!range.isReachedEnd());
    }

    // Frequencies are truncated to whole Hz.
    void sliceFrequenciesTruncate()
    {
        QFTRangeSliced range;
        QFTRangeSliced::setPointsPerRequest(4);
        // The step is 10/3 Hz, so the points fall at 1000000, 1000003.33, 1000006.67 and 1000010.
        // The third becomes 1000006, which shows the values are truncated rather than rounded.
        setRange(range, 1000000.0, 1000010.0, 4);
        QCOMPARE(range.nextSlice(), (QVector<quint64>{1000000, 1000003, 1000006, 1000010}));
    }

    void revertAsksTheSameSliceAgain()
    {
        QFTRangeSliced range;
        QFTRangeSliced::setPointsPerRequest(40);
        // 1000 points spaced 1 kHz apart, handed out 40 at a time.
        setRange(range, 1e6, 1e6 + 999e3, 1000);
        range.nextSlice();
        const QVector<quint64> second = range.nextSlice();

        LogCapture log;
        // After two slices the index stands at 80. Reverting goes back to 40, the start of the
        // second slice, and logs one warning.
        range.revertToLastIndex();
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{"QFTRangeSliced >> reverting from point index: 80 to last point index: 40"});
        // The current slice stays empty until nextSlice is called again.
        QVERIFY(range.getSliceFrequencies().isEmpty());
        QCOMPARE(range.nextSlice(), second);
    }

    // Reverting the wrapping slice clears the end flag until that slice is taken again.
    void revertOfLastSlice()
    {
        QFTRangeSliced range;
        QFTRangeSliced::setPointsPerRequest(41);
        // 50 points by 41: the first slice has 41 points, and the second has 9 and ends the pass.
        setRange(range, 1e6, 2e6, 50);
        range.nextSlice();
        const QVector<quint64> last = range.nextSlice();
        QVERIFY(range.isReachedEnd());
        range.revertToLastIndex();
        QVERIFY(!range.isReachedEnd());
        QCOMPARE(range.nextSlice(), last);
        QVERIFY(range.isReachedEnd());
    }

    void rangeSetters_data()
    {
        QTest::addColumn<double>("start_before");
        QTest::addColumn<double>("stop_before");
        QTest::addColumn<QString>("call");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("centre");

        // The centre is (start + stop) / 2, and the limits are 1 MHz and 8.8 GHz. A start beyond
        // the stop carries the stop along to keep the span, as when 2–3 MHz with a start of 5 MHz
        // becomes 5–6 MHz.
        QTest::newRow("start inside") << 2e6 << 3e6 << "start" << 2.5e6 << 2.5e6 << 3e6 << 2.75e6;
        QTest::newRow("start above stop keeps the span")
            << 2e6 << 3e6 << "start" << 5e6 << 5e6 << 6e6 << 5.5e6;
        // The span of 2.999 GHz cannot fit above 8 GHz, so the stop clamps to 8.8 GHz and the span
        // shrinks to 0.8 GHz.
        QTest::newRow("start above stop near the maximum")
            << 1e6 << 3e9 << "start" << 8e9 << 8e9 << 8.8e9 << 8.4e9;
        QTest::newRow("start below the minimum") << 2e6 << 3e6 << "start" << 0.0 << 1e6 << 3e6 << 2e6;
        QTest::newRow("start above the maximum gives a zero span")
            << 2e6 << 3e6 << "start" << 9e9 << 8.8e9 << 8.8e9 << 8.8e9;
        QTest::newRow("start on the stop gives a zero span")
            << 2e6 << 3e6 << "start" << 3e6 << 3e6 << 3e6 << 3e6;
        QTest::newRow("stop inside") << 2e6 << 3e6 << "stop" << 4e6 << 2e6 << 4e6 << 3e6;
        QTest::newRow("stop below start keeps the span")
            << 5e6 << 6e6 << "stop" << 4e6 << 3e6 << 4e6 << 3.5e6;
        // Keeping the 4 MHz span below a 3 MHz stop would put the start at -1 MHz, so the start
        // clamps to 1 MHz instead.
        QTest::newRow("stop below start near the minimum")
            << 5e6 << 9e6 << "stop" << 3e6 << 1e6 << 3e6 << 2e6;
        // The stop clamps to 8.8 GHz, so the centre is (2e6 + 8.8e9) / 2 = 4.401e9.
        QTest::newRow("stop above the maximum") << 2e6 << 3e6 << "stop" << 1e10 << 2e6 << 8.8e9 << 4.401e9;
        QTest::newRow("stop below the minimum gives a zero span")
            << 2e6 << 3e6 << "stop" << 0.0 << 1e6 << 1e6 << 1e6;
    }

    void rangeSetters()
    {
        QFETCH(double, start_before);
        QFETCH(double, stop_before);
        QFETCH(QString, call);
        QFETCH(double, value);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, centre);

        QFTRangeSliced range;
        setRange(range, start_before, stop_before, 11);
        if (call == "start")
            range.setStart(value, false);
        else
            range.setStop(value, false);
        QCOMPARE(range.getStartFreq().hz(), start);
        QCOMPARE(range.getStopFreq().hz(), stop);
        QCOMPARE(range.getSpan().hz(), stop - start);
        QCOMPARE(range.getCenterFreq().hz(), centre);
        // 11 points give 10 steps, and a zero span falls back to the 0.001 Hz floor.
        QCOMPARE(range.getStep().hz(), qMax((stop - start) / 10, 0.001));
    }

    // A profile with its start above its stop, read over a range of 2 to 3 MHz.
    void startAboveStopFromProfile()
    {
        QFTRangeSliced range;
        setRange(range, 2e6, 3e6, 11);
        range.setStart(5e6, false);
        range.setStop(4e6, false);
        // The 5 MHz start first makes the range 5–6 MHz. The 4 MHz stop then lies below that
        // start, so the 1 MHz span is kept and the start moves to 3 MHz.
        QCOMPARE(range.getStartFreq().hz(), 3e6);
        QCOMPARE(range.getStopFreq().hz(), 4e6);
    }

    void pointsAtLeastTwo_data()
    {
        QTest::addColumn<quint32>("points");
        QTest::addColumn<quint32>("kept");
        // Counts under two are raised to two, so the step divisor points - 1 is never zero.
        QTest::newRow("0") << 0u << 2u;
        QTest::newRow("1") << 1u << 2u;
        QTest::newRow("2") << 2u << 2u;
        QTest::newRow("3") << 3u << 3u;
    }

    void pointsAtLeastTwo()
    {
        QFETCH(quint32, points);
        QFETCH(quint32, kept);
        QFTRangeSliced range;
        setRange(range, 1e6, 2e6, points);
        QCOMPARE(range.getPoints(), kept);
        QCOMPARE(range.getStep().hz(), 1e6 / (kept - 1));
    }

    // A zero span still has a positive step.
    void stepHasAFloor()
    {
        QFTRangeSliced range;
        setRange(range, 5e6, 5e6, 100);
        // A 0 Hz span divided by 99 steps would give a zero step; the 0.001 Hz floor applies
        // instead.
        QCOMPARE(range.getStep().hz(), 0.001);
    }

    // An announced change resets the slicing after signalUpdated; a quiet one leaves it.
    void updateStepAnnounces()
    {
        QFTRangeSliced range;
        QFTRangeSliced::setPointsPerRequest(4);
        setRange(range, 1e6, 2e6, 8);
        range.nextSlice();
        range.nextSlice();
        // The scan-data flag is set here so the test can see the announced update clear it.
        range.setHasScanData(true);

        // The lambda records whether scan data or the end flag were already cleared when
        // signalUpdated fired. The later check expects both still set inside the signal.
        bool reset_seen_in_signal = true;
        connect(&range, &QFTRangeSliced::signalUpdated, this,
                [&] { reset_seen_in_signal = !range.hasScanData() || !range.isReachedEnd(); });
        QSignalSpy updated(&range, &QFTRangeSliced::signalUpdated);
        // A quiet update emits nothing and keeps the end flag.
        range.updateStep(false);
        QCOMPARE(updated.count(), 0);
        QVERIFY(range.isReachedEnd());

        range.updateStep(true);
        QCOMPARE(updated.count(), 1);
        QVERIFY(!reset_seen_in_signal);
        QVERIFY(!range.hasScanData());
        QVERIFY(!range.isReachedEnd());
        QCOMPARE(range.getSliceStartIndex(), 0u);
        range.nextSlice();
        // After the reset, the first slice starts at point 0.
        QCOMPARE(range.getSliceStartIndex(), 0u);
    }

    void pointsPerRequestKeptInRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("warned");
        // Values below 1 become 1 and values above 41 become 41, and each clamped value logs the
        // warning exactly once.
        QTest::newRow("0 never completed a pass") << 0 << 1 << true;
        QTest::newRow("negative") << -5 << 1 << true;
        QTest::newRow("1") << 1 << 1 << false;
        QTest::newRow("40") << 40 << 40 << false;
        QTest::newRow("41") << 41 << 41 << false;
        QTest::newRow("42") << 42 << 41 << true;
        QTest::newRow("8192 overflowed the data length") << 8192 << 41 << true;
        QTest::newRow("beyond 16 bits") << 70000 << 41 << true;
    }

    void pointsPerRequestKeptInRange()
    {
        QFETCH(int, value);
        QFETCH(int, kept);
        QFETCH(bool, warned);
        LogCapture log;
        QFTRangeSliced::setPointsPerRequest(value);
        QCOMPARE(int(QFTRangeSliced::getPointsPerRequest()), kept);
        QCOMPARE(log.count(QtWarningMsg, "QFTRangeSliced >> points per request out of range 1-41"),
                 warned ? 1 : 0);

        // A pass always completes.
        QFTRangeSliced range;
        setRange(range, 1e6, 2e6, 100);
        int slices = 0;
        // The 100-slice guard stops a pass that never ends. The expected count is the ceiling of
        // 100 / kept, so 100 points by 41 take 3 slices.
        do {
            QVERIFY(range.nextSlice().size() <= kept);
            ++slices;
        } while (!range.isReachedEnd() && slices <= 100);
        QCOMPARE(slices, (100 + kept - 1) / kept);
    }
};

QTEST_GUILESS_MAIN(TestQFTRangeSliced)
#include "tst_qftrangesliced.moc"
