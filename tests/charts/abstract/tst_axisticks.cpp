// Round tick steps of the value axes: a range whose ticks would read odd values (16.67, 13.33) gets ticks
// on the multiples of a step of 1, 2 or 5 times a power of ten; a grid step the user chose stays. Frequency
// ticks read with the decimals they need and, on a narrow chart, fewer of them, so that no label is cut.
#include "charts/abstract/AxisAutoRange.h"
#include "charts/abstract/ChartBuild.h"

#include <QFontMetricsF>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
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

    void tickDecimals_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("decimals");
        // The sweep's stop carries an offset of a nano-MHz per point.
        const double offset = 1001 * 1e-9;
        QTest::newRow("1000..3000 MHz") << 1000.0 << 3000.0 + offset << 6 << 3 << 0;
        QTest::newRow("100..300 MHz") << 100.0 << 300.0 << 6 << 3 << 0;
        QTest::newRow("start 100.5") << 100.5 << 300.5 + offset << 6 << 3 << 1;
        QTest::newRow("quarter steps") << 0.0 << 1.25 << 6 << 3 << 2;
        QTest::newRow("kHz steps") << 1000.0 << 1000.01 + offset << 6 << 3 << 3;
        QTest::newRow("thirds of a kHz, capped") << 1000.0 << 1000.001 << 4 << 3 << 3;
        // 1200.8 reads 1201: a sixth of a thousandth of the step off.
        QTest::newRow("1..6000 MHz") << 1.0 << 6000.0 + offset << 6 << 3 << 0;
        QTest::newRow("format without decimals") << 0.0 << 1.25 << 6 << 0 << 0;
        QTest::newRow("empty range") << 5.0 << 5.0 << 6 << 3 << 3;
        QTest::newRow("one tick") << 0.0 << 1.0 << 1 << 2 << 2;
        QTest::newRow("infinite") << 0.0 << qInf() << 6 << 3 << 3;
    }

    void tickDecimals()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, ticks);
        QFETCH(int, most);
        QFETCH(int, decimals);
        QCOMPARE(AxisAutoRange::tickDecimals(lo, hi, ticks, most), decimals);
    }

    // On a chart in a view: the labels get the decimals their ticks need; a view too narrow for the given
    // count of labels shows fewer ticks, and the given count comes back when the view is wide again, or when
    // a new count is given.
    void tickLabelsFitTheChart()
    {
        QtCharts::QChartView view;
        auto* chart = new QtCharts::QChart;
        view.setChart(chart);
        auto* series = new QtCharts::QLineSeries;
        chart->addSeries(series);
        auto* axis_x = new QValueAxis;
        auto* axis_y = new QValueAxis;
        chart->addAxis(axis_x, Qt::AlignBottom);
        chart->addAxis(axis_y, Qt::AlignLeft);
        series->attachAxis(axis_x);
        series->attachAxis(axis_y);
        axis_x->setLabelFormat(QStringLiteral("%.3f"));
        axis_x->setTickCount(6);
        axis_x->setRange(1000.0, 1000.01);
        ZChart::Abstract::ChartBuild::fitTickLabels(axis_x, 3);
        // Not laid out yet: the count given.
        QCOMPARE(axis_x->tickCount(), 6);
        QCOMPARE(axis_x->labelFormat(), QStringLiteral("%.3f"));

        view.resize(1200, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(chart->size().width(), 1200.0);
        QCOMPARE(axis_x->tickCount(), 6);

        // Six labels of "1000.002" do not fit 300 pixels.
        view.resize(300, 300);
        QTRY_COMPARE(chart->size().width(), 300.0);
        const int narrow_ticks = axis_x->tickCount();
        QVERIFY2(narrow_ticks < 6 && narrow_ticks >= 2, qPrintable(QString::number(narrow_ticks)));
        const qreal widest =
            QFontMetricsF(axis_x->labelsFont()).horizontalAdvance(QStringLiteral("1000.000"));
        QVERIFY(chart->plotArea().width() / narrow_ticks < widest + 40);

        // A range of round ticks: the decimals go and the given count fits again.
        axis_x->setRange(1000.0, 3000.0);
        QCOMPARE(axis_x->labelFormat(), QStringLiteral("%.0f"));
        view.resize(1200, 300);
        QTRY_COMPARE(axis_x->tickCount(), 6);
        // A count given later is the one kept.
        axis_x->setTickCount(11);
        QCOMPARE(axis_x->tickCount(), 11);
        view.resize(300, 300);
        QTRY_VERIFY(axis_x->tickCount() < 11);
        view.resize(1200, 300);
        QTRY_COMPARE(axis_x->tickCount(), 11);
    }
};

QTEST_MAIN(TestAxisTicks)
#include "tst_axisticks.moc"
