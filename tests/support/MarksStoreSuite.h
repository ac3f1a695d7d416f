#pragma once

// The checks of a mode's marks store and marks table on the four chart views of its class with their
// profile and the traces service: the full store, removal and renumbering, reference and delta marks,
// chained numbers across views, marks on stored traces that are removed or cleared while the view is on
// or off, the "Marks" array of the profile, and the marks table over the view.
//
// T names View, MarksStore, MarksTable, OtherModeStore (a store of another mode, whose chain records are
// foreign here), DEVICE_CLASS, STORE_TAG and CHAINED_IN_PROFILE (the marks' profile items keep the chained
// flag), and gives: traces() (the mode's traces store), addTrace() (a
// stored trace of two points at 1000 and 2000 MHz), setNewMarksSeries (view, series), traceSeriesCount
// (view), lastPaletteColour() (of mark 10), TABLE_WIDTH_CHARS (the narrowest marks table in "w" of its
// font; 0: as wide as its text) and showTwoPoints (view): it puts two points at 1000 and
// 2000 MHz within the view's axes on the series new marks go on; setLiveRange (view, start MHz, stop MHz,
// points) gives the view's live scan that range and announces it. Each mode's test class derives from
// MarksStoreTests (MarksStoreCases.h) with its suite.
#include "charts/abstract/marks/ADataMarkProcessor.h"
#include "charts/abstract/marks/AMarkMove.h"
#include "charts/abstract/marks/AMarkProcess.h"
#include "charts/abstract/marks/MarkLabel.h"
#include "charts/abstract/marks/MarkState.h"
#include "charts/abstract/marks/MarkTopics.h"
#include "charts/abstract/marks/TMarkChainList.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/services/abstract/ASwitchable.h"
#include "core/services/abstract/trm/ATracesStore.h"

#include "support/AppHarness.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/MarksStoreCases.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <memory>

namespace MarksStoreChecks {

inline void sendKeyRelease(QGraphicsScene* scene, int key)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &event);
}

inline bool setActive(ZCore::Abstract::ASwitchable& view, bool active)
{
    return view.setEnabled(active);
}

// A vector chart view over 1 .. 2 GHz in two points, new marks on its last stored trace.
template <typename View, typename DataScan> bool showOnLastTrace(View& view, DataScan* data_scan)
{
    if (!data_scan || view.traceSeriesCount() == 0)
        return false;
    auto* range = data_scan->getRangeSliced();
    range->setStop(ZCore::TFrequency(2e9), false);
    range->setStart(ZCore::TFrequency(1e9), false);
    range->setPoints(2, false);
    view.slotRangeChanged();
    view.setMarksSeriesIndex(quint16(view.traceSeriesCount()));
    return true;
}

// The live scan of a vector chart view over a range, announced to the view.
template <typename View, typename DataScan>
void setLiveRange(View& view, DataScan* data_scan, double start_mhz, double stop_mhz, quint32 points)
{
    auto* range = data_scan ? data_scan->getRangeSliced() : nullptr;
    if (!range)
        return;
    // Widest first, so that neither end ever passes the other.
    range->setStart(ZCore::TFrequency(std::min(start_mhz, range->getStartFreq().mhz()) * 1e6), false);
    range->setStop(ZCore::TFrequency(stop_mhz * 1e6), false);
    range->setStart(ZCore::TFrequency(start_mhz * 1e6), false);
    range->setPoints(points, false);
    view.slotRangeChanged();
}

} // namespace MarksStoreChecks

