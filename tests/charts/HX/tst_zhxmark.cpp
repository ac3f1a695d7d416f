// The two-port mark and its strategies on a loaded chart view without scan data: label and geometry,
// index rules of both move strategies, visibility window, chart type changes, settings, the stored-trace
// source and the chain notifications it ignores.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/HXMarkNotifications.h"
#include "charts/HX/marks/SHXMarkMoveDTF.h"
#include "charts/HX/marks/SHXMarkMoveFreq.h"
#include "charts/HX/marks/SHXMarkSourceTrace.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/abstract/marks/MarkIndex.h"
#include "core/managers/MNotify.h"
#include "core/managers/TSome.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <limits>
#include <memory>

using namespace ZChart::HX;
using T = EHXChartType;
using M = EHXMarkType;
using ZData::HX::TrM::HXTraceData;

namespace {

// Non-finite inputs that the data tables feed to index lookups; every one of them is expected to
// land on a valid index rather than out of range.
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The caller owns the mark through the unique_ptr, so it is destroyed at the end of each test and
// never lingers on the shared view. Setting series 0 here gives the mark its source, which a
// freshly constructed mark lacks.
std::unique_ptr<ZHXMark> makeMark(ZHXChartView& view, quint16 index = 0)
{
    auto mark = std::make_unique<ZHXMark>(&view);
    mark->setIndex(index);
    mark->setSeriesIndex(0, false);
    return mark;
}

// Returns the store of stored traces from the singleton, loading its resources only when no store
// exists yet, so every test works on the same store.
ZData::HX::TrM::HXTracesStore* tracesStore()
{
    auto& traces = ZData::HX::SHXTraces::instance();
    if (!traces.getTracesStore())
        traces.loadResources();
    return traces.getTracesStore();
}

// An S11 trace over 100 .. 300 MHz whose point k is (k / 10, -k / 10); points may claim more than it holds.
std::unique_ptr<HXTraceData> s11Trace(int held, quint32 claimed)
{
    // The constructor is told `claimed` points while the loop appends `held`, so a trace can claim
    // more points than it holds. For example, s11Trace(5, 10) claims 10 points but holds only 5.
    auto trace = std::make_unique<HXTraceData>(ZCore::TFrequency(100e6), ZCore::TFrequency(300e6), claimed);
    // One channel; its data is reached as channel 1, matching the channel numbers the trace source
    // tests pass to hasPoint and scanPointAt.
    trace->setChannelCount(1);
    // Point k sits at 100 MHz + k × 50 MHz, so five held points fall at 100, 150, 200, 250 and 300
    // MHz, with values (k / 10, -k / 10).
    for (int k = 0; k < held; ++k)
        trace->getChannelData(1).append(
            ZData::TScanPoint{quint64(100e6 + k * 50e6), {k / 10.0F, -k / 10.0F}});
    return trace;
}

} // namespace

// One view is shared by every test. It is built and loaded in initTestCase, put back in its base
// state by init before each test or data row, and destroyed in cleanupTestCase.
class TestZHXMark : public QObject {
    Q_OBJECT

    std::unique_ptr<ZHXChartView> _view;

    // Dereferences without a check, so it is only valid between initTestCase and cleanupTestCase.
    ZHXChartView& view() { return *_view; }

    // The view back on S11 LOG_MAG over 100 .. 300 MHz with 1000 points and full DTF limits.
    void resetView()
    {
        // Arguments are in Hz. frequencyIndex changes the range for each row, so it has to be
        // restored here.
        TqsTest::setScanRange(100e6, 300e6, 1000);
        // dtfIndex and chartTypeChange switch the chart type, so each test starts again from
        // LOG_MAG.
        view().setChartType(quint16(T::LOG_MAG));
        // Limits are recomputed before the range is reset to them. This undoes the zeroed max_time
        // that dtfIndex sets, even when a failing comparison there returns before its own
        // updateTimeLimits call.
        view().getConfig()->getDTFConfig()->updateTimeLimits();
        view().getConfig()->getDTFConfig()->resetToFullRange();
    }

private slots:
    void initTestCase()
    {
        // Qt's test mode points the standard paths at test-specific locations, so settings and
        // resources touched here stay out of the user's directories.
        QStandardPaths::setTestModeEnabled(true);
        TqsTest::twoPortDataScan();
        // Names such as "M1" and the logged messages are compared as English text.
        TqsTest::useLanguage(QStringLiteral("en"));
        _view = std::make_unique<ZHXChartView>();
        _view->resize(640, 480);
        // Loading creates the configuration and the axes, which resetView and every later test
        // use.
        QVERIFY(_view->load());
        // Corner 0 is printed as "UL" in the tags, for example "ZHXMark [ UL ][ -1 ]".
        _view->setChartArrange(0);
        _view->setScanChannel(1);
        resetView();
        // The X axis is in MHz; the tolerance absorbs floating-point error from the Hz-to-MHz
        // conversion.
        QVERIFY(std::abs(view().getAxisX()->min() - 100.0) < 1e-3);
        QVERIFY(std::abs(view().getAxisX()->max() - 300.0) < 1e-3);
        // Creates the store up front, so traceSource and cleanupTestCase find one.
        QVERIFY(tracesStore());
    }

