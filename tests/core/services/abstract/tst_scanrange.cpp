/*
 * Tests TScanRange, a record of start and stop frequencies in Hz with a point count. It covers the
 * derived step, the text form, the filled-point counter and the match state computed against a
 * slicer stub that describes the scan actually performed. The data rows compare match states as
 * ints: 1 for MATCH_SAME and 3 for MATCH_OUTSIDE, as the named checks in
 * matchStateKeptWithoutComparison confirm. 2 stands for a scan within the bounds that differs in
 * bounds or point count.
 */
#include "core/services/abstract/TScanRange.h"

#include "support/SlicerStub.h"

#include <QTest>
#include <cmath>

using ZData::TScanRange;

namespace {

using Slicer = TqsTest::SlicerStub;

constexpr quint64 GHz = 1000000000ULL;
// Used by the rows above 2^63 to check frequencies beyond the signed 64-bit range.
constexpr quint64 kTwoTo63 = 1ULL << 63;

} // namespace

class TestScanRange : public QObject {
    Q_OBJECT

private slots:
    // A default record has no points, counts as filled at 0 of 0, and has not been compared.
    void defaultRecord()
    {
        const TScanRange range;
        QVERIFY(range.isEmpty());
        QVERIFY(range.isFilled());
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_NOT_COMPARED);
        QCOMPARE(range.getStep(), quint64(0));
        QCOMPARE(range.toString(), QStringLiteral("start: 0, stop: 0, points: 0"));
    }

    void toStringPrintsWholeHz()
    {
        TScanRange range;
        range.setRange(1 * GHz, 3 * GHz, 1001);
        QCOMPARE(range.toString(), QStringLiteral("start: 1000000000, stop: 3000000000, points: 1001"));
        // The full quint64 range prints as an exact integer, not in exponent form.
        range.setRange(0, ~0ULL, 65535);
        QCOMPARE(range.toString(), QStringLiteral("start: 0, stop: 18446744073709551615, points: 65535"));
    }

    void step_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("stop");
        QTest::addColumn<int>("points");
        QTest::addColumn<quint64>("step");

        // The step is the span divided by points minus one, in integers: 2e9 / 1000 gives 2000000
        // here, and 2e9 / 999 truncates to 2002002 in the next row.
        QTest::newRow("1-3 GHz, 1001 points") << 1 * GHz << 3 * GHz << 1001 << quint64(2000000);
        QTest::newRow("1-3 GHz, 1000 points") << 1 * GHz << 3 * GHz << 1000 << quint64(2 * GHz / 999);
        QTest::newRow("span above 32 bits") << quint64(0) << 10 * GHz << 3 << 5 * GHz;
        // Two points over the whole 64-bit span give a step of 2^64 - 1 without overflow.
        QTest::newRow("full 64-bit span") << quint64(0) << ~0ULL << 2 << ~0ULL;
        QTest::newRow("two points") << 1 * GHz << 1 * GHz + 7 << 2 << quint64(7);
        // One or zero points give step 0, even with start below stop, so no division by zero
        // occurs.
        QTest::newRow("one point") << 2 * GHz << 2 * GHz << 1 << quint64(0);
        QTest::newRow("one point, start below stop") << 1 * GHz << 2 * GHz << 1 << quint64(0);
        QTest::newRow("no points") << 1 * GHz << 2 * GHz << 0 << quint64(0);
        // The quint16 maximum: 65535 points over 65534 * 3 Hz step by exactly 3.
        QTest::newRow("most points") << quint64(0) << quint64(65534) * 3 << 65535 << quint64(3);
    }

    void step()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, stop);
        QFETCH(int, points);
        QFETCH(quint64, step);

        TScanRange range;
        range.setRange(start, stop, static_cast<quint16>(points));
        QCOMPARE(range.getStart(), start);
        QCOMPARE(range.getStop(), stop);
        QCOMPARE(range.getPoints(), quint16(points));
        QCOMPARE(range.getStep(), step);
        QCOMPARE(range.isEmpty(), points == 0);
    }

    void matchState_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("stop");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("scanStart");
        QTest::addColumn<double>("scanStop");
        QTest::addColumn<quint32>("scanPoints");
        QTest::addColumn<int>("state");

        const double g = 1e9;
        QTest::newRow("same") << 1 * GHz << 3 * GHz << 1000 << 1 * g << 3 * g << 1000u << 1;
        QTest::newRow("same bounds, fewer points")
            << 1 * GHz << 3 * GHz << 1000 << 1 * g << 3 * g << 500u << 2;
        // 66536 exceeds the quint16 range by exactly 1000, so if the scanned count were narrowed
        // to 16 bits it would equal the record's 1000 and read 1; the row expects 2.
        QTest::newRow("same bounds, points beyond 16 bits")
            << 1 * GHz << 3 * GHz << 1000 << 1 * g << 3 * g << 66536u << 2;
        QTest::newRow("inside") << 1 * GHz << 3 * GHz << 1000 << 1.5 * g << 2.5 * g << 1000u << 2;
        QTest::newRow("starts at start") << 1 * GHz << 3 * GHz << 1000 << 1 * g << 2 * g << 1000u << 2;
        QTest::newRow("stops at stop") << 1 * GHz << 3 * GHz << 1000 << 2 * g << 3 * g << 1000u << 2;
        QTest::newRow("stop 1 Hz above") << 1 * GHz << 3 * GHz << 1000 << 1 * g << 3 * g + 1 << 1000u << 3;
        QTest::newRow("start 1 Hz below") << 1 * GHz << 3 * GHz << 1000 << 1 * g - 1 << 3 * g << 1000u << 3;
        QTest::newRow("above") << 1 * GHz << 3 * GHz << 1000 << 4 * g << 5 * g << 1000u << 3;
        QTest::newRow("around") << 1 * GHz << 3 * GHz << 1000 << 0.5 * g << 3.5 * g << 1000u << 3;
        // Scanned bounds 0.9 Hz above the record still count as the same, so the fractional hertz
        // is dropped rather than rounded up.
        QTest::newRow("fractional Hz truncated")
            << 1 * GHz << 3 * GHz << 1000 << 1 * g + 0.9 << 3 * g + 0.9 << 1000u << 1;
        // Doubles hold 2^63 and 2^63 + 2^40 exactly, so these bounds compare without rounding; the
        // next row stops at 2^63 + 2^41, past the record's stop.
        QTest::newRow("above 2^63, same") << kTwoTo63 << kTwoTo63 + (1ULL << 40) << 10 << std::ldexp(1.0, 63)
                                          << std::ldexp(1.0, 63) + std::ldexp(1.0, 40) << 10u << 1;
        QTest::newRow("above 2^63, outside")
            << kTwoTo63 << kTwoTo63 + (1ULL << 40) << 10 << std::ldexp(1.0, 63)
            << std::ldexp(1.0, 63) + std::ldexp(1.0, 41) << 10u << 3;
        // A stop of 1e30 Hz, beyond any quint64, and a negative start both read as outside.
        QTest::newRow("beyond 64 bits") << 1 * GHz << 3 * GHz << 1000 << 1 * g << 1e30 << 1000u << 3;
        QTest::newRow("negative start") << 1 * GHz << 3 * GHz << 1000 << -5.0 << 3 * g << 1000u << 3;
        QTest::newRow("one point, same") << 2 * GHz << 2 * GHz << 1 << 2 * g << 2 * g << 1u << 1;
        QTest::newRow("one point, more scanned") << 2 * GHz << 2 * GHz << 1 << 2 * g << 2 * g << 2u << 2;
        // A single-point record at 2 GHz against a 1 to 3 GHz scan is outside, like the around
        // row.
        QTest::newRow("one point, wider scan") << 2 * GHz << 2 * GHz << 1 << 1 * g << 3 * g << 2u << 3;
    }

    void matchState()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, stop);
        QFETCH(int, points);
        QFETCH(double, scanStart);
        QFETCH(double, scanStop);
        QFETCH(quint32, scanPoints);
        QFETCH(int, state);

        TScanRange range;
        range.setRange(start, stop, static_cast<quint16>(points));
        const Slicer slicer{{scanStart}, {scanStop}, scanPoints};
        range.updateMatchState(&slicer);
        QCOMPARE(int(range.getMatchState()), state);
    }

    void matchStateKeptWithoutComparison()
    {
        TScanRange range;
        // A null slicer is accepted and leaves the state as it was.
        const Slicer* none = nullptr;
        const Slicer outside{{0.5e9}, {3.5e9}, 10};
        const Slicer same{{1e9}, {3e9}, 10};

        range.updateMatchState(&same);
        // An empty record is never compared, even against a matching slicer.
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_NOT_COMPARED); // empty record

        range.setRange(1 * GHz, 3 * GHz, 10);
        range.updateMatchState(none);
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_NOT_COMPARED);
        range.updateMatchState(&outside);
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_OUTSIDE);
        range.updateMatchState(none);
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_OUTSIDE);

        // the state survives clear and a new range, and goes stale on an empty record
        range.setFilledPoints(4);
        range.clear();
        QVERIFY(range.isEmpty());
        QCOMPARE(range.getStart(), quint64(0));
        QCOMPARE(range.getStop(), quint64(0));
        QCOMPARE(range.getStep(), quint64(0));
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_OUTSIDE);
        // Besides the match state, clear also keeps the filled-point count.
        QCOMPARE(range.getFilledPoints(), quint16(4));
        range.updateMatchState(&same);
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_OUTSIDE);

        range.setRange(1 * GHz, 3 * GHz, 10);
        // setRange leaves the old state in place; only a fresh comparison of a non-empty record
        // replaces it.
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_OUTSIDE);
        QCOMPARE(range.getFilledPoints(), quint16(4));
        range.updateMatchState(&same);
        QCOMPARE(range.getMatchState(), TScanRange::MATCH_SAME);
    }

    void filledPoints()
    {
        TScanRange range;
        range.setRange(1 * GHz, 3 * GHz, 10);
        QVERIFY(!range.isFilled());
        range.setFilledPoints(9);
        QVERIFY(!range.isFilled());
        range.setFilledPoints(10);
        // The range counts as filled once the count reaches the point count, 10 of 10 here; 9 was
        // not enough.
        QVERIFY(range.isFilled());
        range.setFilledPoints(12); // stored unchecked
        QCOMPARE(range.getFilledPoints(), quint16(12));
        QVERIFY(range.isFilled());
        range.resetFilledPoints();
        QCOMPARE(range.getFilledPoints(), quint16(0));
        QVERIFY(!range.isFilled());
    }
};

QTEST_GUILESS_MAIN(TestScanRange)
#include "tst_scanrange.moc"
