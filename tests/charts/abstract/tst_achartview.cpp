/*
 * Tests the base behaviour of AChartView through ProbeView, a subclass whose hooks only append
 * their names to calls and return switchable results. A full load runs loadResources,
 * loadConnections, createChart and loadActiveConnections in that order, and the base builds the
 * selection frame before createChart. A full unload runs the same steps in reverse and frees the
 * frame before destroyChart. Around that life cycle the tests check selection by presses and by
 * setSelected, the offering of objects under the pointer to marks, mark creation by double click,
 * nearest-point lookup, the two themes, the enable switch and qt_metacast.
 */
#include "charts/abstract/AChartView.h"

#include "support/EventWait.h"
#include "support/LogCapture.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using ZChart::Abstract::AChartView;

namespace {

// A view that records its life-cycle steps and builds a line series with both axes.
class ProbeView : public AChartView {
public:
    // setupView runs in the constructor, so the base defaults can be checked without a load;
    // _chart_arrange is not declared here, and setupViewSettings expects it to read -1 before any
    // setChartArrange.
    ProbeView() { setupView(); }

    QString tag() const override { return QStringLiteral("ProbeView"); }
    void setChartArrange(qint32 corner) override { _chart_arrange = corner; }
    qint32 getChartArrange() const override { return _chart_arrange; }

    // The resource hooks return nothing, so a load can only fail at the two connection steps.
    void loadResources() override { calls << QStringLiteral("loadResources"); }
    void unloadResources() override { calls << QStringLiteral("unloadResources"); }
    // Returns load_connections_ok. When it is false, load stops right after this step: no chart,
    // no frame and no active connections.
    bool loadConnections() override
    {
        calls << QStringLiteral("loadConnections");
        return load_connections_ok;
    }
    bool unloadConnections() override
    {
        calls << QStringLiteral("unloadConnections");
        return true;
    }
    // Returns load_active_ok. When it is false, load returns false while the view stays built and
    // loaded but reports itself not enabled.
    bool loadActiveConnections() override
    {
        calls << QStringLiteral("loadActiveConnections");
        return load_active_ok;
    }
    // Returns unload_active_ok. When it is false, unload stops after this step and leaves the
    // chart, the frame and the visibility in place.
    bool unloadActiveConnections() override
    {
        calls << QStringLiteral("unloadActiveConnections");
        return unload_active_ok;
    }

    // Exposes the base's protected frame so tests can match it with the one found in the scene and
    // see nullptr after unload.
    const QGraphicsRectItem* frame() const { return selectionFrame(); }

    // The marks: what the base hands to them. The mark's value is the position's x.
    bool selectMarkObject(QGraphicsObject* object) override
    {
        offered << object;
        return object == mark;
    }
    // With with_marks_series false this returns nullptr, and the "no marks series" row expects no
    // mark to be created.
    QtCharts::QLineSeries* marksSeries() const override { return with_marks_series ? series : nullptr; }
    // The value is the pixel x, so a double click at (150, 120) puts 150.0 into created.
    double markValueAt(const QPoint& pos) const override { return pos.x(); }
    bool createMarkAt(double value) override
    {
        created << value;
        return true;
    }
    using AChartView::nearestPointIndex;

    QGraphicsObject* mark = nullptr;
    QList<QGraphicsObject*> offered;
    bool with_marks_series = true;
    QList<double> created;

