// Minimum, maximum and moving-average curves of one spectrum view, without the view.
#include "charts/KMO/KMOHoldCurves.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

using ZChart::KMO::KMOHoldCurves;
using ZData::KMO::DS::KMOScanPoint;
using Points = QVector<KMOScanPoint>;

class TestKMOHoldCurves : public QObject {
    Q_OBJECT

    static QVector<double> levels(const KMOHoldCurves& curves)
    {
        QVector<double> out;
        for (const QPointF& point : curves.holdPoints())
            out << point.y();
        return out;
    }

private slots:
    // The first sweep becomes the curve; only strictly higher levels replace, an equal one keeps its
    // frequency.
    void maxHoldKeepsStrictlyHigher()
    {
        KMOHoldCurves curves;
        curves.maxHold(Points{{100.0f, -50.0f}, {101.0f, -60.0f}, {102.0f, -70.0f}}, false);
        QCOMPARE(levels(curves), (QVector<double>{-50.0, -60.0, -70.0}));
        curves.maxHold(Points{{100.5f, -50.0f}, {101.5f, -40.0f}, {102.5f, -80.0f}}, false);
        QCOMPARE(levels(curves), (QVector<double>{-50.0, -40.0, -70.0}));
        QCOMPARE(curves.holdPoints()[0].x(), 100.0);
        QCOMPARE(curves.holdPoints()[1].x(), 101.5);
        QCOMPARE(curves.holdPoints()[2].x(), 102.0);
        QCOMPARE(curves.shownPoints().value(1), qMakePair(101.5f, -40.0f));
    }

    void minHoldKeepsStrictlyLower()
    {
        KMOHoldCurves curves;
        curves.minHold(Points{{100.0f, -50.0f}, {101.0f, -60.0f}}, false);
        curves.minHold(Points{{100.5f, -55.0f}, {101.5f, -60.0f}}, false);
        QCOMPARE(levels(curves), (QVector<double>{-55.0, -60.0}));
        QCOMPARE(curves.holdPoints()[1].x(), 101.0);
    }

    // A toggled refresh flag restarts at the next sweep, and only once.
    void refreshToggleRestarts()
    {
        KMOHoldCurves curves;
        curves.maxHold(Points{{100.0f, -10.0f}}, false);
        curves.maxHold(Points{{100.0f, -50.0f}}, true);
        QCOMPARE(levels(curves), QVector<double>{-50.0});
        curves.maxHold(Points{{100.0f, -60.0f}}, true);
        QCOMPARE(levels(curves), QVector<double>{-50.0});
    }

    // The sweep after a range change is discarded; the one after it starts the curve.
    void restartFlagEmptiesOneSweep()
    {
        KMOHoldCurves curves;
        curves.maxHold(Points{{100.0f, -10.0f}}, false);
        curves.setHoldRestart();
        curves.maxHold(Points{{200.0f, -70.0f}}, false);
        QVERIFY(curves.holdPoints().isEmpty());
        QVERIFY(curves.shownPoints().isEmpty());
        QVERIFY(!curves.isHoldRestart());
        curves.maxHold(Points{{200.0f, -70.0f}}, false);
        QCOMPARE(levels(curves), QVector<double>{-70.0});
    }

    // Another point count resets the curve to that sweep.
    void newPointCountResets()
    {
        KMOHoldCurves curves;
        curves.maxHold(Points{{100.0f, -10.0f}, {101.0f, -10.0f}}, false);
        curves.maxHold(Points{{100.0f, -30.0f}, {101.0f, -40.0f}, {102.0f, -50.0f}}, false);
        QCOMPARE(levels(curves), (QVector<double>{-30.0, -40.0, -50.0}));
    }

    // Fewer sweeps than the window divide by the sweeps seen, later ones by N; x carries the 1e-9 step.
    void averageDividesBySweepsSeenThenN()
    {
        KMOHoldCurves curves;
        for (int sweep = 1; sweep <= 7; ++sweep) {
            QVERIFY(curves.movingAverage(Points{{100.0f, float(-sweep)}, {100.0f, 0.0f}}, 0));
            const int first = std::max(1, sweep - 4);
            double sum = 0.0;
            for (int k = first; k <= sweep; ++k)
                sum -= k;
            QCOMPARE(curves.holdPoints()[0].y(), sum / (sweep - first + 1));
        }
        QCOMPARE(curves.holdPoints()[1].x(), 100.0 + 1e-9);
        QCOMPARE(curves.shownPoints().size(), 2);
    }

    // 5 -> 10 drops the old sums; the refresh and restart flags do not touch the average.
    void averageWindowChangeRestarts()
    {
        KMOHoldCurves curves;
        curves.movingAverage(Points{{100.0f, -10.0f}}, 0);
        curves.movingAverage(Points{{100.0f, -20.0f}}, 0);
        curves.setHoldRestart();
        curves.movingAverage(Points{{100.0f, -30.0f}}, 0);
        QCOMPARE(levels(curves), QVector<double>{-20.0});
        QVERIFY(curves.movingAverage(Points{{100.0f, -50.0f}}, 1));
        QCOMPARE(levels(curves), QVector<double>{-50.0});
        QCOMPARE(curves.windowIdx(), 1);
        QVERIFY(!curves.movingAverage(Points{{100.0f, -50.0f}}, 3));
        QCOMPARE(levels(curves), QVector<double>{-50.0});
    }

