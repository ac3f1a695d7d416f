// The reflectometer mark and its strategies on stand-in chart views (a real chart and scene, points the
// test sets) with the VNA_TQ preset's data scan and traces: labels, index and visibility rules, keys,
// drag, chart type changes, settings, texts, stored-trace sources and chains between two views.
#include "charts/HX/marks/HXMarkNotifications.h"
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/TQDataMarkProcessor.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/marks/ATQMarkProcess.h"
#include "charts/TQ/marks/STQMarkMoveDTF.h"
#include "charts/TQ/marks/STQMarkMoveFreq.h"
#include "charts/TQ/marks/STQMarkSourceScan.h"
#include "charts/TQ/marks/STQMarkSourceTrace.h"
#include "charts/TQ/marks/TQMarkNotifications.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarkState.h"
#include "core/managers/MNotify.h"
#include "core/managers/TSome.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/TQ/trm/STQTraces.h"

#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/MarkArrowKeys.h"
#include "support/MarkHostStub.h"
#include "support/TQChartFixtures.h"
#include "support/TwoPortServices.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace ZChart::TQ;
using T = ETQChartType;
using M = ETQMarkType;
using TqsTest::MarkHostStub;
using TqsTest::MarkViewStub;
using ZData::TQ::TrM::TQTraceData;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// A chart view of the reflectometer as its marks see it, with its data mark processor.
struct View {
    MarkViewStub stub;
    TqsTest::TQCharts::ChartHost tq;
    std::unique_ptr<TQDataMarkProcessor> processor;

    View()
    {
        processor = std::make_unique<TQDataMarkProcessor>(&tq);
        processor->initFactoryMethods();
        stub.processor = processor.get();
        setChartType(T::LOG_MAG);
        // The live sweep over 1000 .. 3000 MHz in 1001 points on flat axes.
        QVector<QPointF> points;
        for (int k = 0; k < 1001; ++k)
            points << QPointF(1000.0 + 2.0 * k, 0.0);
        stub.setSeries(0, points);
        stub.axis_x->setRange(1000.0, 3000.0);
        stub.axis_y->setRange(-10.0, 10.0);
        stub.show();
        QCoreApplication::processEvents();
    }

    void setChartType(T type)
    {
        stub.chart_type = quint16(type);
        tq.config->setChartType(quint16(type));
        stub.allowed_types.clear();
        for (const ETQMarkType mark_type : ZTQChartConfig::getMarkTypes(quint16(type)))
            stub.allowed_types << quint16(mark_type);
    }

    // Child of the view; plain, on the live sweep.
    ZTQMark* mark(quint16 number = 0, quint16 series = 0)
    {
        auto* made = new ZTQMark(std::make_unique<MarkHostStub>(&stub));
        made->setNumber(number);
        made->setSeriesIdx(series, false);
        return made;
    }
};

// A trace of points over start .. stop MHz with reflection 0, and the same points for a view's series.
std::unique_ptr<TQTraceData> rangeTrace(double start, double stop, int points, QVector<QPointF>* series)
{
    auto made = std::make_unique<TQTraceData>(ZCore::TFrequency(start * 1e6), ZCore::TFrequency(stop * 1e6),
                                              quint32(points));
    const double step = (stop - start) / (points - 1);
    for (int k = 0; k < points; ++k) {
        made->getData().append(
            ZData::TScanPoint{quint64(std::llround((start + k * step) * 1e6)), {0.0F, 0.0F}});
        *series << QPointF(start + k * step, 0.0);
    }
    return made;
}

ZData::TQ::TrM::TQTracesStore* tracesStore()
{
    auto& traces = ZData::TQ::STQTraces::instance();
    if (!traces.getTracesStore())
        traces.loadResources();
    return traces.getTracesStore();
}

