// Hold and average curves and the waterfall on the spectrum chart views of the class, with the real
// data scan and traces services.
#include "charts/KMO/KMOHoldCurves.h"
#include "charts/KMO/KMOWaterfall.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"

#include "support/KMOChartViews.h"
#include "support/PresetViews.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cstdlib>
#include <memory>
#include <utility>

using namespace ZChart::KMO;
using ZData::EDeviceClasses;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMOTraces;
using ZData::KMO::DS::KMOScanPoint;
using Points = QVector<KMOScanPoint>;

class TestKMOChartViewCurves : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<ZKMOChartView>> _views;

    ZKMOChartView& view(int index) { return _views->at(index); }

    // The first and last columns of the view's plot area in its scene, where the picture stands at x = 0.
    static std::pair<int, int> plotColumns(ZKMOChartView& target)
    {
        const QRectF plot = target.chart()->mapRectToScene(target.chart()->plotArea());
        return {int(plot.left()), int(plot.right())};
    }

    static QVector<double> ys(const QtCharts::QLineSeries* series)
    {
        QVector<double> out;
        for (const QPointF& point : series->pointsVector())
            out << point.y();
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _views = TqsTest::KMOCharts::initViews(_dir);
        QVERIFY(_views);
        for (int index = 0; index < 4; ++index) {
            view(index).resize(640, 480);
            view(index).show();
        }
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    // Maximum hold: the live sweep and the curve both show, the curve in its own colour; the curve goes to
    // the data scan; a refresh toggle on the traces service restarts it; a range change drops it.
    void maxHoldOnView()
    {
        ZKMOChartView& target = view(0);
        // Absorbs a restart left by the profile's load.
        target.processScanRangeData(Points{{1.0f, -200.0f}, {2.0f, -200.0f}}, SKMOTraces::HOLDER_MAX);
        target.processScanRangeData(Points{{100.0f, -50.0f}, {101.0f, -60.0f}}, SKMOTraces::HOLDER_MAX);
        target.processScanRangeData(Points{{100.0f, -70.0f}, {101.0f, -40.0f}}, SKMOTraces::HOLDER_MAX);
        QCOMPARE(ys(target.getScanSeries()), (QVector<double>{-70.0, -40.0}));
        QCOMPARE(ys(target.getHoldSeries()), (QVector<double>{-50.0, -40.0}));
        // Told apart from the live sweep by its colour only.
        QVERIFY(target.getHoldSeries()->color() != target.getScanSeries()->color());
        QCOMPARE(target.getHoldSeries()->pen().widthF(), target.getScanSeries()->pen().widthF());
        QCOMPARE(SKMODataScan::instance().getShownData(),
                 (QVector<QPair<float, float>>{{100.0f, -50.0f}, {101.0f, -40.0f}}));
        QCOMPARE(target.getShownPoints(), SKMODataScan::instance().getShownData());

        SKMOTraces::instance().refreshTraceHolder();
        target.processScanRangeData(Points{{100.0f, -90.0f}, {101.0f, -90.0f}}, SKMOTraces::HOLDER_MAX);
        QCOMPARE(ys(target.getHoldSeries()), (QVector<double>{-90.0, -90.0}));

        target.slotRangeChanged();
        QVERIFY(target.getShownPoints().isEmpty());

        target.processScanRangeData(Points{{100.0f, -30.0f}}, SKMOTraces::HOLDER_OFF);
        QCOMPARE(target.getHoldSeries()->count(), 0);
        QCOMPARE(ys(target.getScanSeries()), QVector<double>{-30.0});
    }

    // Average modes: the scan series stays empty and the curve is #38AD6B and shown to the data scan.
    void averageModesOnView_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("5") << int(SKMOTraces::HOLDER_AVER5);
        QTest::newRow("10") << int(SKMOTraces::HOLDER_AVER10);
        QTest::newRow("20") << int(SKMOTraces::HOLDER_AVER20);
    }

    void averageModesOnView()
    {
        QFETCH(int, mode);
        ZKMOChartView& target = view(1);
        target.resetHoldData();
        target.processScanRangeData(Points{{100.0f, -50.0f}, {200.0f, -60.0f}}, quint8(mode));
        target.processScanRangeData(Points{{100.0f, -70.0f}, {200.0f, -40.0f}}, quint8(mode));
        QCOMPARE(target.getScanSeries()->count(), 0);
        QCOMPARE(target.getHoldSeries()->color(), QColor(0x38AD6B));
        QCOMPARE(ys(target.getHoldSeries()), (QVector<double>{-60.0, -50.0}));
        QCOMPARE(SKMODataScan::instance().getShownData().value(1), qMakePair(float(200.0 + 1e-9), -50.0f));
    }

    // Another mode draws nothing new.
    void unknownModeLeavesSeries()
    {
        ZKMOChartView& target = view(2);
        target.processScanRangeData(Points{{100.0f, -50.0f}}, SKMOTraces::HOLDER_OFF);
        target.processScanRangeData(Points{{100.0f, -10.0f}}, 6);
        QCOMPARE(ys(target.getScanSeries()), QVector<double>{-50.0});
    }

    // The view's waterfall takes its height from the resize and shrinks the chart to it while on.
    void waterfallOnView()
    {
        ZKMOChartView& target = view(3);
        target.resize(700, 500);
        QTRY_COMPARE(target.getWaterfall().chartFullHeight(), 500);
        QCOMPARE(target.getWaterfall().waterfallHeight(), 250);
        target.setWaterfallSpeed(1);
        target.setWaterfallScale(2);
        target.setWaterfallPalette(2);
        // No data in the range: only the switch is stored.
        target.setWaterfallEnabled(1);
        QCOMPARE(target.getWaterfall().pictureCount(), 0);
        target.updateWaterfall(Points{{100.0f, -100.0f}, {200.0f, -60.0f}}, target.getWaterfall().enabled());
        QCOMPARE(target.getWaterfall().pictureCount(), 1);
        QCOMPARE(target.getWaterfall().image().size(), QSize(700, 250));
        QCOMPARE(target.getWaterfall().image().pixel(plotColumns(target).second, 5), qRgb(0, 255, 0));
        target.updateWaterfall(Points{{100.0f, -100.0f}}, 0);
        QCOMPARE(target.getWaterfall().pictureCount(), 0);
    }

    // What the window shows after each step: the new row under the chart, the previous one moved down.
    void waterfallReachesTheWindow()
    {
        ZKMOChartView& target = view(3);
        target.resize(700, 500);
        QTRY_COMPARE(target.getWaterfall().chartFullHeight(), 500);
        target.setWaterfallSpeed(0);
        target.setWaterfallScale(0);
        target.setWaterfallPalette(0);
        target.setWaterfallEnabled(1);
        const auto shown = [&target](int x, int y) {
            return target.screen()->grabWindow(target.winId()).toImage().pixel(x, y);
        };
        const QRgb red = qRgb(255, 0, 0);
        const QRgb black = qRgb(0, 0, 0);
        const auto [left, right] = plotColumns(target);
        target.updateWaterfall(Points{{100.0f, -80.0f}, {200.0f, -100.0f}}, 1);
        QTRY_COMPARE(shown(left + 3, 251), red);
        QCOMPARE(shown(right, 251), black);
        target.updateWaterfall(Points{{100.0f, -100.0f}, {200.0f, -80.0f}}, 1);
        QTRY_COMPARE(shown(right, 251), red);
        QCOMPARE(shown(left + 3, 251), black);
        QCOMPARE(shown(left + 3, 252), red);
        QCOMPARE(shown(right, 252), black);
        target.updateWaterfall(Points{{100.0f, -100.0f}}, 0);
        QTRY_COMPARE(target.getWaterfall().pictureCount(), 0);
    }

    void waterfallSpansThePlotArea_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("700 x 500") << QSize(700, 500);
        QTest::newRow("1180 x 640") << QSize(1180, 640);
    }

    // The sweep's first and last points stand at the plot area's left and right columns, and a tone under
    // the chart's point of its frequency, whatever the size of the view.
    void waterfallSpansThePlotArea()
    {
        QFETCH(QSize, size);
        ZKMOChartView& target = view(1);
        target.resize(size);
        QTRY_COMPARE(target.getWaterfall().chartFullHeight(), size.height());
        QtCharts::QChart* chart = target.chart();
        QTRY_COMPARE(chart->size().width(), qreal(size.width()));
        target.getAxisX()->setRange(100.0, 200.0);
        target.setWaterfallSpeed(0);
        target.setWaterfallScale(0);
        target.setWaterfallPalette(0);
        target.setWaterfallEnabled(1);
        const Points sweep{{100.0f, -100.0f}, {150.0f, -80.0f}, {200.0f, -100.0f}};
        target.updateWaterfall(sweep, 1);
        const auto [left, right] = plotColumns(target);
        const QImage& image = target.getWaterfall().image();
        QCOMPARE(image.width(), size.width());
        const QRgb weak = target.getWaterfall().waterfallColor(-100.0f, -100.0f, 20).rgb();
        const QRgb strong = qRgb(255, 0, 0);
        QCOMPARE(image.pixel(left - 1, 1), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(left, 1), weak);
        QCOMPARE(image.pixel(right - 1, 1), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(right, 1), weak);
        QCOMPARE(image.pixel(right + 1, 1), qRgb(0, 0, 1));
        // The tone's block begins under the chart's point of 150 MHz.
        const int peak =
            int(chart->mapToScene(chart->mapToPosition(QPointF(150.0, -80.0), target.getScanSeries())).x());
        int first_strong = -1;
        for (int x = 0; x < image.width() && first_strong < 0; ++x)
            if (image.pixel(x, 1) == strong)
                first_strong = x;
        QVERIFY2(std::abs(first_strong - peak) <= 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(first_strong).arg(peak)));
        target.updateWaterfall(Points{{100.0f, -100.0f}}, 0);
        QCOMPARE(target.getWaterfall().pictureCount(), 0);
        target.resize(640, 480);
    }

    // The high-contrast look comes without the drop shadow, whose blur repainted the whole chart; themes
    // switched later bring none either.
    void noItemPaintsAnEffect_data()
    {
        QTest::addColumn<int>("theme");
        QTest::newRow("as built") << -1;
        QTest::newRow("light") << 0;
        QTest::newRow("dark") << 1;
    }

    void noItemPaintsAnEffect()
    {
        QFETCH(int, theme);
        for (int index = 0; index < 4; ++index) {
            ZKMOChartView& target = view(index);
            if (theme >= 0)
                target.slotThemeChanged(theme);
            target.processScanRangeData(Points{{100.0f, -50.0f}, {101.0f, -60.0f}}, SKMOTraces::HOLDER_OFF);
            QVERIFY(!target.chart()->isDropShadowEnabled());
            for (const QGraphicsItem* item : target.scene()->items())
                QVERIFY(!item->graphicsEffect());
        }
    }
};

QTEST_MAIN(TestKMOChartViewCurves)
#include "tst_kmochartviewcurves.moc"