    QStringList calls;
    bool load_connections_ok = true;
    bool load_active_ok = true;
    bool unload_active_ok = true;

protected:
    // Records whether the frame already exists. LOAD_STEPS expects "(frame built)", which shows
    // the base builds the frame before this hook.
    void createChart() override
    {
        calls << (selectionFrame() ? QStringLiteral("createChart (frame built)")
                                   : QStringLiteral("createChart"));
        // One series with a bottom and a left value axis attached. verifyTheme expects exactly two
        // axes, and mapToPosition needs the attached axes.
        series = new QtCharts::QLineSeries;
        chart()->addSeries(series);
        for (Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
            auto* axis = new QtCharts::QValueAxis;
            chart()->addAxis(axis, side);
            series->attachAxis(axis);
        }
    }
    // Records "(frame gone)" when no frame is left; UNLOAD_STEPS expects that, which shows the
    // base frees the frame before this hook.
    void destroyChart() override
    {
        calls << (selectionFrame() ? QStringLiteral("destroyChart")
                                   : QStringLiteral("destroyChart (frame gone)"));
        // Each axis is detached and deleted, and removeAllSeries deletes the series. series is
        // then reset so it is not left dangling, and the next createChart makes a single fresh
        // one.
        for (QtCharts::QAbstractAxis* axis : chart()->axes()) {
            chart()->removeAxis(axis);
            delete axis;
        }
        chart()->removeAllSeries();
        series = nullptr;
    }

public:
    QtCharts::QLineSeries* series = nullptr;
};

// The frame's pen as the tests expect it: red and exactly 4.0 wide.
bool isFramePen(const QPen& pen)
{
    return pen.color() == QColor(Qt::red) && pen.widthF() == 4.0;
}

// Every selection frame in the view's scene (the chart's own rectangles have other pens).
QList<QGraphicsRectItem*> framesInScene(const AChartView& view)
{
    QList<QGraphicsRectItem*> frames;
    for (QGraphicsItem* item : view.scene()->items()) {
        // Items that are not rectangles cast to null, so only rectangles with the frame pen are
        // counted.
        auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item);
        if (rect && isFramePen(rect->pen()))
            frames << rect;
    }
    return frames;
}

// Every brush and colour of the theme table on a chart with a horizontal and a vertical axis.
void verifyTheme(QtCharts::QChart* chart, const QColor& background, const QColor& plot_area,
                 const QColor& text, const QColor& grid)
{
    const QBrush solid_text(text, Qt::SolidPattern);
    QCOMPARE(chart->backgroundBrush(), QBrush(background, Qt::SolidPattern));
    QCOMPARE(chart->plotAreaBackgroundBrush(), QBrush(plot_area, Qt::SolidPattern));
    QVERIFY(chart->isPlotAreaBackgroundVisible());
    QCOMPARE(chart->titleBrush(), solid_text);
    // Both orientations together; ProbeView adds one axis of each, hence two.
    const QList<QtCharts::QAbstractAxis*> axes = chart->axes(Qt::Horizontal | Qt::Vertical);
    QCOMPARE(axes.size(), 2);
    for (QtCharts::QAbstractAxis* axis : axes) {
        QCOMPARE(axis->labelsBrush(), solid_text);
        QCOMPARE(axis->titleBrush(), solid_text);
        QCOMPARE(axis->linePenColor(), text);
        QCOMPARE(axis->gridLineColor(), grid);
    }
}

// Resizes a shown view; its viewport's resize reaches the view's resizeEvent as in the main window.
bool resizeShown(QWidget& view, const QSize& size)
{
    view.resize(size);
    // Polls until the new size has taken effect and returns false if it never does.
    return TqsTest::waitFor([&] { return view.size() == size; });
}

// The hook order of a full load; UNLOAD_STEPS below is its exact reverse.
const QStringList LOAD_STEPS = {"loadResources", "loadConnections", "createChart (frame built)",
                                "loadActiveConnections"};
const QStringList UNLOAD_STEPS = {"unloadActiveConnections", "destroyChart (frame gone)", "unloadConnections",
                                  "unloadResources"};

} // namespace

class TestAChartView : public QObject {
    Q_OBJECT

private slots:
    void setupViewSettings()
    {
        // No load is needed here: setupView alone sets expanding size policies, no scroll bars,
        // arrange -1 and no selection.
        const ProbeView view;
        QCOMPARE(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view.getChartArrange(), -1);
        QVERIFY(!view.isSelected());
    }

