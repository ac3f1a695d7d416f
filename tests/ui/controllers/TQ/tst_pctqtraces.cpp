// The reflectometer traces page on the real main window with the real traces service: the reflectometer
// preset loaded through the configurator, trace files written to a temporary folder, buttons clicked and
// dialogs answered by selecting a file and accepting; the rows, the files written and the profile checked.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TQ/TQTracesListEntry.h"
#include "ui/controllers/TQ/PCTQTraces.h"

#include "support/LogCapture.h"
#include "support/OneIdTranslator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQTraceFiles.h"
#include "support/TracesPageProbe.h"
#include "support/TracesProfile.h"
#include "support/UIHarness.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using Controller::TQ::PCTQTraces;
using Ui::Components::TQ::TQTracesListEntry;
using ZData::EDeviceClasses;
using ZData::TQ::STQTraces;
using ZData::TQ::TrM::TQTraceData;
using ZData::TQ::TrM::TQTracesStore;

namespace {

// These are the filter strings exactly as the dialogs list them in English. The load dialog offers
// both, while the save dialogs offer only S1P.
const QString ALL_FILES = QStringLiteral("All files (*)");
const QString S1P = QStringLiteral("S11 text file (*.s1p)");

// This is a shortcut to the traces service singleton.
STQTraces& traces()
{
    return STQTraces::instance();
}

// The store pointer is dereferenced as given; every test relies on the service owning a store.
TQTracesStore& store()
{
    return *traces().getTracesStore();
}

// This forwards the bandwidth list used by trace files. init sets "1,10". The "refused save" row
// sets it empty, and the save then fails.
bool setBandwidths(const QString& bandwidths)
{
    return TqsTest::TQTraceFiles::setBandwidths(bandwidths);
}

// A stored trace without a file, as a sweep leaves it.
TQTraceData* addMemoryTrace()
{
    // This builds a two-point trace from 100 to 200 with samples at both ends and no file behind
    // it.
    auto made = std::make_unique<TQTraceData>(100, 200, 2);
    made->getData() << ZData::TScanPoint{100, {0.5f, 0.25f}} << ZData::TScanPoint{200, {0.125f, 1}};
    made->generateMemoryName();
    // The raw pointer is taken before the move, because after the move only the store owns the
    // trace. nullptr is returned when addTrace reports failure.
    TQTraceData* trace = made.get();
    return store().addTrace(std::move(made)) ? trace : nullptr;
}

using TqsTest::TracesPage::general;
using TqsTest::TracesPage::setGeneral;

// Loading VNA_TQ loads the traces page with its pool and dialogs. Loading DEFAULT unloads it, as
// init and cleanup assert.
void loadPreset(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

} // namespace

// _data holds the settings and profiles. _files holds the trace files the dialogs pick.
class TestPCTQTraces : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    QTemporaryDir _files;
    std::unique_ptr<MainWindow> _window;
    PCTQTraces* _page = nullptr;
    // This records the message boxes the page presents; a successful save expects a count of zero.
    RecordingBoxPresenter* _boxes = nullptr;

    // findChild returns null when no QPushButton has that object name, and the callers use the
    // result directly.
    QPushButton* button(const char* name) const
    {
        return _window->findChild<QPushButton*>(QLatin1String(name));
    }

    // This is the layout holding the visible rows; its count must match the store's trace count.
    QVBoxLayout* list() const
    {
        return _window->findChild<QVBoxLayout*>(QStringLiteral("vl_tq_loaded_traces"));
    }

    QList<TQTracesListEntry*> rows() const { return TqsTest::TracesPage::rows<TQTracesListEntry>(*_page); }

    QStringList storeNames() const { return TqsTest::TracesPage::storeNames(store()); }

    void checkRowsFollowStore() const { TqsTest::TracesPage::checkRowsFollowStore(*_page, store(), list()); }

    // The dialog is answered by selecting the file and accepting, as a user would.
    static void answer(QFileDialog* dialog, const QString& file)
    {
        TqsTest::TracesPage::answer(dialog, file);
    }

    // This writes name.s1p into _files for the given frequency and returns its path. An empty path
    // means the write failed.
    QString traceFile(const QString& name, int frequency) const
    {
        return TqsTest::TQTraceFiles::write(_files.path(), name + QStringLiteral(".s1p"), frequency);
    }

