// The test class's settings page on the real main window, settings manager and chart views: its four
// buttons draw the limit curves of the selected view with clicks on the chart.
#include "charts/abstract/ChartViewSettings.h"
#include "charts/qftest/ZQFTChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "ui/controllers/qft/PCQFTSettings.h"

#include "support/ChartClicks.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/StoredCurve.h"
#include "support/UIHarness.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>

using Controller::QFT::PCQFTSettings;
using UI::UIConfig::PgControllersRepo;
using ZChart::QFT::ZQFTChartView;
using ZCore::MSettings;
using ZData::EDeviceClasses;
using Points = QVector<QPointF>;

namespace {

// A missing series gives a one-point sentinel rather than an empty list, so a missing curve never
// compares equal to an emptied one.
Points pointsOf(const QtCharts::QLineSeries* series)
{
    return series ? series->pointsVector() : Points{QPointF(-999, -999)};
}

// The view's upper limit curve, as points in chart values.
Points upperOf(const ZQFTChartView* view)
{
    return pointsOf(view->getLimitSeries(ZQFTChartView::UPPER));
}

// The same for the lower limit curve.
Points lowerOf(const ZQFTChartView* view)
{
    return pointsOf(view->getLimitSeries(ZQFTChartView::LOWER));
}

} // namespace

