/*
 * Checks the test-mode chart view on the four preset corners: what a fresh profile shows, how
 * restoring a corner handles stored, missing, malformed and special values, drawing limit curves
 * by clicking, saving and restoring them, and emptying and rebuilding the view when the device
 * class changes. The views are built once on a temporary data directory and shared by every slot.
 * Slots run in order and read what earlier ones leave. restoreCorner puts the UL corner's default
 * group back, and drawUpperCurve leaves a stored one-point upper curve.
 */
#include "charts/qftest/ZQFTChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include "support/AppHarness.h"
#include "support/ChartClicks.h"
#include "support/LogCapture.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"
#include "support/StoredCurve.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <array>
#include <cmath>
#include <memory>

using ZChart::QFT::ZQFTChartView;
using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using Points = QVector<QPointF>;

namespace {

using TqsTest::AppHarness::CHART_CORNERS;

// Coordinates as the profile keeps them: 32-bit floats.
// Equal coordinates, infinities included (QPointF's own comparison subtracts them).
bool samePoints(const Points& a, const Points& b)
{
    // The four-iterator std::equal returns false when the sizes differ. Exact equality is tried
    // first because qFuzzyCompare of two equal infinities subtracts them and fails. The fuzzy
    // branch absorbs the float-to-double widening of stored coordinates.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const QPointF& p, const QPointF& q) {
        return (p.x() == q.x() || qFuzzyCompare(p.x(), q.x())) &&
               (p.y() == q.y() || qFuzzyCompare(p.y(), q.y()));
    });
}

Points pointsOf(const QtCharts::QLineSeries* series)
{
    // A missing series yields a one-point sentinel, not an empty vector, so a null series can
    // never pass as an empty curve.
    return series ? series->pointsVector() : Points{QPointF(-999, -999)};
}

// The chart's series in drawing order are the two curves and, above them, the scan.
bool scanDrawnAboveCurves(ZQFTChartView& view)
{
    // Exactly three series, with the scan last. A second restore that added curves again would
    // fail the size check.
    const QList<QtCharts::QAbstractSeries*> series = view.chart()->series();
    return series.size() == 3 && series.last() == view.getScanSeries() &&
           series.contains(view.getLimitSeries(ZQFTChartView::UPPER)) &&
           series.contains(view.getLimitSeries(ZQFTChartView::LOWER));
}

} // namespace