    void loadBuildsTheFrameAndUnloadFreesIt()
    {
        ProbeView view;
        // The view is shown first so the test can see that unload hides it.
        view.show();
        QVERIFY(view.load());
        QCOMPARE(view.calls, LOAD_STEPS);
        QVERIFY(view.isLoaded());
        QVERIFY(view.isEnabled());

        const QList<QGraphicsRectItem*> frames = framesInScene(view);
        QCOMPARE(frames.size(), 1);
        const QGraphicsRectItem* frame = frames.first();
        QCOMPARE(frame, view.frame());
        QCOMPARE(frame->parentItem(), nullptr);
        QCOMPARE(frame->pen().brush(), QBrush(Qt::red, Qt::SolidPattern));
        QCOMPARE(frame->pen().style(), Qt::SolidLine);
        QCOMPARE(frame->pen().capStyle(), Qt::SquareCap);
        QCOMPARE(frame->pen().joinStyle(), Qt::BevelJoin);
        QVERIFY(!frame->isVisible());
        QCOMPARE(frame->zValue(), 1.0);
        QVERIFY(!frame->acceptHoverEvents());
        QVERIFY(!frame->acceptTouchEvents());
        QCOMPARE(frame->acceptedMouseButtons(), Qt::NoButton);
        // The frame covers the whole scene rect and starts hidden, since nothing is selected yet.
        QCOMPARE(frame->rect(), view.sceneRect());

        view.calls.clear();
        QVERIFY(view.unload());
        QCOMPARE(view.calls, UNLOAD_STEPS);
        QVERIFY(framesInScene(view).isEmpty());
        QCOMPARE(view.frame(), nullptr);
        QVERIFY(!view.isLoaded());
        QVERIFY(!view.isEnabled());
        // Besides freeing the frame, unload leaves the view not loaded, not enabled and hidden.
        QVERIFY(view.isHidden());
    }

    void reloadLeavesOneFrame()
    {
        ProbeView view;
        QVERIFY(view.load());
        QVERIFY(view.unload());
        QVERIFY(view.load());
        // After load, unload and load there is still one frame and one series, so unload really
        // freed the first pair.
        QCOMPARE(framesInScene(view).size(), 1);
        QCOMPARE(view.chart()->series().size(), 1);
    }

    void failedServiceLoadBuildsNothing()
    {
        ProbeView view;
        view.load_connections_ok = false;
        const LogCapture log;
        QVERIFY(!view.load());
        // Only the first two hooks ran; the warning starts with the tag() text.
        QCOMPARE(view.calls, (QStringList{"loadResources", "loadConnections"}));
        QVERIFY(framesInScene(view).isEmpty());
        QVERIFY(!view.isLoaded());
        QVERIFY(log.contains(QtWarningMsg, "ProbeView >> failed to load connections"));
    }

    void failedActiveLoadLeavesTheViewBuilt()
    {
        ProbeView view;
        view.load_active_ok = false;
        const LogCapture log;
        QVERIFY(!view.load());
        QCOMPARE(view.calls, LOAD_STEPS);
        QCOMPARE(framesInScene(view).size(), 1);
        QVERIFY(view.isLoaded());
        // Loaded but not enabled: enabled follows the active connections, not the built chart.
        QVERIFY(!view.isEnabled());
        QVERIFY(log.contains(QtWarningMsg, "ProbeView >> failed to load active connections"));
    }

