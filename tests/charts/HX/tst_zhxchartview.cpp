// The two-port chart view's frame: services of the VNA_HX preset, the chart it builds on load and frees
// on unload, the configuration it holds while loaded, and its corner.
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace ZChart::HX;

class TestZHXChartView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TqsTest::twoPortDataScan(); }

    // Loading builds the chart and the configuration, unloading frees them; a view loads again.
    void loadUnloadCycles()
    {
        ZHXChartView view;
        QCOMPARE(view.getConfig(), nullptr);
        QCOMPARE(view.getChartType(), ZHXChartConfig::NO_CHART_TYPE);
        QCOMPARE(view.getScanChannel(), ZHXChartView::NO_SCAN_CHANNEL);
        QtCharts::QChart* chart = nullptr;
        for (int cycle = 0; cycle < 2; ++cycle) {
            QVERIFY(view.load());
            QVERIFY(view.getConfig());
            QCOMPARE(view.getChartType(), ZHXChartConfig::NO_CHART_TYPE);
            QVERIFY(view.getMainSeries());
            QVERIFY(view.getAxisX());
            QVERIFY(view.getAxisY());
            // The chart is made once and kept.
            if (cycle == 0)
                chart = view.chart();
            QCOMPARE(view.chart(), chart);
            QCOMPARE(chart->series().size(), 1);
            QCOMPARE(view.getMainSeries()->attachedAxes().size(), 2);
            QCOMPARE(view.getAxisX()->tickCount(), 5);
            QCOMPARE(view.getAxisY()->tickCount(), 7);
            QCOMPARE(view.getAxisX()->labelFormat(), QStringLiteral("%.3f"));
            QCOMPARE(view.getAxisY()->labelFormat(), QStringLiteral("%i"));
            QCOMPARE(chart->axes(Qt::Horizontal), QList<QtCharts::QAbstractAxis*>{view.getAxisX()});
            QCOMPARE(chart->axes(Qt::Vertical), QList<QtCharts::QAbstractAxis*>{view.getAxisY()});
            QCOMPARE(chart->titleFont().pixelSize(), 18);
            QVERIFY(!chart->legend()->isVisible());

            QVERIFY(view.unload());
            QCOMPARE(view.getConfig(), nullptr);
            QCOMPARE(view.getMainSeries(), nullptr);
            QCOMPARE(view.getAxisX(), nullptr);
            QCOMPARE(view.getAxisY(), nullptr);
            QVERIFY(chart->series().isEmpty());
            QVERIFY(chart->axes().isEmpty());
            QCOMPARE(view.getChartImageScale(), QSizeF(1.0, 1.0));
        }
    }

    // The very first placement of any two-port view is logged at info level, the later ones at debug
    // level, each under the tag the view had before it (an unplaced view's corner is the number -1).
    void chartArrange()
    {
        ZHXChartView first;
        ZHXChartView second;
        const LogCapture log;
        first.setChartArrange(0);
        second.setChartArrange(3);
        first.setChartArrange(1);
        QCOMPARE(first.getChartArrange(), 1);
        QCOMPARE(second.getChartArrange(), 3);
        QCOMPARE(second.tag(), QStringLiteral("ZHXChartView [ BR ]"));
        // The unplaced view's number is printed as it is, without a warning from the enum printer.
        QCOMPARE(log.lines(), (QStringList{"info: ZHXChartView [ -1 ] >> first setChartArrange(UL)",
                                           "debug: ZHXChartView [ -1 ] >> setChartArrange(BR)",
                                           "debug: ZHXChartView [ UL ] >> setChartArrange(UR)"}));
    }
};

QTEST_MAIN(TestZHXChartView)
#include "tst_zhxchartview.moc"
