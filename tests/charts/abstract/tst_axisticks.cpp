// Round tick steps of the value axes: a range whose ticks would read odd values (16.67, 13.33) gets ticks
// on the multiples of a step of 1, 2 or 5 times a power of ten; a grid step the user chose stays.
#include "charts/abstract/AxisAutoRange.h"
#include "charts/abstract/ChartBuild.h"

#include <QTest>
#include <QtCharts/QValueAxis>

using QtCharts::QValueAxis;
using ZChart::Abstract::AxisAutoRange;

class TestAxisTicks : public QObject {
    Q_OBJECT

private slots:
    void niceStep_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("nice");
        QTest::newRow("16.67") << 100.0 / 6.0 << 20.0;
        QTest::newRow("13.33") << 40.0 / 3.0 << 20.0;
        QTest::newRow("1") << 1.0 << 1.0;
        QTest::newRow("1.01") << 1.01 << 2.0;
        QTest::newRow("2.2") << 2.2 << 5.0;
        QTest::newRow("5.5") << 5.5 << 10.0;
        QTest::newRow("0.333") << 1.0 / 3.0 << 0.5;
        QTest::newRow("0.0012") << 0.0012 << 0.002;
        QTest::newRow("300") << 300.0 << 500.0;
        QTest::newRow("1000") << 1000.0 << 1000.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative") << -3.0 << 0.0;
        QTest::newRow("infinite") << qInf() << 0.0;
    }

    void niceStep()
    {
        QFETCH(double, step);
        QFETCH(double, nice);
        QVERIFY2(qFuzzyCompare(1.0 + AxisAutoRange::niceStep(step), 1.0 + nice),
                 qPrintable(QString::number(AxisAutoRange::niceStep(step), 'g', 17)));
    }

    void axisTicks_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<double>("interval");
        QTest::newRow("DTF level -95..5, 7 ticks") << -95.0 << 5.0 << 7 << true << 20.0;
        QTest::newRow("S21 -80..40, 10 ticks") << -80.0 << 40.0 << 10 << true << 20.0;
        QTest::newRow("S21 -80..40, 7 ticks") << -80.0 << 40.0 << 7 << false << 0.0;
        QTest::newRow("log. mag. grid 20") << -100.0 << 20.0 << 7 << false << 0.0;
        QTest::newRow("phase grid 60") << -180.0 << 180.0 << 7 << false << 0.0;
        QTest::newRow("phase grid 45") << -135.0 << 135.0 << 7 << false << 0.0;
        QTest::newRow("lin. mag. grid 0.2") << -1.0 << 0.2 << 7 << false << 0.0;
        QTest::newRow("SWR grid 2.5") << 1.0 << 16.0 << 7 << false << 0.0;
        QTest::newRow("power -135..0, 10 ticks") << -135.0 << 0.0 << 10 << false << 0.0;
        QTest::newRow("power -135..0, 7 ticks") << -135.0 << 0.0 << 7 << true << 50.0;
        QTest::newRow("power -135..0, 8 ticks") << -135.0 << 0.0 << 8 << true << 20.0;
        QTest::newRow("impedance fit 0.1234..0.5679") << 0.1234 << 0.5679 << 7 << true << 0.1;
    }

    // The ticks follow every later range and tick count of the axis.
    void axisTicks()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, ticks);
        QFETCH(bool, dynamic);
        QFETCH(double, interval);
        QValueAxis axis;
        axis.setRange(-1.0, 1.0);
        axis.setTickCount(5);
        ZChart::Abstract::ChartBuild::keepNiceTicks(&axis);
        QCOMPARE(axis.tickType(), QValueAxis::TicksFixed);
        axis.setTickCount(ticks);
        axis.setRange(min, max);
        QCOMPARE(axis.tickType(), dynamic ? QValueAxis::TicksDynamic : QValueAxis::TicksFixed);
        if (dynamic) {
            QVERIFY2(qFuzzyCompare(axis.tickInterval(), interval),
                     qPrintable(QString::number(axis.tickInterval())));
            QCOMPARE(axis.tickAnchor(), 0.0);
        }
        // Back to a round spacing: the fixed ticks again.
        axis.setRange(-100.0, 20.0);
        axis.setTickCount(7);
        QCOMPARE(axis.tickType(), QValueAxis::TicksFixed);
    }
};

QTEST_MAIN(TestAxisTicks)
#include "tst_axisticks.moc"