    // Qt Test calls init before every test function, and before every row of a data-driven one.
    void init() { resetView(); }

    void cleanupTestCase()
    {
        // Traces are cleared while the view still exists, before it is destroyed.
        tracesStore()->deleteAllTraces();
        _view.reset();
    }

    // A new mark holds the record's initial values and the frequency strategies; it has no source yet.
    void construction()
    {
        // Built on the stack with the view as its parent. It is destroyed at scope end, before the
        // shared view.
        ZHXMark mark(&view());
        const ZHXMarkState& state = *mark.getState();
        // The state points back at the mark that owns it.
        QCOMPARE(state.getTargetMark(), &mark);
        QCOMPARE(mark.parent(), &view());
        QCOMPARE(mark.scene(), view().scene());
        // 40 is the unselected stacking level; selectionAndOutline shows selection raising it to
        // 42.
        QCOMPARE(mark.zValue(), 40.0);
        // Index and series start at 0xFFFF; the tag at the end of this test prints such an index
        // as -1.
        QCOMPARE(state.getIndex(), quint16(0xFFFF));
        QCOMPARE(state.getSeriesIndex(), quint16(0xFFFF));
        QCOMPARE(state.getFreqIdx(), -1);
        QCOMPARE(state.getFreqPrecision(), quint8(255));
        // Half a percent of the axis span on each side; visibilityWindow turns this into 1 MHz on
        // a 200 MHz span.
        QCOMPARE(state.getFreqWindow(), (ZHXMarkState::Window{0.005, 0.005}));
        QVERIFY(state.isPlain());
        QVERIFY(state.isMovable());
        QCOMPARE(state.getColor(), QColor(145, 145, 145, 255));
        QCOMPARE(state.getSelectedOutlineColor(), QColor(255, 0, 0, 255));
        // A new mark moves by frequency; dtfIndex shows that a mark made on the DTF chart gets the
        // DTF strategy.
        QVERIFY(dynamic_cast<MarkMove::SHXMarkMoveFreq*>(mark.getMove()));
        // No source until a series index is set, which is what makeMark does.
        QCOMPARE(mark.getSource(), nullptr);
        QCOMPARE(mark.getFont().pointSize(), 11);
        QVERIFY(mark.getFont().bold());
        QCOMPARE(mark.getAccelInterval(), 1250);
        QCOMPARE(mark.getStep(), 1);
        // The unset index 0xFFFF appears as -1; after setIndex(2) the tag shows 2.
        QCOMPARE(mark.tag(), QStringLiteral("ZHXMark [ UL ][ -1 ]"));
        mark.setIndex(2);
        QCOMPARE(mark.tag(), QStringLiteral("ZHXMark [ UL ][ 2 ]"));
    }

    void setTypeDecidesMovable_data()
    {
        QTest::addColumn<quint16>("type");
        QTest::addColumn<bool>("movable");
        // The movable types are expected to be exactly those outside autoPlacedMarkTypes.
        QTest::newRow("TRACE") << quint16(M::TRACE) << true;
        QTest::newRow("DTF_POINT") << quint16(M::DTF_POINT) << true;
        QTest::newRow("DTF_PEAK") << quint16(M::DTF_PEAK) << false;
        QTest::newRow("MIN_VALUE") << quint16(M::MIN_VALUE) << false;
        QTest::newRow("MAX_VALUE") << quint16(M::MAX_VALUE) << false;
    }

    void setTypeDecidesMovable()
    {
        QFETCH(quint16, type);
        QFETCH(bool, movable);
        // A state with no target mark is enough to check the movable rule.
        ZHXMarkState state(nullptr);
        // Every row starts from the non-movable MIN_VALUE, so the movable rows prove that setType
        // turns movability back on.
        state.setType(quint16(M::MIN_VALUE));
        state.setType(type);
        QCOMPARE(state.isMovable(), movable);
        // Each row checks the movable flag against membership in autoPlacedMarkTypes.
        QCOMPARE(ZHXMarkState::autoPlacedMarkTypes.contains(type), !movable);
    }

    void labels_data()
    {
        QTest::addColumn<quint16>("index");
        QTest::addColumn<quint16>("mod");
        QTest::addColumn<quint16>("delta");
        QTest::addColumn<QString>("name");
        // 0xFFFF in the mod and delta columns means no mod type and no delta index. A plain mark
        // shows its index plus one, so index 0 gives "M1" and index 9 gives "M10".
        QTest::newRow("plain 0") << quint16(0) << quint16(0xFFFF) << quint16(0xFFFF) << "M1";
        QTest::newRow("plain 9") << quint16(9) << quint16(0xFFFF) << quint16(0xFFFF) << "M10";
        // Mod type 0 gives "R" whatever the index.
        QTest::newRow("reference") << quint16(3) << quint16(0) << quint16(0xFFFF) << "R";
        // Mod type 1 with delta index 1 gives "D2": the delta index plus one.
        QTest::newRow("second delta") << quint16(4) << quint16(1) << quint16(1) << "D2";
    }