    // Clearing for display mode 0 keeps the buffers; a reset drops them but keeps the window.
    void clearAndResetDiffer()
    {
        KMOHoldCurves curves;
        curves.movingAverage(Points{{100.0f, -10.0f}}, 0);
        curves.clearHoldPoints();
        QVERIFY(curves.shownPoints().isEmpty());
        curves.movingAverage(Points{{100.0f, -20.0f}}, 0);
        QCOMPARE(levels(curves), QVector<double>{-15.0});
        curves.resetHoldData();
        QCOMPARE(curves.windowIdx(), 0);
        curves.movingAverage(Points{{100.0f, -40.0f}}, 0);
        QCOMPARE(levels(curves), QVector<double>{-40.0});
    }

    void nonFiniteLevels_data()
    {
        QTest::addColumn<float>("bad");
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("+inf") << std::numeric_limits<float>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
    }

    // One level that is no number in the third sweep: the average of index 0 is that of the finite levels
    // in its window from then on, and index 1 is untouched; the window still holds 5 finite levels.
    void nonFiniteLevels()
    {
        QFETCH(float, bad);
        KMOHoldCurves curves;
        QVector<float> seen;
        for (int sweep = 1; sweep <= 12; ++sweep) {
            const float level = sweep == 3 ? bad : float(-sweep);
            if (std::isfinite(level))
                seen << level;
            QVERIFY(curves.movingAverage(Points{{100.0f, level}, {101.0f, -50.0f}}, 0));
            const QVector<float> window = seen.mid(std::max(0, int(seen.size()) - 5));
            double sum = 0.0;
            for (float finite : window)
                sum += finite;
            QCOMPARE(curves.holdPoints().size(), 2);
            QCOMPARE(curves.holdPoints()[0].y(), sum / window.size());
            QCOMPARE(curves.holdPoints()[1].y(), -50.0);
        }
    }

    // A point whose first sweep had no finite level is left out until one comes; the others keep their
    // place and frequency.
    void nonFiniteFirstSweepLeavesThePointOut_data() { nonFiniteLevels_data(); }

    void nonFiniteFirstSweepLeavesThePointOut()
    {
        QFETCH(float, bad);
        KMOHoldCurves curves;
        curves.movingAverage(Points{{100.0f, bad}, {101.0f, -40.0f}}, 0);
        QCOMPARE(curves.holdPoints(), QVector<QPointF>{QPointF(101.0 + 1e-9, -40.0)});
        QCOMPARE(curves.shownPoints().size(), 1);
        curves.movingAverage(Points{{100.0f, -20.0f}, {101.0f, -60.0f}}, 0);
        QCOMPARE(levels(curves), (QVector<double>{-20.0, -50.0}));
    }

    void extremeHoldSkipsNonFinite_data()
    {
        QTest::addColumn<bool>("is_max");
        QTest::addColumn<float>("bad");
        for (const bool is_max : {true, false}) {
            const char* name = is_max ? "max" : "min";
            QTest::addRow("%s NaN", name) << is_max << std::numeric_limits<float>::quiet_NaN();
            QTest::addRow("%s +inf", name) << is_max << std::numeric_limits<float>::infinity();
            QTest::addRow("%s -inf", name) << is_max << -std::numeric_limits<float>::infinity();
        }
    }

    // A level that is no number neither becomes nor replaces an extreme: a first sweep with one leaves that
    // point out until a finite level comes, a later one keeps the extreme held.
    void extremeHoldSkipsNonFinite()
    {
        QFETCH(bool, is_max);
        QFETCH(float, bad);
        KMOHoldCurves curves;
        const auto hold = [&](const Points& points) {
            is_max ? curves.maxHold(points, false) : curves.minHold(points, false);
        };
        hold(Points{{100.0f, bad}, {101.0f, -50.0f}});
        QCOMPARE(curves.holdPoints(), QVector<QPointF>{QPointF(101.0, -50.0)});
        hold(Points{{100.5f, -40.0f}, {101.5f, bad}});
        QCOMPARE(curves.holdPoints(), (QVector<QPointF>{QPointF(100.5, -40.0), QPointF(101.0, -50.0)}));
        hold(Points{{100.0f, -30.0f}, {101.0f, -60.0f}});
        QCOMPARE(levels(curves), is_max ? (QVector<double>{-30.0, -50.0}) : (QVector<double>{-40.0, -60.0}));
        for (const auto& shown : curves.shownPoints())
            QVERIFY(std::isfinite(shown.second));
    }

    void holdColorBySchemes_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("custom_enabled");
        QTest::addColumn<QColor>("expected");
        const QColor custom(1, 2, 3);
        const QColor before(9, 9, 9);
        QTest::newRow("0") << 0 << false << QColor(0x0ABAB5);
        QTest::newRow("1") << 1 << false << QColor(0xFFACAA);
        QTest::newRow("2") << 2 << false << QColor(0xFFFB6E);
        QTest::newRow("3") << 3 << false << QColor(0xC4A5FF);
        QTest::newRow("4 on") << 4 << true << custom;
        QTest::newRow("4 off keeps") << 4 << false << before;
        QTest::newRow("5 keeps") << 5 << true << before;
    }

    void holdColorBySchemes()
    {
        QFETCH(int, scheme);
        QFETCH(bool, custom_enabled);
        QFETCH(QColor, expected);
        KMOHoldCurves curves;
        curves.updateHoldColor(4, true, QColor(9, 9, 9));
        curves.updateHoldColor(quint8(scheme), custom_enabled, QColor(1, 2, 3));
        QCOMPARE(curves.holdColor(), expected);
    }
};

QTEST_GUILESS_MAIN(TestKMOHoldCurves)
#include "tst_kmoholdcurves.moc"