class TestZQFTChartView : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // One view per corner, built for the test device class and indexed by corner.
    std::unique_ptr<PresetViews<ZQFTChartView>> _views;

    ZQFTChartView& view(int corner) { return _views->at(corner); }

    void setCornerGroup(int corner, const QString& yaml)
    {
        // QVERIFY inside a helper only returns from the helper. The failure is recorded, but the
        // calling slot goes on.
        QVERIFY(TqsTest::AppHarness::replaceChartCorner(corner, yaml));
    }

    // The curve of the corner as the live profile holds it.
    Points storedCurve(int corner, const QString& key)
    {
        // Reads the live profile directly, not through the view, so the check shows what a save
        // actually wrote.
        ZSettings* live = MSettings::instance().settings();
        live->beginGroup(QStringLiteral("Charts"));
        live->beginGroup(QLatin1String(CHART_CORNERS[corner]));
        Points points;
        const int count = live->beginReadArray(key);
        for (int i = 0; i < count; ++i) {
            live->setArrayIndex(i);
            // A missing x or y reads as -999, which no curve in these tests uses, so a lost
            // coordinate shows up as a mismatch.
            points << QPointF(live->value("x").as<double>(-999), live->value("y").as<double>(-999));
        }
        // The ends mirror the begins (array, then corner group, then Charts). Otherwise later
        // reads of the live settings would start inside this corner's group.
        live->endArray();
        live->endGroup();
        live->endGroup();
        return points;
    }

    void clickAt(ZQFTChartView& target, const QPointF& value)
    {
        // Clicks at the pixel of a chart value, mapped through the scan series and its axes.
        ChartClicks::clickAtValue(target, value, target.getScanSeries());
    }

    static bool near(const Points& actual, const Points& expected, const ZQFTChartView& target)
    {
        // A click lands on a whole pixel, so drawn values are compared within a tolerance taken
        // from the two axes rather than exactly.
        return ChartClicks::nearValues(actual, expected, *target.getAxisX(), *target.getAxisY());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        // The views are created only after the services and settings exist, for the test device
        // class.
        _views = std::make_unique<PresetViews<ZQFTChartView>>(EDeviceClasses::VNA_QF_TEST);
    }

    void cleanupTestCase()
    {
        // Unloading the test class first empties the views before the settings they read are
        // unloaded.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        MSettings::instance().unloadSettings();
    }

    void freshProfile()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_QF_TEST);
        // Corners 2 and 3 both show channel 2, because the expected channel is qMin(corner, 2):
        // corner 3 gives 2 and the title "Transmitted".
        const QStringList titles{"Reflected", "Incident", "Transmitted", "Transmitted"};
        const QList<QPair<float, float>> ranges{
            {-2.3f, -1.1f}, {-2.2f, -1.2f}, {-1.8f, -0.4f}, {-1.0f, 0.0f}};
        for (int corner = 0; corner < 4; ++corner) {
            ZQFTChartView& v = view(corner);
            QVERIFY(v.isLoaded());
            QCOMPARE(v.getScanChannel(), quint16(qMin(corner, 2)));
            QCOMPARE(v.chart()->title(), titles.at(corner));
            // Ranges are kept as floats, so -2.3f widens to a double slightly off -2.3, and the
            // comparison widens the same way.
            QCOMPARE(v.getAxisY()->min(), double(ranges.at(corner).first));
            QCOMPARE(v.getAxisY()->max(), double(ranges.at(corner).second));
            QVERIFY(scanDrawnAboveCurves(v));
            // Only the first three corners have default curves. Corner 3 starts with both empty.
            const bool has_defaults = corner < 3;
            QCOMPARE(pointsOf(v.getLimitSeries(ZQFTChartView::UPPER)),
                     has_defaults ? Points{QPointF(1, 2)} : Points{});
            QCOMPARE(pointsOf(v.getLimitSeries(ZQFTChartView::LOWER)),
                     has_defaults ? Points{QPointF(3, 4)} : Points{});
        }
        ZQFTChartView& ul = view(0);
        QCOMPARE(ul.tag(), QStringLiteral("ZQFTChartView [ UL ]"));
        QCOMPARE(ul.getAxisX()->titleText(), QStringLiteral("Frequency (MHz)"));
        QCOMPARE(ul.getAxisY()->titleText(), QStringLiteral("Level"));
        QCOMPARE(ul.getAxisX()->labelFormat(), QStringLiteral("%.2f"));
        QCOMPARE(ul.getAxisY()->labelFormat(), QStringLiteral("%.3f"));
        // The test scan's default range, 1 MHz to 8.8 GHz.
        QCOMPARE(ul.getAxisX()->min(), 1.0);
        QCOMPARE(ul.getAxisX()->max(), 8800.0);
        QCOMPARE(ul.getScanSeries()->color().name(QColor::HexArgb), QStringLiteral("#ff38ad6b"));
        QCOMPARE(ul.getLimitSeries(ZQFTChartView::UPPER)->color().name(QColor::HexArgb),
                 QStringLiteral("#992face8"));
        QCOMPARE(ul.getLimitSeries(ZQFTChartView::LOWER)->color().name(QColor::HexArgb),
                 QStringLiteral("#99eb8817"));
    }

    void restoreCorner_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QPointF>("range");
        QTest::addColumn<Points>("upper");
        QTest::addColumn<Points>("lower");

        const QString curves = "\nupper_curve: {0: {x: 10, y: -1.5}, 1: {x: 20.5, y: -1.25}}"
                               "\nlower_curve: {0: {x: 10, y: -2}}";
        // asStored passes the expected points through the profile's storage, so they match what
        // the view reads back.
        const Points upper = StoredCurve::asStored({QPointF(10, -1.5), QPointF(20.5, -1.25)});
        const Points lower = StoredCurve::asStored({QPointF(10, -2)});
        QTest::newRow("stored") << "scan_channel: 1\ny_min: -3\ny_max: 0.5" + curves << 1 << "Incident"
                                << QPointF(-3, 0.5) << upper << lower;
        // An out-of-range channel such as 7, like -1 in the malformed row, is expected to show
        // channel 2.
        QTest::newRow("channel 7 reads 2") << "scan_channel: 7\ny_min: -3\ny_max: 0.5" + curves << 2
                                           << "Transmitted" << QPointF(-3, 0.5) << upper << lower;
        QTest::newRow("everything missing")
            << "{}" << 2 << "Transmitted" << QPointF(-1, 0) << Points{} << Points{};
        // A non-numeric or missing x is expected to read as 0 while its y is kept. A scalar in
        // place of a curve gives no points.
        QTest::newRow("malformed values")
            << "scan_channel: -1\ny_min: low\ny_max: [1]\nupper_curve: {0: {x: abc, y: 7}, 1: {y: 5}}"
               "\nlower_curve: 12"
            << 2 << "Transmitted" << QPointF(-1, 0) << Points{QPointF(0, 7), QPointF(0, 5)} << Points{};
        // YAML's .inf and -.inf must come back as infinities, which is why rows are checked with
        // samePoints.
        QTest::newRow("special values")
            << "scan_channel: 0\ny_min: -2.5\ny_max: -1\nupper_curve: {0: {x: .inf, y: 1}}"
               "\nlower_curve: {0: {x: 2, y: -.inf}}"
            << 0 << "Reflected" << QPointF(-2.5, -1) << Points{QPointF(qInf(), 1)}
            << Points{QPointF(2, -qInf())};
    }

    // What the profile holds for the corner, with the fallbacks of missing and malformed values.
    void restoreCorner()
    {
        QFETCH(QString, yaml);
        QFETCH(int, channel);
        QFETCH(QString, title);
        QFETCH(QPointF, range);
        QFETCH(Points, upper);
        QFETCH(Points, lower);
        ZQFTChartView& ul = view(0);
        // Every row starts from channel 0 with the "Reflected" title. A row that changes the title
        // then proves the restore actually ran.
        setCornerGroup(0, "scan_channel: 0");
        ul.restoreSettings();
        QCOMPARE(ul.chart()->title(), QStringLiteral("Reflected"));

        setCornerGroup(0, yaml);
        ul.restoreSettings();
        QCOMPARE(int(ul.getScanChannel()), channel);
        QCOMPARE(ul.chart()->title(), title);
        QCOMPARE(ul.getAxisY()->min(), range.x());
        QCOMPARE(ul.getAxisY()->max(), range.y());
        QVERIFY(samePoints(pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER)), upper));
        QVERIFY(samePoints(pointsOf(ul.getLimitSeries(ZQFTChartView::LOWER)), lower));
        QVERIFY(scanDrawnAboveCurves(ul));
        // Puts back the UL defaults that freshProfile checked. drawUpperCurve relies on the lower
        // curve being (3, 4).
        setCornerGroup(0, "scan_channel: 0\ny_min: -2.3\ny_max: -1.1\nupper_curve: {0: {x: 1, y: 2}}"
                          "\nlower_curve: {0: {x: 3, y: 4}}");
        ul.restoreSettings();
    }

    void restoringTwiceKeepsOneCurveEach()
    {
        // Two restores in a row must still leave one curve of each kind per view.
        MSettings::instance().requestImmediateRestore();
        MSettings::instance().requestImmediateRestore();
        for (int corner = 0; corner < 4; ++corner)
            QVERIFY(scanDrawnAboveCurves(view(corner)));
        QCOMPARE(pointsOf(view(1).getLimitSeries(ZQFTChartView::UPPER)), Points{QPointF(1, 2)});
    }

    // While a curve is drawn, clicks append chart values to it and do not select the view; saving
    // writes them and restoring shows them again.
    void drawUpperCurve()
    {
        ZQFTChartView& ul = view(0);
        ul.resize(640, 480);
        ul.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ul));
        // Counts selections, which clicks made while drawing must not cause.
        QSignalSpy selected(&ul, &ZQFTChartView::signalWasSelected);

        // Starting to draw empties the upper curve before any click.
        ul.startDrawingUpperCurve();
        QVERIFY(ul.isDrawingUpper());
        QVERIFY(!ul.isDrawingLower());
        QCOMPARE(pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER)), Points{});
        const Points drawn{QPointF(1000, -1.5), QPointF(3000, -2.0), QPointF(6000, -1.2)};
        for (const QPointF& value : drawn)
            clickAt(ul, value);
        const Points upper = pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER));
        QVERIFY2(near(upper, drawn, ul), qPrintable(QTest::toString(upper.size())));
        // Drawing the upper curve leaves the lower one as restoreCorner set it.
        QCOMPARE(pointsOf(ul.getLimitSeries(ZQFTChartView::LOWER)), Points{QPointF(3, 4)});
        QCOMPARE(selected.count(), 0);
        QVERIFY(!ul.isSelected());

        // Once drawing stops, the same kind of click selects the view and adds no point.
        ul.stopDrawingCurves();
        clickAt(ul, QPointF(2000, -1.5));
        QCOMPARE(selected.count(), 1);
        QVERIFY(ul.isSelected());
        QCOMPARE(pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER)).size(), 3);

        // The saved curve is compared with the series' own points, not with the clicked values.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(storedCurve(0, "upper_curve"), upper);
        QCOMPARE(storedCurve(0, "lower_curve"), Points{QPointF(3, 4)});

        // Starting and stopping without clicks empties the upper curve, so only the restore can
        // bring the three points back.
        ul.startDrawingUpperCurve();
        ul.stopDrawingCurves();
        MSettings::instance().requestImmediateRestore();
        QCOMPARE(pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER)), StoredCurve::asStored(upper));
        QVERIFY(scanDrawnAboveCurves(ul));

        // A shorter curve replaces the stored one entirely.
        ul.startDrawingUpperCurve();
        // One point against three stored: a size of 1 after saving shows no old entries remain
        // behind it.
        clickAt(ul, QPointF(4000, -1.4));
        ul.stopDrawingCurves();
        MSettings::instance().requestImmediateSave();
        QCOMPARE(storedCurve(0, "upper_curve").size(), 1);
    }

    void drawLowerCurve()
    {
        ZQFTChartView& ul = view(0);
        // Captured so the check after drawing shows the lower curve leaves the upper one alone.
        const Points upper = pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER));
        ul.startDrawingLowerCurve();
        QVERIFY(!ul.isDrawingUpper());
        QVERIFY(ul.isDrawingLower());
        clickAt(ul, QPointF(5000, -2.1));
        ul.stopDrawingCurves();
        QCOMPARE(pointsOf(ul.getLimitSeries(ZQFTChartView::UPPER)), upper);
        QVERIFY(near(pointsOf(ul.getLimitSeries(ZQFTChartView::LOWER)), {QPointF(5000, -2.1)}, ul));
    }

    // Leaving the class drops the curves, scan series and axes; the chart and the drawing flags stay.
    void unloadAndLoadAgain()
    {
        ZQFTChartView& ul = view(0);
        QtCharts::QChart* chart = ul.chart();
        // Starting to draw empties the lower curve before the class is left.
        ul.startDrawingLowerCurve();
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!ul.isLoaded());
        QVERIFY(!ul.isVisible());
        QVERIFY(chart->series().isEmpty());
        QVERIFY(chart->axes().isEmpty());
        QVERIFY(!ul.getScanSeries());
        QVERIFY(!ul.getLimitSeries(ZQFTChartView::UPPER));
        // The drawing flag survives the unload, although the series it draws into is gone.
        QVERIFY(ul.isDrawingLower());

        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_QF_TEST);
        // The rebuild reuses the same chart object and adds the series and two axes again.
        QCOMPARE(ul.chart(), chart);
        QVERIFY(scanDrawnAboveCurves(ul));
        QCOMPARE(chart->axes().size(), 2);
        // The lower curve was emptied by the start of drawing and saved so.
        QCOMPARE(pointsOf(ul.getLimitSeries(ZQFTChartView::LOWER)), Points{});
        // Stops drawing so the flag does not leak into anything run afterwards.
        ul.stopDrawingCurves();
    }
};

// Builds an application object and runs the slots in declaration order, which the shared state
// between them depends on.
QTEST_MAIN(TestZQFTChartView)
#include "tst_zqftchartview.moc"