    // The label names the mark; its rectangle follows the text in the mark font, centred over the tip.
    void labels()
    {
        QFETCH(quint16, index);
        QFETCH(quint16, mod);
        QFETCH(quint16, delta);
        QFETCH(QString, name);
        auto mark = makeMark(view(), index);
        // The spy is attached before both setters, so each of them must emit signalUpdated exactly
        // once.
        QSignalSpy updated(mark.get(), &ZHXMark::signalUpdated);
        mark->setDeltaIndex(delta);
        mark->setModType(mod);
        QCOMPARE(mark->getName(), name);
        QCOMPARE(updated.count(), 2);
        // The signal carries the mark itself as its first argument.
        QCOMPARE(updated.last().at(0).value<ZHXMark*>(), mark.get());

        const QFontMetrics metrics(mark->getFont());
        // The label is 6 pixels wider than the advance of its text in the mark font.
        const int width = metrics.horizontalAdvance(name) + 6;
        // Integer halving centres the label: a width of 25 gives a left edge of -12 and a right
        // edge of 13. The top of the label sits 35 above the tip.
        const QRectF label(-(width / 2), -35, width, metrics.height());
        QCOMPARE(mark->getLabelRect(), label);
        // Room for the flag above the tip and for its mirror below it.
        QCOMPARE(mark->boundingRect(), QRectF(QPointF(std::min(label.left(), -7.0), label.top()),
                                              QPointF(std::max(label.right(), 7.0), -label.top())));
    }

    // A mod type that is none of plain, reference and delta logs the assertion and keeps the label.
    void unknownModTypeKeepsLabel()
    {
        // Index 1, so the label is "M2" before the bad mod type is set.
        auto mark = makeMark(view(), 1);
        const LogCapture log;
        // 7 is none of plain, reference or delta.
        mark->setModType(7);
        QCOMPARE(mark->getName(), QStringLiteral("M2"));
        // The failing assertion is logged once as a warning whose text names the expression; the
        // joined log is printed if the count is off.
        QVERIFY2(log.count(QtWarningMsg, "failed expression: false") == 1,
                 qPrintable(log.lines().join('\n')));
        // The assertion message names the abstract mark source file it comes from.
        QVERIFY(log.count("charts/abstract/marks/AMark") == 1);
    }

    // Selection raises the mark and paints it in the selected colour; custom colours win where valid.
    void selectionAndOutline()
    {
        auto mark = makeMark(view());
        // Selecting raises the stacking level from 40 to 42 and switches to the selected colour.
        mark->setSelected(true);
        QCOMPARE(mark->zValue(), 42.0);
        QCOMPARE(mark->getState()->getColor(), QColor(255, 0, 0));
        mark->getState()->setUseCustomOutlineColors(true);
        mark->getState()->setCustomSelectedOutlineColor(QColor(1, 2, 3));
        // updateOutline is called so that the custom colour set just above takes effect.
        mark->updateOutline();
        QCOMPARE(mark->getState()->getColor(), QColor(1, 2, 3));
        mark->setSelected(false);
        // Deselecting restores the level of 40.
        QCOMPARE(mark->zValue(), 40.0);
        // An invalid custom colour leaves the default one.
        QCOMPARE(mark->getState()->getColor(), QColor(145, 145, 145));
    }

