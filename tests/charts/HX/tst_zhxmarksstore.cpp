// The marks store of the four two-port chart views of the class with their profile and the traces service:
// the full store, removal and renumbering, reference and delta marks, chained numbers across views, marks
// on stored traces that are removed or cleared while the view is on or off, the "Marks" array of the
// profile, and the marks table over the view.
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkProcess.h"
#include "charts/HX/marks/HXMarkNotifications.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/AppHarness.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"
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

using namespace ZChart::HX;
using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::HX::SHXTraces;
using ZData::HX::TrM::HXTraceData;
using ZData::HX::TrM::HXTracesStore;

namespace {

HXTracesStore& traces()
{
    return *SHXTraces::instance().getTracesStore();
}

YAML::Node corner(int index)
{
    return TqsTest::AppHarness::chartCorner(index);
}

bool setCorner(int index, const QString& yaml)
{
    return TqsTest::AppHarness::replaceChartCorner(index, yaml);
}

bool setActive(ZHXChartView& view, bool active)
{
    return static_cast<ZCore::Abstract::ASwitchable&>(view).setEnabled(active);
}

// A memory trace of two S11 points over 1 .. 2 GHz.
bool addTrace()
{
    auto trace = std::make_unique<HXTraceData>(ZCore::TFrequency(1e9), ZCore::TFrequency(2e9), 2);
    trace->setChannelCount(1);
    trace->getChannelData(1) = {{1000000000, {0.1f, 0.2f}}, {2000000000, {0.3f, 0.1f}}};
    trace->setMemoryName();
    return traces().addTrace(std::move(trace));
}

QList<int> seriesOf(const ZHXMarksStore& store)
{
    QList<int> series;
    for (int i = 0; i < store.count(); ++i)
        series << store.getMark(i)->getSeriesIndex();
    return series;
}

QStringList namesOf(const ZHXMarksStore& store)
{
    QStringList names;
    for (int i = 0; i < store.count(); ++i)
        names << store.getMark(i)->getName();
    return names;
}

// The table's text: every mark's rows in store order.
QString rowsOf(const ZHXMarksStore& store)
{
    QString rows;
    for (int i = 0; i < store.count(); ++i)
        rows += store.getMark(i)->getProcess()->labelText();
    return rows.trimmed();
}

QList<int> numbersOf(const ZHXMarksStore& store)
{
    QList<int> numbers;
    for (int i = 0; i < store.count(); ++i)
        numbers << store.getMark(i)->getIndex();
    return numbers;
}

void sendKeyRelease(QGraphicsScene* scene, int key)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &event);
}

} // namespace

