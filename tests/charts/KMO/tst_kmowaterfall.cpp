// The waterfall picture of a spectrum chart on a chart in its own scene: columns over the plot area,
// margins, colours, rows per step, the shared stamp counter and the warnings.
#include "charts/KMO/KMOWaterfall.h"
#include "charts/KMO/KMOWaterfallClock.h"

#include "support/LogCapture.h"

#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QtCharts/QChart>
#include <limits>
#include <memory>
#include <vector>

using ZChart::KMO::KMOWaterfall;
using ZChart::KMO::KMOWaterfallClock;
using ZData::KMO::DS::KMOScanPoint;
using Points = QVector<KMOScanPoint>;

class TestKMOWaterfall : public QObject {
    Q_OBJECT

    QGraphicsScene _scene;
    QtCharts::QChart* _chart = nullptr;

    // A chart w wide whose waterfall is half of full_height high.
    void shape(KMOWaterfall& waterfall, int w, int full_height)
    {
        _chart->resize(w, full_height);
        waterfall.setChartHeight(full_height);
    }

    static QRgb pixel(const KMOWaterfall& waterfall, int x, int y) { return waterfall.image().pixel(x, y); }

    static bool regionIsBlack(const QImage& image, const QRect& rect)
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        _chart = new QtCharts::QChart();
        // As the spectrum views lay their charts out, with a plot area from column 92 to column w - 42.
        _chart->layout()->setContentsMargins(0, 0, 0, 0);
        _chart->setMargins(QMargins(92, 20, 41, 20));
        _scene.addItem(_chart);
    }

    void init()
    {
        KMOWaterfallClock& clock = KMOWaterfallClock::instance();
        clock.setStepCounter(0);
        clock.setTimeSource({});
        clock.setWarningIntervalMs(KMOWaterfallClock::WARNING_INTERVAL_MS);
    }

    // 2 points 100..200 MHz on 1000 px: blocks at the plot area's first and last columns, nine wide; the
    // columns right of the plot area are (0, 0, 1).
    void columnsAndMargin()
    {
        KMOWaterfall waterfall;
        shape(waterfall, 1000, 400);
        QTRY_VERIFY(_chart->plotArea().width() > 0 && _chart->plotArea().right() < 1000);
        const QRectF plot = _chart->mapRectToScene(_chart->plotArea());
        const int left = int(plot.left());
        const int right = int(plot.right());
        waterfall.update(_chart, Points{{100.0f, -100.0f}, {200.0f, -80.0f}}, 1);
        QCOMPARE(waterfall.image().size(), QSize(1000, 200));
        QCOMPARE(_chart->size(), QSizeF(1000, 200));
        QCOMPARE(waterfall.pictureCount(), 1);
        const QRgb weak = waterfall.waterfallColor(-100.0f, -100.0f, 20).rgb();
        QCOMPARE(pixel(waterfall, left - 1, 1), qRgb(0, 0, 0));
        QCOMPARE(pixel(waterfall, left, 1), weak);
        QCOMPARE(pixel(waterfall, left + 8, 1), weak);
        QCOMPARE(pixel(waterfall, left + 9, 1), qRgb(0, 0, 0));
        QCOMPARE(pixel(waterfall, right - 1, 1), qRgb(0, 0, 0));
        QCOMPARE(pixel(waterfall, right, 1), qRgb(255, 0, 0));
        for (int x : {right + 1, 999})
            QCOMPARE(pixel(waterfall, x, 1), qRgb(0, 0, 1));
        const int at = right;
        QCOMPARE(pixel(waterfall, at, 0), qRgb(0, 0, 0));
        QCOMPARE(pixel(waterfall, at, 2), qRgb(0, 0, 0));
        // Off: pictures go and the chart returns to full height.
        waterfall.update(_chart, Points{{100.0f, -100.0f}}, 0);
        QCOMPARE(waterfall.pictureCount(), 0);
        QCOMPARE(_chart->size(), QSizeF(1000, 400));
    }

    void colors_data()
    {
        QTest::addColumn<int>("palette");
        QTest::addColumn<float>("level");
        QTest::addColumn<QColor>("expected");
        const QColor black(0, 0, 0);
        for (int palette : {0, 1, 2, 7})
            QTest::addRow("p%d v0", palette) << palette << -100.0f << black;
        QTest::newRow("p0 v.25") << 0 << -95.0f << QColor(0, 0, 227);
        QTest::newRow("p1 v.25") << 1 << -95.0f << black;
        QTest::newRow("p2 v.25") << 2 << -95.0f << black;
        QTest::newRow("p0 v.5") << 0 << -90.0f << QColor(212, 212, 0);
        QTest::newRow("p1 v.5") << 1 << -90.0f << QColor(212, 212, 0);
        QTest::newRow("p2 v.5") << 2 << -90.0f << QColor(0, 127, 0);
        QTest::newRow("p0 v.35") << 0 << -93.0f << QColor(0, 202, 0);
        QTest::newRow("p0 v1") << 0 << -80.0f << QColor(255, 0, 0);
        QTest::newRow("p1 v1") << 1 << -80.0f << QColor(255, 0, 0);
        QTest::newRow("p2 v1") << 2 << -80.0f << QColor(0, 255, 0);
        QTest::newRow("p0 above") << 0 << -10.0f << QColor(255, 0, 0);
        QTest::newRow("p0 nan") << 0 << std::numeric_limits<float>::quiet_NaN() << black;
    }

    void colors()
    {
        QFETCH(int, palette);
        QFETCH(float, level);
        QFETCH(QColor, expected);
        KMOWaterfall waterfall;
        waterfall.setPalette(quint8(palette));
        QCOMPARE(waterfall.waterfallColor(level, -100.0f, 20), expected);
    }

    void scaleSpans()
    {
        KMOWaterfall waterfall;
        const QVector<std::pair<int, int>> cases{{0, 20}, {1, 30}, {2, 40}, {3, 50}, {9, 50}};
        for (const auto& [scale, span] : cases) {
            waterfall.setScale(quint8(scale));
            QCOMPARE(waterfall.levelSpan(), span);
        }
    }

    // Speed 2 at h = 200: 9 steps leave steps 3..9 whole and 24 rows of step 2 under the black row 0.
    void speedTwoKeepsSevenWholeSteps()
    {
        KMOWaterfall waterfall;
        waterfall.setSpeed(2);
        shape(waterfall, 1000, 400);
        QVector<QRgb> step_colors(10);
        for (int step = 1; step <= 9; ++step) {
            const float level = -100.0f + float(step) * 2.0f;
            step_colors[step] = waterfall.waterfallColor(level, -100.0f, 20).rgb();
            waterfall.update(_chart, Points{{100.0f, level}, {200.0f, -100.0f}}, 1);
        }
        QCOMPARE(pixel(waterfall, 92, 0), qRgb(0, 0, 0));
        for (int row = 1; row < 200; ++row)
            QCOMPARE(pixel(waterfall, 92, row), step_colors[9 - (row - 1) / 25]);
    }

    // A picture lower than the step's rows paints rows 1 .. h - 1 only.
    void lowPictureStaysInside()
    {
        KMOWaterfall waterfall;
        waterfall.setSpeed(2);
        shape(waterfall, 1000, 20);
        waterfall.update(_chart, Points{{100.0f, -80.0f}, {200.0f, -100.0f}}, 1);
        QCOMPARE(waterfall.image().size(), QSize(1000, 10));
        QCOMPARE(pixel(waterfall, 92, 0), qRgb(0, 0, 0));
        QCOMPARE(pixel(waterfall, 92, 9), qRgb(255, 0, 0));
        shape(waterfall, 1000, 2);
        waterfall.update(_chart, Points{{100.0f, -80.0f}, {200.0f, -100.0f}}, 1);
        QCOMPARE(pixel(waterfall, 92, 0), qRgb(0, 0, 0));
    }

    // The 17th step over all views carries the stamp left of the blocks, and so does the 34th.
    void stampEverySeventeenthStepOverAllViews()
    {
        KMOWaterfall first;
        KMOWaterfall second;
        shape(first, 1000, 400);
        second.setChartHeight(400);
        const QRect stamp_area(0, 0, 92, 20);
        const Points sweep{{100.0f, -80.0f}, {200.0f, -100.0f}};
        for (int step = 1; step <= 16; ++step)
            (step % 2 ? first : second).update(_chart, sweep, 1);
        QVERIFY(regionIsBlack(first.image(), stamp_area));
        QVERIFY(regionIsBlack(second.image(), stamp_area));
        first.update(_chart, sweep, 1);
        QVERIFY(!regionIsBlack(first.image(), stamp_area));
        QCOMPARE(KMOWaterfallClock::instance().stepCounter(), 0);
        for (int step = 1; step <= 16; ++step)
            second.update(_chart, sweep, 1);
        QVERIFY(regionIsBlack(second.image(), stamp_area));
        second.update(_chart, sweep, 1);
        QVERIFY(!regionIsBlack(second.image(), stamp_area));
    }

    // The scene shows the picture as it is after the last step, under the chart and as large as the image,
    // also after a resize started it over; the picture stays one item through the steps.
    void sceneShowsLastStep_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("second");
        QTest::newRow("speed 0, same size") << 0 << QSize(1000, 400) << QSize(1000, 400);
        QTest::newRow("speed 1, narrower") << 1 << QSize(1000, 400) << QSize(600, 300);
        QTest::newRow("speed 2, taller") << 2 << QSize(640, 120) << QSize(1920, 1000);
        QTest::newRow("speed 2, lower than a step") << 2 << QSize(640, 400) << QSize(640, 30);
    }

    void sceneShowsLastStep()
    {
        QFETCH(int, speed);
        QFETCH(QSize, first);
        QFETCH(QSize, second);
        KMOWaterfall waterfall;
        waterfall.setSpeed(quint8(speed));
        shape(waterfall, first.width(), first.height());
        for (int step = 0; step < 3; ++step)
            waterfall.update(_chart, Points{{100.0f, -100.0f + float(step) * 7.0f}, {200.0f, -95.0f}}, 1);
        shape(waterfall, second.width(), second.height());
        for (int step = 0; step < 4; ++step)
            waterfall.update(
                _chart, Points{{100.0f, -80.0f}, {150.0f, -100.0f + float(step) * 5.0f}, {200.0f, -90.0f}},
                1);
        const int h = second.height() / 2;
        QCOMPARE(waterfall.image().size(), QSize(second.width(), h));
        QCOMPARE(waterfall.pictureCount(), 1);
        int top_level = 0;
        for (const QGraphicsItem* item : _scene.items())
            top_level += item->parentItem() ? 0 : 1;
        QCOMPARE(top_level, 2);

        QImage shown(waterfall.image().size(), QImage::Format_RGB32);
        shown.fill(Qt::magenta);
        {
            QPainter painter(&shown);
            _scene.render(&painter, QRectF(shown.rect()), QRectF(0, h, second.width(), h));
        }
        QCOMPARE(shown, waterfall.image());
    }

    // One frequency for all points: a warning, and the picture stays.
    void oneFrequencyKeepsPicture()
    {
        KMOWaterfall waterfall;
        shape(waterfall, 1000, 400);
        waterfall.update(_chart, Points{{100.0f, -80.0f}, {200.0f, -100.0f}}, 1);
        const QImage before = waterfall.image();
        const LogCapture log;
        waterfall.update(_chart, Points{{150.0f, -80.0f}, {150.0f, -90.0f}}, 1);
        QVERIFY(log.contains(QtWarningMsg, " Invalid frequency range: minFreq=150, maxFreq=150"));
        QCOMPARE(waterfall.image(), before);
        QCOMPARE(waterfall.pictureCount(), 1);
    }

    // A zero span at 380 sweeps a second for five seconds, in one view or in four: the line at the first
    // sweep and then once per interval over all views, and no step draws.
    void zeroSpanWarningIsThrottled_data()
    {
        QTest::addColumn<int>("views");
        QTest::newRow("one view") << 1;
        QTest::newRow("four views") << 4;
    }

    void zeroSpanWarningIsThrottled()
    {
        QFETCH(int, views);
        KMOWaterfallClock& clock = KMOWaterfallClock::instance();
        qint64 now_ms = 0;
        clock.setTimeSource([&now_ms] { return now_ms; });
        const auto real_clock = qScopeGuard([&clock] { clock.setTimeSource({}); });
        std::vector<std::unique_ptr<KMOWaterfall>> waterfalls;
        for (int i = 0; i < views; ++i) {
            waterfalls.push_back(std::make_unique<KMOWaterfall>());
            shape(*waterfalls.back(), 1000, 400);
        }
        const Points zero_span{{150.0f, -80.0f}, {150.0f, -90.0f}, {150.0f, -70.0f}};
        const LogCapture log;
        for (int sweep = 0; sweep < 5 * 380; ++sweep) {
            now_ms = qint64(sweep) * 1000 / 380;
            for (const auto& waterfall : waterfalls)
                waterfall->update(_chart, zero_span, 1);
        }
        // At 0 ms, at the first sweep past 2000 ms and at the first past 4000 ms.
        const QString line = QStringLiteral(" Invalid frequency range: minFreq=150, maxFreq=150");
        QCOMPARE(log.texts(QtWarningMsg), QStringList({line, line, line}));
        for (const auto& waterfall : waterfalls) {
            QCOMPARE(waterfall->pictureCount(), 0);
            QVERIFY(regionIsBlack(waterfall->image(), waterfall->image().rect()));
        }
        QCOMPARE(clock.stepCounter(), 0);

        // The interval counts from the last line, at the sweep of 4005 ms: 2000 ms later is not yet more
        // than the interval.
        const qint64 last_line_ms = 4005;
        now_ms = last_line_ms + KMOWaterfallClock::WARNING_INTERVAL_MS;
        waterfalls.front()->update(_chart, zero_span, 1);
        QCOMPARE(log.texts(QtWarningMsg).size(), 3);
        ++now_ms;
        waterfalls.front()->update(_chart, zero_span, 1);
        QCOMPARE(log.texts(QtWarningMsg).size(), 4);
    }

    // No height yet: a warning and no picture.
    void noWidthWarns()
    {
        KMOWaterfall waterfall;
        shape(waterfall, 1000, 0);
        const LogCapture log;
        waterfall.update(_chart, Points{{100.0f, -80.0f}, {200.0f, -100.0f}}, 1);
        QVERIFY(log.contains(QtWarningMsg, " Invalid waterfall image size: width=1000, height=0"));
        QCOMPARE(waterfall.pictureCount(), 0);
    }

    // An infinite frequency is skipped and reported at most once per interval.
    void outOfRangeWarningIsThrottled()
    {
        KMOWaterfallClock& clock = KMOWaterfallClock::instance();
        KMOWaterfall waterfall;
        shape(waterfall, 1000, 400);
        const Points sweep{
            {100.0f, -80.0f}, {200.0f, -100.0f}, {std::numeric_limits<float>::infinity(), -90.0f}};
        clock.setWarningIntervalMs(0);
        waterfall.update(_chart, sweep, 1);
        QTest::qWait(5);
        LogCapture log;
        waterfall.update(_chart, sweep, 1);
        QVERIFY(log.contains(QtWarningMsg, " Waterfall: 1 points had out-of-range X; skipped"));
        clock.setWarningIntervalMs(KMOWaterfallClock::WARNING_INTERVAL_MS);
        log.clear();
        waterfall.update(_chart, sweep, 1);
        QCOMPARE(log.count(QtWarningMsg), 0);
        QCOMPARE(pixel(waterfall, 999, 1), qRgb(0, 0, 1));
    }
};

QTEST_MAIN(TestKMOWaterfall)
#include "tst_kmowaterfall.moc"
