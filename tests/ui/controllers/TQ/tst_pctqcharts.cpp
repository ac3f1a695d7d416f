// The reflectometer charts page on the real main window with the real reflectometer views and traces
// service: the preset loaded through the configurator, views selected as the user selects them, trace
// files written to a temporary folder.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/TQTraceSeriesStore.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TQ/TQChartTracesListEntry.h"
#include "ui/controllers/TQ/PCTQCharts.h"
#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"

#include "support/ChartTraceRowsProbe.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQTraceFiles.h"
#include "support/UIHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using Controller::TQ::PCTQCharts;
using T = ZChart::TQ::ETQChartType;
using Ui::Components::TQ::TQChartTracesListEntry;
using ZChart::TQ::ZTQChartView;
using ZData::EDeviceClasses;
using ZData::TQ::STQDataScan;
using ZData::TQ::STQTraces;
using ZData::TQ::TrM::TQTraceData;
using ZData::TQ::TrM::TQTracesStore;

namespace {

// Dereferences the store pointer held by the traces singleton, so every test adds, removes and
// clears traces on the same store the page listens to.
TQTracesStore& store()
{
    return *STQTraces::instance().getTracesStore();
}

// Gives false when the combo's model is not a QStandardItemModel or the row does not exist, so a
// check that the item is enabled fails in those cases instead of passing.
bool isItemEnabled(QComboBox* combo, int row)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    return model && model->item(row) && model->item(row)->isEnabled();
}

// Loading VNA_TQ loads the charts page (init checks isLoaded) and loading DEFAULT unloads it
// (cleanup checks the opposite), so this one call switches the page between both states.
void loadPreset(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

} // namespace