class TestPCQFTSettings : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Built with the class pages over a data directory inside _dir, so profiles written by the
    // tests stay in the temporary folder.
    std::unique_ptr<MainWindow> _window;
    PCQFTSettings* _page = nullptr;

    // Corners are indexes into the window's chart views; an index out of range or a view of
    // another kind gives null.
    ZQFTChartView* view(int corner) const
    {
        return qobject_cast<ZQFTChartView*>(_window->getChartViews().value(corner, nullptr));
    }

    // Looks the button up by object name anywhere in the window and requires it to exist and be
    // visible before clicking it.
    void press(const char* button_name)
    {
        auto* button = _window->findChild<QPushButton*>(QLatin1String(button_name));
        QVERIFY2(button, button_name);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Selects the view by clicking it, as a user would, and requires the settings page to follow
    // that selection.
    void selectView(int corner)
    {
        QVERIFY(UIHarness::selectByClick(*_window, corner));
        QCOMPARE(_page->chartView(), view(corner));
    }

    // The chart value at the fractions of the axes' ranges.
    static QPointF valueAt(const ZQFTChartView* target, double fx, double fy)
    {
        // With an X axis from 0 to 10, fx = 0.2 gives 0 + 0.2 * 10 = 2; the fractions keep the
        // points inside whatever ranges the axes have.
        const QtCharts::QValueAxis* x = target->getAxisX();
        const QtCharts::QValueAxis* y = target->getAxisY();
        return QPointF(x->min() + fx * (x->max() - x->min()), y->min() + fy * (y->max() - y->min()));
    }

    static void clickAt(ZQFTChartView* target, const QPointF& value)
    {
        // The value is turned into a widget position through the scan series, and the mouse is
        // clicked there.
        ChartClicks::clickAtValue(*target, value, target->getScanSeries());
    }

    static bool near(const Points& actual, const Points& expected, const ZQFTChartView* target)
    {
        // A click lands on a widget position, so a drawn point is compared to the intended value
        // within a tolerance taken from the axes, not exactly.
        return ChartClicks::nearValues(actual, expected, *target->getAxisX(), *target->getAxisY());
    }

private slots:
    void initTestCase()
    {
        // The data directory and the saved profile both live in this folder, so it must exist
        // before anything is built.
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        _window = UIHarness::buildShownWithClassPages(_dir.filePath(QStringLiteral("data")));
        QVERIFY(_window);
        // The VNA_QF_TEST class has exactly one controller, and it must be this settings page.
        const auto controllers = PgControllersRepo::instance().getControllers(EDeviceClasses::VNA_QF_TEST);
        QCOMPARE(controllers.size(), 1);
        _page = qobject_cast<PCQFTSettings*>(controllers.first());
        QVERIFY(_page);
        // Loading the class preset loads the page; opening its page then makes the curve buttons
        // visible, which press requires.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_QF_TEST);
        QVERIFY(_page->isLoaded());
        _page->slotOpenTargetPage();
        QCOMPARE(_window->getMenuPageIdx(), _page->pageIdx());
        // The three views the tests use, corners 0 to 2, are on screen.
        for (int corner = 0; corner < 3; ++corner)
            QVERIFY(view(corner)->isVisible());
    }

    // The DEFAULT preset at the end unloads the class controllers again.
    void cleanupTestCase() { ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT); }

    // No view is left drawing for the next test.
    void cleanup()
    {
        // All four corners, the fourth included, so a test that left any view drawing cannot pass
        // clicks into the next test's curves.
        for (int corner = 0; corner < 4; ++corner)
            view(corner)->stopDrawingCurves();
    }

    // Runs first: before any selection the buttons reach no view, and a click on a chart only selects it.
    void buttonsBeforeAnySelectionDoNothing()
    {
        QCOMPARE(_page->chartView(), nullptr);
        QCOMPARE(_window->getSelectedChartView(), nullptr);
        // The curves each view holds before any button is pressed, stored upper then lower for
        // each corner.
        QList<Points> curves;
        for (int corner = 0; corner < 3; ++corner)
            curves << upperOf(view(corner)) << lowerOf(view(corner));
        // Start upper appears twice, so a repeated start before any selection is checked as well.
        for (const char* name :
             {"b_qft_start_upper_curve", "b_qft_start_lower_curve", "b_qft_end_upper_curve",
              "b_qft_end_lower_curve", "b_qft_start_upper_curve"}) {
            press(name);
            for (int corner = 0; corner < 4; ++corner) {
                QVERIFY(!view(corner)->isDrawingUpper());
                QVERIFY(!view(corner)->isDrawingLower());
            }
        }
        // A click in the middle of view 0 selects it, but no curve was started, so no point is
        // added.
        clickAt(view(0), valueAt(view(0), 0.5, 0.5));
        QCOMPARE(_window->getSelectedChartView(), view(0));
        for (int corner = 0; corner < 3; ++corner) {
            // Upper curves are at even positions, 2 * corner, and lower ones at the odd positions
            // after them.
            QCOMPARE(upperOf(view(corner)), curves.at(2 * corner));
            QCOMPARE(lowerOf(view(corner)), curves.at(2 * corner + 1));
        }
    }

    // Start upper, three clicks, end: exactly those points in chart values; the lower curve stays.
    void drawUpperCurve()
    {
        ZQFTChartView* target = view(0);
        selectView(0);
        // Kept to show that drawing the upper curve leaves the lower one alone.
        const Points lower = lowerOf(target);
        press("b_qft_start_upper_curve");
        QVERIFY(target->isDrawingUpper());
        QVERIFY(!target->isDrawingLower());
        // Starting empties the upper curve before the first click.
        QCOMPARE(upperOf(target), Points{});
        // Three points spread over the chart, given as fractions of the axes so they fall inside
        // the visible ranges.
        const Points drawn{valueAt(target, 0.2, 0.3), valueAt(target, 0.5, 0.8), valueAt(target, 0.9, 0.4)};
        for (const QPointF& value : drawn)
            clickAt(target, value);
        press("b_qft_end_upper_curve");
        QVERIFY(!target->isDrawingUpper());
        const Points upper = upperOf(target);
        // On failure the message gives the number of points the curve actually has.
        QVERIFY2(near(upper, drawn, target), qPrintable(QTest::toString(upper.size())));
        QCOMPARE(lowerOf(target), lower);

        // Ended: the next click only selects.
        clickAt(target, valueAt(target, 0.6, 0.6));
        QCOMPARE(upperOf(target), upper);
        QCOMPARE(lowerOf(target), lower);
    }

    // Start lower while drawing upper: the upper drawing stops, the lower curve is emptied and takes the
    // following clicks.
    void startLowerWhileDrawingUpper()
    {
        // View 1 is used so the curves changed in drawUpperCurve on view 0 do not affect this
        // test.
        ZQFTChartView* target = view(1);
        selectView(1);
        press("b_qft_start_upper_curve");
        clickAt(target, valueAt(target, 0.1, 0.9));
        const Points upper = upperOf(target);
        // One click, one point.
        QCOMPARE(upper.size(), 1);
        // The lower curve already holds points here, so the emptying at the lower start below can
        // be seen.
        QVERIFY(!lowerOf(target).isEmpty());

        press("b_qft_start_lower_curve");
        QVERIFY(!target->isDrawingUpper());
        QVERIFY(target->isDrawingLower());
        // The lower start stops the upper drawing and empties the lower curve.
        QCOMPARE(lowerOf(target), Points{});
        const QPointF value = valueAt(target, 0.7, 0.2);
        clickAt(target, value);
        QVERIFY(near(lowerOf(target), {value}, target));
        // The upper curve keeps the one point drawn before the switch.
        QCOMPARE(upperOf(target), upper);
    }

    // The four rows cross each start button with each end button: either end button ends whichever
    // drawing is running.
    void eitherEndButtonEnds_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("upper, its end") << "b_qft_start_upper_curve"
                                        << "b_qft_end_upper_curve";
        QTest::newRow("upper, lower end") << "b_qft_start_upper_curve"
                                          << "b_qft_end_lower_curve";
        QTest::newRow("lower, upper end") << "b_qft_start_lower_curve"
                                          << "b_qft_end_upper_curve";
        QTest::newRow("lower, its end") << "b_qft_start_lower_curve"
                                        << "b_qft_end_lower_curve";
    }

    void eitherEndButtonEnds()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        ZQFTChartView* target = view(2);
        selectView(2);
        press(qPrintable(start));
        QVERIFY(target->isDrawingUpper() || target->isDrawingLower());
        clickAt(target, valueAt(target, 0.3, 0.3));
        const Points upper = upperOf(target);
        const Points lower = lowerOf(target);
        // The curve that was started took the one click.
        QCOMPARE(start.contains("upper") ? upper.size() : lower.size(), 1);
        press(qPrintable(end));
        QVERIFY(!target->isDrawingUpper());
        QVERIFY(!target->isDrawingLower());
        // After either end button a click adds nothing to either curve.
        clickAt(target, valueAt(target, 0.8, 0.8));
        QCOMPARE(upperOf(target), upper);
        QCOMPARE(lowerOf(target), lower);
    }

    void secondStartEmptiesTheCurve()
    {
        ZQFTChartView* target = view(0);
        selectView(0);
        press("b_qft_start_upper_curve");
        clickAt(target, valueAt(target, 0.2, 0.2));
        clickAt(target, valueAt(target, 0.4, 0.4));
        press("b_qft_end_upper_curve");
        // Two clicks, two points.
        QCOMPARE(upperOf(target).size(), 2);
        press("b_qft_start_upper_curve");
        // A second start of the same curve empties it again and draws anew.
        QCOMPARE(upperOf(target), Points{});
        QVERIFY(target->isDrawingUpper());
    }

    // The drawing state belongs to the view: a new selection moves the buttons to the new view and leaves
    // the first one drawing.
    void buttonsFollowTheSelection()
    {
        selectView(0);
        press("b_qft_start_upper_curve");
        selectView(1);
        // The end button reaches only view 1, the current selection, which is not drawing; view 0
        // keeps drawing.
        press("b_qft_end_upper_curve");
        QVERIFY(view(0)->isDrawingUpper());
        QVERIFY(!view(1)->isDrawingUpper());
        // Starting the lower curve on view 1 does not stop the upper drawing on view 0, nor start
        // a lower one there.
        press("b_qft_start_lower_curve");
        QVERIFY(view(1)->isDrawingLower());
        QVERIFY(view(0)->isDrawingUpper());
        QVERIFY(!view(0)->isDrawingLower());
    }

    // The drawn curves go into the profile and come back when it is loaded again.
    void curvesReturnAfterProfileSaveAndLoad()
    {
        ZQFTChartView* target = view(1);
        selectView(1);
        press("b_qft_start_upper_curve");
        clickAt(target, valueAt(target, 0.25, 0.75));
        clickAt(target, valueAt(target, 0.5, 0.6));
        press("b_qft_start_lower_curve");
        clickAt(target, valueAt(target, 0.25, 0.25));
        clickAt(target, valueAt(target, 0.75, 0.1));
        press("b_qft_end_lower_curve");
        const Points upper = upperOf(target);
        const Points lower = lowerOf(target);
        QCOMPARE(upper.size(), 2);
        QCOMPARE(lower.size(), 2);

        // The profile is saved inside the temporary folder.
        const QString path = _dir.filePath(QStringLiteral("drawn.yaml"));
        QVERIFY(MSettings::instance().saveSettingsAs(path));
        // Starting upper and then lower empties both curves; the lower end stops the drawing so
        // nothing more is added.
        press("b_qft_start_upper_curve");
        press("b_qft_start_lower_curve");
        press("b_qft_end_lower_curve");
        QCOMPARE(upperOf(target), Points{});
        QCOMPARE(lowerOf(target), Points{});

        // Loading the saved profile must not log any critical message.
        LogCapture log;
        MSettings::instance().loadSettingsManually(path);
        QCOMPARE(log.count(QtCriticalMsg), 0);
        // The loaded curves are compared with the drawn ones in the form StoredCurve::asStored
        // gives them, not with the drawn points directly.
        QCOMPARE(upperOf(target), StoredCurve::asStored(upper));
        QCOMPARE(lowerOf(target), StoredCurve::asStored(lower));
    }
};

QTEST_MAIN(TestPCQFTSettings)
#include "tst_pcqftsettings.moc"
