#pragma once

// The checks of a mode's markers page on the real main window, chart views, marks stores and services,
// with the class loaded and no instrument: views are selected as the window selects them, the page's
// widgets are found by object name, and the rows, the marks of the stores and the series list are checked.
// Marks that must land on a known value sit on a stored trace with a point every 0.5 MHz. T names Page,
// Toolbox, View, Mark, MarksStore, ChartType, DTFDomain, DataScan, Traces, DEVICE_CLASS, the widgets'
// PREFIX, the page's PAGE_TAG and QUALIFIED_NAME, prepares a view for the checks (prepareView), adds the
// n-th stored grid trace over 1400 .. 1600 MHz (addGridTrace) and answers the calls of MarkSuiteDefaults.
// Each mode's test class forwards its slots; the checks of what a mode lacks (DTF, CW) are not forwarded.
#include "core/configurator/AppConfigurator.h"
#include "ui/components/ClampedLineEdit.h"
#include "ui/components/ZDoubleValidator.h"
#include "ui/configurator/PgControllersRepo.h"

#include "support/LogCapture.h"
#include "support/MarkSuiteDefaults.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace MarkersPageChecks {

inline void switchTo(ZData::EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

// A failed row check ends the test there.
#define CHECK_ROWS(corner)                                                                                   \
    do {                                                                                                     \
        checkRows(corner);                                                                                   \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

inline QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace MarkersPageChecks

template <typename T> class MarkersPageSuite {
    using Page = typename T::Page;
    using Toolbox = typename T::Toolbox;
    using View = typename T::View;
    using Mark = typename T::Mark;
    using MarksStore = typename T::MarksStore;
    using ChartType = typename T::ChartType;
    using DTFDomain = typename T::DTFDomain;
    using DataScan = typename T::DataScan;
    using Traces = typename T::Traces;

    QTemporaryDir _files;

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    RecordingBoxPresenter* _boxes = nullptr;
    Page* _page = nullptr;

    // The page's widget of that name, the mode's prefix put in for %1.
    template <typename W> W* widget(const char* pattern) const
    {
        const QString name = QString::fromLatin1(pattern).arg(QLatin1String(T::PREFIX));
        W* found = _window->template findChild<W*>(name);
        if (!found)
            qWarning("no widget %s", qPrintable(name));
        return found;
    }

    Ui::Components::ClampedLineEdit* valueField() const
    {
        return widget<Ui::Components::ClampedLineEdit>("le_%1_add_mark_freq");
    }
    QPushButton* addButton() const { return widget<QPushButton>("b_%1_add_mark_freq"); }
    QPushButton* removeAllButton() const { return widget<QPushButton>("b_%1_remove_marks"); }
    QComboBox* seriesCombo() const { return widget<QComboBox>("comb_%1_add_mark_series"); }
    QGridLayout* marksList() const { return widget<QGridLayout>("gl_%1_marks_list"); }

    View* view(int corner) const
    {
        return qobject_cast<View*>(_window->getChartViews().value(corner, nullptr));
    }

    MarksStore& marks(int corner) const { return *view(corner)->getMarksStore(); }

    // As the user's click does; another view first when this one is already selected.
    void selectView(int corner)
    {
        if (_window->getSelectedChartView() == view(corner))
            view((corner + 1) % 4)->select();
        view(corner)->select();
        QCOMPARE(_window->getSelectedChartView(), view(corner));
        QCOMPARE(_page->chartView(), view(corner));
    }

    QList<Toolbox*> rows() const { return _page->toolboxesPool()->usedItems(); }

    // One shown row per mark of the view's store, in its order, bound to the view, in the list in that order.
    void checkRows(int corner) const
    {
        const MarksStore& store = marks(corner);
        const QList<Toolbox*> used = rows();
        QCOMPARE(used.size(), store.count());
        QCOMPARE(_page->toolboxesPool()->freeItems().size(), Page::POOL_SIZE - store.count());
        QCOMPARE(UIHarness::layoutWidgets(marksList()).size(), used.size());
        for (int i = 0; i < used.size(); ++i) {
            QCOMPARE(used.at(i)->getMark(), store.getMark(i));
            QCOMPARE(used.at(i)->getChartView(), view(corner));
            QVERIFY(!used.at(i)->isHidden());
            QCOMPARE(used.at(i)->markButton()->text(), store.getMark(i)->getName());
            int row = -1, column = -1, row_span = 0, column_span = 0;
            marksList()->getItemPosition(marksList()->indexOf(used.at(i)), &row, &column, &row_span,
                                         &column_span);
            QCOMPARE(row, i);
        }
        for (Toolbox* free_row : _page->toolboxesPool()->freeItems()) {
            QVERIFY(free_row->isHidden());
            QCOMPARE(free_row->getMark(), nullptr);
        }
    }

    // The whole pool free: no row in the list, every toolbox hidden and bound to nothing.
    void checkAllFree() const
    {
        QVERIFY(_page->toolboxesPool());
        QVERIFY(rows().isEmpty());
        QCOMPARE(_page->toolboxesPool()->freeItems().size(), Page::POOL_SIZE);
        QVERIFY(UIHarness::layoutWidgets(marksList()).isEmpty());
        for (Toolbox* free_row : _page->toolboxesPool()->freeItems()) {
            QVERIFY(free_row->isHidden());
            QCOMPARE(free_row->getMark(), nullptr);
            QCOMPARE(free_row->getChartView(), nullptr);
        }
    }

    QStringList seriesTexts() const
    {
        QStringList texts;
        for (int i = 0; i < seriesCombo()->count(); ++i)
            texts << seriesCombo()->itemText(i);
        return texts;
    }

    QStringList traceNames() const
    {
        QStringList names{QStringLiteral("main")};
        for (int i = 0; i < Traces::instance().getTracesStore()->getTracesCount(); ++i)
            names << Traces::instance().getTracesStore()->getTrace(i)->getName();
        return names;
    }

    void loadTraces(int count)
    {
        for (int i = 0; i < count; ++i)
            QVERIFY(T::addGridTrace(_files.path(), i));
    }

public:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        QVERIFY(_files.isValid());
        _boxes = RecordingBoxPresenter::install();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        for (auto* controller : UI::UIConfig::PgControllersRepo::instance().getControllers(T::DEVICE_CLASS))
            if (auto* markers = qobject_cast<Page*>(controller))
                _page = markers;
        QVERIFY(_page);
        QVERIFY(!_page->isLoaded());
        QVERIFY(!_page->toolboxesPool());
    }

    void init()
    {
        MarkersPageChecks::switchTo(T::DEVICE_CLASS);
        QVERIFY(_page->isLoaded());
        QVERIFY(Traces::instance().getTracesStore());
        for (int corner = 0; corner < 4; ++corner) {
            auto* range = T::scanRange(*view(corner));
            range->setStop(ZCore::TFrequency(1600e6), false);
            range->setStart(ZCore::TFrequency(1400e6), false);
            range->setPoints(401, true);
            T::setSeriesIndex(*view(corner), 0);
            marks(corner).clear();
        }
        _page->slotOpenTargetPage();
        _boxes->clear();
    }

    void cleanup()
    {
        if (Traces::instance().getTracesStore()->getTracesCount() > 0)
            Traces::instance().getTracesStore()->clearTraces();
        MarkersPageChecks::switchTo(ZData::EDeviceClasses::DEFAULT);
        // Unloaded with the class: no row is left, every toolbox is free, unbound and hidden.
        checkAllFree();
        QCOMPARE(marksList()->count(), 0);
        QCOMPARE(seriesTexts(), QStringList({QStringLiteral("main")}));
    }

    // The rows mirror the store of the selected view, across selections and as marks come and go.
    void rowsFollowTheSelectedView()
    {
        for (int n = 0; n < 2; ++n)
            marks(0).createMark(1450.0 + 10 * n, true);
        for (int n = 0; n < 3; ++n)
            marks(1).createMark(1500.0 + 10 * n, true);
        selectView(0);
        CHECK_ROWS(0);
        selectView(1);
        CHECK_ROWS(1);
        selectView(0);
        CHECK_ROWS(0);

        marks(0).createMark(1550.0, true);
        CHECK_ROWS(0);
        // The middle one goes: the last moves up, its row with it.
        Toolbox* last_row = rows().at(2);
        marks(0).removeMark(marks(0).getMark(1), true);
        CHECK_ROWS(0);
        QCOMPARE(rows().at(1), last_row);
        QCOMPARE(last_row->markButton()->text(), QStringLiteral("M2"));
        // A new mark after the removal lands below the others.
        marks(0).createMark(1560.0, true);
        CHECK_ROWS(0);
        // The row's own remove button.
        rows().at(0)->removeButton()->click();
        CHECK_ROWS(0);
        QCOMPARE(marks(0).count(), 2);
        // Marks made on the other view show when it is selected.
        marks(1).createMark(1590.0, true);
        CHECK_ROWS(0);
        selectView(1);
        CHECK_ROWS(1);
        QCOMPARE(rows().size(), 4);
    }

    // Ten marks lock adding; one fewer frees it; without marks "Remove markers" is off, and it empties the
    // list and the store.
    void fullAndEmptyStore()
    {
        selectView(2);
        QVERIFY(!removeAllButton()->isEnabled());
        QVERIFY(valueField()->isEnabled());
        QVERIFY(addButton()->isEnabled());
        for (int n = 0; n < MarksStore::MAX_MARKS; ++n)
            marks(2).createMark(1410.0 + n, true);
        CHECK_ROWS(2);
        QVERIFY(!valueField()->isEnabled());
        QVERIFY(!addButton()->isEnabled());
        QVERIFY(removeAllButton()->isEnabled());
        marks(2).removeMark(marks(2).getMark(4), true);
        CHECK_ROWS(2);
        QVERIFY(valueField()->isEnabled());
        QVERIFY(addButton()->isEnabled());

        removeAllButton()->click();
        QVERIFY(marks(2).isEmpty());
        CHECK_ROWS(2);
        QCOMPARE(marksList()->count(), 0);
        QVERIFY(!removeAllButton()->isEnabled());
        QVERIFY(addButton()->isEnabled());

        // A store emptied from elsewhere empties the list too.
        marks(2).createMark(1420.0, true);
        QVERIFY(removeAllButton()->isEnabled());
        marks(2).clear();
        CHECK_ROWS(2);
        QVERIFY(!removeAllButton()->isEnabled());
    }

    // The show box follows and sets the store's visibility.
    void showMarks()
    {
        selectView(0);
        QCheckBox* show = widget<QCheckBox>("cb_%1_show_marks");
        QVERIFY(show->isChecked());
        show->click();
        QVERIFY(!marks(0).isVisible());
        marks(1).setVisible(false);
        marks(1).setVisible(true);
        marks(3).setVisible(false);
        selectView(3);
        QVERIFY(!show->isChecked());
        selectView(1);
        QVERIFY(show->isChecked());
        marks(3).setVisible(true);
    }

    void addMark_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("with_return");
        QTest::addColumn<QString>("mark_value");
        QTest::addColumn<QString>("field_after");
        QTest::newRow("return") << "1500" << true << "1500.00"
                                << "1500.00";
        QTest::newRow("return clamps above") << "1700" << true << "1600.00"
                                             << "1600.00";
        QTest::newRow("return clamps below") << "900" << true << "1400.00"
                                             << "1400.00";
        QTest::newRow("button passes as typed") << "1700" << false << "1600.00"
                                                << "1700";
        // Return puts the text into the validator's form first; the button sends it as typed, read in the
        // C locale.
        QTest::newRow("return takes a comma") << "1500,5" << true << "1500.50"
                                              << "1500.50";
        QTest::newRow("button refuses a comma") << "1500,5" << false << QString() << "1500,5";
        QTest::newRow("return takes an apostrophe") << "1432'5" << true << "1432.50"
                                                    << "1432.50";
        QTest::newRow("button refuses an apostrophe") << "1432'5" << false << QString() << "1432'5";
        QTest::newRow("button refuses inf") << "inf" << false << QString() << "inf";
        QTest::newRow("button refuses empty") << "" << false << QString() << "";
        QTest::newRow("return refuses empty") << "" << true << QString() << "";
        QTest::newRow("button refuses a word") << "abc" << false << QString() << "abc";
        QTest::newRow("button decimal point") << "1432.5" << false << "1432.50"
                                              << "1432.5";
    }

    // A mark at the typed value, on the series chosen in the list; a text that does not convert is told to
    // the user and makes no mark.
    void addMark()
    {
        QFETCH(QString, typed);
        QFETCH(bool, with_return);
        QFETCH(QString, mark_value);
        QFETCH(QString, field_after);
        loadTraces(1);
        selectView(0);
        QCOMPARE(seriesTexts().size(), 2);
        seriesCombo()->setCurrentIndex(1);
        QCOMPARE(T::seriesIndex(*view(0)), quint16(1));
        QCOMPARE(valueField()->text(), QStringLiteral("1400.00"));

        valueField()->setText(typed);
        if (with_return)
            QTest::keyClick(valueField(), Qt::Key_Return);
        else
            QTest::mouseClick(addButton(), Qt::LeftButton);
        QCOMPARE(valueField()->text(), field_after);
        if (mark_value.isEmpty()) {
            QCOMPARE(marks(0).count(), 0);
            QCOMPARE(_boxes->count(), 1);
            QCOMPARE(_boxes->last().text, QStringLiteral("entered mark's target value in wrong format"));
            CHECK_ROWS(0);
            return;
        }
        QCOMPARE(_boxes->count(), 0);
        QCOMPARE(marks(0).count(), 1);
        Mark* mark = marks(0).getMark(0);
        QCOMPARE(mark->getSeriesIndex(), quint16(1));
        QCOMPARE(MarkersPageChecks::twoDecimals(mark->markMove()->getPosition()), mark_value);
        CHECK_ROWS(0);
        QCOMPARE(rows().at(0)->positionField()->text(), mark_value);
    }

    // Asked for the add field's range before a view is bound, the page leaves the field as it is; the
    // spectrum page warns.
    void rangeWithoutView()
    {
        QCOMPARE(_page->chartView(), nullptr);
        valueField()->setText(QStringLiteral("1234"));
        const LogCapture log;
        _page->slotRangeUpdated();
        _page->slotChangedChartType();
        QCOMPARE(valueField()->text(), QStringLiteral("1234"));
        const QString warning = QStringLiteral("PCKMOMarkers >> updateAddMarkValidator(): chart view null");
        QStringList expected;
        if (T::DEVICE_CLASS == ZData::EDeviceClasses::KMO)
            expected << warning << warning;
        QCOMPARE(log.texts(QtWarningMsg), expected);
    }

    // Leaving an edited field makes no mark.
    void focusOutAddsNothing()
    {
        selectView(0);
        QFocusEvent focus_in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(valueField(), &focus_in);
        valueField()->clear();
        QTest::keyClicks(valueField(), QStringLiteral("1500"));
        QCOMPARE(valueField()->text(), QStringLiteral("1500"));
        QVERIFY(valueField()->isEdited());
        QFocusEvent focus_out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(valueField(), &focus_out);
        QCOMPARE(marks(0).count(), 0);
        QCOMPARE(_boxes->count(), 0);
    }

    void axisLabels_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("units");
        QTest::newRow("distance") << int(DTFDomain::DISTANCE) << "Distance:"
                                  << "m";
        QTest::newRow("time") << int(DTFDomain::TIME) << "Time:"
                              << "ns";
    }

    // A distance-to-fault chart asks for its domain's X value from the DTF start; back on a frequency chart
    // the page asks for MHz from the scan start.
    void axisLabels()
    {
        QFETCH(int, domain);
        QFETCH(QString, title);
        QFETCH(QString, units);
        T::prepareView(*view(1));
        view(1)->setChartType(quint16(ChartType::LOG_MAG));
        selectView(1);
        QLabel* title_label = widget<QLabel>("l_%1_add_mark_title");
        QLabel* units_label = widget<QLabel>("l_%1_add_mark_units");
        QCOMPARE(title_label->text(), QStringLiteral("Frequency:"));
        QCOMPARE(units_label->text(), QStringLiteral("MHz"));

        auto* dtf = view(1)->getConfig()->getDTFConfig();
        dtf->setDomain(quint16(domain));
        view(1)->setChartType(quint16(ChartType::DTF));
        QCOMPARE(title_label->text(), title);
        QCOMPARE(units_label->text(), units);
        QCOMPARE(valueField()->text(), MarkersPageChecks::twoDecimals(dtf->getStart()));
        double bottom = 0.0, top = 0.0;
        view(1)->getXRange(bottom, top);
        const auto* limits = qobject_cast<const Ui::Components::ZDoubleValidator*>(valueField()->validator());
        QVERIFY(limits);
        QCOMPARE(limits->bottom(), bottom);
        QCOMPARE(limits->top(), top);

        // The other domain, applied through the view's configuration.
        const quint16 other =
            domain == int(DTFDomain::TIME) ? quint16(DTFDomain::DISTANCE) : quint16(DTFDomain::TIME);
        dtf->setDomain(other);
        view(1)->slotConfigChanged();
        QCOMPARE(units_label->text(),
                 other == quint16(DTFDomain::TIME) ? QStringLiteral("ns") : QStringLiteral("m"));
        QCOMPARE(valueField()->text(), MarkersPageChecks::twoDecimals(dtf->getStart()));

        view(1)->setChartType(quint16(ChartType::LOG_MAG));
        QCOMPARE(title_label->text(), QStringLiteral("Frequency:"));
        QCOMPARE(units_label->text(), QStringLiteral("MHz"));
        QCOMPARE(valueField()->text(), QStringLiteral("1400.00"));
        dtf->setDomain(quint16(DTFDomain::DISTANCE));
    }

    // The scan range moves the field's limits and start value.
    void rangeUpdate()
    {
        selectView(0);
        T::scanRange(*view(0))->setStart(ZCore::TFrequency(1450e6), true);
        QCOMPARE(valueField()->text(), QStringLiteral("1450.00"));
        valueField()->setText(QStringLiteral("1000"));
        QTest::keyClick(valueField(), Qt::Key_Return);
        QCOMPARE(valueField()->text(), QStringLiteral("1450.00"));
    }

    // "main" and one entry per trace; a removed trace takes its entry and the selection follows the view's
    // series index without a notification; clearing leaves "main" selected.
    void seriesList()
    {
        selectView(0);
        loadTraces(3);
        QCOMPARE(seriesTexts(), traceNames());
        QCOMPARE(seriesTexts().size(), 4);
        seriesCombo()->setCurrentIndex(3);
        QCOMPARE(T::seriesIndex(*view(0)), quint16(3));

        QSignalSpy changed(seriesCombo(), qOverload<int>(&QComboBox::currentIndexChanged));
        const QString third = Traces::instance().getTracesStore()->getTrace(2)->getName();
        Traces::instance().getTracesStore()->removeTrace(1);
        QCOMPARE(seriesTexts(), traceNames());
        QCOMPARE(seriesTexts().size(), 3);
        QCOMPARE(seriesCombo()->itemText(2), third);
        QCOMPARE(seriesCombo()->currentIndex(), int(T::seriesIndex(*view(0))));
        QCOMPARE(changed.count(), 0);

        Traces::instance().getTracesStore()->clearTraces();
        QCOMPARE(seriesTexts(), QStringList({QStringLiteral("main")}));
        QCOMPARE(seriesCombo()->currentIndex(), 0);
        QCOMPARE(changed.count(), 0);
    }

    // Before any view is bound the list still keeps one entry per trace, removals included, and an entry
    // chosen afterwards names the trace it attaches to. The form's "Frequency:" stands until then.
    void seriesListWithoutView()
    {
        QCOMPARE(_page->chartView(), nullptr);
        QCOMPARE(widget<QLabel>("l_%1_add_mark_title")->text(), QStringLiteral("Frequency:"));
        loadTraces(3);
        const QString third = Traces::instance().getTracesStore()->getTrace(2)->getName();
        Traces::instance().getTracesStore()->removeTrace(1);
        QCOMPARE(seriesTexts(), traceNames());
        QCOMPARE(seriesTexts().size(), 3);

        selectView(0);
        seriesCombo()->setCurrentIndex(2);
        QCOMPARE(T::seriesIndex(*view(0)), quint16(2));
        QCOMPARE(Traces::instance().getTracesStore()->getTrace(T::seriesIndex(*view(0)) - 1)->getName(),
                 third);
        valueField()->setText(QStringLiteral("1500"));
        QTest::keyClick(valueField(), Qt::Key_Return);
        QCOMPARE(marks(0).count(), 1);
        QCOMPARE(marks(0).getMark(0)->getSeriesIndex(), quint16(2));
    }

    // What the form or an earlier load left in the series list goes when the page loads, so that an
    // entry's place is the series index the view gets.
    void formEntriesGoAtLoad()
    {
        MarkersPageChecks::switchTo(ZData::EDeviceClasses::DEFAULT);
        seriesCombo()->addItem(QStringLiteral("Holder"));
        MarkersPageChecks::switchTo(T::DEVICE_CLASS);
        QCOMPARE(seriesTexts(), QStringList({QStringLiteral("main")}));
        loadTraces(2);
        QCOMPARE(seriesTexts(), traceNames());
        selectView(0);
        seriesCombo()->setCurrentIndex(1);
        QCOMPARE(T::seriesIndex(*view(0)), quint16(1));
    }

    // A mode with a trace holder (addHolder, removeHolder): one holder entry at the end of the list while
    // the holder is stored, however often it is made anew, with the traces loaded after it behind it; the
    // entry names the view's marks series, and goes with the holder.
    void holderEntry()
    {
        loadTraces(2);
        selectView(0);
        T::addHolder();
        QStringList names = traceNames();
        names.last() = QStringLiteral("Holder");
        QCOMPARE(seriesTexts(), names);
        T::addHolder();
        names.last() = QStringLiteral("Holder");
        QCOMPARE(seriesTexts(), names);

        loadTraces(1);
        names << Traces::instance().getTracesStore()->getTrace(3)->getName();
        QCOMPARE(seriesTexts(), names);
        seriesCombo()->setCurrentIndex(3);
        QCOMPARE(T::seriesIndex(*view(0)), quint16(3));
        QCOMPARE(view(0)->getMarkSeriesName(), QStringLiteral("Holder"));

        T::removeHolder();
        names.removeAt(3);
        QCOMPARE(seriesTexts(), names);
        QCOMPARE(seriesCombo()->currentIndex(), int(T::seriesIndex(*view(0))));
    }

    void cwModeLocksTheMenuButton()
    {
        QVERIFY(_page->menuButton()->isEnabled());
        DataScan::instance().setUseCWMode(true);
        QVERIFY(!_page->menuButton()->isEnabled());
        DataScan::instance().setUseCWMode(false);
        QVERIFY(_page->menuButton()->isEnabled());
    }

    // A view unloaded and loaded again drops its store with the marks: their rows go back to the pool at
    // once and reach nothing more; once the view is selected again the rows follow its new store.
    void viewUnloadedAndLoadedAgain()
    {
        selectView(0);
        marks(0).createMark(1500.0, true);
        marks(0).createMark(1510.0, true);
        CHECK_ROWS(0);
        const QPointer<Toolbox> row = rows().at(0);

        view(0)->unload();
        QVERIFY(!view(0)->getMarksStore());
        checkAllFree();
        QVERIFY(row);
        row->removeButton()->click();
        row->markButton()->click();
        row->refBox()->click();
        row->positionField()->setText(QStringLiteral("1450"));
        QTest::keyClick(row->positionField(), Qt::Key_Return);

        view(0)->load();
        QVERIFY(view(0)->getMarksStore());
        selectView(0);
        CHECK_ROWS(0);
        marks(0).createMark(1520.0, true);
        CHECK_ROWS(0);
        QVERIFY(!marks(0).isEmpty());
    }

    // Away from the class and back: no row, the same ten toolboxes all free and unbound, and the list at
    // "main"; the rows follow the marks again once a view is selected.
    void presetSwitchAwayAndBack()
    {
        loadTraces(1);
        selectView(0);
        marks(0).createMark(1500.0, true);
        marks(0).createMark(1510.0, true);
        CHECK_ROWS(0);
        QList<Toolbox*> before = rows() + _page->toolboxesPool()->freeItems();
        std::sort(before.begin(), before.end());
        Traces::instance().getTracesStore()->clearTraces();

        const LogCapture log;
        MarkersPageChecks::switchTo(ZData::EDeviceClasses::DEFAULT);
        checkAllFree();
        QCOMPARE(marksList()->count(), 0);
        QList<Toolbox*> kept = _window->template findChildren<Toolbox*>();
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, before);

        MarkersPageChecks::switchTo(T::DEVICE_CLASS);
        checkAllFree();
        QCOMPARE(marksList()->count(), 0);
        QCOMPARE(seriesTexts(), QStringList({QStringLiteral("main")}));
        QCOMPARE(seriesCombo()->currentIndex(), 0);
        QCOMPARE(_page->chartView(), nullptr);
        kept = _window->template findChildren<Toolbox*>();
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, before);
        selectView(0);
        CHECK_ROWS(0);
        for (const char* step : {"unloadConnections", "unloadUIConnections", "unloadResources",
                                 "loadResources", "loadConnections", "loadUIConnections"})
            QVERIFY2(
                log.contains(QtDebugMsg, QStringLiteral("%1 >> %2::%3..")
                                             .arg(QLatin1String(T::PAGE_TAG),
                                                  QLatin1String(T::QUALIFIED_NAME), QLatin1String(step))),
                step);
    }
};