class TestZHXMarksStore : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<ZHXChartView>> _views;

    ZHXChartView& view(int index) { return _views->at(index); }
    ZHXMarksStore& store(int index) { return *view(index).getMarksStore(); }

    ZHXMark* create(int index, double value = 1500.0)
    {
        const int before = store(index).count();
        store(index).createMark(value, true);
        return store(index).count() > before ? store(index).getMark(before) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZHXChartView>>(EDeviceClasses::VNA_HX);
        for (int index = 0; index < 4; ++index)
            view(index).resize(640, 480);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        QVERIFY(SHXTraces::instance().getTracesStore());
    }

    void cleanupTestCase()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        MSettings::instance().unloadSettings();
    }

    void init()
    {
        for (int index = 0; index < 4; ++index) {
            QVERIFY(setActive(view(index), true));
            view(index).setMarksSeriesIndex(0);
            store(index).clear();
            store(index).setVisible(true);
        }
        // No number stays chained from an earlier test.
        for (quint16 n = 0; n < ZHXMarksStore::MAX_MARKS; ++n)
            ZCore::MNotify::instance().notify(Ntf::MARK_SET_CHAINED_MODE,
                                              ZCore::TSome::make(Ntf::MarkSetChainedMode{n, false}));
        traces().clearTraces();
        MSettings::instance().requestImmediateRestore();
    }

    // Ten marks numbered 0..9 in the palette's colours; the tenth fills the store, an eleventh is refused.
    void fullStore()
    {
        ZHXMarksStore& s = store(0);
        QSignalSpy full(&s, &ZHXMarksStore::signalBecameFull);
        QSignalSpy created(&s, &ZHXMarksStore::signalCreated);
        for (int n = 0; n < 9; ++n)
            QVERIFY(create(0));
        QCOMPARE(full.count(), 0);
        QVERIFY(!s.isFull());
        QVERIFY(create(0));
        QCOMPARE(full.count(), 1);
        QVERIFY(s.isFull());
        QCOMPARE(numbersOf(s), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(s.getMark(9)->getName(), QStringLiteral("M10"));
        QCOMPARE(s.getMark(3)->getState()->getDefaultOutlineColor(), QColor(170, 70, 255));
        QCOMPARE(s.getMark(9)->getState()->getDefaultOutlineColor(), QColor(200, 141, 134));
        QCOMPARE(s.getSelectedMark(), s.getMark(9));

        const LogCapture log;
        s.createMark(123.0, true);
        QVERIFY(log.contains(
            QtWarningMsg,
            QStringLiteral(
                "ZHXMarksStore >> tried to create mark by target value [123.00], but repo is full")));
        QCOMPARE(s.count(), 10);
        QCOMPARE(created.count(), 10);
        QCOMPARE(full.count(), 1);
        QCOMPARE(s.getSelectedMark(), s.getMark(9));
    }

    // Removing the middle of three marks renumbers the last one, which keeps its colour; mark 0 is selected
    // and takes the keys.
    void removalRenumbers()
    {
        ZHXMarksStore& s = store(0);
        ZHXMark* first = create(0);
        create(0);
        ZHXMark* last = create(0);
        QSignalSpy removing(&s, &ZHXMarksStore::signalRemoving);
        s.removeMark(s.getMark(1), true);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), 1);
        QCOMPARE(s.count(), 2);
        QCOMPARE(s.getMark(1), last);
        QCOMPARE(last->getIndex(), quint16(1));
        QCOMPARE(last->getName(), QStringLiteral("M2"));
        QCOMPARE(last->getState()->getDefaultOutlineColor(), ZHXMarksStore::paletteColor(2));
        QCOMPARE(s.getSelectedMark(), first);
        QVERIFY(first->getState()->isSelected());
        QVERIFY(!last->getState()->isSelected());
        QCOMPARE(view(0).getMarksTable()->getLabel()->text(), rowsOf(s));

        // The last mark goes without renumbering: its rows go with it.
        s.removeMark(last, true);
        QCOMPARE(view(0).getMarksTable()->getLabel()->text(), rowsOf(s));
        QVERIFY(!view(0).getMarksTable()->getLabel()->text().contains(QStringLiteral("M2")));
    }

    // Backspace goes to the selected mark, which asks to go; it goes once the key handler has returned, and
    // only once however often it asked.
    void backspaceRemovesOnce()
    {
        QVERIFY(addTrace());
        // The trace's points lie within the axes, so its marks show and can hold the keyboard.
        auto* range = PresetServices::dataScan()->getRangeSliced();
        range->setStop(ZCore::TFrequency(2e9), false);
        range->setStart(ZCore::TFrequency(1e9), false);
        range->setPoints(2, false);
        view(0).slotRangeChanged();
        view(0).setMarksSeriesIndex(1);
        ZHXMarksStore& s = store(0);
        ZHXMark* first = create(0, 1000.0);
        ZHXMark* second = create(0, 2000.0);
        s.selectMark(first);
        QVERIFY(first->isVisible());
        QSignalSpy removing(&s, &ZHXMarksStore::signalRemoving);
        QPointer<ZHXMark> guard(first);
        sendKeyRelease(view(0).scene(), Qt::Key_Backspace);
        sendKeyRelease(view(0).scene(), Qt::Key_Backspace);
        QVERIFY(guard);
        QCOMPARE(s.count(), 2);
        QTRY_VERIFY(!guard);
        TqsTest::wait(10);
        QCOMPARE(s.count(), 1);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(s.getMark(0), second);
        QCOMPARE(second->getName(), QStringLiteral("M1"));
    }

    void removalWarnings()
    {
        ZHXMarksStore& s = store(0);
        const LogCapture log;
        s.removeMark(nullptr, true);
        s.slotRequestingRemove(nullptr);
        create(0);
        s.removeMark(nullptr, true);
        s.selectMark(nullptr);
        QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("ZHXMarksStore >>")),
                 (QStringList{"ZHXMarksStore >> tried to remove mark from empty repo",
                              "ZHXMarksStore >> requested removal of mark, but repo is empty",
                              "ZHXMarksStore >> tried to remove empty mark",
                              "ZHXMarksStore >> tried to select empty mark"}));
        QCOMPARE(s.count(), 1);
    }

    void deltaNumbering_data()
    {
        QTest::addColumn<QList<bool>>("deltas");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("delta, plain, delta")
            << QList<bool>{true, false, true} << QStringList{"D1", "M2", "D2"};
        QTest::newRow("plain, delta, delta")
            << QList<bool>{false, true, true} << QStringList{"M1", "D1", "D2"};
        QTest::newRow("none") << QList<bool>{false, false} << QStringList{"M1", "M2"};
    }

    void deltaNumbering()
    {
        QFETCH(QList<bool>, deltas);
        QFETCH(QStringList, names);
        ZHXMarksStore& s = store(0);
        for (bool delta : deltas) {
            ZHXMark* mark = create(0);
            s.setModDelta(mark, delta);
        }
        QCOMPARE(namesOf(s), names);
        // Back to plain: the others close up.
        s.setModDelta(s.getMark(0), false);
        QCOMPARE(s.getMark(0)->getName(), QStringLiteral("M1"));
    }

    // Removing the reference leaves the delta marks without one.
    void removingReference()
    {
        ZHXMarksStore& s = store(0);
        ZHXMark* ref = create(0);
        ZHXMark* delta = create(0);
        ZHXMark* plain = create(0);
        QSignalSpy new_ref(&s, &ZHXMarksStore::signalNewRefMark);
        QSignalSpy removed_ref(&s, &ZHXMarksStore::signalRemovedRefMark);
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
        QCOMPARE(delta->getValueText(), markNoDataText());
        QCOMPARE(namesOf(s), (QStringList{"D1", "M2", "M3"}));
    }

    void visibility()
    {
        ZHXMarksStore& s = store(0);
        create(0);
        QSignalSpy changed(&s, &ZHXMarksStore::signalVisibilityChanged);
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
    void chainsOverViews()
    {
        QVERIFY(setActive(view(3), false));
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
        QVERIFY(setActive(view(3), true));
        QCOMPARE(store(3).getChained(), QSet<quint16>{1});
        QVERIFY(store(3).getMark(1)->isChained());

        // Switched off, a view forgets the set and unchains its marks.
        QVERIFY(setActive(view(2), false));
        QVERIFY(store(2).getChained().isEmpty());
        QVERIFY(!store(2).getMark(1)->isChained());
        QVERIFY(setActive(view(2), true));
        QVERIFY(store(2).getMark(1)->isChained());

        store(1).removeMark(store(1).getMark(1), true);
        for (int index : {0, 1, 2, 3})
            QVERIFY(store(index).getChained().isEmpty());
        QVERIFY(!store(0).getMark(1)->isChained());
        QVERIFY(!store(3).getMark(1)->isChained());
    }

    // Records of a foreign type on the store's topics change nothing.
    void foreignPayloads()
    {
        create(0);
        create(0);
        store(0).setChainedMode(store(0).getMark(1), true);
        ZCore::MNotify::instance().notify(Ntf::MARK_SET_CHAINED_MODE, ZCore::TSome::make(quint16(1)));
        ZCore::MNotify::instance().notify(Ntf::MARK_SYNC_CHAINED_LIST_REQUEST, ZCore::TSome::make(QString()));
        QCOMPARE(store(0).getChained(), QSet<quint16>{1});
        QVERIFY(store(0).getMark(1)->isChained());
    }

    void traceRemoval_data()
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

    void traceRemoval()
    {
        QFETCH(int, traces);
        QFETCH(QList<int>, series);
        QFETCH(QString, view_state);
        QFETCH(int, removed);
        QFETCH(QList<int>, expected);
        for (int i = 0; i < traces; ++i)
            QVERIFY(addTrace());
        QCOMPARE(view(0).traceSeriesCount(), traces);
        ZHXMarksStore& s = store(0);
        for (int series_idx : series)
            create(0)->setSeriesIndex(quint16(series_idx), false);
        QCOMPARE(seriesOf(s), series);
        if (view_state != QLatin1String("on"))
            QVERIFY(setActive(view(0), false));
        if (view_state == QLatin1String("off-on"))
            QVERIFY(setActive(view(0), true));

        ::traces().removeTrace(removed);
        QCOMPARE(seriesOf(s), expected);
        QCOMPARE(numbersOf(s).size(), expected.size());
        for (int i = 0; i < s.count(); ++i)
            QCOMPARE(int(s.getMark(i)->getIndex()), i);
    }

    void clearingTraces_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void clearingTraces()
    {
        QFETCH(bool, active);
        QVERIFY(addTrace());
        QVERIFY(addTrace());
        ZHXMarksStore& s = store(0);
        for (int series_idx : {1, 0, 2, 0})
            create(0)->setSeriesIndex(quint16(series_idx), false);
        s.setModDelta(s.getMark(3), true);
        QVERIFY(setActive(view(0), active));
        traces().clearTraces();
        QCOMPARE(seriesOf(s), (QList<int>{0, 0}));
        QCOMPARE(namesOf(s), (QStringList{"M1", "D1"}));
    }

    // The "Marks" array goes to the profile and comes back, the reference as R.
    void profileRoundTrip()
    {
        ZHXMarksStore& s = store(0);
        create(0);
        create(0);
        create(0);
        s.setModRef(s.getMark(1), true);
        s.setModDelta(s.getMark(2), true);
        MSettings::instance().requestImmediateSave();
        const YAML::Node group = corner(0);
        QCOMPARE(group["marks_visible"].as<bool>(), true);
        QCOMPARE(group["marks_freq_decimal_precision"].as<int>(), 2);
        QCOMPARE(group["marks_freq_decimal_precision_NOTE"].as<std::string>(),
                 std::string("Amount of digits after decimal point of frequency in marks table"));
        QCOMPARE(int(group["Marks"].size()), 3);
        QCOMPARE(group["Marks"]["1"]["mod_type"].as<int>(), 0);

        s.clear();
        view(0).restoreSeriesDependent();
        QCOMPARE(s.count(), 3);
        QCOMPARE(namesOf(s), (QStringList{"M1", "R", "D1"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.getMark(i)->getState()->getRefMark(), s.getMark(1));
    }

    void profileOfThreeMarks()
    {
        QVERIFY(setCorner(0, QStringLiteral("marks_visible: false\nmarks_freq_decimal_precision: 260\n"
                                            "Marks:\n  0: {mod_type: 65535}\n  1: {mod_type: 0}\n"
                                            "  2: {mod_type: 1, is_chained: true}\n")));
        MSettings::instance().requestImmediateRestore();
        ZHXMarksStore& s = store(0);
        QSignalSpy new_ref(&s, &ZHXMarksStore::signalNewRefMark);
        view(0).restoreSeriesDependent();
        QCOMPARE(namesOf(s), (QStringList{"M1", "R", "D1"}));
        QCOMPARE(new_ref.count(), 1);
        QCOMPARE(s.getMark(0)->getState()->getRefMark(), s.getMark(1));
        QVERIFY(!s.isVisible());
        QCOMPARE(s.getFreqPrecision(), quint8(4));
        QCOMPARE(s.getMark(2)->getState()->getFreqPrecision(), quint8(4));
        // Chained from the profile: in every active view.
        QCOMPARE(store(1).getChained(), QSet<quint16>{2});
        QVERIFY(s.getMark(2)->isChained());
    }

    // Twelve items make ten marks and one warning.
    void profileOfTwelveMarks()
    {
        QString yaml = QStringLiteral("Marks:\n");
        for (int i = 0; i < 12; ++i)
            yaml += QStringLiteral("  %1: {mod_type: 65535}\n").arg(i);
        QVERIFY(setCorner(0, yaml));
        MSettings::instance().requestImmediateRestore();
        const LogCapture log;
        view(0).restoreSeriesDependent();
        QCOMPARE(store(0).count(), 10);
        QCOMPARE(
            log.texts(QtWarningMsg).filter(QStringLiteral("ZHXMarksStore >>")),
            QStringList{"ZHXMarksStore >> tried to create mark by target value [0.00], but repo is full"});
    }

    // The table is hidden without marks, 22 "w" of its font wide and at most the plot area's height less
    // the margins tall.
    void tableGeometry_data()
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

    void tableGeometry()
    {
        QFETCH(QString, font_size);
        QFETCH(int, points);
        QVERIFY(setCorner(0, font_size.isEmpty() ? QStringLiteral("scan_channel: 1")
                                                 : QStringLiteral("marks_table_font_size: ") + font_size));
        MSettings::instance().requestImmediateRestore();
        ZHXMarksTable* table = view(0).getMarksTable();
        QVERIFY(table);
        QCOMPARE(table->getFontSize(), quint16(points));
        QCOMPARE(table->width(), QFontMetrics(table->getFont()).horizontalAdvance(QString(22, 'w')));
        QCOMPARE(table->getFont().pointSize(), points);
        QVERIFY(table->isHidden());

        create(0);
        QVERIFY(!table->isHidden());
        QCOMPARE(table->getLabel()->text(), store(0).getMark(0)->getProcess()->labelText().trimmed());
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
};

QTEST_MAIN(TestZHXMarksStore)
#include "tst_zhxmarksstore.moc"
