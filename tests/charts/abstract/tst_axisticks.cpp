// Frequency ticks read with the format's decimals while their labels fit; on a narrow chart with the
// decimals they need and then fewer ticks, so that no label is cut.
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

    // On a chart in a view: the labels keep the format's decimals while they fit; a view too narrow for them
    // gives them the decimals their ticks need, then fewer ticks; the format and the given count come back
    // when the view is wide again, and a count given later is the one kept.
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
        QCOMPARE(axis_x->labelFormat(), QStringLiteral("%.3f"));

        // Six labels of "1000.002" do not fit 300 pixels.
        view.resize(300, 300);
        QTRY_COMPARE(chart->size().width(), 300.0);
        const int narrow_ticks = axis_x->tickCount();
        QVERIFY2(narrow_ticks < 6 && narrow_ticks >= 2, qPrintable(QString::number(narrow_ticks)));
        const qreal widest =
            QFontMetricsF(axis_x->labelsFont()).horizontalAdvance(QStringLiteral("1000.000"));
        QVERIFY(chart->plotArea().width() / narrow_ticks < widest + 40);

        // A range of round ticks on the narrow view: the decimals go first.
        axis_x->setRange(1000.0, 3000.0);
        QCOMPARE(axis_x->labelFormat(), QStringLiteral("%.0f"));
        // Wide again: the format's decimals.
        view.resize(1200, 300);
        QTRY_COMPARE(axis_x->labelFormat(), QStringLiteral("%.3f"));
        QCOMPARE(axis_x->tickCount(), 6);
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