template <typename T> class MarksStoreSuite : public IMarksStoreCases {
public:
    using View = typename T::View;
    using MarksStore = typename T::MarksStore;
    using MarksTable = typename T::MarksTable;
    using Mark = std::remove_pointer_t<decltype(std::declval<MarksStore&>().getMark(0))>;

    View& view(int index) { return _views->at(index); }
    MarksStore& store(int index) { return *view(index).getMarksStore(); }

    // A new mark of the view's store at the value; null when the store refused it.
    Mark* create(int index, double value = 1500.0)
    {
        const int before = store(index).count();
        store(index).createMark(value, true);
        return store(index).count() > before ? store(index).getMark(before) : nullptr;
    }

    static QList<int> seriesOf(const MarksStore& store)
    {
        QList<int> series;
        for (int i = 0; i < store.count(); ++i)
            series << store.getMark(i)->getSeriesIndex();
        return series;
    }

    static QStringList namesOf(const MarksStore& store)
    {
        QStringList names;
        for (int i = 0; i < store.count(); ++i)
            names << store.getMark(i)->getName();
        return names;
    }

    // The table's text: every mark's rows in store order.
    static QString rowsOf(const MarksStore& store)
    {
        QString rows;
        for (int i = 0; i < store.count(); ++i)
            rows += store.getMark(i)->markProcess()->labelText();
        return rows.trimmed();
    }

    static QList<bool> chainedOf(const MarksStore& store)
    {
        QList<bool> chained;
        for (int i = 0; i < store.count(); ++i)
            chained << store.getMark(i)->isChained();
        return chained;
    }

    // Marks in views 0 and 1, the numbers chained from view 0; then view 0's mark `removed` goes, and the
    // rest are renumbered.
    void removeChainedMark(int own, int other, const QList<int>& chained, int removed)
    {
        for (int i = 0; i < own; ++i)
            create(0);
        for (int i = 0; i < other; ++i)
            create(1);
        for (int number : chained)
            store(0).setChainedMode(store(0).getMark(number), true);
        store(0).removeMark(store(0).getMark(removed), true);
    }

    static QList<int> numbersOf(const MarksStore& store)
    {
        QList<int> numbers;
        for (int i = 0; i < store.count(); ++i)
            numbers << store.getMark(i)->getNumber();
        return numbers;
    }

    void initTestCase() override
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<View>>(T::DEVICE_CLASS);
        for (int index = 0; index < 4; ++index)
            view(index).resize(640, 480);
        ZCore::AppConfigurator::instance().loadPreset(T::DEVICE_CLASS);
    }

    void cleanupTestCase() override
    {
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    void init() override
    {
        ZCore::MSettings::instance().requestImmediateRestore();
        for (int index = 0; index < 4; ++index) {
            // As after the first drawn slice: the store has taken the profile's marks; a save writes its own.
            view(index).restoreSeriesDependent();
            QVERIFY(MarksStoreChecks::setActive(view(index), true));
            T::setNewMarksSeries(view(index), 0);
            store(index).clear();
            store(index).setVisible(true);
        }
        // No number stays chained from an earlier test.
        for (quint16 n = 0; n < MarksStore::MAX_MARKS; ++n)
            ZCore::MNotify::instance().notify(
                ZChart::Marks::Topics::MARK_SET_CHAINED_MODE,
                ZCore::TSome::make(typename MarksStore::SetChainedMode{n, false}));
        T::traces().clearTraces();
    }

    // Ten marks numbered 0..9 in the palette's colours; the tenth fills the store, an eleventh is refused.
    void fullStore() override
    {
        MarksStore& s = store(0);
        QSignalSpy full(&s, &MarksStore::signalBecameFull);
        QSignalSpy created(&s, &MarksStore::signalCreated);
        for (int n = 0; n < 9; ++n)
            QVERIFY(create(0));
        QCOMPARE(full.count(), 0);
        QVERIFY(!s.isFull());
        QVERIFY(create(0));
        QCOMPARE(full.count(), 1);
        QVERIFY(s.isFull());
        QCOMPARE(numbersOf(s), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(s.getMark(9)->getName(), QStringLiteral("M10"));
        QCOMPARE(s.getMark(3)->markState()->getDefaultOutlineColor(), QColor(170, 70, 255));
        QCOMPARE(s.getMark(9)->markState()->getDefaultOutlineColor(), T::lastPaletteColour());
        for (int n = 0; n < 10; ++n)
            QCOMPARE(s.getMark(n)->markState()->getDefaultOutlineColor(), MarksStore::paletteColor(n));
        QCOMPARE(s.getSelectedMark(), s.getMark(9));

        const LogCapture log;
        s.createMark(123.0, true);
        QVERIFY(log.contains(QtWarningMsg,
                             QLatin1String(T::STORE_TAG) +
                                 QStringLiteral(" >> tried to create mark by target value [123.00], but "
                                                "repo is full")));
        QCOMPARE(s.count(), 10);
        QCOMPARE(created.count(), 10);
        QCOMPARE(full.count(), 1);
        QCOMPARE(s.getSelectedMark(), s.getMark(9));
    }

    // Removing the middle of three marks renumbers the last one, which keeps its colour; mark 0 is selected
    // and takes the keys.
    void removalRenumbers() override
    {
        MarksStore& s = store(0);
        Mark* first = create(0);
        create(0);
        Mark* last = create(0);
        QSignalSpy removing(&s, &MarksStore::signalRemoving);
        s.removeMark(s.getMark(1), true);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), 1);
        QCOMPARE(s.count(), 2);
        QCOMPARE(s.getMark(1), last);
        QCOMPARE(last->getNumber(), quint16(1));
        QCOMPARE(last->getName(), QStringLiteral("M2"));
        QCOMPARE(last->markState()->getDefaultOutlineColor(), MarksStore::paletteColor(2));
        QCOMPARE(s.getSelectedMark(), first);
        QVERIFY(first->markState()->isSelected());
        QVERIFY(!last->markState()->isSelected());
        QCOMPARE(view(0).getMarksTable()->getLabel()->text(), rowsOf(s));

        // The last mark goes without renumbering: its rows go with it.
        s.removeMark(last, true);
        QCOMPARE(view(0).getMarksTable()->getLabel()->text(), rowsOf(s));
        QVERIFY(!view(0).getMarksTable()->getLabel()->text().contains(QStringLiteral("M2")));
    }

    // Backspace goes to the selected mark, which asks to go; it goes once the key handler has returned, and
    // only once however often it asked.
    void backspaceRemovesOnce() override
    {
        // The points lie within the axes, so the marks show and can hold the keyboard.
        QVERIFY(T::showTwoPoints(view(0)));
        MarksStore& s = store(0);
        Mark* first = create(0, 1000.0);
        Mark* second = create(0, 2000.0);
        s.selectMark(first);
        QVERIFY(first->isVisible());
        QSignalSpy removing(&s, &MarksStore::signalRemoving);
        QPointer<Mark> guard(first);
        MarksStoreChecks::sendKeyRelease(view(0).scene(), Qt::Key_Backspace);
        MarksStoreChecks::sendKeyRelease(view(0).scene(), Qt::Key_Backspace);
        QVERIFY(guard);
        QCOMPARE(s.count(), 2);
        QTRY_VERIFY(!guard);
        TqsTest::wait(10);
        QCOMPARE(s.count(), 1);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(s.getMark(0), second);
        QCOMPARE(second->getName(), QStringLiteral("M1"));
    }

    void removalWarnings() override
    {
        MarksStore& s = store(0);
        const LogCapture log;
        s.removeMark(nullptr, true);
        s.slotRequestingRemove(nullptr);
        create(0);
        s.removeMark(nullptr, true);
        s.selectMark(nullptr);
        const QString tag = QLatin1String(T::STORE_TAG) + QStringLiteral(" >> ");
        QCOMPARE(log.texts(QtWarningMsg).filter(tag),
                 (QStringList{tag + "tried to remove mark from empty repo",
                              tag + "requested removal of mark, but repo is empty",
                              tag + "tried to remove empty mark", tag + "tried to select empty mark"}));
        QCOMPARE(s.count(), 1);
    }

    void deltaNumbering_data() override
    {
        QTest::addColumn<QList<bool>>("deltas");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("delta, plain, delta")
            << QList<bool>{true, false, true} << QStringList{"D1", "M2", "D2"};
        QTest::newRow("plain, delta, delta")
            << QList<bool>{false, true, true} << QStringList{"M1", "D1", "D2"};
        QTest::newRow("none") << QList<bool>{false, false} << QStringList{"M1", "M2"};
    }

    void deltaNumbering() override
    {
        QFETCH(QList<bool>, deltas);
        QFETCH(QStringList, names);
        MarksStore& s = store(0);
        for (bool delta : deltas) {
            Mark* mark = create(0);
            s.setModDelta(mark, delta);
        }
        QCOMPARE(namesOf(s), names);
        // Back to plain: the others close up.
        s.setModDelta(s.getMark(0), false);
        QCOMPARE(s.getMark(0)->getName(), QStringLiteral("M1"));
    }

    // Removing the reference leaves the delta marks without one.
    void removingReference() override
    {
        MarksStore& s = store(0);
        Mark* ref = create(0);
        Mark* delta = create(0);
        Mark* plain = create(0);
        QSignalSpy new_ref(&s, &MarksStore::signalNewRefMark);
        QSignalSpy removed_ref(&s, &MarksStore::signalRemovedRefMark);
        s.setModRef(ref, true);
        s.setModDelta(delta, true);
        QCOMPARE(new_ref.count(), 1);
        QCOMPARE(namesOf(s), (QStringList{"R", "D1", "M3"}));
        QCOMPARE(delta->getState()->getRefMark(), ref);
        QCOMPARE(plain->getState()->getRefMark(), ref);
        // A mark created later refers to it as well.
        QCOMPARE(create(0)->getState()->getRefMark(), ref);

        s.removeMark(ref, true);
        QCOMPARE(removed_ref.count(), 1);
        QCOMPARE(delta->getState()->getRefMark(), nullptr);
        QCOMPARE(plain->getState()->getRefMark(), nullptr);
        QCOMPARE(delta->getValueText(), ZChart::Marks::markNoDataText());
        QCOMPARE(namesOf(s), (QStringList{"D1", "M2", "M3"}));
    }

    void visibility() override
    {
        MarksStore& s = store(0);
        create(0);
        QSignalSpy changed(&s, &MarksStore::signalVisibilityChanged);
        s.setVisible(false);
        s.setVisible(false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!s.getMark(0)->isVisible());
        // A mark created while hidden stays hidden.
        QVERIFY(!create(0)->isVisible());
        s.setVisible(true);
        QCOMPARE(changed.count(), 2);
    }

    // Chaining a number in one view chains it in every active view, now and for marks made later; a view
    // switched on later takes the set over; removing a chained mark unchains its number everywhere.
    void chainsOverViews() override
    {
        QVERIFY(MarksStoreChecks::setActive(view(3), false));
        for (int index : {0, 1}) {
            create(index);
            create(index);
        }
        create(2);
        store(0).setChainedMode(store(0).getMark(1), true);
        for (int index : {0, 1, 2})
            QCOMPARE(store(index).getChained(), QSet<quint16>{1});
        QVERIFY(store(0).getMark(1)->isChained());
        QVERIFY(store(1).getMark(1)->isChained());
        QVERIFY(!store(1).getMark(0)->isChained());
        QVERIFY(store(3).getChained().isEmpty());

        QVERIFY(create(2)->isChained());
        create(3);
        create(3);
        QVERIFY(!store(3).getMark(1)->isChained());
        QVERIFY(MarksStoreChecks::setActive(view(3), true));
        QCOMPARE(store(3).getChained(), QSet<quint16>{1});
        QVERIFY(store(3).getMark(1)->isChained());

        // Switched off, a view forgets the set and unchains its marks.
        QVERIFY(MarksStoreChecks::setActive(view(2), false));
        QVERIFY(store(2).getChained().isEmpty());
        QVERIFY(!store(2).getMark(1)->isChained());
        QVERIFY(MarksStoreChecks::setActive(view(2), true));
        QVERIFY(store(2).getMark(1)->isChained());

        store(1).removeMark(store(1).getMark(1), true);
        for (int index : {0, 1, 2, 3})
            QVERIFY(store(index).getChained().isEmpty());
        QVERIFY(!store(0).getMark(1)->isChained());
        QVERIFY(!store(3).getMark(1)->isChained());
    }

    // Records of a foreign type on the store's topics change nothing: plain values, and the chain records
    // of another mode, which posts on the same topics.
    void foreignPayloads() override
    {
        namespace Topics = ZChart::Marks::Topics;
        using OtherSetChainedMode = typename T::OtherModeStore::SetChainedMode;
        using OtherSyncRequest = typename T::OtherModeStore::SyncChainedListRequest;
        auto& hub = ZCore::MNotify::instance();
        create(0);
        create(0);
        store(0).setChainedMode(store(0).getMark(1), true);
        hub.notify(Topics::MARK_SET_CHAINED_MODE, ZCore::TSome::make(quint16(1)));
        hub.notify(Topics::MARK_SYNC_CHAINED_LIST_REQUEST, ZCore::TSome::make(QString()));
        hub.notify(Topics::MARK_SET_CHAINED_MODE, ZCore::TSome::make(OtherSetChainedMode{1, false}));
        hub.notify(Topics::MARK_SET_CHAINED_MODE, ZCore::TSome::make(OtherSetChainedMode{0, true}));
        hub.notify(Topics::MARK_SYNC_CHAINED_LIST_REQUEST,
                   ZCore::TSome::make(OtherSyncRequest{nullptr, true, QSet<quint16>{0, 1, 2}}));
        QCOMPARE(store(0).getChained(), QSet<quint16>{1});
        QVERIFY(store(0).getMark(1)->isChained());
        QVERIFY(!store(0).getMark(0)->isChained());
    }

    void traceRemoval_data() override
    {
        QTest::addColumn<int>("traces");
        QTest::addColumn<QList<int>>("series");
        QTest::addColumn<QString>("view_state");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("on, trace 0 of marks on 0, 1, 3")
            << 3 << QList<int>{0, 1, 3} << "on" << 0 << QList<int>{0, 2};
        QTest::newRow("on, trace 2 of marks on 1, 4")
            << 4 << QList<int>{1, 4} << "on" << 2 << QList<int>{1, 3};
        // Switched off, the view does not pass the removal on: the mark on the removed trace must still go
        // and not slide onto the trace before it.
        QTest::newRow("off, trace 1 of marks on 1, 2, 3")
            << 3 << QList<int>{1, 2, 3} << "off" << 1 << QList<int>{1, 2};
        QTest::newRow("off, trace 0 of marks on 1, 0, 1, 2")
            << 2 << QList<int>{1, 0, 1, 2} << "off" << 0 << QList<int>{0, 1};
        QTest::newRow("off and on again, trace 0 of marks on 0, 2, 3")
            << 3 << QList<int>{0, 2, 3} << "off-on" << 0 << QList<int>{0, 1, 2};
    }

    void traceRemoval() override
    {
        QFETCH(int, traces);
        QFETCH(QList<int>, series);
        QFETCH(QString, view_state);
        QFETCH(int, removed);
        QFETCH(QList<int>, expected);
        for (int i = 0; i < traces; ++i)
            QVERIFY(T::addTrace());
        QCOMPARE(T::traceSeriesCount(view(0)), traces);
        MarksStore& s = store(0);
        for (int series_idx : series)
            create(0)->setSeriesIdx(quint16(series_idx), false);
        QCOMPARE(seriesOf(s), series);
        if (view_state != QLatin1String("on"))
            QVERIFY(MarksStoreChecks::setActive(view(0), false));
        if (view_state == QLatin1String("off-on"))
            QVERIFY(MarksStoreChecks::setActive(view(0), true));

        T::traces().removeTrace(removed);
        QCOMPARE(seriesOf(s), expected);
        QCOMPARE(numbersOf(s).size(), expected.size());
        for (int i = 0; i < s.count(); ++i)
            QCOMPARE(int(s.getMark(i)->getNumber()), i);
    }

    void clearingTraces_data() override
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void clearingTraces() override
    {
        QFETCH(bool, active);
        QVERIFY(T::addTrace());
        QVERIFY(T::addTrace());
        MarksStore& s = store(0);
        for (int series_idx : {1, 0, 2, 0})
            create(0)->setSeriesIdx(quint16(series_idx), false);
        s.setModDelta(s.getMark(3), true);
        QVERIFY(MarksStoreChecks::setActive(view(0), active));
        T::traces().clearTraces();
        QCOMPARE(seriesOf(s), (QList<int>{0, 0}));
        QCOMPARE(namesOf(s), (QStringList{"M1", "D1"}));
    }

    // The "Marks" array goes to the profile and comes back, the reference as R.
    void profileRoundTrip() override
    {
        MarksStore& s = store(0);
        create(0);
        create(0);
        create(0);
        s.setModRef(s.getMark(1), true);
        s.setModDelta(s.getMark(2), true);
        ZCore::MSettings::instance().requestImmediateSave();
        const YAML::Node group = TqsTest::AppHarness::chartCorner(0);
        QCOMPARE(group["marks_visible"].as<bool>(), true);
        QCOMPARE(group["marks_freq_decimal_precision"].as<int>(), 2);
        QCOMPARE(group["marks_freq_decimal_precision_NOTE"].as<std::string>(),
                 std::string("Amount of digits after decimal point of frequency in marks table"));
        QCOMPARE(int(group["Marks"].size()), 3);
        QCOMPARE(group["Marks"]["1"]["mod_type"].as<int>(), 0);

        s.clear();
        ZCore::MSettings::instance().requestImmediateRestore();
        view(0).restoreSeriesDependent();
        QCOMPARE(s.count(), 3);
        QCOMPARE(namesOf(s), (QStringList{"M1", "R", "D1"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.getMark(i)->getState()->getRefMark(), s.getMark(1));
    }

    void profileOfThreeMarks() override
    {
        QVERIFY(TqsTest::AppHarness::replaceChartCorner(
            0, QStringLiteral("marks_visible: false\nmarks_freq_decimal_precision: 260\n"
                              "Marks:\n  0: {mod_type: 65535}\n  1: {mod_type: 0}\n"
                              "  2: {mod_type: 1, is_chained: true}\n")));
        ZCore::MSettings::instance().requestImmediateRestore();
        MarksStore& s = store(0);
        QSignalSpy new_ref(&s, &MarksStore::signalNewRefMark);
        view(0).restoreSeriesDependent();
        QCOMPARE(namesOf(s), (QStringList{"M1", "R", "D1"}));
        QCOMPARE(new_ref.count(), 1);
        QCOMPARE(s.getMark(0)->getState()->getRefMark(), s.getMark(1));
        QVERIFY(!s.isVisible());
        QCOMPARE(s.getFreqPrecision(), quint8(4));
        QCOMPARE(s.getMark(2)->markState()->getFreqPrecision(), quint8(4));
        if constexpr (T::CHAINED_IN_PROFILE) {
            // Chained from the profile: in every active view.
            QCOMPARE(store(1).getChained(), QSet<quint16>{2});
            QVERIFY(s.getMark(2)->isChained());
        } else {
            // A mode whose marks keep no chained flag reads none: the views stay apart.
            for (int index = 0; index < 4; ++index)
                QVERIFY(store(index).getChained().isEmpty());
            QVERIFY(!s.getMark(2)->isChained());
        }
    }

    // Twelve items make ten marks and one warning.
    void profileOfTwelveMarks() override
    {
        QString yaml = QStringLiteral("Marks:\n");
        for (int i = 0; i < 12; ++i)
            yaml += QStringLiteral("  %1: {mod_type: 65535}\n").arg(i);
        QVERIFY(TqsTest::AppHarness::replaceChartCorner(0, yaml));
        ZCore::MSettings::instance().requestImmediateRestore();
        const LogCapture log;
        view(0).restoreSeriesDependent();
        QCOMPARE(store(0).count(), 10);
        const QString tag = QLatin1String(T::STORE_TAG) + QStringLiteral(" >> ");
        QCOMPARE(log.texts(QtWarningMsg).filter(tag),
                 QStringList{tag + "tried to create mark by target value [0.00], but repo is full"});
    }

    // The table is hidden without marks, as wide as its text (a vector mode's at least 22 "w" of its font)
    // and at most the plot area's height less the margins tall.
    void tableGeometry_data() override
    {
        QTest::addColumn<QString>("font_size");
        QTest::addColumn<int>("points");
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("not a number") << "abc" << 9;
        QTest::newRow("missing") << "" << 9;
        QTest::newRow("negative") << "-3" << 9;
        // Sizes the table cannot be drawn in are clamped to at most 32 points.
        QTest::newRow("500") << "500" << 32;
        QTest::newRow("65535") << "65535" << 32;
    }

    void tableGeometry() override
    {
        QFETCH(QString, font_size);
        QFETCH(int, points);
        QVERIFY(TqsTest::AppHarness::replaceChartCorner(
            0, font_size.isEmpty() ? QStringLiteral("marks_visible: true")
                                   : QStringLiteral("marks_table_font_size: ") + font_size));
        ZCore::MSettings::instance().requestImmediateRestore();
        MarksTable* table = view(0).getMarksTable();
        QVERIFY(table);
        QCOMPARE(table->getFontSize(), quint16(points));
        QCOMPARE(table->getFont().pointSize(), points);
        QVERIFY(table->isHidden());

        create(0);
        QVERIFY(!table->isHidden());
        // As wide as its text, and a vector mode's at least 22 "w".
        QVERIFY(table->width() >= table->getLabel()->sizeHint().width() + 7);
        if (T::TABLE_WIDTH_CHARS > 0)
            QVERIFY(table->width() >=
                    QFontMetrics(table->getFont()).horizontalAdvance(QString(T::TABLE_WIDTH_CHARS, 'w')));
        QCOMPARE(table->getLabel()->text(), store(0).getMark(0)->markProcess()->labelText().trimmed());
        QCOMPARE(table->height(), table->getLabel()->height() + 6);
        // A short view caps the height of ten marks' rows at its plot area's less the margins. Shown, so
        // that its chart follows the resize.
        view(0).show();
        QVERIFY(QTest::qWaitForWindowExposed(&view(0)));
        view(0).resize(640, 300);
        QtCharts::QChart* chart = view(0).chart();
        QTRY_VERIFY(chart->plotArea().height() < 280);
        while (!store(0).isFull())
            create(0);
        const int cap = chart->mapRectToScene(chart->plotArea()).toAlignedRect().height() - 20;
        QVERIFY(table->getLabel()->height() + 6 > cap);
        QCOMPARE(table->height(), cap);
        view(0).resize(640, 480);
        view(0).hide();
        store(0).clear();
        QVERIFY(table->isHidden());
    }

    // A flag whose place lies under the marks table goes below the mark's tip, so that it never covers the
    // table's rows, and there it catches presses; away from the table it stands above the tip again.
    void flagLeavesTheTable() override
    {
        QVERIFY(T::showTwoPoints(view(0)));
        view(0).show();
        QVERIFY(QTest::qWaitForWindowExposed(&view(0)));
        Mark* mark = create(0, 1000.0);
        QVERIFY(mark && mark->isVisible());
        MarksTable* table = view(0).getMarksTable();
        QVERIFY(!table->isHidden());
        const QRectF flag = mark->mapRectToScene(mark->getLabelRect());
        table->move(flag.topLeft().toPoint() - QPoint(2, 2));
        QVERIFY(view(0).marksTableSceneRect().intersects(flag));
        QVERIFY(mark->isFlagUnderTable());
        // Below the tip the flag is clear of the table's place above it.
        QVERIFY(mark->boundingRect().contains(ZChart::Marks::flippedLabelRect(mark->getLabelRect())));
        // A press lands on the mark below its tip only while its flag is drawn there; above it always.
        const auto pressed = [this, mark](qreal y) {
            return view(0).items(view(0).mapFromScene(mark->mapToScene(QPointF(0.0, y)))).contains(mark);
        };
        QVERIFY(pressed(20.0) && pressed(-20.0));
        table->move(flag.bottomRight().toPoint() + QPoint(40, 40));
        QVERIFY(!mark->isFlagUnderTable());
        QVERIFY(!pressed(20.0) && pressed(-20.0));
        store(0).clear();
        QVERIFY(view(0).marksTableSceneRect().isEmpty());
        view(0).hide();
    }

    void rangeClampsMark_data() override
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("index");
        QTest::newRow("narrowed below the mark: the new stop") << 1000.0 << 1200.0 << 1200.0 << 10;
        QTest::newRow("narrowed above the mark: the new start") << 1800.0 << 2000.0 << 1800.0 << 0;
        QTest::newRow("narrowed around the mark") << 1400.0 << 1600.0 << 1500.0 << 5;
        QTest::newRow("widened") << 500.0 << 2500.0 << 1500.0 << 5;
    }

    // A live-scan mark goes to the point of the new range nearest to it: a range that leaves it puts it on
    // the range's nearest end, which becomes its frequency, in the rows and in the profile. The former range
    // finds it where it went, not where it was.
    void rangeClampsMark() override
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, freq);
        QFETCH(int, index);
        T::setLiveRange(view(0), 1000.0, 2000.0, 11);
        Mark* mark = create(0, 1500.0);
        QVERIFY(mark);
        QCOMPARE(mark->getSeriesIndex(), quint16(0));
        QCOMPARE(mark->markState()->getFreq().mhz(), 1500.0);

        T::setLiveRange(view(0), start, stop, 11);
        view(0).getMarksTable()->updateMarks();
        QCOMPARE(mark->markMove()->getIndex(), index);
        QCOMPARE(mark->markState()->getFreq().mhz(), freq);
        const QString rows = view(0).getMarksTable()->getLabel()->text();
        QVERIFY2(rows.contains(QString::number(freq, 'f', 2)), qPrintable(rows));
        ZCore::MSettings::instance().requestImmediateSave();
        QCOMPARE(TqsTest::AppHarness::chartCorner(0)["Marks"]["0"]["freq"].template as<quint64>(),
                 quint64(freq * 1e6));

        T::setLiveRange(view(0), 1000.0, 2000.0, 11);
        view(0).getMarksTable()->updateMarks();
        QCOMPARE(mark->markState()->getFreq().mhz(), freq);
        QCOMPARE(mark->markMove()->getIndex(), int((freq - 1000.0) / 100.0));
    }

    // Without data (the link lost, no sweep yet) a mark keeps its frequency: it reads no data, and the
    // profile keeps the frequency, never 0.
    void noDataKeepsFrequency() override
    {
        // The data scan of these tests holds no sweep.
        T::setLiveRange(view(0), 1000.0, 2000.0, 11);
        Mark* mark = create(0, 1300.0);
        QVERIFY(mark);
        view(0).getMarksTable()->updateMarks();
        mark->markMove()->moveBy(0);
        QCOMPARE(mark->markState()->getFreq().mhz(), 1300.0);
        const QString rows = view(0).getMarksTable()->getLabel()->text();
        QVERIFY2(rows.contains(QStringLiteral("1300.00")), qPrintable(rows));
        QVERIFY(rows.contains(ZChart::Marks::markNoDataText()));
        ZCore::MSettings::instance().requestImmediateSave();
        QCOMPARE(TqsTest::AppHarness::chartCorner(0)["Marks"]["0"]["freq"].template as<quint64>(),
                 quint64(1300000000));
        // The profile's frequency comes back as the mark's.
        store(0).clear();
        ZCore::MSettings::instance().requestImmediateRestore();
        view(0).restoreSeriesDependent();
        QCOMPARE(store(0).count(), 1);
        QCOMPARE(store(0).getMark(0)->markState()->getFreq().mhz(), 1300.0);
    }

private:
    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<View>> _views;
};
