// Two-port marks on chart views fed by a sweep of the emulated instrument over 1450 .. 1550 MHz in 0.25 MHz
// steps: keys with acceleration, removal, drags, label texts of plain and delta marks, and chained marks
// across views.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/HX/marks/SHXMarkSourceTrace.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/common/Logger.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/EventWait.h"
#include "support/HXViewFixtures.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"
#include "support/TwoPortServices.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cmath>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using namespace TqsTest::HXViews;
using namespace ZChart::HX;
using T = EHXChartType;
using M = EHXMarkType;
using ZData::HX::SHXDataScan;

namespace {

// Point k of the sweep lies at START_MHZ + k * STEP_MHZ, so the 401 points run from 1450 MHz to
// 1450 + 0.25 * 400 = 1550 MHz; init sets the scan range from these three values and pointOf
// inverts the same formula.
constexpr double START_MHZ = 1450.0;
constexpr double STEP_MHZ = 0.25;
constexpr quint32 POINTS = 401;

// Every test here uses a log-magnitude view; the chained tests tell two views apart by putting
// them at corners 0 and 1.
ViewPtr makeView(qint32 corner)
{
    return makeShownView(corner, 1, T::LOG_MAG);
}

// True only when a sweep succeeds and the processed S11 data hold all 401 points; the index checks
// built on pointOf hold only on that full grid. If sweepOnce fails, the size is never read.
bool sweptWhole()
{
    return sweepOnce() && scan().getProcessedDataSize(ZData::HX::EHXScanChannels::S11) == int(POINTS);
}

// The mark is built directly on the view, outside the view's marks store, and the caller owns it.
// It reads series 0, and precision 2 gives label frequencies such as "1500.00 MHz". The position
// in MHz is set last, after index and series are chosen.
std::unique_ptr<ZHXMark> makeMark(ZHXChartView& view, quint16 index, double mhz)
{
    auto mark = std::make_unique<ZHXMark>(&view);
    mark->setIndex(index);
    mark->setSeriesIndex(0, false);
    mark->getState()->setFreqPrecision(2);
    mark->getMove()->moveToValue(mhz);
    return mark;
}

// Maps a frequency to its sweep point with rounding to the nearest point: 1500 MHz gives (1500 -
// 1450) / 0.25 = 200, and 1510.25 MHz gives 241.
int pointOf(double mhz)
{
    return int(std::lround((mhz - START_MHZ) / STEP_MHZ));
}

// The event goes straight to the mark through its scene, whatever has focus. It starts unaccepted,
// so the result tells whether the mark's handler took the key. auto_repeat mimics a held key.
bool sendKey(ZHXMark& mark, QEvent::Type type, int key, bool auto_repeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
    event.setAccepted(false);
    mark.scene()->sendEvent(&mark, &event);
    return event.isAccepted();
}

// A drag over the chart point of a frequency with the given buttons down.
void drag(ZHXMark& mark, double mhz, Qt::MouseButtons buttons)
{
    // The target keeps the mark's current y and is mapped through the main series to chart and
    // then scene coordinates. Only a move event is sent, with no press before it, so the mark's
    // reaction depends on the buttons the move reports.
    ZHXChartView* view = mark.getChartView();
    QtCharts::QChart* chart = view->chart();
    const QPointF scene_pos =
        chart->mapToScene(chart->mapToPosition(QPointF(mhz, mark.getPoint().y()), view->getMainSeries()));
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    event.setScenePos(scene_pos);
    event.setButtons(buttons);
    event.setAccepted(false);
    mark.scene()->sendEvent(&mark, &event);
}

// An S11-only stored trace over the sweep's range: reflection 0.3 with a phase that turns with the point.
std::unique_ptr<ZData::HX::TrM::HXTraceData> s11Trace()
{
    // The trace has the sweep's own start, stop and point count, so its point k lies at pointOf's
    // grid. Point 200, for example, is at 1500 MHz with phase 2 rad. It has channel 1 only, which
    // markOnStoredTrace relies on for its missing-channel case.
    auto trace = std::make_unique<ZData::HX::TrM::HXTraceData>(
        ZCore::TFrequency(START_MHZ * 1e6), ZCore::TFrequency((START_MHZ + STEP_MHZ * (POINTS - 1)) * 1e6),
        POINTS);
    trace->setChannelCount(1);
    for (quint32 k = 0; k < POINTS; ++k)
        trace->getChannelData(1).append(
            ZData::TScanPoint{quint64((START_MHZ + STEP_MHZ * k) * 1e6), std::polar(0.3F, 0.01F * float(k))});
    return trace;
}

} // namespace