    // A failing QVERIFY here returns only from this helper, not from the calling test, so the
    // caller goes on after a failed write.
    void loadThroughDialog(const QString& name, int frequency)
    {
        const QString path = traceFile(name, frequency);
        QVERIFY(!path.isEmpty());
        button("b_tq_trace_load_file")->click();
        answer(_page->loadDialog(), path);
    }

private slots:
    // Settings are pointed at the temporary folder before the window is built. The default preset
    // is loaded, so the traces page exists but is not loaded and has no entries pool yet.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        QVERIFY(_files.isValid());
        _boxes = RecordingBoxPresenter::install();
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        UIHarness::loadDefault();
        _page = UIHarness::classPage<PCTQTraces>(EDeviceClasses::VNA_TQ);
        QVERIFY(_page);
        QCOMPARE(_page->tag(), QStringLiteral("PCTQTraces"));
        QVERIFY(!_page->isLoaded());
        QVERIFY(!_page->entriesPool());
    }

    // Every test starts from a freshly loaded preset, the "1,10" bandwidths and an empty store.
    // The box record is cleared last, so counts only cover the test itself.
    void init()
    {
        loadPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(_page->isLoaded());
        QVERIFY(_page->entriesPool());
        QVERIFY(setBandwidths(QStringLiteral("1,10")));
        store().clearTraces();
        _page->slotOpenTargetPage();
        _boxes->clear();
    }

    // Any open dialog is rejected first, so none stays modal for the next test.
    void cleanup()
    {
        for (QFileDialog* dialog : _window->findChildren<QFileDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        if (_page->entriesPool())
            for (auto* entry : _page->entriesPool()->usedItems() + _page->entriesPool()->freeItems())
                if (entry->saveDialog() && entry->saveDialog()->isVisible())
                    entry->saveDialog()->reject();
        // English is restored because dialogsOfferTheS11Format and others compare the English
        // titles and filters.
        const QString english = ZCore::MLocalization::instance().trFilePath(QStringLiteral("en"));
        if (ZCore::MLocalization::instance().currentTrFile() != english)
            ZCore::MLocalization::instance().loadLanguage(english);
        // Switching to DEFAULT unloads the page. Removing the VNA_TQ profile folder afterwards
        // keeps the stored folders and trace list out of the next test.
        loadPreset(EDeviceClasses::DEFAULT);
        // Unloaded with its preset: no row or dialog is left behind.
        QVERIFY(!_page->isLoaded());
        QVERIFY(!_page->entriesPool());
        QVERIFY(!_page->saveDialog());
        QVERIFY(!_page->loadDialog());
        QVERIFY(QDir(_data.path() + "/profiles/VNA_TQ").removeRecursively());
    }

    void dialogsOfferTheS11Format()
    {
        QFileDialog* save = _page->saveDialog();
        QFileDialog* load = _page->loadDialog();
        QCOMPARE(save->windowTitle(), QStringLiteral("Save trace file"));
        QCOMPARE(save->nameFilters(), QStringList{S1P});
        QCOMPARE(save->selectedNameFilter(), S1P);
        QCOMPARE(save->defaultSuffix(), QStringLiteral("s1p"));
        QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(load->windowTitle(), QStringLiteral("Load trace file"));
        QCOMPARE(load->nameFilters(), QStringList({ALL_FILES, S1P}));
        QCOMPARE(load->selectedNameFilter(), S1P);
        QCOMPARE(load->defaultSuffix(), QStringLiteral("s1p"));
        QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
    }

    // Four file traces plus two memory traces reach MAX_TRACES. At that point both adding buttons
    // turn off and no pooled row is free.
    void sixTracesDisableAddingUntilARowRemovesOne()
    {
        QCOMPARE(rows().size(), 0);
        QVERIFY(!button("b_tq_remove_traces")->isEnabled());
        for (int i = 0; i < 4; ++i)
            loadThroughDialog(QStringLiteral("t%1").arg(i), 1000 + i);
        QVERIFY(button("b_tq_trace_load_file")->isEnabled());
        QVERIFY(addMemoryTrace());
        QVERIFY(button("b_tq_trace_save_memory")->isEnabled());
        QVERIFY(addMemoryTrace());
        QCOMPARE(store().getTracesCount(), TQTracesStore::MAX_TRACES);
        checkRowsFollowStore();
        QVERIFY(!button("b_tq_trace_load_file")->isEnabled());
        QVERIFY(!button("b_tq_trace_save_memory")->isEnabled());
        QVERIFY(button("b_tq_remove_traces")->isEnabled());
        QVERIFY(button("b_tq_trace_save_file")->isEnabled());
        QCOMPARE(_page->entriesPool()->freeItems().size(), 0);

        QStringList expected = storeNames();
        // The row is removed by its own button, so the store must drop the same index, 2, from its
        // name list.
        rows().at(2)->removeButton()->click();
        expected.removeAt(2);
        QCOMPARE(storeNames(), expected);
        checkRowsFollowStore();
        QVERIFY(button("b_tq_trace_load_file")->isEnabled());
        QVERIFY(button("b_tq_trace_save_memory")->isEnabled());

        // The freed row serves the next trace, at the end of the list.
        loadThroughDialog(QStringLiteral("last"), 2000);
        // After the removal five traces remain, so the reloaded one becomes index 5, the last,
        // even though the freed row is reused.
        QCOMPARE(store().getTrace(5)->getName(), QStringLiteral("last"));
        checkRowsFollowStore();
        QVERIFY(!button("b_tq_trace_load_file")->isEnabled());
    }

    // The row at 1 removes store index 1 once the first trace has gone. This shows the rows are
    // renumbered, not bound to their original traces.
    void removingTheFirstRowRenumbersTheOthers()
    {
        loadThroughDialog(QStringLiteral("a"), 1);
        loadThroughDialog(QStringLiteral("b"), 2);
        loadThroughDialog(QStringLiteral("c"), 3);
        QCOMPARE(storeNames(), QStringList({"a", "b", "c"}));

        rows().at(0)->removeButton()->click();
        QCOMPARE(storeNames(), QStringList({"b", "c"}));
        checkRowsFollowStore();
        // Row 1 now removes the third trace, row 0 the second.
        rows().at(1)->removeButton()->click();
        QCOMPARE(storeNames(), QStringList({"b"}));
        checkRowsFollowStore();
        rows().at(0)->removeButton()->click();
        QCOMPARE(store().getTracesCount(), 0);
        checkRowsFollowStore();
        QVERIFY(!button("b_tq_remove_traces")->isEnabled());
    }

    // The whole pool must return to its free list, each row reset to index -1 with no trace and
    // hidden.
    void removeTracesEmptiesTheList()
    {
        loadThroughDialog(QStringLiteral("a"), 1);
        QVERIFY(addMemoryTrace());
        button("b_tq_remove_traces")->click();
        QCOMPARE(store().getTracesCount(), 0);
        QCOMPARE(list()->count(), 0);
        QCOMPARE(_page->entriesPool()->freeItems().size(), PCTQTraces::POOL_SIZE);
        for (auto* entry : _page->entriesPool()->freeItems()) {
            QCOMPARE(entry->index(), -1);
            QVERIFY(!entry->traceData());
            QVERIFY(entry->isHidden());
        }
        QVERIFY(!button("b_tq_remove_traces")->isEnabled());
        QVERIFY(button("b_tq_trace_load_file")->isEnabled());
        QVERIFY(button("b_tq_trace_save_memory")->isEnabled());
        // Again on the empty store: still empty, still disabled.
        button("b_tq_remove_traces")->click();
        QCOMPARE(list()->count(), 0);
        QVERIFY(!button("b_tq_remove_traces")->isEnabled());
    }

    // In the "name with dots" row, "a.b.s1p" is written as typed, but the trace takes the name
    // "a", the text before the first dot.
    void memoryTraceSavedFromItsRow_data()
    {
        QTest::addColumn<QString>("bandwidths");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written"); // empty: the save fails
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name") << "1,10"
                                   << "m"
                                   << "m.s1p"
                                   << "m";
        QTest::newRow("name with dots") << "1,10"
                                        << "a.b.s1p"
                                        << "a.b.s1p"
                                        << "a";
        QTest::newRow("refused save") << ""
                                      << "n"
                                      << ""
                                      << "";
    }

    // The row saves its memory trace through its own dialog and then shows the file's name without the
    // save button; a failed save keeps the memory trace and the button.
    void memoryTraceSavedFromItsRow()
    {
        QFETCH(QString, bandwidths);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, name);
        QVERIFY(setBandwidths(bandwidths));
        loadThroughDialog(QStringLiteral("file"), 1);
        QVERIFY(addMemoryTrace());
        // value(1) yields null when fewer than two rows exist, which the QVERIFY catches before
        // any dereference.
        TQTracesListEntry* row = rows().value(1);
        QVERIFY(row);
        // isVisibleTo checks visibility relative to the row, so the result does not depend on the
        // page being on screen. The file row has no save button and the memory row has one.
        QVERIFY(!rows().at(0)->saveButton()->isVisibleTo(rows().at(0)));
        QVERIFY(row->saveButton()->isVisibleTo(row));
        const QString memory_name = row->label()->text();
        QVERIFY(memory_name.startsWith(QStringLiteral("mem_")));

        row->saveButton()->click();
        QFileDialog* dialog = row->saveDialog();
        QCOMPARE(dialog->nameFilters(), QStringList{S1P});
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
        answer(dialog, _files.filePath(typed));
        // In the failed-save row the row keeps its save button and memory label, and the trace
        // stays unsaved.
        if (written.isEmpty()) {
            QVERIFY(row->saveButton()->isVisibleTo(row));
            QCOMPARE(row->label()->text(), memory_name);
            QVERIFY(!store().getTrace(1)->isSavedToFile());
            return;
        }
        // On success the file exists under the name written. The label and the store both take the
        // shortened name, and the row keeps index 1 with no message box shown.
        QVERIFY(QFile::exists(_files.filePath(written)));
        QVERIFY(!row->saveButton()->isVisibleTo(row));
        QCOMPARE(row->label()->text(), name);
        QCOMPARE(store().getTrace(1)->getName(), name);
        QCOMPARE(row->index(), 1);
        QCOMPARE(_boxes->count(), 0);
    }

    // The profile keeps the folders and lists only the traces with a file.
    void profileListsFileTracesAndFolders()
    {
        // At first both remembered folders equal the store's traces folder.
        const QString traces_dir = store().getTracesDir();
        QCOMPARE(general(QStringLiteral("trace_save_path")), traces_dir);
        QCOMPARE(general(QStringLiteral("trace_load_path")), traces_dir);
        loadThroughDialog(QStringLiteral("kept"), 5);
        QVERIFY(addMemoryTrace());
        // The forced save writes the profile now. Only the file trace is listed, by absolute path,
        // and the load folder follows the folder the file came from, compared in canonical form.
        ZCore::MSettings::instance().requestImmediateSave();
        QCOMPARE(TqsTest::TracesProfile::loaded(),
                 QStringList{QFileInfo(_files.filePath("kept.s1p")).absoluteFilePath()});
        QCOMPARE(general(QStringLiteral("trace_load_path")), QDir(_files.path()).canonicalPath());
        QCOMPARE(general(QStringLiteral("trace_save_path")), QDir(traces_dir).canonicalPath());
    }

    void deletedFolderFallsBackToTheTracesFolder_data()
    {
        QTest::addColumn<QString>("gone_key");
        QTest::newRow("save folder") << "trace_save_path";
        QTest::newRow("load folder") << "trace_load_path";
    }

    // A remembered folder that no longer exists gives way to the traces folder, with a warning; the
    // other one is kept, and the free rows' dialogs start in the stored save folder.
    void deletedFolderFallsBackToTheTracesFolder()
    {
        QFETCH(QString, gone_key);
        QTemporaryDir gone;
        const QString gone_path = gone.path();
        // Removing the temporary folder leaves a path that no longer exists, for whichever key the
        // row names.
        QVERIFY(gone.remove());
        const bool save_gone = gone_key == QStringLiteral("trace_save_path");
        setGeneral(QStringLiteral("trace_save_path"), save_gone ? gone_path : _files.path());
        setGeneral(QStringLiteral("trace_load_path"), save_gone ? _files.path() : gone_path);
        LogCapture log;
        // Restoring reads the profile back, and this is where the page checks the folders and logs
        // the fallback.
        ZCore::MSettings::instance().requestImmediateRestore();
        const QString traces_dir = QDir(store().getTracesDir()).canonicalPath();
        const QString kept = QDir(_files.path()).canonicalPath();
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("PCTQTraces >> dir for %1 cannot be accessed. "
                                                          "Falling back to default path: ")
                                                   .arg(gone_key) +
                                               store().getTracesDir()));
        // Exactly one warning is expected, because only the row's key points at the missing
        // folder.
        QCOMPARE(log.count(QStringLiteral("cannot be accessed")), 1);
        QCOMPARE(_page->saveDialog()->directory().canonicalPath(), save_gone ? traces_dir : kept);
        QCOMPARE(_page->loadDialog()->directory().canonicalPath(), save_gone ? kept : traces_dir);
        // When only the load folder is gone, every free row's save dialog must start in the kept
        // save folder.
        if (!save_gone)
            for (auto* entry : _page->entriesPool()->freeItems())
                QCOMPARE(entry->saveDialog()->directory().canonicalPath(), kept);
    }

    // Rejecting both dialogs adds no trace, and it logs one debug line per dialog, load first.
    void cancelledDialogsOnlyLog()
    {
        LogCapture log;
        button("b_tq_trace_load_file")->click();
        _page->loadDialog()->reject();
        button("b_tq_trace_save_file")->click();
        _page->saveDialog()->reject();
        QCOMPARE(store().getTracesCount(), 0);
        QCOMPARE(log.texts(QtDebugMsg).filter(QStringLiteral("wasn't accepted")),
                 QStringList({"PCTQTraces >> load dialog wasn't accepted",
                              "PCTQTraces >> save dialog wasn't accepted"}));
    }

    void languageChangeRetitlesAndRefilters()
    {
        QVERIFY(addMemoryTrace());
        TQTracesListEntry* row = rows().at(0);
        QVERIFY(row->saveDialog());
        // The Russian translation is loaded. Its filter id splits on ";;" into two filters; the
        // save dialogs take the second one, and the load dialog takes both with the second
        // selected.
        ZCore::MLocalization::instance().loadLanguage(
            ZCore::MLocalization::instance().trFilePath(QStringLiteral("ru")));
        const QStringList russian = qtTrId("wb_pgtrace_trace_tq_file_filters").split(QStringLiteral(";;"));
        QCOMPARE(russian.size(), 2);
        QVERIFY(russian.first() != ALL_FILES);
        QVERIFY(_page->saveDialog()->windowTitle() != QStringLiteral("Save trace file"));
        QCOMPARE(_page->saveDialog()->nameFilters(), QStringList{russian.at(1)});
        QCOMPARE(_page->loadDialog()->nameFilters(), russian);
        QCOMPARE(_page->loadDialog()->selectedNameFilter(), russian.at(1));
        QCOMPARE(row->saveDialog()->nameFilters(), QStringList{russian.at(1)});
        QCOMPARE(row->saveDialog()->windowTitle(), qtTrId("wb_pgtrace_save_dialog_title"));
    }

    // A translation with fewer filters than the dialogs need leaves their filters as they were.
    void shortFilterTextKeepsTheFilters()
    {
        QVERIFY(addMemoryTrace());
        TQTracesListEntry* row = rows().at(0);
        QVERIFY(row->saveDialog());
        // The translator supplies only one filter for the id. Emitting signalLoadedLang directly
        // makes the page re-read it, and the translator is removed before the checks.
        OneIdTranslator translator("wb_pgtrace_trace_tq_file_filters", "Alle (*)");
        QCoreApplication::installTranslator(&translator);
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(_page->saveDialog()->nameFilters(), QStringList{S1P});
        QCOMPARE(_page->loadDialog()->nameFilters(), QStringList({ALL_FILES, S1P}));
        QCOMPARE(row->saveDialog()->nameFilters(), QStringList{S1P});
        QCOMPARE(row->saveDialog()->defaultSuffix(), QStringLiteral("s1p"));
    }

    void cwModeDisablesTheMenuButton()
    {
        // The scan service's CW-mode signal is emitted directly; the menu button follows it both
        // ways.
        emit ZData::TQ::STQDataScan::instance().signalChangedUseCWMode(true);
        QVERIFY(!_page->menuButton()->isEnabled());
        emit ZData::TQ::STQDataScan::instance().signalChangedUseCWMode(false);
        QVERIFY(_page->menuButton()->isEnabled());
    }

    // A preset switch away and back: fresh rows and dialogs, one connection per signal.
    void presetSwitchGivesFreshRowsAndSingleConnections()
    {
        // After a switch away and back the pool is rebuilt with POOL_SIZE free rows.
        loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!_page->entriesPool());
        loadPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(_page->entriesPool());
        QCOMPARE(_page->entriesPool()->freeItems().size(), PCTQTraces::POOL_SIZE);
        QVERIFY(addMemoryTrace());
        checkRowsFollowStore();
        // The dialog finishes once, and "once" appears once in the store, so the load handler ran
        // exactly once after the reload.
        QSignalSpy finished(_page->loadDialog(), &QFileDialog::finished);
        loadThroughDialog(QStringLiteral("once"), 7);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(storeNames().count(QStringLiteral("once")), 1);
        checkRowsFollowStore();
        button("b_tq_remove_traces")->click();
        QCOMPARE(list()->count(), 0);
    }
};

// QTEST_MAIN supplies main(), and the moc include serves the Q_OBJECT class declared in this file.
QTEST_MAIN(TestPCTQTraces)
#include "tst_pctqtraces.moc"