// A trace over 100 .. 300 MHz whose point k is at 100 + k MHz with reflection (k / 400, 0); it may claim
// more points than it holds.
std::unique_ptr<TQTraceData> trace(int held, quint32 claimed)
{
    auto made = std::make_unique<TQTraceData>(ZCore::TFrequency(100e6), ZCore::TFrequency(300e6), claimed);
    for (int k = 0; k < held; ++k)
        made->getData().append(ZData::TScanPoint{quint64(100e6 + k * 1e6), {k / 400.0F, 0.0F}});
    return made;
}

void sendKey(ZTQMark* mark, QEvent::Type type, int key, bool auto_repeat, bool* accepted = nullptr)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
    event.setAccepted(false);
    mark->scene()->sendEvent(mark, &event);
    if (accepted)
        *accepted = event.isAccepted();
}

// A drag over the chart point of x with the buttons held.
void drag(View& view, ZTQMark* mark, double x, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    event.setScenePos(
        view.stub.chart_->mapToScene(view.stub.chart_->mapToPosition(QPointF(x, 0.0), view.stub.main)));
    event.setButtons(buttons);
    view.stub.scene()->sendEvent(mark, &event);
}

} // namespace

class TestZTQMark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        TqsTest::TQCharts::dataScan();
        TqsTest::useLanguage(QStringLiteral("en"));
        QVERIFY(tracesStore());
    }

    void init()
    {
        TqsTest::TQCharts::setScanRange(1e9, 3e9, 1001);
        tracesStore()->deleteAllTraces();
    }

    // A new mark holds the record's initial values, joins the view's scene and has no source yet.
    void construction()
    {
        View view;
        auto* mark = new ZTQMark(std::make_unique<MarkHostStub>(&view.stub));
        const ZTQMarkState& state = *mark->getState();
        QCOMPARE(state.getTargetMark(), mark);
        QCOMPARE(mark->parent(), &view.stub);
        QCOMPARE(mark->scene(), view.stub.scene());
        QCOMPARE(mark->zValue(), 40.0);
        QCOMPARE(state.getFreqIdx(), -1);
        QCOMPARE(state.getDTFIdx(), -1);
        QCOMPARE(state.getFreqPrecision(), quint8(0xFF));
        QCOMPARE(state.getDefaultOutlineColor(), QColor(145, 145, 145));
        QCOMPARE(state.getSelectedOutlineColor(), QColor(255, 0, 0));
        QVERIFY(state.isMovable());
        QVERIFY(!mark->getSource());
        QVERIFY(dynamic_cast<STQMarkMoveFreq*>(mark->getMove()));
        QCOMPARE(mark->getAccelInterval(), 1250);
        QCOMPARE(mark->tag(), QStringLiteral("ZTQMark [ UL ][ -1 ]"));
        QCOMPARE(ZTQMarkState::getAutoPosMarkTypes(), (QVector<quint16>{9, 10, 11}));
        mark->setSeriesIdx(0, false);
        QVERIFY(dynamic_cast<STQMarkSourceScan*>(mark->getSource()));
    }

    void labels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("mod_type");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("label");
        QTest::newRow("first") << 0 << 0xFFFF << 0xFFFF << "M1";
        QTest::newRow("tenth") << 9 << 0xFFFF << 0xFFFF << "M10";
        QTest::newRow("reference") << 3 << 0 << 0xFFFF << "R";
        QTest::newRow("first delta") << 4 << 1 << 0 << "D1";
        QTest::newRow("second delta") << 5 << 1 << 1 << "D2";
    }

    void labels()
    {
        QFETCH(int, number);
        QFETCH(int, mod_type);
        QFETCH(int, delta);
        QFETCH(QString, label);
        View view;
        ZTQMark* mark = view.mark(quint16(number));
        mark->setDeltaNumber(quint16(delta));
        QSignalSpy updated(mark, &ZTQMark::signalUpdated);
        mark->setModType(quint16(mod_type));
        QCOMPARE(mark->getName(), label);
        QCOMPARE(updated.count(), 1);
        const QFontMetrics metrics(mark->getFont());
        const int width = metrics.horizontalAdvance(label) + 6;
        QCOMPARE(mark->getLabelRect(), QRectF(-(width / 2), -35, width, metrics.height()));

        // An unknown modifier leaves the label.
        const LogCapture log;
        mark->setModType(7);
        QCOMPARE(mark->getName(), label);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: false"), 1);
    }

    // Moves on the live sweep of 1000 .. 3000 MHz in 1001 points stay on its points.
    void frequencyIndex()
    {
        View view;
        ZTQMark* mark = view.mark();
        ATQMarkMove* move = mark->getMove();
        move->moveTo(2100.0);
        QCOMPARE(move->getIndex(), 550);
        QCOMPARE(mark->getPoint(), QPointF(2100.0, 0.0));
        move->setIndex(1000);
        move->moveBy(1);
        QCOMPARE(move->getIndex(), 1000);
        move->setIndex(0);
        move->moveBy(-1);
        QCOMPARE(move->getIndex(), 0);
        move->moveBy(5000);
        QCOMPARE(move->getIndex(), 1000);
        QCOMPARE(move->valueAtRatio(0.55), 2100.0);
    }

    // No division by zero and no index from a value that is not a number.
    void indexWithoutGrid_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("NaN") << 1001 << NaN << 0;
        QTest::newRow("+inf") << 1001 << INF << 1000;
        QTest::newRow("-inf") << 1001 << -INF << 0;
        QTest::newRow("one point") << 1 << 200.0 << 0;
        QTest::newRow("no point") << 0 << 200.0 << 0;
    }

    void indexWithoutGrid()
    {
        QFETCH(int, points);
        QFETCH(double, value);
        QFETCH(int, index);
        View view;
        // A trace of the given points over 100 .. 300 MHz.
        QVERIFY(tracesStore()->addTrace(trace(points, quint32(points))));
        view.stub.setSeries(1, {QPointF(100.0, 0.0)});
        ZTQMark* mark = view.mark(0, points == 1001 ? 0 : 1);
        QCOMPARE(mark->getMove()->indexOfValue(value), index);
        mark->getMove()->moveTo(value);
        QCOMPARE(mark->getMove()->getIndex(), index);
    }

    // A DTF mark of a 1000-point sweep moves over the 1024 points of the DTF curve.
    void dtfIndex()
    {
        View view;
        view.setChartType(T::DTF);
        view.stub.dtf_limits = {0.0, 250.0};
        view.stub.dtf_range = {0.0, 250.0};
        TqsTest::TQCharts::setScanRange(1e9, 3e9, 1000);
        QVector<QPointF> curve;
        for (int k = 0; k < 1024; ++k)
            curve << QPointF(k * 250.0 / 1024, -20.0);
        view.stub.setSeries(0, curve);
        view.stub.axis_y->setRange(-95.0, 5.0);
        ZTQMark* mark = view.mark();
        mark->slotChangedChartType();
        auto* move = dynamic_cast<STQMarkMoveDTF*>(mark->getMove());
        QVERIFY(move);
        move->moveTo(250.0);
        QCOMPARE(move->getIndex(), 1023);
        move->moveTo(1e9);
        QCOMPARE(move->getIndex(), 1023);
        move->moveTo(-5.0);
        QCOMPARE(move->getIndex(), 0);
        move->moveTo(NaN);
        QCOMPARE(move->getIndex(), 0);
        move->moveTo(125.0);
        QCOMPARE(move->getIndex(), 512);
        QCOMPARE(move->getPosition(), 125.0);
        QCOMPARE(move->axisRatio(), 0.5);
        QVERIFY(mark->isVisible());
        // DTF limits not computed yet.
        view.stub.dtf_limits = {0.0, 0.0};
        QCOMPARE(move->indexOfValue(125.0), 0);
    }

    // Within 0.5 % of an axis span beyond its end a mark still shows.
    void visibility_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("marks_visible");
        QTest::addColumn<bool>("visible");
        QTest::newRow("inside") << QPointF(2000.0, 0.0) << true << true;
        QTest::newRow("0.4 % right") << QPointF(3008.0, 0.0) << true << true;
        QTest::newRow("0.6 % right") << QPointF(3012.0, 0.0) << true << false;
        QTest::newRow("0.4 % left") << QPointF(992.0, 0.0) << true << true;
        QTest::newRow("0.6 % left") << QPointF(988.0, 0.0) << true << false;
        QTest::newRow("0.4 % above") << QPointF(2000.0, 10.08) << true << true;
        QTest::newRow("0.6 % below") << QPointF(2000.0, -10.12) << true << false;
        QTest::newRow("marks hidden") << QPointF(2000.0, 0.0) << false << false;
    }

    void visibility()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, marks_visible);
        QFETCH(bool, visible);
        View view;
        view.stub.setSeries(0, {point});
        view.stub.axis_x->setRange(1000.0, 3000.0);
        view.stub.axis_y->setRange(-10.0, 10.0);
        view.stub.marks_visible = marks_visible;
        ZTQMark* mark = view.mark();
        mark->getMove()->moveBy(0);
        QCOMPARE(mark->getPoint(), point);
        QCOMPARE(mark->isVisible(), visible);
    }

    // Right moves one point; held, it speeds up by one point per interval; releasing it resets the step.
    void keys()
    {
        View view;
        ZTQMark* mark = view.mark();
        mark->getMove()->moveTo(2000.0);
        QCOMPARE(mark->getMove()->getIndex(), 500);
        MarkArrowKeys::checkAcceleratingSteps(*mark);
    }

    // The data place the automatic types: keys and drags leave them, and they show no special cursor.
    void automaticTypesStay_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("dtf_peak") << int(M::DTF_PEAK);
        QTest::newRow("min_value") << int(M::MIN_VALUE);
        QTest::newRow("max_value") << int(M::MAX_VALUE);
    }

    void automaticTypesStay()
    {
        QFETCH(int, type);
        View view;
        ZTQMark* mark = view.mark();
        mark->getMove()->moveTo(2000.0);
        mark->setType(quint16(type));
        QVERIFY(!mark->getState()->isMovable());
        QVERIFY(!mark->hasCursor());
        bool accepted = true;
        sendKey(mark, QEvent::KeyPress, Qt::Key_Right, false, &accepted);
        QVERIFY(!accepted);
        drag(view, mark, 2100.0, Qt::LeftButton);
        QCOMPARE(mark->getMove()->getIndex(), 500);
    }

    // Only a drag with the left button alone moves the mark, to the nearest point of its series.
    void dragging_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("index");
        QTest::newRow("left") << int(Qt::LeftButton) << 550;
        QTest::newRow("right") << int(Qt::RightButton) << 500;
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << 500;
    }

    void dragging()
    {
        QFETCH(int, buttons);
        QFETCH(int, index);
        View view;
        ZTQMark* mark = view.mark();
        mark->getMove()->moveTo(2000.0);
        QCOMPARE(mark->cursor().shape(), Qt::SizeHorCursor);
        drag(view, mark, 2100.0, Qt::MouseButtons(buttons));
        QCOMPARE(mark->getMove()->getIndex(), index);
    }

    // A chart type that does not offer the mark's type turns it into the first it offers (trace).
    void chartTypeDisallowsType()
    {
        View view;
        view.setChartType(T::SMITH);
        ZTQMark* mark = view.mark();
        mark->setType(quint16(M::IMPED));
        QCOMPARE(mark->cursor().shape(), Qt::SizeAllCursor);
        view.setChartType(T::DTF);
        QSignalSpy updated(mark, &ZTQMark::signalUpdated);
        mark->slotChangedChartType();
        QCOMPARE(mark->getType(), quint16(M::TRACE));
        QVERIFY(updated.count() >= 1);
        QVERIFY(dynamic_cast<STQMarkMoveDTF*>(mark->getMove()));
        // A type the chart offers stays.
        view.setChartType(T::LOG_MAG);
        mark->setType(quint16(M::LMAG));
        mark->slotChangedChartType();
        QCOMPARE(mark->getType(), quint16(M::LMAG));
        QVERIFY(dynamic_cast<STQMarkMoveFreq*>(mark->getMove()));
    }

    void restoreModType_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << "{mod_type: 65535}"
                               << "M3";
        QTest::newRow("missing") << "{freq: 2100000000}"
                                 << "M3";
        QTest::newRow("reference") << "{mod_type: 0}"
                                   << "R";
        QTest::newRow("unknown") << "{mod_type: 9}"
                                 << "M3";
    }

    void restoreModType()
    {
        QFETCH(QString, yaml);
        QFETCH(QString, label);
        View view;
        ZTQMark* mark = view.mark(2);
        mark->setModType(0);
        ZCore::ZSettings settings;
        settings.parseRaw(yaml);
        mark->restoreSettings(&settings);
        QCOMPARE(mark->getName(), label);
    }

    // What a mark saves restores the same mark; a plain mark writes mod_type 65535.
    void saveRestoreRoundTrip()
    {
        View view;
        view.stub.dtf_limits = {0.0, 250.0};
        ZTQMark* first = view.mark();
        first->getMove()->moveTo(2100.0);
        first->getState()->setFreq(ZCore::TFrequency(2100e6));
        first->getState()->setDTF(INF);
        first->setType(quint16(M::SWR));
        ZCore::ZSettings settings;
        settings.parseRaw(QStringLiteral("{}"));
        first->saveSettings(&settings);
        const auto text = [&](const char* key) { return settings.value(key).as<QString>(QString()); };
        QCOMPARE(text("freq"), QStringLiteral("2100000000"));
        QCOMPARE(text("dtf"), QStringLiteral(".inf"));
        QCOMPARE(text("type"), QStringLiteral("4"));
        QCOMPARE(text("mod_type"), QStringLiteral("65535"));
        QCOMPARE(text("series_index"), QStringLiteral("0"));
        QVERIFY(!settings.contains("custom_default_outline_color"));

        ZTQMark* second = view.mark(1);
        const LogCapture log;
        second->restoreSettings(&settings);
        QCOMPARE(second->getState()->getFreqIdx(), 550);
        QCOMPARE(second->getState()->getDTFIdx(), 1023);
        QCOMPARE(second->getType(), quint16(M::SWR));
        QCOMPARE(second->getName(), QStringLiteral("M2"));
        QCOMPARE(log.count(QtWarningMsg), 0);

        // A type out of range falls back to the chart's first with a warning.
        settings.parseRaw(QStringLiteral("{type: 42}"));
        const LogCapture type_log;
        second->restoreSettings(&settings);
        QCOMPARE(second->getType(), quint16(M::TRACE));
        QCOMPARE(type_log.count(QtWarningMsg, "mark type 42 is out of range, using 0"), 1);
    }

    // The value and label texts of a trace mark and of a delta mark 10 MHz above its reference.
    void texts()
    {
        View view;
        view.setChartType(T::LIN_MAG);
        QVERIFY(tracesStore()->addTrace(trace(201, 201)));
        QVector<QPointF> points;
        for (int k = 0; k < 201; ++k)
            points << QPointF(100.0 + k, k / 400.0);
        view.stub.setSeries(1, points);
        ZTQMark* ref = view.mark(0, 1);
        ZTQMark* mark = view.mark(1, 1);
        ref->setType(quint16(M::MAG));
        mark->setType(quint16(M::MAG));
        ref->getState()->setFreqPrecision(2);
        mark->getState()->setFreqPrecision(2);
        ref->getMove()->moveTo(200.0);
        mark->getMove()->moveTo(200.0);
        QCOMPARE(mark->getValueText(), QStringLiteral("Mg:             0.25\nPh:            0.00°"));
        QCOMPARE(mark->getProcess()->labelText(),
                 QStringLiteral("M2        200.00 MHz\nMg:             0.25\nPh:            0.00°\n\n"));

        ref->setModType(0);
        mark->getState()->setRefMark(ref);
        mark->setDeltaNumber(0);
        mark->setModType(1);
        mark->getMove()->followRefMark(10.0);
        QCOMPARE(mark->getMove()->getIndex(), 110);
        QCOMPARE(mark->getState()->getFreqOffset(), 10.0);
        QCOMPARE(mark->getProcess()->labelText(),
                 QStringLiteral("D1        +10.00 MHz\nMg:            +0.03\nPh:           +0.00°\n\n"));
        // Without a reference a delta mark has no data.
        mark->getState()->setRefMark(nullptr);
        QCOMPARE(mark->getValueText(), QStringLiteral("No data."));
    }

    // A stored trace is read within its points; a series without its trace reads as no data.
    void traceSource()
    {
        View view;
        QVERIFY(tracesStore()->addTrace(trace(5, 10)));
        view.stub.setSeries(1, {QPointF(100.0, 0.0)});
        view.stub.setSeries(2, {QPointF(100.0, 0.0)});
        ZTQMark* mark = view.mark(0, 1);
        auto* source = dynamic_cast<STQMarkSourceTrace*>(mark->getSource());
        QVERIFY(source);
        QCOMPARE(source->getTraceData(), tracesStore()->getTrace(0));
        QCOMPARE(source->pointCount(), 10);
        QCOMPARE(source->rangeStart(), 100.0);
        QCOMPARE(source->rangeStop(), 300.0);
        QCOMPARE(source->rangeSpan(), 200.0);
        QVERIFY(source->hasPoint(4));
        QVERIFY(!source->hasPoint(5));
        QVERIFY(!source->hasPoint(-1));
        QCOMPARE(source->scanPointAt(9).frequency, quint64(104e6));

        // Series 2 names a trace the store does not hold.
        const LogCapture log;
        mark->setSeriesIdx(2, false);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_trace_data) != nullptr"), 1);
        auto* missing = dynamic_cast<STQMarkSourceTrace*>(mark->getSource());
        QVERIFY(missing && !missing->getTraceData());
        QVERIFY(!missing->hasPoint(0));
        QCOMPARE(missing->pointCount(), 0);
        QCOMPARE(missing->scanPointAt(3).frequency, quint64(0));
        mark->setType(quint16(M::MAG));
        QCOMPARE(mark->getValueText(), QStringLiteral("No data."));

        // A series the view does not show is refused.
        const LogCapture refused;
        mark->setSeriesIdx(3, false);
        QCOMPARE(refused.count(QtWarningMsg, ">> failed to set series idx: 3"), 1);
        QCOMPARE(mark->getSeriesIndex(), quint16(2));
    }

    // Dragging a chained M2 moves the M2 of another view to the same place within its own range.
    void chainFollowsRatio()
    {
        View wide;
        View narrow;
        QVector<QPointF> wide_points;
        QVector<QPointF> narrow_points;
        QVERIFY(tracesStore()->addTrace(rangeTrace(1000.0, 3000.0, 1001, &wide_points)));
        QVERIFY(tracesStore()->addTrace(rangeTrace(100.0, 300.0, 201, &narrow_points)));
        wide.stub.setSeries(1, wide_points);
        narrow.stub.setSeries(2, narrow_points);
        ZTQMark* dragged = wide.mark(1, 1);
        ZTQMark* partner = narrow.mark(1, 2);
        ZTQMark* other_number = narrow.mark(2, 2);
        dragged->setChained(true);
        partner->setChained(true);
        other_number->setChained(true);
        partner->getMove()->moveTo(100.0);
        other_number->getMove()->moveTo(100.0);
        QSignalSpy partner_moved(partner, &ZTQMark::signalChangedPos);
        drag(wide, dragged, 2100.0, Qt::LeftButton);
        QCOMPARE(dragged->getMove()->getIndex(), 550);
        QCOMPARE(dragged->getMove()->axisRatio(), 0.55);
        QCOMPARE(partner->getMove()->getIndex(), 110);
        QCOMPARE(partner->getMove()->getPosition(), 210.0);
        QCOMPARE(partner_moved.count(), 1);
        QCOMPARE(other_number->getMove()->getIndex(), 0);
    }

    // A chained max_value partner fixes the place: the dragged mark is pulled back to it at once.
    void chainPulledBackByAutomaticPartner()
    {
        View first;
        View second;
        QVector<QPointF> points;
        QVERIFY(tracesStore()->addTrace(rangeTrace(1000.0, 3000.0, 1001, &points)));
        first.stub.setSeries(1, points);
        second.stub.setSeries(1, points);
        ZTQMark* dragged = first.mark(1, 1);
        ZTQMark* fixed = second.mark(1, 1);
        fixed->setType(quint16(M::MAX_VALUE));
        fixed->getMove()->setIndex(300);
        fixed->getMove()->moveBy(0);
        dragged->setChained(true);
        fixed->setChained(true);
        drag(first, dragged, 2100.0, Qt::LeftButton);
        QCOMPARE(fixed->getMove()->getIndex(), 300);
        QCOMPARE(dragged->getMove()->getIndex(), 300);

        // A mark that asks for its number's place takes the partner's.
        dragged->getMove()->moveTo(1500.0);
        QCOMPARE(dragged->getMove()->getIndex(), 250);
        dragged->requestSyncPos();
        QCOMPARE(dragged->getMove()->getIndex(), 300);
    }

    // The two-port marks share the topics: their payloads, and any other, move no reflectometer mark.
    void foreignPayloadsIgnored()
    {
        View view;
        ZTQMark* mark = view.mark(1);
        mark->setChained(true);
        mark->getMove()->moveTo(1500.0);
        auto& hub = ZCore::MNotify::instance();
        hub.notify(Ntf::MARK_CHAIN_MOVE,
                   ZCore::TSome::make(ZChart::HX::Ntf::MarkChainMove{nullptr, 0.9, false}));
        hub.notify(Ntf::MARK_CHAIN_MOVE, ZCore::TSome::make(0.9));
        hub.notify(Ntf::MARK_SYNC_POS_REQUEST, ZCore::TSome::make(ZChart::HX::Ntf::MarkSyncPosRequest{}));
        hub.notify(Ntf::MARK_CHAIN_MOVE, ZCore::TSome());
        QCOMPARE(mark->getMove()->getIndex(), 250);
        // Unchained, it hears nothing.
        View other;
        ZTQMark* sender = other.mark(1);
        sender->setChained(true);
        mark->setChained(false);
        sender->getMove()->moveTo(2900.0);
        sender->notifyChangedPos();
        QCOMPARE(mark->getMove()->getIndex(), 250);
    }

    // A receiver may delete the mark on its removal request; the handler touches nothing afterwards.
    void removalRequest_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete);
    }

    void removalRequest()
    {
        QFETCH(int, key);
        View view;
        QPointer<ZTQMark> mark = view.mark();
        int requests = 0;
        connect(mark.data(), &ZTQMark::signalRequestingRemove, this, [&requests](ZTQMark* target) {
            ++requests;
            delete target;
        });
        sendKey(mark.data(), QEvent::KeyRelease, key, false);
        QCOMPARE(requests, 1);
        QVERIFY(mark.isNull());
    }
};

QTEST_MAIN(TestZTQMark)
#include "tst_ztqmark.moc"