// Each test gets a freshly opened and calibrated emulated instrument, while the temporary data
// directory, logger and app live for the whole run.
class TestZHXMarkSweep : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Created in init and dropped in cleanup, after the app has been reset.
    std::unique_ptr<InstrumentEmulator> _emu;
    // Installed once in initTestCase and cleared in init, so each test sees only the boxes it
    // caused.
    RecordingBoxPresenter* _boxes = nullptr;

private slots:
    // The logger gets the temporary directory before its init, and the language is set to English
    // because the label texts below are compared word for word.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        ZCore::Logger::instance().setDataDir(_data.path());
        QVERIFY(ZCore::Logger::instance().init());
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(initApp(_data.path()));
        useLanguage(QStringLiteral("en"));
    }

    // Runs before every test: the emulator is given a delay-line load and opened, and the test
    // waits for the calibration to finish. The scan is then paused so that new data arrive only
    // through sweepOnce.
    void init()
    {
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->dut().attachLoad(delayLineGamma, delayLineS21);
        // The spy exists before open, so a calibration that finishes during open is still counted.
        QSignalSpy calibrated(&calibration(), &ZData::HX::SHXCalibration::signalFinishedCalibration);
        QVERIFY(open(*_emu, false));
        QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());
        // Stop is set before start, and only the point count passes true. The result is the 1450
        // .. 1550 MHz grid of 401 points.
        auto* range = scan().getRangeSliced();
        range->setStop(ZCore::TFrequency((START_MHZ + STEP_MHZ * (POINTS - 1)) * 1e6), false);
        range->setStart(ZCore::TFrequency(START_MHZ * 1e6), false);
        range->setPoints(POINTS, true);
        _boxes->clear();
    }

    // The app is reset against the data directory while the emulator still exists, and the
    // emulator is dropped afterwards.
    void cleanup()
    {
        QVERIFY(reset(_data.path()));
        _emu.reset();
    }

    // A plain mark names its frequency; a delta mark its signed offset from the reference, and its values
    // are the differences from the reference's.
    void labelTexts()
    {
        // Both marks are built outside the store, so the reference link and the delta index are
        // set by hand below.
        auto view = makeView(0);
        QVERIFY(view);
        QVERIFY(sweptWhole());
        auto ref = makeMark(*view, 0, 1500.0);
        auto delta = makeMark(*view, 1, 1400.0);
        // The delta mark starts at 1400 MHz, below the swept range. Its place is set later by
        // followRefMark.
        ref->setModType(ZHXMarkState::MOD_REF);
        delta->setDeltaIndex(0);
        delta->setModType(ZHXMarkState::MOD_DELTA);
        // 1500 MHz is exactly point 200, so the index, the frequency in Hz and the value in MHz
        // all agree without rounding.
        QCOMPARE(ref->getMove()->getIndex(), pointOf(1500.0));
        QCOMPARE(ref->getState()->getFreq().hz(), 1500e6);
        QCOMPARE(ref->getMove()->getValue(), 1500.0);
        // Without reference a delta mark has no values.
        QCOMPARE(delta->getValueText(), ZChart::HX::markNoDataText());

        // The reference must be attached before followRefMark; until then the delta mark shows
        // only the no-data text.
        delta->getState()->setRefMark(ref.get());
        // The offset is added to the reference's 1500 MHz, which gives 1510.25 MHz, point 241. The
        // state keeps the signed offset.
        delta->getMove()->followRefMark(10.25);
        QCOMPARE(delta->getMove()->getIndex(), pointOf(1510.25));
        QCOMPARE(delta->getState()->getFreqOffset(), 10.25);
        // A delta label has five lines: a header with the name and offset, two value lines that
        // equal getValueText, and two empty lines.
        const QStringList lines = delta->getProcess()->labelText().split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("D1") + QString(8, ' ') + QStringLiteral("+10.25 MHz"));
        QVERIFY(lines[1].startsWith(QStringLiteral("LMg:")));
        QCOMPARE(lines.mid(1, 2).join('\n'), delta->getValueText());
        QCOMPARE(lines.mid(3), (QStringList{QString(), QString()}));

        // The values of D1 are its point's minus the reference's.
        auto* processor = view->getDataMarkProcessor();
        // The expected text is rebuilt from the scan points at both marks' indices on the view's
        // channel, and the point difference is passed with the delta flag true.
        const quint16 ch = view->getScanChannel();
        const auto own = delta->getSource()->scanPointAt(ch, delta->getMove()->getIndex());
        const auto other = ref->getSource()->scanPointAt(ch, ref->getMove()->getIndex());
        QCOMPARE(delta->getValueText(),
                 processor->markText(quint16(M::TRACE),
                                     processor->markDeltaValues(quint16(M::TRACE), own, other),
                                     delta->getPoint() - ref->getPoint(), true));

        const QStringList ref_lines = ref->getProcess()->labelText().split('\n');
        // The reference header reads "R" plus the absolute frequency with two decimals, from the
        // precision set in makeMark, and carries no sign.
        QCOMPARE(ref_lines[0], QStringLiteral("R") + QString(8, ' ') + QStringLiteral("1500.00 MHz"));
        QCOMPARE(ref_lines.mid(1, 2).join('\n'), ref->getProcess()->valueText());
        QVERIFY(!ref->getProcess()->valueText().contains('+'));
        QVERIFY(ref->isVisible());

        // A delta mark below its reference.
        delta->getMove()->followRefMark(-2.5);
        // -2.5 MHz puts D1 at 1497.5 MHz, point 190. "-2.50 MHz" is one character shorter than
        // "+10.25 MHz", and the gap grows from 8 to 9 spaces, so both headers are 20 characters
        // wide.
        QVERIFY(delta->getProcess()->labelText().startsWith(QStringLiteral("D1") + QString(9, ' ') +
                                                            "-2.50 MHz"));
    }

    // Right and Left move one point; held, the step grows by one per interval until the key is released.
    void arrowKeys()
    {
        // With an interval of 400 ms, each interval of holding adds one point to the step. The
        // waits below, 2000 ms for a change and 600 ms for none, are sized against it.
        auto view = makeView(0);
        QVERIFY(view);
        QVERIFY(sweptWhole());
        auto mark = makeMark(*view, 0, 1500.0);
        mark->setAccelInterval(400);
        const int start = pointOf(1500.0);
        QVERIFY(mark->isVisible());
        QSignalSpy moved(mark.get(), &ZHXMark::signalChangedPos);

        // Point 200 becomes 201, which is 1500.25 MHz; one signalChangedPos is emitted per move.
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Right));
        QCOMPARE(mark->getMove()->getIndex(), start + 1);
        QCOMPARE(mark->getState()->getFreq().hz(), (1500.0 + STEP_MHZ) * 1e6);
        QVERIFY(sendKey(*mark, QEvent::KeyRelease, Qt::Key_Right));
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Left));
        QCOMPARE(mark->getMove()->getIndex(), start);
        QVERIFY(sendKey(*mark, QEvent::KeyRelease, Qt::Key_Left));
        QCOMPARE(moved.count(), 2);
        // Another key is taken and does nothing.
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Up));
        QCOMPARE(mark->getMove()->getIndex(), start);
        QCOMPARE(moved.count(), 2);

        // Held: the first repeat starts the acceleration.
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Right));
        QVERIFY(sendKey(*mark, QEvent::KeyRelease, Qt::Key_Right, true));
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Right, true));
        QCOMPARE(mark->getMove()->getIndex(), start + 2);
        QTRY_COMPARE_WITH_TIMEOUT(mark->getStep(), 2, 2000);
        QVERIFY(sendKey(*mark, QEvent::KeyRelease, Qt::Key_Right, true));
        QCOMPARE(mark->getStep(), 2);
        // With step 2 the index goes from start + 2 to start + 4. Then, with step 3, Left takes it
        // back to start + 1.
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Right, true));
        QCOMPARE(mark->getMove()->getIndex(), start + 4);
        QTRY_COMPARE_WITH_TIMEOUT(mark->getStep(), 3, 2000);
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Left, true));
        QCOMPARE(mark->getMove()->getIndex(), start + 1);
        // Released for good: back to one point, and the interval no longer counts.
        QVERIFY(sendKey(*mark, QEvent::KeyRelease, Qt::Key_Left));
        QCOMPARE(mark->getStep(), 1);
        TqsTest::wait(600);
        QCOMPARE(mark->getStep(), 1);
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Right));
        QCOMPARE(mark->getMove()->getIndex(), start + 2);

        // At the last point Right stays there.
        mark->getMove()->moveToValue(1e9);
        QVERIFY(sendKey(*mark, QEvent::KeyPress, Qt::Key_Right));
        QCOMPARE(mark->getMove()->getIndex(), int(POINTS) - 1);
    }

    // A mark the data place does not take arrow keys.
    void arrowKeysOnAutoPlacedMark()
    {
        // A MIN_VALUE mark refuses the keys, so sendKey returns false; index, step and signals
        // stay unchanged, even for an auto-repeated key.
        auto view = makeView(0);
        QVERIFY(view);
        QVERIFY(sweptWhole());
        auto mark = makeMark(*view, 0, 1500.0);
        mark->setType(quint16(M::MIN_VALUE));
        QVERIFY(mark->isVisible());
        QSignalSpy moved(mark.get(), &ZHXMark::signalChangedPos);
        QVERIFY(!sendKey(*mark, QEvent::KeyPress, Qt::Key_Left));
        QVERIFY(!sendKey(*mark, QEvent::KeyPress, Qt::Key_Right, true));
        QCOMPARE(mark->getMove()->getIndex(), pointOf(1500.0));
        QCOMPARE(moved.count(), 0);
        QCOMPARE(mark->getStep(), 1);
    }

    // The second mark created is already selected. Pressing mark 0 changes the selection, while
    // pressing mark 1 or the empty plot leaves mark 1 selected.
    void pressSelects_data()
    {
        QTest::addColumn<int>("pressed"); // mark number, -1 for the empty plot
        QTest::addColumn<int>("selected");
        QTest::newRow("unselected mark") << 0 << 0;
        QTest::newRow("selected mark") << 1 << 1;
        QTest::newRow("empty plot") << -1 << 1;
    }

    // A press on a mark of the view's store makes it the one that takes the keys: Right moves it and
    // Delete removes it, not the mark created last.
    void pressSelects()
    {
        QFETCH(int, pressed);
        QFETCH(int, selected);
        auto view = makeView(0);
        QVERIFY(view);
        QVERIFY(sweptWhole());
        ZHXMarksStore* store = view->getMarksStore();
        store->createMark(1470.0, false);
        store->createMark(1530.0, false);
        QCOMPARE(store->count(), 2);
        ZHXMark* marks[] = {store->getMark(0), store->getMark(1)};
        QCOMPARE(store->getSelectedMark(), marks[1]);
        QSignalSpy selections(store, &ZHXMarksStore::signalSelectedMark);

        // For the empty plot the press goes 5 pixels below the plot's top at its centre, 1500 MHz,
        // between the marks at 1470 and 1530 MHz.
        QPoint at;
        if (pressed >= 0) {
            ZHXMark* target = marks[pressed];
            QVERIFY(target->isVisible());
            at = view->mapFromScene(target->mapToScene(target->boundingRect().center()));
        } else {
            const QRectF plot = view->chart()->plotArea();
            at = view->mapFromScene(view->chart()->mapToScene(QPointF(plot.center().x(), plot.top() + 5)));
        }
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(store->getSelectedMark(), marks[selected]);
        QVERIFY(marks[selected]->getState()->isSelected());
        QVERIFY(!marks[1 - selected]->getState()->isSelected());
        // signalSelectedMark is counted only in the row where the selection actually changes, the
        // one that presses mark 0.
        QCOMPARE(selections.count(), pressed == 0 ? 1 : 0);

        const int before[] = {marks[0]->getMove()->getIndex(), marks[1]->getMove()->getIndex()};
        // The keys go to the view, not to a mark, so the check shows that the view passes them to
        // the selected mark alone.
        QTest::keyPress(view.get(), Qt::Key_Right);
        QTest::keyRelease(view.get(), Qt::Key_Right);
        QCOMPARE(marks[selected]->getMove()->getIndex(), before[selected] + 1);
        QCOMPARE(marks[1 - selected]->getMove()->getIndex(), before[1 - selected]);

        QTest::keyClick(view.get(), Qt::Key_Delete);
        // The store may remove the mark later than the key click, so the count is polled. The mark
        // left is the one that was not selected.
        QTRY_COMPARE(store->count(), 1);
        QCOMPARE(store->getMark(0)->getMove()->getIndex(), before[1 - selected]);
    }

    void removalKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Delete") << int(Qt::Key_Delete);
    }

    // The request to remove may delete the mark at once, as the store does.
    void removalKeys()
    {
        QFETCH(int, key);
        auto view = makeView(0);
        QVERIFY(view);
        QVERIFY(sweptWhole());
        // Ownership passes to the slot, which deletes the mark inside its own signal, as the store
        // may do.
        ZHXMark* mark = makeMark(*view, 0, 1500.0).release();
        int requests = 0;
        connect(mark, &ZHXMark::signalRequestingRemove, this, [&](ZHXMark* target) {
            ++requests;
            delete target;
        });
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        view->scene()->sendEvent(mark, &press);
        // The press alone asks nothing; the request comes on the release, and the release is still
        // accepted after the mark has deleted itself.
        QCOMPARE(requests, 0);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        view->scene()->sendEvent(mark, &release);
        QCOMPARE(requests, 1);
        QVERIFY(release.isAccepted());
        QVERIFY(view->findChildren<ZHXMark*>().isEmpty());
    }

    // Only the row with the left button alone on a TRACE mark expects a move. Adding the right
    // button, using the right button alone, or a MAX_VALUE mark all leave the mark in place.
    void drags_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << int(Qt::LeftButton) << quint16(M::TRACE) << true;
        QTest::newRow("left and right")
            << int(Qt::LeftButton | Qt::RightButton) << quint16(M::TRACE) << false;
        QTest::newRow("right") << int(Qt::RightButton) << quint16(M::TRACE) << false;
        QTest::newRow("left on MAX_VALUE") << int(Qt::LeftButton) << quint16(M::MAX_VALUE) << false;
    }

    // Only the left button alone drags a movable mark, to the series point under the pointer.
    void drags()
    {
        // The mark starts at 1480 MHz, point 120, and the drag aims at 1520 MHz, point 280. One
        // point of slack allows for pixel rounding in the mapping.
        QFETCH(int, buttons);
        QFETCH(quint16, type);
        QFETCH(bool, moves);
        auto view = makeView(0);
        QVERIFY(view);
        QVERIFY(sweptWhole());
        auto mark = makeMark(*view, 0, 1480.0);
        mark->setType(type);
        QSignalSpy moved(mark.get(), &ZHXMark::signalChangedPos);
        drag(*mark, 1520.0, Qt::MouseButtons(buttons));
        QCOMPARE(moved.count(), moves ? 1 : 0);
        const int index = mark->getMove()->getIndex();
        if (moves)
            QVERIFY2(std::abs(index - pointOf(1520.0)) <= 1, qPrintable(QString::number(index)));
        else
            QCOMPARE(index, pointOf(1480.0));
        // The mark sits on its series point.
        QCOMPARE(mark->getPoint(), view->seriesPointAt(0, index));
    }

    // Chained marks 0 of two views with the same span keep the same place; others do not follow.
    void chainedMarksFollow()
    {
        // All three marks have index 0, but only the two marked chained are linked. The views
        // share one span, so equal indices also mean equal position ratios.
        auto first_view = makeView(0);
        auto second_view = makeView(1);
        QVERIFY(first_view && second_view);
        QVERIFY(sweptWhole());
        auto first = makeMark(*first_view, 0, 1460.0);
        auto second = makeMark(*second_view, 0, 1530.0);
        auto unchained = makeMark(*second_view, 0, 1530.0);
        first->setChained(true);
        second->setChained(true);
        QSignalSpy followed(second.get(), &ZHXMark::signalChangedPos);
        // Ten presses take the first mark from point 40 to 50, and the chained mark follows each
        // one, giving ten signals.
        for (int k = 0; k < 10; ++k)
            QVERIFY(sendKey(*first, QEvent::KeyPress, Qt::Key_Right));
        QCOMPARE(first->getMove()->getIndex(), pointOf(1460.0) + 10);
        QCOMPARE(second->getMove()->getIndex(), first->getMove()->getIndex());
        QCOMPARE(second->getMove()->positionRatio(), first->getMove()->positionRatio());
        QCOMPARE(followed.count(), 10);
        QCOMPARE(unchained->getMove()->getIndex(), pointOf(1530.0));

        // A mark that asks for the position of its number gets it from the other one.
        second->getMove()->moveToValue(1540.0);
        second->requestSyncPos();
        QCOMPARE(second->getMove()->getIndex(), first->getMove()->getIndex());
        QCOMPARE(first->getMove()->getIndex(), pointOf(1460.0) + 10);

        // Unchained, it stays where it is.
        second->setChained(false);
        // After unchaining, the first mark goes to 51 and the second stays at 50.
        QVERIFY(sendKey(*first, QEvent::KeyPress, Qt::Key_Right));
        QCOMPARE(second->getMove()->getIndex(), pointOf(1460.0) + 10);
    }

    // A chained plain mark dragged away snaps back to the chained MIN_VALUE mark of its number.
    void chainedSnapBack()
    {
        // After the drag, both chained marks sit at point 340, 1535 MHz, where the MIN_VALUE mark
        // was placed; the placed mark does not follow the dragged one.
        auto first_view = makeView(0);
        auto second_view = makeView(1);
        QVERIFY(first_view && second_view);
        QVERIFY(sweptWhole());
        auto plain = makeMark(*first_view, 0, 1470.0);
        auto placed = makeMark(*second_view, 0, 1535.0);
        placed->setType(quint16(M::MIN_VALUE));
        plain->setChained(true);
        placed->setChained(true);
        drag(*plain, 1500.0, Qt::LeftButton);
        QCOMPARE(placed->getMove()->getIndex(), pointOf(1535.0));
        QCOMPARE(plain->getMove()->getIndex(), pointOf(1535.0));
    }
    // A mark on a stored trace reads the trace: no data on a channel the trace lacks or once the trace is
    // removed; a restored series index must name a trace the view shows.
    void markOnStoredTrace()
    {
        // No sweep is run here: every value the mark reads comes from the stored trace.
        auto view = makeView(0);
        QVERIFY(view);
        auto* store = ZData::HX::SHXTraces::instance().getTracesStore();
        QVERIFY(store);
        // With the trace store emptied before restoreSettings, the one trace added next becomes
        // series 1, next to the main series 0.
        store->deleteAllTraces();
        // The view's restore builds the series of the stored traces and follows the store from then on.
        view->restoreSettings();
        QVERIFY(store->addTrace(s11Trace()));
        QCOMPARE(view->traceSeriesCount(), 1);
        auto mark = makeMark(*view, 0, 1460.0);
        QSignalSpy updated(mark.get(), &ZHXMark::signalUpdated);
        // Switching to series 1 with the flag true emits signalUpdated exactly once and gives the
        // mark a trace source on the store's trace 0.
        mark->setSeriesIndex(1, true);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(mark->getSeriesIndex(), quint16(1));
        auto* source = dynamic_cast<MarkSource::SHXMarkSourceTrace*>(mark->getSource());
        QVERIFY(source);
        QCOMPARE(source->getTraceData(), store->getTrace(0));
        mark->getMove()->moveToValue(1500.0);
        QCOMPARE(mark->getMove()->getIndex(), pointOf(1500.0));
        // At point 200 the mark shows the trace's own channel 1 point, formatted as a plain,
        // non-delta mark.
        QCOMPARE(mark->getPoint(), view->seriesPointAt(1, pointOf(1500.0)));
        auto* processor = view->getDataMarkProcessor();
        const ZData::TScanPoint point = store->getTrace(0)->getChannelData(1).at(pointOf(1500.0));
        QCOMPARE(mark->getValueText(),
                 processor->markText(quint16(M::TRACE), processor->markValues(quint16(M::TRACE), point),
                                     mark->getPoint(), false));

        // The trace has no channel 2, so on that channel the mark shows no data. Going back to
        // channel 1 brings the values back.
        view->setScanChannel(2);
        QVERIFY(!source->hasPoint(2, pointOf(1500.0)));
        QCOMPARE(mark->getValueText(), ZChart::HX::markNoDataText());
        view->setScanChannel(1);
        QVERIFY(mark->getValueText() != ZChart::HX::markNoDataText());

        // Removing the trace also removes its series and empties the mark's source.
        store->removeTrace(0);
        QCOMPARE(view->traceSeriesCount(), 0);
        QCOMPARE(mark->getValueText(), ZChart::HX::markNoDataText());
        QCOMPARE(mark->getSource()->pointCount(), 0);

        QVERIFY(store->addTrace(s11Trace()));
        auto restored = makeMark(*view, 1, 1460.0);
        ZCore::ZSettings settings;
        // Series index 3 names no series, since only 0 and 1 exist, so the mark keeps 0 and logs a
        // warning that carries its index, 1.
        settings.parseRaw(QStringLiteral("{series_index: 3}"));
        const LogCapture log;
        restored->restoreSettings(&settings);
        QCOMPARE(restored->getSeriesIndex(), quint16(0));
        QVERIFY(
            log.contains(QtWarningMsg, QStringLiteral("ZHXMark [ UL ][ 1 ] >> failed to set series idx: 3")));
        // The frequency is restored in Hz: 1510250000 Hz is 1510.25 MHz, point 241 on the trace's
        // grid.
        settings.parseRaw(QStringLiteral("{series_index: 1, freq: 1510250000}"));
        restored->restoreSettings(&settings);
        QCOMPARE(restored->getSeriesIndex(), quint16(1));
        QCOMPARE(restored->getMove()->getIndex(), pointOf(1510.25));
        // The stored trace is deleted so that later tests start without it.
        store->deleteAllTraces();
    }
};

QTEST_MAIN(TestZHXMarkSweep)
#include "tst_zhxmarksweep.moc"