    void frequencyIndex_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<quint32>("points");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        // Span 200 MHz over 999 intervals: (150.1 − 100) / 200 × 999 = 250.25, which rounds to
        // point 250.
        QTest::newRow("150.1") << 100.0 << 300.0 << 1000U << 150.1 << 250;
        // Values past the stop clamp to the last point, 999.
        QTest::newRow("above range") << 100.0 << 300.0 << 1000U << 500.0 << 999;
        QTest::newRow("below range") << 100.0 << 300.0 << 1000U << -5.0 << 0;
        QTest::newRow("stop") << 100.0 << 300.0 << 1000U << 300.0 << 999;
        QTest::newRow("+inf") << 100.0 << 300.0 << 1000U << INF << 999;
        QTest::newRow("-inf") << 100.0 << 300.0 << 1000U << -INF << 0;
        // NaN lands on index 0.
        QTest::newRow("nan") << 100.0 << 300.0 << 1000U << NaN << 0;
        // With two points, 200 MHz is exactly halfway, 0.5, and rounds up to 1; 199.9 gives
        // 0.4995, which rounds down to 0.
        QTest::newRow("half rounds up") << 100.0 << 300.0 << 2U << 200.0 << 1;
        QTest::newRow("below half") << 100.0 << 300.0 << 2U << 199.9 << 0;
        // A stop set to the start gives a zero span: every point stands at the start.
        QTest::newRow("zero span") << 200.0 << 200.0 << 2U << 250.0 << 0;
        // With a zero span even +inf gives 0, not the last point.
        QTest::newRow("zero span, 1000 points, +inf") << 200.0 << 200.0 << 1000U << INF << 0;
        QTest::newRow("zero span, nan") << 200.0 << 200.0 << 2U << NaN << 0;
    }

    // Nearest point of the scan range; out-of-range and non-finite values land on a valid index.
    void frequencyIndex()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(quint32, points);
        QFETCH(double, value);
        QFETCH(int, index);
        // The table is in MHz and setScanRange takes Hz.
        TqsTest::setScanRange(start * 1e6, stop * 1e6, points);
        auto mark = makeMark(view());
        // indexOfValue only computes the index. moveToValue must store the same index both in the
        // strategy and in the state's frequency index.
        QCOMPARE(mark->getMove()->indexOfValue(value), index);
        mark->getMove()->moveToValue(value);
        QCOMPARE(mark->getMove()->getIndex(), index);
        QCOMPARE(mark->getState()->getFreqIdx(), index);
    }

    void gridWithoutSecondPoint_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("value");
        // Zero or one point means there is no interval to divide by.
        QTest::newRow("one point") << 1 << 150.0;
        QTest::newRow("one point, +inf") << 1 << INF;
        QTest::newRow("one point, nan") << 1 << NaN;
        QTest::newRow("no point") << 0 << 150.0;
        QTest::newRow("no point, -inf") << 0 << -INF;
    }

    // A stored trace may hold one point or none: every value is index 0 on both axes.
    void gridWithoutSecondPoint()
    {
        QFETCH(int, count);
        QFETCH(double, value);
        // Each row checks a normal span and a zero span on the frequency axis, and the DTF axis
        // from 0 to 2500, all with the same count.
        QCOMPARE(ZChart::Marks::frequencyIndex(value, 100.0, 300.0, count), 0);
        QCOMPARE(ZChart::Marks::frequencyIndex(value, 100.0, 100.0, count), 0);
        QCOMPARE(ZChart::Marks::dtfIndex(value, 0.0, 2500.0, count), 0);
    }

    void setIndexClamps_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("freq");
        QTest::addColumn<int>("dtf");
        // The frequency index clamps to points − 1 = 999. The DTF index clamps to 1023, one below
        // the transformed length of 1024. Negative requests clamp to 0.
        QTest::newRow("inside") << 700 << 700 << 700;
        // 1010 lies beyond the 1000 scan points but within the DTF length, so only the frequency
        // index is clamped.
        QTest::newRow("beyond points") << 1010 << 999 << 1010;
        QTest::newRow("beyond DTF length") << 5000 << 999 << 1023;
        QTest::newRow("negative") << -3 << 0 << 0;
    }

    // The frequency index stays below the point count, the DTF index below the transformed length.
    void setIndexClamps()
    {
        QFETCH(int, requested);
        QFETCH(int, freq);
        QFETCH(int, dtf);
        auto mark = makeMark(view());
        // Each strategy is built as a temporary bound to the mark. Both write into the same state,
        // but into separate fields, so the second call leaves the first result alone.
        MarkMove::SHXMarkMoveFreq(mark.get()).setIndex(requested);
        MarkMove::SHXMarkMoveDTF(mark.get()).setIndex(requested);
        QCOMPARE(mark->getState()->getFreqIdx(), freq);
        QCOMPARE(mark->getState()->getDTFIdx(), dtf);
    }

    void dtfIndex_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("zero_limits");
        QTest::addColumn<int>("index");
        // Over 1024 entries, a fraction of 1 gives 1023, and 0.5 gives 0.5 × 1023 = 511.5, which
        // rounds up to 512.
        QTest::newRow("hi") << 1.0 << false << 1023;
        QTest::newRow("lo") << 0.0 << false << 0;
        QTest::newRow("half") << 0.5 << false << 512;
        QTest::newRow("beyond hi") << 3.0 << false << 1023;
        QTest::newRow("+inf") << INF << false << 1023;
        QTest::newRow("nan") << NaN << false << 0;
        // With max_time zeroed the limits have no span, so every value, even +inf, gives index 0.
        QTest::newRow("limits still 0") << 0.5 << true << 0;
        QTest::newRow("limits still 0, +inf") << INF << true << 0;
    }

    // On the DTF chart 1000 points give a transformed vector of 1024 over the axis limits.
    void dtfIndex()
    {
        QFETCH(double, fraction);
        QFETCH(bool, zero_limits);
        QFETCH(int, index);
        view().setChartType(quint16(T::DTF));
        auto* dtf = view().getConfig()->getDTFConfig();
        // Zeroing max_time collapses the axis limits; resetView and the call at the end of this
        // test recompute them.
        if (zero_limits)
            dtf->max_time = 0.0;
        double lo = 0.0;
        double hi = 0.0;
        dtf->getAxisLimits(lo, hi);
        // Confirms the rows with zeroed limits really have lo == hi before the index is checked.
        QCOMPARE(hi > lo, !zero_limits);
        auto mark = makeMark(view());
        QVERIFY(dynamic_cast<MarkMove::SHXMarkMoveDTF*>(mark->getMove()));
        // Finite fractions are mapped into lo .. hi; non-finite values are passed as they are.
        const double value = std::isfinite(fraction) ? lo + (hi - lo) * fraction : fraction;
        QCOMPARE(mark->getMove()->indexOfValue(value), index);
        // Restores the limits for the later rows; init repeats this in case a comparison above
        // returns early.
        dtf->updateTimeLimits();
    }

    void visibilityWindow_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y_fraction");
        QTest::addColumn<bool>("visible");
        // X axis 100 .. 300 MHz: 0.5 % of the span is 1 MHz.
        QTest::newRow("inside") << 200.0 << 0.5 << true;
        // 300.6 is 0.6 MHz past the maximum, 0.3 % of the span and inside the 1 MHz window; 302 is
        // 2 MHz past it and outside.
        QTest::newRow("0.3 % beyond max") << 300.6 << 0.5 << true;
        QTest::newRow("1 % beyond max") << 302.0 << 0.5 << false;
        QTest::newRow("0.3 % below min") << 99.4 << 0.5 << true;
        QTest::newRow("1 % below min") << 98.0 << 0.5 << false;
        // The Y axis uses the same window, taken from its own span.
        QTest::newRow("0.3 % above Y max") << 200.0 << 1.003 << true;
        QTest::newRow("1 % below Y min") << 200.0 << -0.01 << false;
    }

    void visibilityWindow()
    {
        QFETCH(double, x);
        QFETCH(double, y_fraction);
        QFETCH(bool, visible);
        auto mark = makeMark(view());
        const double y0 = view().getAxisY()->min();
        const double y1 = view().getAxisY()->max();
        // The Y value is placed as a fraction of the current Y axis range, since its limits depend
        // on the chart.
        mark->getState()->setPoint(QPointF(x, y0 + (y1 - y0) * y_fraction));
        // The mark starts in the opposite state, so the check proves that updateVisibility set the
        // flag.
        mark->setVisible(!visible);
        mark->getMove()->updateVisibility();
        QCOMPARE(mark->isVisible(), visible);
    }

    void chartTypeChange_data()
    {
        QTest::addColumn<quint16>("chart");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint16>("new_chart");
        QTest::addColumn<quint16>("new_type");
        QTest::addColumn<bool>("dtf_move");
        // MIN_VALUE is not allowed on SMITH, so the mark falls back to TRACE.
        QTest::newRow("MIN_VALUE on SMITH") << quint16(T::LOG_MAG) << quint16(M::MIN_VALUE)
                                            << quint16(T::SMITH) << quint16(M::TRACE) << false;
        QTest::newRow("LOSS on LOG_MAG")
            << quint16(T::LOSS) << quint16(M::LOSS) << quint16(T::LOG_MAG) << quint16(M::TRACE) << false;
        // SWR is allowed on SMITH and is kept.
        QTest::newRow("SWR stays on SMITH")
            << quint16(T::LOG_MAG) << quint16(M::SWR) << quint16(T::SMITH) << quint16(M::SWR) << false;
        // MAX_VALUE is kept on DTF, and the mark switches to the DTF move strategy.
        QTest::newRow("MAX_VALUE stays on DTF") << quint16(T::LOG_MAG) << quint16(M::MAX_VALUE)
                                                << quint16(T::DTF) << quint16(M::MAX_VALUE) << true;
        QTest::newRow("DTF_PEAK on LOG_MAG")
            << quint16(T::DTF) << quint16(M::DTF_PEAK) << quint16(T::LOG_MAG) << quint16(M::TRACE) << false;
    }

    // A chart type that disallows the mark's type gives it the first allowed type; the strategies follow
    // the new chart type.
    void chartTypeChange()
    {
        QFETCH(quint16, chart);
        QFETCH(quint16, type);
        QFETCH(quint16, new_chart);
        QFETCH(quint16, new_type);
        QFETCH(bool, dtf_move);
        // The old chart type is set before the mark is made, so the mark's type is valid on it.
        view().setChartType(chart);
        auto mark = makeMark(view());
        mark->setType(type);
        // The spy is attached after setType, so it counts only what the chart change emits: one
        // signal when the type is kept, and one more when it is replaced.
        QSignalSpy updated(mark.get(), &ZHXMark::signalUpdated);
        view().setChartType(new_chart);
        QCOMPARE(view().getChartType(), new_chart);
        QCOMPARE(mark->getType(), new_type);
        QCOMPARE(mark->getState()->isMovable(), !ZHXMarkState::autoPlacedMarkTypes.contains(new_type));
        QCOMPARE(updated.count(), new_type == type ? 1 : 2);
        QCOMPARE(dynamic_cast<MarkMove::SHXMarkMoveDTF*>(mark->getMove()) != nullptr, dtf_move);
        // A cursor is set only on movable marks: SizeAll on Smith or polar charts, SizeHor
        // elsewhere.
        QCOMPARE(mark->hasCursor(), mark->getState()->isMovable());
        if (mark->hasCursor())
            QCOMPARE(mark->cursor().shape(), view().isSmithOrPolar() ? Qt::SizeAllCursor : Qt::SizeHorCursor);
    }

    // Only series the view shows are taken; the mark keeps its series and source otherwise.
    void invalidSeriesIndex()
    {
        // Index 1, so the warning's tag reads "[ 1 ]".
        auto mark = makeMark(view(), 1);
        const auto* source = mark->getSource();
        QVERIFY(source);
        QSignalSpy series(mark.get(), &ZHXMark::signalUpdatedSeriesIdx);
        const LogCapture log;
        // One past the number of trace series is rejected. The series stays 0, the source pointer
        // is unchanged, signalUpdatedSeriesIdx is not emitted, and a warning names the rejected
        // index.
        mark->setSeriesIndex(view().traceSeriesCount() + 1, true);
        QCOMPARE(mark->getSeriesIndex(), quint16(0));
        QCOMPARE(mark->getSource(), source);
        QCOMPARE(series.count(), 0);
        QVERIFY(
            log.contains(QtWarningMsg, QStringLiteral("ZHXMark [ UL ][ 1 ] >> failed to set series idx: %1")
                                           .arg(view().traceSeriesCount() + 1)));
    }

    void restore_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<int>("freq_idx");
        QTest::addColumn<int>("dtf_idx");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("warning");
        const QColor grey(145, 145, 145);
        // Missing keys leave the defaults: index 0 on both axes, type 0, the label "M1" and the
        // grey outline.
        QTest::newRow("empty item") << "{}" << 0 << 0 << quint16(0) << "M1" << grey << "";
        // 150100000 Hz is 150.1 MHz, which maps to point 250 on the 1000-point range.
        QTest::newRow("freq") << "{freq: 150100000}" << 250 << 0 << quint16(0) << "M1" << grey << "";
        // .inf clamps to the last DTF entry, 1023; -.inf and .nan give 0.
        QTest::newRow("dtf .inf") << "{dtf: .inf}" << 0 << 1023 << quint16(0) << "M1" << grey << "";
        QTest::newRow("dtf -.inf") << "{dtf: -.inf}" << 0 << 0 << quint16(0) << "M1" << grey << "";
        QTest::newRow("dtf .nan") << "{dtf: .nan}" << 0 << 0 << quint16(0) << "M1" << grey << "";
        // Values that cannot be read fall back to their defaults without a warning.
        QTest::newRow("unreadable freq")
            << "{freq: abc, type: [1]}" << 0 << 0 << quint16(0) << "M1" << grey << "";
        QTest::newRow("reference MIN_VALUE")
            << "{type: 10, mod_type: 0}" << 0 << 0 << quint16(10) << "R" << grey << "";
        // The custom default colour is used only when use_custom_outline_colors is true.
        QTest::newRow("custom colours")
            << "{use_custom_outline_colors: true, custom_default_outline_color: '#102030', "
               "custom_selected_outline_color: '#405060'}"
            << 0 << 0 << quint16(0) << "M1" << QColor(0x10, 0x20, 0x30) << "";
        QTest::newRow("custom colours off")
            << "{use_custom_outline_colors: false, custom_default_outline_color: '#102030'}" << 0 << 0
            << quint16(0) << "M1" << grey << "";
        // An out-of-range type is replaced by 0 and logged once.
        QTest::newRow("type out of range") << "{type: 40}" << 0 << 0 << quint16(0) << "M1" << grey
                                           << "ZHXMark [ UL ][ 0 ] >> mark type 40 is out of range, using 0";
        QTest::newRow("unknown mod type")
            << "{mod_type: 7}" << 0 << 0 << quint16(0) << "M1" << grey
            << "ZHXMark [ UL ][ 0 ] >> mark mode 7 is unknown, using a plain mark";
        // The series key fails with a warning, yet the freq key read after it is still applied.
        QTest::newRow("series of a trace not loaded")
            << "{series_index: 3, freq: 150100000}" << 250 << 0 << quint16(0) << "M1" << grey
            << "ZHXMark [ UL ][ 0 ] >> failed to set series idx: 3";
    }

    // Each key is applied as it is read; what cannot be read takes its default.
    void restore()
    {
        QFETCH(QString, yaml);
        QFETCH(int, freq_idx);
        QFETCH(int, dtf_idx);
        QFETCH(quint16, type);
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QFETCH(QString, warning);
        // makeMark already set series 0, which each row expects to survive.
        auto mark = makeMark(view());
        ZCore::ZSettings settings;
        settings.parseRaw(yaml);
        QSignalSpy updated(mark.get(), &ZHXMark::signalUpdated);
        const LogCapture log;
        mark->restoreSettings(&settings);
        QCOMPARE(mark->getState()->getFreqIdx(), freq_idx);
        QCOMPARE(mark->getState()->getDTFIdx(), dtf_idx);
        QCOMPARE(mark->getType(), type);
        QCOMPARE(mark->getState()->isMovable(), !ZHXMarkState::autoPlacedMarkTypes.contains(type));
        QCOMPARE(mark->getName(), name);
        QCOMPARE(mark->getState()->getColor(), color);
        QCOMPARE(mark->getSeriesIndex(), quint16(0));
        // restoreSettings must emit signalUpdated exactly twice, whatever the keys.
        QCOMPARE(updated.count(), 2);
        // Rows without an expected warning must log no warning mentioning ZHXMark at all; the
        // other rows must log their message exactly once.
        QCOMPARE(log.count(QtWarningMsg, warning.isEmpty() ? QStringLiteral("ZHXMark") : warning),
                 warning.isEmpty() ? 0 : 1);
    }

    // What a mark saves restores the same mark.
    void saveRestoreRoundTrip()
    {
        auto first = makeMark(view());
        // 150.1 MHz and an infinite DTF value are expected to come back as point 250 and entry
        // 1023.
        first->getState()->setFreq(ZCore::TFrequency(150.1e6));
        first->getState()->setDTF(INF);
        first->setType(quint16(M::MAX_VALUE));
        // Mod type 0 makes the restored mark a reference, hence the label "R".
        first->setModType(0);
        first->getState()->setIsChained(true);
        first->getState()->setUseCustomOutlineColors(true);
        first->getState()->setCustomDefaultOutlineColor(QColor(0x11, 0x22, 0x33));
        first->getState()->setCustomSelectedOutlineColor(QColor(0x44, 0x55, 0x66));
        ZCore::ZSettings settings;
        settings.parseRaw(QStringLiteral("{}"));
        first->saveSettings(&settings);
        // Every key is read back as text; a missing key gives an empty QString.
        const auto text = [&](const char* key) { return settings.value(key).as<QString>(QString()); };
        QCOMPARE(text("freq"), QStringLiteral("150100000"));
        QCOMPARE(text("dtf"), QStringLiteral(".inf"));
        // Type is saved as its number, which reads "11" for the MAX_VALUE set above.
        QCOMPARE(text("type"), QStringLiteral("11"));
        QCOMPARE(text("mod_type"), QStringLiteral("0"));
        QCOMPARE(text("is_chained"), QStringLiteral("true"));
        QCOMPARE(text("series_index"), QStringLiteral("0"));
        QCOMPARE(text("custom_default_outline_color"), QStringLiteral("#112233"));
        QCOMPARE(text("custom_selected_outline_color"), QStringLiteral("#445566"));

        auto second = makeMark(view());
        second->restoreSettings(&settings);
        // Restoring maps the saved values through the same index rules, not through stored
        // indices.
        QCOMPARE(second->getState()->getFreqIdx(), 250);
        QCOMPARE(second->getState()->getDTFIdx(), 1023);
        QCOMPARE(second->getType(), quint16(M::MAX_VALUE));
        QCOMPARE(second->getName(), QStringLiteral("R"));
        QCOMPARE(second->getState()->getCustomSelectedOutlineColor(), QColor(0x44, 0x55, 0x66));
        // The custom default colour is shown because the mark is not selected.
        QCOMPARE(second->getState()->getColor(), QColor(0x11, 0x22, 0x33));
        // The store reads the chained flag, not the mark.
        QVERIFY(!second->isChained());

        // Without custom colours their keys are not written.
        ZCore::ZSettings plain;
        plain.parseRaw(QStringLiteral("{}"));
        // A mark with default state writes the flag but no colour keys.
        makeMark(view())->saveSettings(&plain);
        QVERIFY(plain.contains("use_custom_outline_colors"));
        QVERIFY(!plain.contains("custom_default_outline_color"));
    }

    // A stored trace is read within its channels and its points; a missing or removed trace is no data.
    void traceSource()
    {
        auto* store = tracesStore();
        // Starts from an empty store, so the two traces sit at positions 0 and 1.
        store->deleteAllTraces();
        QVERIFY(store->addTrace(s11Trace(5, 5)));
        QVERIFY(store->addTrace(s11Trace(5, 10)));
        auto mark = makeMark(view());
        // Series 1 maps to stored trace 0 and series 2 to stored trace 1, as the getTrace checks
        // below show.
        mark->getState()->setSeriesIndex(1);
        MarkSource::SHXMarkSourceTrace first(mark.get());
        mark->getState()->setSeriesIndex(2);
        MarkSource::SHXMarkSourceTrace second(mark.get());
        QCOMPARE(first.getTraceData(), store->getTrace(0));
        QCOMPARE(first.pointCount(), 5);
        QCOMPARE(first.rangeStart(), 100.0);
        QCOMPARE(first.rangeStop(), 300.0);
        QCOMPARE(first.rangeSpan(), 200.0);
        // Points are checked against what the trace holds: indices 0 to 4 exist, while 5 and -1 do
        // not.
        QVERIFY(first.hasPoint(1, 4));
        QVERIFY(!first.hasPoint(1, 5));
        QVERIFY(!first.hasPoint(1, -1));
        QCOMPARE(first.scanPointAt(1, 2).frequency, quint64(200e6));
        // Out-of-range indices clamp: 9 gives the last held point at 300 MHz and -4 the first at
        // 100 MHz.
        QCOMPARE(first.scanPointAt(1, 9).frequency, quint64(300e6));
        QCOMPARE(first.scanPointAt(1, -4).frequency, quint64(100e6));
        // The trace holds no S21.
        QVERIFY(!first.hasPoint(2, 0));
        // A channel the trace lacks gives a point with zero frequency.
        QCOMPARE(first.scanPointAt(2, 0).frequency, quint64(0));
        // A trace that claims more points than it holds is read only as far as it holds.
        QCOMPARE(second.pointCount(), 10);
        QVERIFY(!second.hasPoint(1, 7));
        QCOMPARE(second.scanPointAt(1, 9).frequency, quint64(300e6));

        // Removed: no data, no range.
        store->removeTrace(0);
        QVERIFY(!first.hasPoint(1, 0));
        QCOMPARE(first.pointCount(), 0);
        QCOMPARE(first.rangeSpan(), 0.0);
        QCOMPARE(first.scanPointAt(1, 0).frequency, quint64(0));
        QCOMPARE(second.getTraceData(), store->getTrace(0));

        // A series beyond the stored traces finds none.
        const LogCapture log;
        // One past the number of stored traces: the source finds no trace and logs one failed
        // non-null check.
        mark->getState()->setSeriesIndex(quint16(store->getTracesCount() + 1));
        MarkSource::SHXMarkSourceTrace missing(mark.get());
        QCOMPARE(missing.getTraceData(), nullptr);
        QVERIFY(!missing.hasPoint(1, 0));
        QCOMPARE(missing.pointCount(), 0);
        QCOMPARE(log.count(QtWarningMsg, "(_trace_data) != nullptr"), 1);
        // Leaves the store empty for cleanupTestCase and later runs.
        store->deleteAllTraces();
    }

    void chainMoveIgnored_data()
    {
        // Sender 0 is the mark itself, 1 a mark with the same number on the other view, 2 a mark
        // with a different number, and -1 no sender.
        QTest::addColumn<int>("sender");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<int>("index");
        // 0.25 of 100 .. 300 MHz is 150 MHz: point 250.
        QTest::newRow("same number") << 1 << false << false << 250;
        QTest::newRow("handled") << 1 << true << false << 500;
        QTest::newRow("other number") << 2 << false << false << 500;
        QTest::newRow("itself") << 0 << false << false << 500;
        QTest::newRow("no sender") << -1 << false << false << 500;
        // A QString payload instead of a MarkChainMove record is ignored.
        QTest::newRow("foreign payload") << 1 << false << true << 500;
    }

    // A chained mark follows a move of another mark of its number, and ignores everything else.
    void chainMoveIgnored()
    {
        QFETCH(int, sender);
        QFETCH(bool, handled);
        QFETCH(bool, foreign);
        QFETCH(int, index);
        // A second view in corner 1 is built for each row and unloaded at the end.
        ZHXChartView other;
        QVERIFY(other.load());
        other.setChartArrange(1);
        other.setScanChannel(1);
        other.setChartType(quint16(T::LOG_MAG));
        auto mark = makeMark(view(), 4);
        auto same = makeMark(other, 4);
        auto different = makeMark(other, 5);
        // Only chained marks listen. The start is set after chaining, so any change comes from the
        // notification.
        mark->setChained(true);
        mark->getMove()->setIndex(500);
        // signalChangedPos must fire exactly once when the mark follows, and never when it ignores
        // the move.
        QSignalSpy moved(mark.get(), &ZHXMark::signalChangedPos);
        ZHXMark* senders[] = {mark.get(), same.get(), different.get()};
        // The record carries the sender, the position as a fraction of the span, and the handled
        // flag.
        const Ntf::MarkChainMove record{sender < 0 ? nullptr : senders[sender], 0.25, handled};
        ZCore::MNotify::instance().notify(Ntf::MARK_CHAIN_MOVE, foreign ? ZCore::TSome::make(QString("x"))
                                                                        : ZCore::TSome::make(record));
        QCOMPARE(mark->getMove()->getIndex(), index);
        QCOMPARE(moved.count(), index == 500 ? 0 : 1);
        // Unchained, it hears nothing.
        mark->setChained(false);
        // The record that moved the mark before is sent again after unchaining, and the index must
        // not change.
        ZCore::MNotify::instance().notify(Ntf::MARK_CHAIN_MOVE,
                                          ZCore::TSome::make(Ntf::MarkChainMove{same.get(), 0.0, false}));
        QCOMPARE(mark->getMove()->getIndex(), index);
        QVERIFY(other.unload());
    }
};

// Generates main, which creates the application object and runs the private slots in order; the
// moc include that follows is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestZHXMark)
#include "tst_zhxmark.moc"