    void failedUnloadKeepsTheViewBuilt()
    {
        ProbeView view;
        view.show();
        QVERIFY(view.load());
        view.unload_active_ok = false;
        view.calls.clear();
        const LogCapture log;

        QVERIFY(!view.unload());
        // The failed first unload step stops the rest, so nothing below it is torn down.
        QCOMPARE(view.calls, QStringList{"unloadActiveConnections"});
        QVERIFY(log.contains(QtWarningMsg, "ProbeView >> failed to unload active connections"));
        QCOMPARE(framesInScene(view).size(), 1);
        QVERIFY(view.frame());
        QCOMPARE(view.chart()->series().size(), 1);
        QCOMPARE(view.chart()->axes().size(), 2);
        QVERIFY(view.isLoaded());
        QVERIFY(view.isEnabled());
        QVERIFY(view.isVisible());

        // Loading the still-built view again must not stack a second frame or chart.
        view.calls.clear();
        QVERIFY(view.load());
        // Loading a view that is still built reruns only the step that failed to unload, so no
        // second frame or series appears.
        QCOMPARE(view.calls, QStringList{"loadActiveConnections"});
        QCOMPARE(framesInScene(view).size(), 1);
        QCOMPARE(view.chart()->series().size(), 1);

        view.unload_active_ok = true;
        QVERIFY(view.unload());
        QVERIFY(framesInScene(view).isEmpty());
        QVERIFY(view.isHidden());
    }

    void pressesSelectTheView()
    {
        ProbeView view;
        view.resize(320, 240);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.load());
        QSignalSpy selected(&view, &AChartView::signalWasSelected);

        // Any left click on the viewport selects the view and shows the frame.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(selected.count(), 1);
        QVERIFY(view.isSelected());
        QVERIFY(view.frame()->isVisible());

