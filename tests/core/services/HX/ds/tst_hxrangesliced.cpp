/*
 * Tests HXRangeSliced: the sweep settings, how they are clamped, and how one pass over the
 * frequency grid is handed out in slices. The slice size depends on the channel and on a reply
 * capacity that updateScanReplyCapacity sets from a device code, and scanReplyCapacity reads it
 * back. Because a test can change that capacity, init and cleanupTestCase reset it. Each test
 * builds its own slicer with setUp, which must apply start, stop and points before
 * setSlicePointsForChannel. SignalLog records which signals a change emits and in what order.
 */
#include "core/managers/dm/EDeviceTypes.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanReplyCapacity.h"

#include "support/LogCapture.h"
#include "support/RangeSetters.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using ZCore::TFrequency;
using ZData::HX::EHXScanChannels;
using ZData::HX::DS::HXRangeSliced;

namespace {

// Marks slicing rows that leave the reply capacity at its reset value, so no device code is sent.
constexpr int NO_DEVICE = -1;

// TFrequency takes a value and a multiplier, so mhz(1.5) is 1500000 Hz.
TFrequency mhz(double value)
{
    return TFrequency(value, 1000000);
}

// Slicer over [start, stop] MHz with the given points, sliced for the channel.
void setUp(HXRangeSliced& range, double start_mhz, double stop_mhz, quint32 points, EHXScanChannels channel)
{
    // Start and stop are set without emitting, so the slicer stays quiet until the points are set.
    range.setStart(mhz(start_mhz), false);
    range.setStop(mhz(stop_mhz), false);
    // This is the one step that emits, so the slicer is restarted after the range is in place.
    range.setPoints(points, true);
    // The slice size is taken from the capacity in force now, so any updateScanReplyCapacity call
    // must come before setUp.
    range.setSlicePointsForChannel(channel);
}

// Records the slicer's signals by name, in the order they arrive.
struct SignalLog {
    QStringList names;
    // The lambdas capture this, so the log must outlive every signal it records; each test keeps
    // it on the stack next to the slicer.
    explicit SignalLog(HXRangeSliced& range)
    {
        QObject::connect(&range, &HXRangeSliced::signalUpdated, [this] { names << "updated"; });
        QObject::connect(&range, &HXRangeSliced::signalRangeChanged, [this] { names << "range"; });
        QObject::connect(&range, &HXRangeSliced::signalReachedEnd, [this] { names << "end"; });
    }
};

} // namespace

class TestHXRangeSliced : public QObject {
    Q_OBJECT

private slots:
    // The reply capacity is shared between slicer instances and outlives any one test, so each
    // test starts from the reset state.
    void init() { ZData::HX::resetScanReplyCapacity(); }
    void cleanupTestCase() { ZData::HX::resetScanReplyCapacity(); }

    void replyCapacity_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<quint32>("capacity");
        QTest::addColumn<int>("single");
        QTest::addColumn<int>("dual");