class TestPCTQCharts : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Holds the .s1p files written by traceFile, apart from the data folder the window keeps its
    // profiles in.
    QTemporaryDir _files;
    // One window is built in initTestCase and kept for the whole run, so any state a test changes
    // on it carries into the next test unless that test restores it.
    std::unique_ptr<MainWindow> _window;
    // Not owned; it points at the class page the window already holds.
    PCTQCharts* _page = nullptr;

    // Looks up a child by object name anywhere under the window; it gives null when no child of
    // that type has the name.
    template <typename W> W* widget(const char* name) const
    {
        return _window->findChild<W*>(QLatin1String(name));
    }

    QComboBox* typeCombo() const { return widget<QComboBox>("comb_tq_plots_type"); }
    QCheckBox* xTicks() const { return widget<QCheckBox>("cb_tq_x_axis_use_alt_ticks"); }
    QCheckBox* yTicks() const { return widget<QCheckBox>("cb_tq_y_axis_use_alt_ticks"); }

    ZTQChartView* view(int corner) const
    {
        // value() with a nullptr default makes a corner past the end of the list give null, and
        // qobject_cast gives null for a view that is not a reflectometer chart view.
        return qobject_cast<ZTQChartView*>(_window->getChartViews().value(corner, nullptr));
    }

    void selectView(int corner)
    {
        // The view is picked by a click as a user would pick it, then the page must report that
        // same view as selected; a failed QVERIFY or QCOMPARE here returns from this helper only,
        // though the test is still marked failed.
        QVERIFY(UIHarness::selectByClick(*_window, corner));
        QCOMPARE(_page->selectedChartView(), view(corner));
    }

    QList<QWidget*> optionPages() const
    {
        // The option pages all sit in one grid cell, so the tests read them from the layout rather
        // than from the page.
        return UIHarness::layoutWidgets(widget<QGridLayout>("gl_tq_plot_options"));
    }

    // Used to assert that exactly one option page is visible, or none once the page is unloaded.
    QList<QWidget*> shownPages() const { return UIHarness::notHidden(optionPages()); }

    QList<TQChartTracesListEntry*> entries() const { return _page->tracesListPool()->usedItems(); }

    QList<int> entryIndices() const { return TqsTest::ChartTraceRows::indices(entries()); }

    // Every entry sits in the list, shown, on the selected view's series store of its trace.
    void checkEntriesBound() const
    {
        // The lambda tells the shared probe how to reach the series of a trace index on this kind
        // of view.
        TqsTest::ChartTraceRows::checkBound(
            entries(), widget<QGridLayout>("gl_tq_chart_traces"), _page->selectedChartView(), store(),
            [](ZTQChartView* view, int index) { return view->getTraceSeries(index); });
    }

    QString traceFile(const QString& name, int frequency) const
    {
        // Writes a one-port trace file under the files folder and returns its path for
        // loadTraceFile; the frequency argument sets what the file holds.
        return TqsTest::TQTraceFiles::write(_files.path(), name + QStringLiteral(".s1p"), frequency);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        QVERIFY(_files.isValid());
        RecordingBoxPresenter::install();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        _page = UIHarness::classPage<PCTQCharts>(EDeviceClasses::VNA_TQ);
        QVERIFY(_page);
        QCOMPARE(_page->tag(), QStringLiteral("PCTQCharts"));
        // Before any preset has loaded the page, it has no pool of list entries yet.
        QVERIFY(!_page->tracesListPool());
    }

    void init()
    {
        loadPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(_page->isLoaded());
        QVERIFY(view(0));
        // Clears traces from the last test before the page is opened, so each test starts with no
        // list entries.
        store().clearTraces();
        _page->slotOpenTargetPage();
    }

    void cleanup()
    {
        loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!_page->isLoaded());
        // Unloaded: every option page hidden, every entry free and out of the list.
        QVERIFY(shownPages().isEmpty());
        QVERIFY(_page->tracesListPool()->usedItems().isEmpty());
        QCOMPARE(widget<QGridLayout>("gl_tq_chart_traces")->count(), 0);
        // Removes the profile folder the VNA_TQ preset wrote under the data path, so the next
        // test's preset load does not start from what this test saved.
        QVERIFY(QDir(_data.path() + "/profiles/VNA_TQ").removeRecursively());
    }

    // Eleven option pages in the one cell, page names as the records name them; eleven chart types.
    void optionPagesAndTypes()
    {
        const QList<QWidget*> pages = optionPages();
        QCOMPARE(pages.size(), 11);
        // Every chart type from 0 up to IMP_IM must map to one of the eleven pages in the cell.
        for (int type = 0; type <= int(T::IMP_IM); ++type)
            QVERIFY(pages.contains(_page->optionPage(type)));
        QCOMPARE(_page->optionPage(int(T::PHASE))->tag(), QStringLiteral("TQCharts_Page::LIN_PHASE"));
        QCOMPARE(QString::fromLatin1(_page->optionPage(int(T::SMITH))->metaObject()->className()),
                 QStringLiteral("Ui::TQ::PgCharts_Page::TQChartsSWRCircularPage"));
        // The combo is checked only after a view is selected, since the page reads the combo
        // against the selected view.
        selectView(0);
        QCOMPARE(typeCombo()->count(), 11);
        QCOMPARE(typeCombo()->itemText(int(T::LOG_MAG)), QStringLiteral("Log. mag."));
        QCOMPARE(typeCombo()->itemData(int(T::IMP_IM)).toInt(), int(T::IMP_IM));
    }

    void typeComboFollowsTheView_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ticks");
        for (int type = 0; type <= int(T::IMP_IM); ++type)
            QTest::addRow("%d", type) << type << (type != int(T::SMITH) && type != int(T::POLAR));
    }

    // A type chosen in the combo reaches the view; a type the view takes by itself reaches the combo; the
    // page shows that type's option page and the tick boxes off the circular charts.
    void typeComboFollowsTheView()
    {
        QFETCH(int, type);
        QFETCH(bool, ticks);
        // Each row starts from LIN_MAG on the view before the row's type is picked in the combo.
        view(0)->setChartType(quint16(T::LIN_MAG));
        selectView(0);
        // findData turns the type value into the combo row that carries it.
        typeCombo()->setCurrentIndex(typeCombo()->findData(type));
        QCOMPARE(int(view(0)->getChartType()), type);
        QCOMPARE(shownPages(), QList<QWidget*>({_page->optionPage(type)}));
        QCOMPARE(!xTicks()->isHidden(), ticks);
        QCOMPARE(!yTicks()->isHidden(), ticks);
        // The other direction: the view changes its own type and the combo, option page and tick
        // boxes must follow.
        view(0)->setChartType(quint16(T::LOG_MAG));
        QCOMPARE(typeCombo()->currentData().toInt(), int(T::LOG_MAG));
        QCOMPARE(shownPages(), QList<QWidget*>({_page->optionPage(int(T::LOG_MAG))}));
        QVERIFY(!xTicks()->isHidden());
    }

    void dtfNeedsASpan()
    {
        selectView(0);
        auto* range = STQDataScan::instance().getRangeSliced();
        const int dtf = typeCombo()->findData(int(T::DTF));
        QVERIFY(dtf >= 0);
        QVERIFY(isItemEnabled(typeCombo(), dtf));
        // A zero span must disable the DTF item, and a nonzero span must enable it again.
        range->setSpan(0, true);
        QVERIFY(range->isZeroSpan());
        QVERIFY(!isItemEnabled(typeCombo(), dtf));
        range->setSpan(ZCore::TFrequency(100, 1000000), true);
        QVERIFY(isItemEnabled(typeCombo(), dtf));
    }

    // Traces 0 (empty), 1 and 2: only 1 and 2 get entries. Removing trace 1 lowers the indices above it
    // only; every press reaches the series of its own trace.
    void entriesFollowTheTraces()
    {
        selectView(0);
        // The empty trace takes index 0, so the two loaded files become traces 1 and 2.
        QVERIFY(store().addTrace(std::make_unique<TQTraceData>(0, 1, 0)));
        QVERIFY(STQTraces::instance().loadTraceFile(traceFile(QStringLiteral("one"), 1000)));
        QVERIFY(STQTraces::instance().loadTraceFile(traceFile(QStringLiteral("two"), 2000)));
        QCOMPARE(store().getTracesCount(), 3);
        QCOMPARE(entryIndices(), QList<int>({1, 2}));
        checkEntriesBound();

        // The entry at position 1 belongs to trace 2; after trace 1 goes, that same object must
        // stay in the list with index 1.
        TQChartTracesListEntry* old_trace_2 = entries().at(1);
        store().removeTrace(1);
        QCOMPARE(entries(), QList<TQChartTracesListEntry*>({old_trace_2}));
        QCOMPARE(old_trace_2->index(), 1);
        checkEntriesBound();
        // Each press toggles the series of the entry's current index, which proves the entry
        // follows the renumbering.
        old_trace_2->actionButton()->click();
        QVERIFY(!view(0)->getTraceSeries(1)->isSeriesVisible());
        old_trace_2->actionButton()->click();
        QVERIFY(view(0)->getTraceSeries(1)->isSeriesVisible());

        // Its own trace goes: the entry is free and a press reaches nothing.
        store().removeTrace(1);
        QVERIFY(entries().isEmpty());
        old_trace_2->actionButton()->click();
        // A freed entry keeps index -1, so the press above reaches no series.
        QCOMPARE(old_trace_2->index(), -1);
    }

    // "Hide all" turns every entry's eye without a press on the entry; another view rebuilds the list.
    void showAndHideAll()
    {
        selectView(0);
        QVERIFY(STQTraces::instance().loadTraceFile(traceFile(QStringLiteral("a"), 1)));
        QVERIFY(STQTraces::instance().loadTraceFile(traceFile(QStringLiteral("b"), 2)));
        // The button acts on the view's series directly; no entry is pressed.
        widget<QPushButton>("b_tq_hide_traces")->click();
        for (int i = 0; i < 2; ++i)
            QVERIFY(!view(0)->getTraceSeries(i)->isSeriesVisible());
        widget<QPushButton>("b_tq_show_traces")->click();
        for (int i = 0; i < 2; ++i)
            QVERIFY(view(0)->getTraceSeries(i)->isSeriesVisible());
        // Another view gives a list rebuilt for its own series, with the same two traces at
        // indices 0 and 1.
        selectView(1);
        QCOMPARE(entryIndices(), QList<int>({0, 1}));
        checkEntriesBound();
    }

    void ticksReachTheView()
    {
        // LOG_MAG keeps the tick boxes shown, since they are hidden on circular charts.
        view(0)->setChartType(quint16(T::LOG_MAG));
        selectView(0);
        const bool before = view(0)->isXUseAltTicks();
        xTicks()->setChecked(!before);
        QCOMPARE(view(0)->isXUseAltTicks(), !before);
        // Switching away and back makes the box be read again from the view, so the check shows
        // the view kept the value.
        selectView(1);
        selectView(0);
        QCOMPARE(xTicks()->isChecked(), !before);
        // Puts back the view's first setting, because the window outlives this test.
        xTicks()->setChecked(before);
    }

    // A switch away and back: the same pages and entries, one reaction per signal.
    void presetSwitchKeepsOneConnection()
    {
        // The pages are kept from the first load: the reload must show the same widgets, not new
        // ones.
        const QList<QWidget*> pages = optionPages();
        loadPreset(EDeviceClasses::DEFAULT);
        loadPreset(EDeviceClasses::VNA_TQ);
        QCOMPARE(optionPages(), pages);
        // With the store empty after the reload, every one of the pool's POOL_SIZE entries is
        // free.
        QCOMPARE(_page->tracesListPool()->freeItems().size(), PCTQCharts::POOL_SIZE);
        selectView(0);
        QVERIFY(STQTraces::instance().loadTraceFile(traceFile(QStringLiteral("once"), 3)));
        QCOMPARE(entryIndices(), QList<int>({0}));
        checkEntriesBound();
        QSignalSpy type_changed(view(0), &ZTQChartView::signalChangedChartType);
        typeCombo()->setCurrentIndex(typeCombo()->findData(int(T::PHASE)));
        // A single signal for one combo change shows the reload did not connect the combo to the
        // view a second time.
        QCOMPARE(type_changed.count(), 1);
    }

    void cwModeLocksTheMenuButton()
    {
        // The scan signal is emitted by hand; CW mode must disable the page's menu button, and
        // leaving it must enable the button again.
        emit STQDataScan::instance().signalChangedUseCWMode(true);
        QVERIFY(!_page->menuButton()->isEnabled());
        emit STQDataScan::instance().signalChangedUseCWMode(false);
        QVERIFY(_page->menuButton()->isEnabled());
    }
};

// Q_OBJECT is declared in this .cpp file, so the generated moc file must be included at the end
// for the test class to build.
QTEST_MAIN(TestPCTQCharts)
#include "tst_pctqcharts.moc"