        // Pressing an already selected view announces it again.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(40, 30));
        QCOMPARE(selected.count(), 2);
        QVERIFY(view.frame()->isVisible());
    }

    // A left press offers the objects under the pointer to the view's marks, topmost first, until one
    // takes it; the view is selected by any press.
    void pressOffersTheObjectsUnderThePointerToTheMarks()
    {
        ProbeView view;
        view.resize(320, 240);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.load());
        // A QGraphicsTextItem is a QGraphicsObject, so it can be offered; z 10 puts it above the
        // chart's items at on_mark.
        auto* mark = new QGraphicsTextItem(QStringLiteral("M"));
        view.scene()->addItem(mark);
        mark->setZValue(10.0);
        mark->setPos(view.mapToScene(QPoint(100, 100)));
        view.mark = mark;
        QSignalSpy selected(&view, &AChartView::signalWasSelected);
        const QPoint on_mark = view.mapFromScene(mark->sceneBoundingRect().center());

        // A right press offers nothing to the marks but still selects the view.
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, on_mark);
        QVERIFY(view.offered.isEmpty());
        QCOMPARE(selected.count(), 1);

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, on_mark);
        // Exactly [mark]: it was topmost and accepted, so nothing below it was offered.
        QCOMPARE(view.offered, QList<QGraphicsObject*>{mark});
        QCOMPARE(selected.count(), 2);

        view.offered.clear();
        // Away from the mark, other items may still be offered, but the mark is not.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(250, 200));
        QVERIFY(!view.offered.contains(mark));
        QCOMPARE(selected.count(), 3);
    }

    void doubleClickSetsAMarkOnTheMarksSeries_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("withMarksSeries");
        QTest::addColumn<bool>("withPoints");
        QTest::addColumn<bool>("sets");
        // Only a left double click on a marks series that has points creates a mark. A right
        // button, an empty series or a null marks series each create nothing.
        QTest::newRow("left, drawn series") << int(Qt::LeftButton) << true << true << true;
        QTest::newRow("right button") << int(Qt::RightButton) << true << true << false;
        QTest::newRow("series without points") << int(Qt::LeftButton) << true << false << false;
        QTest::newRow("no marks series") << int(Qt::LeftButton) << false << true << false;
    }

    void doubleClickSetsAMarkOnTheMarksSeries()
    {
        QFETCH(int, button);
        QFETCH(bool, withMarksSeries);
        QFETCH(bool, withPoints);
        QFETCH(bool, sets);
        ProbeView view;
        view.resize(320, 240);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.load());
        if (withPoints)
            view.series->append({QPointF(0.2, 0.5), QPointF(0.8, 0.5)});
        view.with_marks_series = withMarksSeries;

        QTest::mouseDClick(view.viewport(), Qt::MouseButton(button), {}, QPoint(150, 120));
        QCOMPARE(view.created, sets ? QList<double>{150.0} : QList<double>());
    }

    // The nearest point by x alone, or in the plane of a circular chart; none without points.
    void nearestPointIndex_data()
    {
        QTest::addColumn<bool>("inPlane");
        QTest::addColumn<int>("index");
        QTest::newRow("along x") << false << 1;
        QTest::newRow("in the plane") << true << 0;
    }

    void nearestPointIndex()
    {
        QFETCH(bool, inPlane);
        QFETCH(int, index);
        ProbeView view;
        view.resize(400, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.load());
        const QPoint anywhere(200, 200);
        // Returns -1 for a null series and for a series with no points.
        QCOMPARE(view.nearestPointIndex(nullptr, anywhere, inPlane), -1);
        QCOMPARE(view.nearestPointIndex(view.series, anywhere, inPlane), -1);

        // Axes 0..10 and the query at (4.5, 9). Along x the distances are 2.5 and 0.5, so index 1
        // wins. In the plane they are about 2.5 and 8.0, so index 0 wins.
        view.series->append({QPointF(2.0, 9.0), QPointF(5.0, 1.0)});
        for (QtCharts::QAbstractAxis* axis : view.chart()->axes())
            axis->setRange(0.0, 10.0);
        // Waits for the layout to settle so that mapToPosition gives real pixel positions.
        QTRY_VERIFY(view.chart()->plotArea().width() > 100.0);
        // Nearer the second point in x, nearer the first in the plane.
        const QPointF at = view.chart()->mapToPosition(QPointF(4.5, 9.0), view.series);
        const QPoint pos = view.mapFromScene(view.chart()->mapToScene(at));
        QCOMPARE(view.nearestPointIndex(view.series, pos, inPlane), index);
    }

    void setSelectedShowsAndHidesTheFrameQuietly()
    {
        ProbeView view;
        QVERIFY(view.load());
        QSignalSpy selected(&view, &AChartView::signalWasSelected);

        // setSelected only shows or hides the frame and emits nothing; only presses emit
        // signalWasSelected.
        view.setSelected(true);
        QVERIFY(view.isSelected());
        QVERIFY(view.frame()->isVisible());
        view.setSelected(false);
        QVERIFY(!view.isSelected());
        QVERIFY(!view.frame()->isVisible());
        QCOMPARE(selected.count(), 0);
    }

    void selectionWithoutFrame_data()
    {
        QTest::addColumn<bool>("cycle");
        QTest::newRow("before create") << false;
        QTest::newRow("after destroy") << true;
    }

    void selectionWithoutFrame()
    {
        QFETCH(bool, cycle);
        ProbeView view;
        if (cycle) {
            QVERIFY(view.load());
            QVERIFY(view.unload());
        }
        QSignalSpy selected(&view, &AChartView::signalWasSelected);

        // Without a frame, whether before the first load or after an unload, setSelected and
        // select still change the state, emit nothing and create no frame.
        view.setSelected(true);
        QVERIFY(view.isSelected());
        view.setSelected(false);
        QVERIFY(!view.isSelected());
        view.select();
        QVERIFY(view.isSelected());
        QCOMPARE(selected.count(), 0);
        QVERIFY(framesInScene(view).isEmpty());

        // A later load builds the frame hidden; the main window shows it through setSelected.
        QVERIFY(view.load());
        QVERIFY(!view.frame()->isVisible());
    }

    void resizeBeforeCreateSetsOnlyTheSceneRect()
    {
        ProbeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(resizeShown(view, QSize(300, 200)));
        // Before createChart a resize only sets the scene rect to the new size; no frame exists
        // yet.
        QTRY_COMPARE(view.scene()->sceneRect(), QRectF(0, 0, 300, 200));
        QVERIFY(framesInScene(view).isEmpty());
    }

    void resizeAfterCreateMovesTheFrame()
    {
        ProbeView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(resizeShown(view, QSize(300, 200)));
        QVERIFY(view.load());
        QCOMPARE(view.frame()->rect(), view.sceneRect());

        QVERIFY(resizeShown(view, QSize(420, 260)));
        QTRY_COMPARE(view.scene()->sceneRect(), QRectF(0, 0, 420, 260));
        // The frame follows the scene rect through later resizes.
        QCOMPARE(view.frame()->rect(), view.sceneRect());
        QCOMPARE(view.frame()->rect(), QRectF(0, 0, 420, 260));
    }

    void theme_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("plotArea");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("grid");
        // Row 0 is the light theme and row 1 the dark one, each with its background, plot area,
        // text and grid colours.
        QTest::newRow("light") << 0 << QColor(Qt::white) << QColor(Qt::white) << QColor(Qt::black)
                               << QColor(200, 200, 200);
        QTest::newRow("dark") << 1 << QColor(42, 42, 42) << QColor(32, 32, 32) << QColor(Qt::white)
                              << QColor(80, 80, 80);
    }

    void theme()
    {
        QFETCH(int, index);
        QFETCH(QColor, background);
        QFETCH(QColor, plotArea);
        QFETCH(QColor, text);
        QFETCH(QColor, grid);

        ProbeView view;
        QVERIFY(view.load());
        QtCharts::QChart* chart = view.chart();
        // The plot-area background is switched off before each theme change, so the visible check
        // proves that slotThemeChanged turns it on.
        chart->setPlotAreaBackgroundVisible(false);
        // Start from the other theme so that every item must change.
        view.slotThemeChanged(1 - index);
        chart->setPlotAreaBackgroundVisible(false);

        // Through the meta-object, as the main window's connection calls it.
        QVERIFY(QMetaObject::invokeMethod(&view, "slotThemeChanged", Q_ARG(int, index)));
        verifyTheme(chart, background, plotArea, text, grid);
        // A failed QCOMPARE returns only from verifyTheme, so the test checks for failure and
        // stops here.
        if (QTest::currentTestFailed())
            return;

        // Unknown indices leave every colour as it is.
        for (int other : {2, -1}) {
            // Indices 2 and -1 fall outside the two rows and must change nothing.
            view.slotThemeChanged(other);
            verifyTheme(chart, background, plotArea, text, grid);
        }
    }

    void enabledMeansTheSwitch()
    {
        ProbeView view;
        QVERIFY(view.load());
        view.calls.clear();

        // setEnabled toggles only the active connections and returns true. AChartView::isEnabled
        // reports that switch, while the widget's own QWidget::isEnabled stays true.
        QVERIFY(view.setEnabled(false));
        QVERIFY(!view.isEnabled());
        QVERIFY(view.QWidget::isEnabled());
        QVERIFY(view.setEnabled(true));
        QVERIFY(view.isEnabled());
        // Disabling and then enabling again ran just the active-connection hooks.
        QCOMPARE(view.calls, (QStringList{"unloadActiveConnections", "loadActiveConnections"}));
    }

    void castByClassName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("face");
        QTest::newRow("view") << QByteArray("ZChart::Abstract::AChartView") << 0;
        QTest::newRow("service") << QByteArray("ZCore::Abstract::AService") << 1;
        QTest::newRow("switchable") << QByteArray("ZCore::Abstract::ASwitchable") << 2;
        QTest::newRow("chart view") << QByteArray("QtCharts::QChartView") << 0;
    }

    void castByClassName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, face);
        ProbeView view;
        AChartView* base = &view;
        // qt_metacast must return the pointer adjusted to each interface's subobject, so the
        // static_casts give the expected addresses. The QtCharts::QChartView row expects the same
        // address as the AChartView pointer.
        const void* expected[] = {base, static_cast<ZCore::Abstract::AService*>(base),
                                  static_cast<ZCore::Abstract::ASwitchable*>(base)};
        QCOMPARE(base->qt_metacast(name.constData()), expected[face]);
    }
};

QTEST_MAIN(TestAChartView)
#include "tst_achartview.moc"