        // Capacity 0 means nothing is known yet, and every channel then gets the full 255 points
        // per slice.
        QTest::newRow("none yet") << QList<int>{} << 0u << 255 << 255;
        QTest::newRow("23") << QList<int>{23} << 512u << 62 << 30;
        QTest::newRow("100") << QList<int>{100} << 4079u << 255 << 253;
        QTest::newRow("107") << QList<int>{107} << 4079u << 255 << 253;
        // A code the capacity table does not know leaves the capacity at 0.
        QTest::newRow("unknown code first") << QList<int>{104} << 0u << 255 << 255;
        // An unknown code after a known one keeps the known model's capacity, here 512.
        QTest::newRow("unknown code keeps the model's") << QList<int>{23, 8} << 512u << 62 << 30;
        // A second known code replaces the first, so only the last known model counts.
        QTest::newRow("another model") << QList<int>{23, 107} << 4079u << 255 << 253;
    }

    // What the capacity of each model leaves of a slice, limited by the request's count byte.
    void replyCapacity()
    {
        QFETCH(QList<int>, codes);
        QFETCH(quint32, capacity);
        QFETCH(int, single);
        QFETCH(int, dual);

        for (const int code : codes)
            ZData::HX::updateScanReplyCapacity(static_cast<quint16>(code));
        QCOMPARE(ZData::HX::scanReplyCapacity(), capacity);

        HXRangeSliced range;
        // S11 and S21 measure one channel each and get the same size; BOTH returns two values per
        // point, so it gets fewer points per slice.
        range.setSlicePointsForChannel(EHXScanChannels::S11);
        QCOMPARE(int(range.getSlicePoints()), single);
        range.setSlicePointsForChannel(EHXScanChannels::S21);
        QCOMPARE(int(range.getSlicePoints()), single);
        range.setSlicePointsForChannel(EHXScanChannels::BOTH);
        QCOMPARE(int(range.getSlicePoints()), dual);
    }

    void slicing_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<EHXScanChannels>("channel");
        QTest::addColumn<quint32>("points");
        QTest::addColumn<int>("slicePoints");
        QTest::addColumn<int>("slices");
        QTest::addColumn<int>("lastLength");
        QTest::addColumn<QVector<quint64>>("firstSliceHead");
        QTest::addColumn<quint64>("lastSliceFirst");
        QTest::addColumn<quint64>("lastSliceLast");

        // The grid step is 2e9 / 999 = 2002002.002 Hz, and each point is floored to whole Hz:
        // point 1 is 1002002002 and point 2 is 1004004004.
        const QVector<quint64> head_1000{1000000000ULL, 1002002002ULL, 1004004004ULL};
        const int hx = int(ZData::EDeviceTypes::VNA_HX1);
        const int hx_m = int(ZData::EDeviceTypes::VNA_HX1_M);
        const int qf = int(ZData::EDeviceTypes::VNA_QF);
        const auto both = EHXScanChannels::BOTH;
        const auto s11 = EHXScanChannels::S11;
        const auto s21 = EHXScanChannels::S21;

        // With 253 points per slice, three full slices take 759 points, so the fourth slice has
        // 1000 - 759 = 241. Its first point is 1e9 + 759 × 2002002.002, floored to 2519519519.
        QTest::newRow("100, both, 1000")
            << hx << both << 1000u << 253 << 4 << 241 << head_1000 << 2519519519ULL << 3000000000ULL;
        // With 255 points per slice, three slices take 765 points, so the last has 235, starting
        // at index 765.
        QTest::newRow("100, S11, 1000")
            << hx << s11 << 1000u << 255 << 4 << 235 << head_1000 << 2531531531ULL << 3000000000ULL;
        QTest::newRow("100, S21, 1000")
            << hx << s21 << 1000u << 255 << 4 << 235 << head_1000 << 2531531531ULL << 3000000000ULL;
        QTest::newRow("107, both, 1000")
            << hx_m << both << 1000u << 253 << 4 << 241 << head_1000 << 2519519519ULL << 3000000000ULL;
        // With 62 points per slice, 16 slices take 992 points, so a 17th slice carries the last 8.
        QTest::newRow("23, S11, 1000")
            << qf << s11 << 1000u << 62 << 17 << 8 << head_1000 << 2985985985ULL << 3000000000ULL;
        // With 30 points per slice, 33 slices take 990 points, so a 34th slice carries the last
        // 10.
        QTest::newRow("23, both, 1000")
            << qf << both << 1000u << 30 << 34 << 10 << head_1000 << 2981981981ULL << 3000000000ULL;
        QTest::newRow("none, both, 1000")
            << NO_DEVICE << both << 1000u << 255 << 4 << 235 << head_1000 << 2531531531ULL << 3000000000ULL;
        QTest::newRow("none, S11, 1000")
            << NO_DEVICE << s11 << 1000u << 255 << 4 << 235 << head_1000 << 2531531531ULL << 3000000000ULL;
        // A pass shorter than one slice goes out in a single slice of 100 points.
        QTest::newRow("100, both, 100") << hx << both << 100u << 253 << 1 << 100
                                        << QVector<quint64>{1000000000ULL, 1020202020ULL, 1040404040ULL}
                                        << 1000000000ULL << 3000000000ULL;
        QTest::newRow("100, both, 253")
            << hx << both << 253u << 253 << 1 << 253 << QVector<quint64>{} << 1000000000ULL << 3000000000ULL;
        // One point over the slice size gives a second slice of length 1, which holds only the
        // stop frequency.
        QTest::newRow("100, both, 254")
            << hx << both << 254u << 253 << 2 << 1 << QVector<quint64>{} << 3000000000ULL << 3000000000ULL;
    }

    // One pass over 1 .. 3 GHz: slice sizes, count and the frequencies handed out, in whole Hz.
    void slicing()
    {
        QFETCH(int, device);
        QFETCH(EHXScanChannels, channel);
        QFETCH(quint32, points);
        QFETCH(int, slicePoints);
        QFETCH(int, slices);
        QFETCH(int, lastLength);
        QFETCH(QVector<quint64>, firstSliceHead);
        QFETCH(quint64, lastSliceFirst);
        QFETCH(quint64, lastSliceLast);

        // Rows marked NO_DEVICE keep the capacity at its reset value of 0, so the full-slice
        // default applies.
        if (device != NO_DEVICE)
            ZData::HX::updateScanReplyCapacity(static_cast<quint16>(device));
        HXRangeSliced range;
        setUp(range, 1000, 3000, points, channel);
        QCOMPARE(int(range.getSlicePoints()), slicePoints);
        QCOMPARE(int(range.getSlicesCount()), slices);

        QVector<quint64> grid;
        // fillFrequencies gives the whole displayed grid, and each slice below must be an exact
        // piece of it.
        range.fillFrequencies(grid);
        QCOMPARE(quint32(grid.size()), points);

        // The spy is attached after setup, so it counts only the end marks of this one pass.
        QSignalSpy reached_end(&range, &HXRangeSliced::signalReachedEnd);
        quint32 expected_start = 0;
        QVector<quint64> slice;
        for (int i = 0; i < slices; ++i) {
            // The end is only marked when the last slice is handed out, never before it.
            QVERIFY(!range.isReachedEnd());
            slice = range.nextSlice();
            QCOMPARE(range.getSliceStartIndex(), expected_start);
            QCOMPARE(slice, range.getSliceFrequencies());
            QCOMPARE(slice.size(), i + 1 < slices ? slicePoints : lastLength);
            QCOMPARE(slice, grid.mid(int(expected_start), slice.size()));
            if (i == 0)
                QCOMPARE(slice.mid(0, firstSliceHead.size()), firstSliceHead);
            // Slices must follow on without gaps, so the next slice starts where this one ended.
            expected_start += quint32(slice.size());
        }
        QCOMPARE(expected_start, points);
        QVERIFY(range.isReachedEnd());
        // Exactly one end signal per pass.
        QCOMPARE(reached_end.count(), 1);
        QCOMPARE(slice.first(), lastSliceFirst);
        QCOMPARE(slice.last(), lastSliceLast);
        QCOMPARE(grid.first(), 1000000000ULL);
        QCOMPARE(grid.last(), 3000000000ULL);
    }

    void requestedGridIsDisplayedGrid_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("stop");
        QTest::addColumn<quint32>("points");
        QTest::addColumn<EHXScanChannels>("channel");

        const auto both = EHXScanChannels::BOTH;
        const auto s11 = EHXScanChannels::S11;
        QTest::newRow("100-200 MHz, 301") << 100000000ULL << 200000000ULL << 301u << both;
        QTest::newRow("100-200 MHz, 301, S11") << 100000000ULL << 200000000ULL << 301u << s11;
        QTest::newRow("1-3 GHz, 1000") << 1000000000ULL << 3000000000ULL << 1000u << both;
        QTest::newRow("1 MHz-6.2 GHz, 1001") << 1000000ULL << 6200000000ULL << 1001u << both;
        QTest::newRow("1.5-2.5 GHz, 777") << 1500000000ULL << 2500000000ULL << 777u << s11;
        QTest::newRow("1 MHz-6 GHz, 4001") << 1000000ULL << 6000000000ULL << 4001u << both;
        QTest::newRow("100-200 MHz, 2") << 100000000ULL << 200000000ULL << 2u << both;
        QTest::newRow("100-101 MHz, 3001") << 100000000ULL << 101000000ULL << 3001u << both;
    }

    // Every slice of a pass asks for exactly the displayed grid's points, each the whole Hz below
    // start + i * span / (points - 1), and the last one is the stop.
    void requestedGridIsDisplayedGrid()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, stop);
        QFETCH(quint32, points);
        QFETCH(EHXScanChannels, channel);
        ZData::HX::updateScanReplyCapacity(100);
        HXRangeSliced range;
        setUp(range, double(start) / 1e6, double(stop) / 1e6, points, channel);
        QCOMPARE(quint64(range.getStartFreq().hz()), start);
        QCOMPARE(quint64(range.getStopFreq().hz()), stop);

        QVector<quint64> grid;
        range.fillFrequencies(grid);
        QCOMPARE(quint32(grid.size()), points);
        for (quint32 i = 0; i < points; ++i) {
            // The expected point is computed in 64-bit integers, which floors it to whole Hz with
            // no rounding error from doubles. For 100–200 MHz with 301 points, i = 1 gives (1e8 ×
            // 300 + 1e8) / 300 = 100333333.
            const quint64 exact = (start * (points - 1) + i * (stop - start)) / (points - 1);
            QVERIFY2(
                grid[int(i)] == exact,
                qPrintable(QStringLiteral("point %1: %2 instead of %3").arg(i).arg(grid[int(i)]).arg(exact)));
        }
        QCOMPARE(grid.last(), stop);

        QVector<quint64> requested;
        // A do-while loop, because the end mark is only checked after a slice has been taken; this
        // also holds for a pass of one slice.
        do {
            const QVector<quint64> slice = range.nextSlice();
            // The slice start index must equal the number of points already requested, so the
            // slices join with no overlap.
            QCOMPARE(range.getSliceStartIndex(), quint32(requested.size()));
            requested += slice;
        } while (!range.isReachedEnd());
        QCOMPARE(requested, grid);
        QCOMPARE(requested.last(), stop);
    }

    // The step stays a double: the second 253-point slice begins at 1000 MHz plus 253 steps.
    void stepIsKeptExact()
    {
        ZData::HX::updateScanReplyCapacity(100);
        HXRangeSliced range;
        setUp(range, 1000, 3000, 1000, EHXScanChannels::BOTH);
        // The step is compared as the exact double 2e9 / 999, not as a whole number of Hz.
        QCOMPARE(range.getStep().hz(), 2e9 / 999);
        range.nextSlice();
        // Index 253 is 1e9 + 253 × 2002002.002 = 1506506506.5, floored to 1506506506.
        QCOMPARE(range.nextSlice().first(), 1506506506ULL);
    }

    void setters_data()
    {
        QTest::addColumn<double>("initStart");
        QTest::addColumn<double>("initStop");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("center");
        QTest::addColumn<double>("span");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Limits 1 .. 8800 MHz; all values in MHz.
        QTest::newRow("start inside") << 1000. << 3000. << "start" << 500. << 500. << 3000. << 1750. << 2500.;
        // A start below the 1 MHz limit is clamped to the limit, and the stop stays.
        QTest::newRow("start below the limit")
            << 1000. << 3000. << "start" << 0.5 << 1. << 3000. << 1500.5 << 2999.;
        // A start above the stop keeps the 2000 MHz span, so the stop moves to 6000.
        QTest::newRow("start above stop moves stop")
            << 1000. << 3000. << "start" << 4000. << 4000. << 6000. << 5000. << 2000.;
        // If keeping the span would pass 8800 MHz, the stop stops at the limit and the span
        // shrinks to 800.
        QTest::newRow("start above stop near the limit")
            << 1000. << 3000. << "start" << 8000. << 8000. << 8800. << 8400. << 800.;
        // A start past the top limit is clamped to 8800, which leaves both ends at the limit.
        QTest::newRow("start beyond the limit gives a zero span")
            << 1000. << 3000. << "start" << 9000. << 8800. << 8800. << 8800. << 0.;
        QTest::newRow("start at the top limit gives a zero span")
            << 7000. << 8800. << "start" << 8800. << 8800. << 8800. << 8800. << 0.;
        QTest::newRow("start equal to stop gives a zero span")
            << 1000. << 3000. << "start" << 3000. << 3000. << 3000. << 3000. << 0.;
        // With a zero span, raising the start moves the stop along with it, so the span stays 0.
        QTest::newRow("start above a zero span keeps it")
            << 2000. << 2000. << "start" << 2500. << 2500. << 2500. << 2500. << 0.;
        // A start that is NaN is treated like a start below the limit and becomes 1 MHz.
        QTest::newRow("start not a number")
            << 1000. << 3000. << "start" << nan << 1. << 3000. << 1500.5 << 2999.;
        QTest::newRow("stop inside") << 1000. << 3000. << "stop" << 5000. << 1000. << 5000. << 3000. << 4000.;
        QTest::newRow("stop beyond the limit")
            << 1000. << 3000. << "stop" << 10000. << 1000. << 8800. << 4900. << 7800.;
        // A stop below the start keeps the 2000 MHz span, so the start moves to 2000.
        QTest::newRow("stop below start moves start")
            << 5000. << 7000. << "stop" << 4000. << 2000. << 4000. << 3000. << 2000.;
        // If keeping the span would go below 1 MHz, the start stops at the limit and the span
        // shrinks to 499.
        QTest::newRow("stop below start, start to the limit")
            << 1000. << 3000. << "stop" << 500. << 1. << 500. << 250.5 << 499.;
        QTest::newRow("stop below the limit gives a zero span")
            << 1000. << 3000. << "stop" << 0. << 1. << 1. << 1. << 0.;
        QTest::newRow("stop at the bottom limit gives a zero span")
            << 5000. << 7000. << "stop" << 1. << 1. << 1. << 1. << 0.;
        // A stop equal to the start counts as below it: the span of 2000 is kept and the start
        // moves to 3000.
        QTest::newRow("stop equal to start moves start")
            << 5000. << 7000. << "stop" << 5000. << 3000. << 5000. << 4000. << 2000.;
        QTest::newRow("stop above a zero span opens it")
            << 2000. << 2000. << "stop" << 3000. << 2000. << 3000. << 2500. << 1000.;
        QTest::newRow("centre inside")
            << 1000. << 3000. << "center" << 5000. << 4000. << 6000. << 5000. << 2000.;
        // With a centre of 8000, a half span of 1000 would reach 9000, so the half span is cut to
        // 800 and the range becomes 7200–8800.
        QTest::newRow("centre near the top shrinks span")
            << 1000. << 3000. << "center" << 8000. << 7200. << 8800. << 8000. << 1600.;
        // With a centre of 500, a half span of 1000 would go below 1 MHz, so the half span becomes
        // 499 and the range 1–999.
        QTest::newRow("centre near the bottom shrinks span")
            << 1000. << 3000. << "center" << 500. << 1. << 999. << 500. << 998.;
        QTest::newRow("centre at the minimum") << 1000. << 3000. << "center" << 1. << 1. << 1. << 1. << 0.;
        QTest::newRow("centre beyond the maximum")
            << 1000. << 3000. << "center" << 9000. << 8800. << 8800. << 8800. << 0.;
        QTest::newRow("span inside") << 1000. << 3000. << "span" << 1000. << 1500. << 2500. << 2000. << 1000.;
        // A 4000 MHz span around the centre of 2000 would start at 0, so the range is shifted up
        // to 1–4001 and the span is kept.
        QTest::newRow("span moves up from the bottom")
            << 1000. << 3000. << "span" << 4000. << 1. << 4001. << 2001. << 4000.;
        QTest::newRow("span moves down from the top")
            << 7000. << 8000. << "span" << 3000. << 5800. << 8800. << 7300. << 3000.;
        // A span wider than the limits allow is cut to the maximum, 8799, across the whole range.
        QTest::newRow("span wider than the maximum")
            << 1000. << 3000. << "span" << 20000. << 1. << 8800. << 4400.5 << 8799.;
        // A negative or NaN span becomes 0 around the old centre of 2000.
        QTest::newRow("span negative") << 1000. << 3000. << "span" << -5. << 2000. << 2000. << 2000. << 0.;
        QTest::newRow("span not a number")
            << 1000. << 3000. << "span" << nan << 2000. << 2000. << 2000. << 0.;
    }

    void setters()
    {
        QFETCH(double, initStart);
        QFETCH(double, initStop);
        QFETCH(QString, setter);
        QFETCH(double, value);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, center);
        QFETCH(double, span);

        HXRangeSliced range;
        // With 11 points the step is span / 10, which gives the expected step in the check at the
        // end.
        range.setPoints(11, false);
        range.setStart(mhz(initStart), false);
        range.setStop(mhz(initStop), false);
        TqsTest::applyRangeSetter(range, setter, mhz(value));

        QCOMPARE(range.getStartFreq().mhz(), start);
        QCOMPARE(range.getStopFreq().mhz(), stop);
        QCOMPARE(range.getCenterFreq().mhz(), center);
        QCOMPARE(range.getSpan().mhz(), span);
        // The step is span / (points - 1) in Hz, but never below 0.001, so a zero span still gives
        // a positive step.
        QCOMPARE(range.getStep().hz(), std::max(span * 1e6 / 10, 0.001));
    }

    // With emit the slicing restarts: updated (buffers cleared), then range changed.
    void emitRestartsTheSlicing()
    {
        ZData::HX::updateScanReplyCapacity(100);
        HXRangeSliced range;
        setUp(range, 1000, 3000, 1000, EHXScanChannels::BOTH);
        // Five slices of a four-slice pass leave the cursor at index 253 of the second pass, with
        // the end still marked.
        for (int i = 0; i < 5; ++i)
            range.nextSlice();
        range.setHasScanData(true);
        SignalLog log(range);

        // Changes made without emitting send no signal and leave the cursor, the end mark and the
        // scan-data flag as they were.
        range.setStart(mhz(1500), false);
        range.setSpan(mhz(100), false);
        QCOMPARE(log.names, QStringList{});
        // The next slice keeps its place in the pass at index 253, but its frequencies come from
        // the new range, 1500–1600 MHz.
        QCOMPARE(range.nextSlice().first(), quint64(range.getStartFreq().hz() + 253 * range.getStep().hz()));
        QVERIFY(range.isReachedEnd());
        QVERIFY(range.hasScanData());

        // An emitting change clears the end mark and the scan-data flag, and the next slice starts
        // again at index 0.
        range.setCenter(mhz(2000), true);
        QCOMPARE(log.names, (QStringList{"updated", "range"}));
        QVERIFY(!range.isReachedEnd());
        QVERIFY(!range.hasScanData());
        QCOMPARE(range.nextSlice().first(), quint64(range.getStartFreq().hz()));
        QCOMPARE(range.getSliceStartIndex(), 0u);

        range.setPoints(500, true);
        QCOMPARE(log.names, (QStringList{"updated", "range", "updated", "range"}));
        // 500 points give one slice of 253 and one of 247.
        QCOMPARE(int(range.getSlicesCount()), 2);
    }

    void fewPointsAndZeroSpan()
    {
        HXRangeSliced range;
        // A count of one point is raised to 2, so the step becomes the whole 2000 MHz span.
        setUp(range, 1000, 3000, 1, EHXScanChannels::S11);
        QCOMPARE(range.getPoints(), 2u);
        QCOMPARE(range.getStep().hz(), 2e9);
        QCOMPARE(range.nextSlice(), (QVector<quint64>{1000000000ULL, 3000000000ULL}));

        range.setPoints(100, false);
        // A zero span around a centre of 2000 MHz gives the step its 0.001 floor, so every point
        // floors to 2000000000.
        range.setSpan(0, false);
        QCOMPARE(range.getStep().hz(), 0.001);
        QVERIFY(range.isZeroSpan());
        const QVector<quint64> slice = range.nextSlice();
        QCOMPARE(slice.size(), 100);
        for (const quint64 frequency : slice)
            QCOMPARE(frequency, 2000000000ULL);
    }

    void zeroSpan_data()
    {
        QTest::addColumn<double>("spanHz");
        QTest::addColumn<bool>("zero");

        QTest::newRow("0") << 0. << true;
        // Spans under 1 Hz count as zero.
        QTest::newRow("0.9 Hz") << 0.9 << true;
        QTest::newRow("1 Hz") << 1. << false;
        QTest::newRow("2^31 Hz") << 2147483648. << false;
        // A span of 2^32 Hz must not count as zero, so the span is not held in a 32-bit integer.
        QTest::newRow("2^32 Hz") << 4294967296. << false;
        QTest::newRow("maximum") << 8799e6 << false;
    }

    // Spans above 2.147 GHz do not fit 32 bits; 2^32 Hz would truncate to 0 there.
    void zeroSpan()
    {
        QFETCH(double, spanHz);
        QFETCH(bool, zero);

        HXRangeSliced range;
        range.setStart(mhz(1), false);
        range.setStop(mhz(1), false);
        // The start and stop are equal before setSpan, so the span given here is the only span in
        // effect.
        range.setSpan(spanHz, false);
        QCOMPARE(range.getSpan().hz(), spanHz);
        QCOMPARE(range.isZeroSpan(), zero);
    }

    // The end of a pass stays marked through the next pass; only a restart or a revert clears it.
    void reachedEndIsSticky()
    {
        ZData::HX::updateScanReplyCapacity(100);
        HXRangeSliced range;
        setUp(range, 1000, 3000, 1000, EHXScanChannels::BOTH);
        SignalLog log(range);
        // The fourth slice finishes the pass and marks the end once.
        for (int i = 0; i < 4; ++i)
            range.nextSlice();
        QVERIFY(range.isReachedEnd());
        QCOMPARE(log.names, QStringList{"end"});

        // Three more slices start the next pass, which hands out indexes 0, 253 and 506, and the
        // mark stays set throughout.
        for (int i = 0; i < 3; ++i) {
            range.nextSlice();
            QVERIFY(range.isReachedEnd());
        }
        QCOMPARE(range.getSliceStartIndex(), 506u);
        // The last slice of the second pass sends the end signal a second time.
        range.nextSlice();
        QCOMPARE(log.names, (QStringList{"end", "end"}));

        range.setHasScanData(true);
        // A reset without emit only sends updated, so the end mark and the scan-data flag stay,
        // while the cursor goes back to 0.
        range.reset(false);
        QCOMPARE(log.names.last(), QStringLiteral("updated"));
        QVERIFY(range.isReachedEnd());
        QVERIFY(range.hasScanData());
        range.nextSlice();
        QCOMPARE(range.getSliceStartIndex(), 0u);

        // A reset with emit clears both flags and restarts the pass from its first full slice.
        range.reset(true);
        QVERIFY(!range.isReachedEnd());
        QVERIFY(!range.hasScanData());
        QCOMPARE(range.getSliceStartIndex(), 0u);
        QCOMPARE(range.nextSlice().size(), 253);
        QCOMPARE(range.nextSlice().first(), 1506506506ULL);
    }

    void revert()
    {
        ZData::HX::updateScanReplyCapacity(100);
        HXRangeSliced range;
        setUp(range, 1000, 3000, 1000, EHXScanChannels::BOTH);
        range.nextSlice();
        const QVector<quint64> second = range.nextSlice();

        LogCapture log;
        // After two slices the cursor is at 506; reverting moves it back to the start of the last
        // slice, 253, logs a warning and empties the current slice frequencies.
        range.revertToLastPointIndex();
        QCOMPARE(log.lines(),
                 QStringList{
                     "warning: HXRangeSliced >> reverting from point index: 506 to last point index: 253"});
        QVERIFY(range.getSliceFrequencies().isEmpty());
        // The repeated slice has the same frequencies as the original second slice.
        QCOMPARE(range.nextSlice(), second);
        QCOMPARE(range.getSliceStartIndex(), 253u);

        // The last slice of a pass: the cursor had wrapped; the end is marked again when it goes out.
        range.nextSlice();
        const QVector<quint64> last = range.nextSlice();
        QVERIFY(range.isReachedEnd());
        // Reverting the last slice clears the end mark, which is set again only when that slice is
        // handed out once more.
        range.revertToLastPointIndex();
        QVERIFY(!range.isReachedEnd());
        QCOMPARE(range.nextSlice(), last);
        QCOMPARE(range.getSliceStartIndex(), 759u);
        QVERIFY(range.isReachedEnd());
        // After the end the cursor has wrapped, so the next slice starts again at 1 GHz.
        QCOMPARE(range.nextSlice().first(), 1000000000ULL);
    }

    void rangeLimits()
    {
        HXRangeSliced range;
        TFrequency min;
        TFrequency max;
        // The default limits are 1–8800 MHz, and the span limit is their difference, 8799.
        range.getRangeLimits(min, max);
        QCOMPARE(min.mhz(), 1.);
        QCOMPARE(max.mhz(), 8800.);
        range.getSpanLimits(min, max);
        QCOMPARE(min.hz(), 0.);
        QCOMPARE(max.mhz(), 8799.);

        range.setPoints(101, false);
        range.setStart(mhz(50), false);
        range.setStop(mhz(7000), false);
        // setRangeLimits alone does not move the range; reapplyRange clamps 50–7000 into the new
        // 100–6000, emits updated and range, and the span limit follows at 5900.
        range.setRangeLimits(mhz(100), mhz(6000));
        SignalLog signal_log(range);
        range.reapplyRange(true);
        QCOMPARE(signal_log.names, (QStringList{"updated", "range"}));
        QCOMPARE(range.getStartFreq().mhz(), 100.);
        QCOMPARE(range.getStopFreq().mhz(), 6000.);
        QCOMPARE(range.getSpan().mhz(), 5900.);
        range.getSpanLimits(min, max);
        QCOMPARE(max.mhz(), 5900.);

        // Limits from the instrument that would allow negative frequencies are refused.
        LogCapture log;
        // Inverted limits and a negative minimum are both refused with a warning, and the old
        // limits stay in effect.
        range.setRangeLimits(mhz(6000), mhz(100));
        range.setRangeLimits(mhz(-1), mhz(100));
        QCOMPARE(log.count(QtWarningMsg, "HXRangeSliced >> refused range limits: "), 2);
        range.getRangeLimits(min, max);
        QCOMPARE(min.mhz(), 100.);
        QCOMPARE(max.mhz(), 6000.);
    }
};

QTEST_GUILESS_MAIN(TestHXRangeSliced)
#include "tst_hxrangesliced.moc"
