// The two-port traces page on the real main window with the real traces service, against the instrument
// emulator (type 100 on a pseudo-terminal): buttons clicked and dialogs answered by selecting a file and
// accepting; the list of rows, the files written and the profile's folders checked.
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/trm/HXTracesFormatter.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXTracesListEntry.h"
#include "ui/controllers/HX/PCHXTraces.h"

#include "support/DeviceLinkInit.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/OneIdTranslator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TracesPageProbe.h"
#include "support/TwoPortSession.h"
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

using Controller::HX::PCHXTraces;
using TqsTest::InstrumentEmulator;
using Ui::Components::HX::HXTracesListEntry;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXDataScan;
using ZData::HX::SHXTraces;
using ZData::HX::TrM::HXTracesStore;

namespace {

// One timeout, in milliseconds, for every wait on a sweep or on the emulator queue.
constexpr int WAIT_MS = 10000;

// The English filter texts the dialogs are compared with; the load dialog offers them in this
// order.
const QString ALL_FILES = QStringLiteral("All files (*)");
const QString S1P = QStringLiteral("S11 text file (*.s1p)");
const QString S21P = QStringLiteral("S21-only text file (*.s21p)");
const QString S2P = QStringLiteral("S21 text file (*.s2p)");

// Fixture traces: one per format.
const QString REFLECTION = QStringLiteral(TQS_TEST_DATA_DIR "/traces/reflection.s1p");
// The fixture paths are built from the test data folder the build defines.
const QString TRANSMISSION = QStringLiteral(TQS_TEST_DATA_DIR "/traces/transmission.s21p");
const QString TWO_PORT = QStringLiteral(TQS_TEST_DATA_DIR "/traces/twoport.s2p");

SHXDataScan& scan()
{
    return SHXDataScan::instance();
}

SHXTraces& traces()
{
    return SHXTraces::instance();
}

HXTracesStore& store()
{
    // Dereferenced without a check: the traces service is expected to hold a store.
    return *traces().getTracesStore();
}

void setChannel(EHXScanChannels channel)
{
    // The page follows the change signal, which a channel already active does not send.
    if (scan().getActiveScanChannel() == channel)
        scan().setActiveScanChannel(channel == EHXScanChannels::S11 ? EHXScanChannels::S21
                                                                    : EHXScanChannels::S11);
    // After the swap above, this call always changes the channel, so the page is told every time.
    // For example, with S11 active and S11 asked, the channel goes to S21 first and then back to
    // S11.
    scan().setActiveScanChannel(channel);
}

// One whole sweep of the channel, then paused with nothing in flight.
[[nodiscard]] bool sweepOnce(EHXScanChannels channel)
{
    // The spy is created before the sweep is unpaused so the last-slice signal cannot be missed.
    setChannel(channel);
    QSignalSpy last(&scan(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
    if (scan().isPaused())
        scan().setUserScanPause(false);
    // A timeout returns false and leaves the sweep running; on success the sweep is paused and the
    // function waits until no request is in flight.
    if (!TqsTest::waitFor([&] { return last.count() >= 1; }, WAIT_MS))
        return false;
    scan().setUserScanPause(true);
    return TqsTest::TwoPortSession::waitForIdleQueue();
}

using TqsTest::TracesPage::general;
using TqsTest::TracesPage::setGeneral;

} // namespace

class TestPCHXTraces : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    QTemporaryDir _files;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<InstrumentEmulator> _emu;
    PCHXTraces* _page = nullptr;
    // Records the message boxes the code under test would show; cleared in every init, so counts
    // are per test.
    RecordingBoxPresenter* _boxes = nullptr;

    QPushButton* button(const char* name) const
    {
        // Returns null for an unknown name; the tests use the result straight away.
        return _window->findChild<QPushButton*>(QLatin1String(name));
    }

    QVBoxLayout* list() const
    {
        // The layout that holds the rows of loaded traces, found by its object name.
        return _window->findChild<QVBoxLayout*>(QStringLiteral("vl_hx_loaded_traces"));
    }

    QList<HXTracesListEntry*> rows() const { return TqsTest::TracesPage::rows<HXTracesListEntry>(*_page); }

    QStringList rowNames() const
    {
        QStringList names;
        for (HXTracesListEntry* row : rows())
            names << row->label()->text();
        return names;
    }

    QStringList storeNames() const { return TqsTest::TracesPage::storeNames(store()); }

    void checkRowsFollowStore() const { TqsTest::TracesPage::checkRowsFollowStore(*_page, store(), list()); }

    static void answer(QFileDialog* dialog, const QString& file)
    {
        TqsTest::TracesPage::answer(dialog, file);
    }

    // The button opens the page's load dialog, and the helper selects the file and accepts it, as
    // a user would.
    void loadThroughDialog(const QString& file)
    {
        button("b_hx_trace_load_file")->click();
        answer(_page->loadDialog(), file);
    }

    QString filePath(const QString& name) const { return _files.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        QVERIFY(_files.isValid());
        // Installed before the window is built, so every message box of the run is recorded.
        _boxes = RecordingBoxPresenter::install();
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        UIHarness::loadDefault();
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        // The page is looked up while no two-port preset is loaded: it exists but is not loaded
        // and has no row pool yet.
        _page = UIHarness::classPage<PCHXTraces>(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(_page);
        QVERIFY(!_page->isLoaded());
        QVERIFY(!_page->entriesPool());
    }

    void init()
    {
        _emu = TqsTest::TwoPortSession::connect();
        QVERIFY(_emu);
        // Connecting the session is expected to load the page together with its row pool.
        QVERIFY(_page->isLoaded());
        QVERIFY(_page->entriesPool());
        _page->slotOpenTargetPage();
        _boxes->clear();
    }

    void cleanup()
    {
        // Visible dialogs of the page and of every row, used or free, are rejected so none stays
        // open across tests.
        for (QFileDialog* dialog : _window->findChildren<QFileDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        if (_page->entriesPool())
            for (auto* entry : _page->entriesPool()->usedItems() + _page->entriesPool()->freeItems())
                if (entry->saveDialog()->isVisible())
                    entry->saveDialog()->reject();
        // A test may have loaded another language; English is restored so the next test compares
        // English titles and filters.
        const QString english = ZCore::MLocalization::instance().trFilePath(QStringLiteral("en"));
        if (ZCore::MLocalization::instance().currentTrFile() != english)
            ZCore::MLocalization::instance().loadLanguage(english);
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));
        // Unloaded with its preset: no row is left behind.
        QVERIFY(!_page->entriesPool());
        QVERIFY(!_page->saveDialog());
    }

    void sixTracesDisableLoadingUntilARowRemovesOne()
    {
        QCOMPARE(rows().size(), 0);
        loadThroughDialog(REFLECTION);
        loadThroughDialog(TRANSMISSION);
        loadThroughDialog(TWO_PORT);
        // Three files plus three memory saves make MAX_TRACES. At that count both adding buttons
        // are locked and every row of the pool is in use.
        for (int i = 0; i < 3; ++i)
            button("b_hx_trace_save_memory")->click();
        QCOMPARE(store().getTracesCount(), HXTracesStore::MAX_TRACES);
        checkRowsFollowStore();
        QVERIFY(!button("b_hx_trace_load_file")->isEnabled());
        QVERIFY(!button("b_hx_trace_save_memory")->isEnabled());
        QVERIFY(button("b_hx_remove_traces")->isEnabled());
        QCOMPARE(_page->entriesPool()->freeItems().size(), 0);

        const QStringList before = storeNames();
        // Removing the second row drops the second trace from the store; the others keep their
        // order.
        rows().at(1)->removeButton()->click();
        QStringList expected = before;
        expected.removeAt(1);
        QCOMPARE(storeNames(), expected);
        checkRowsFollowStore();
        QVERIFY(button("b_hx_trace_load_file")->isEnabled());
        QVERIFY(button("b_hx_trace_save_memory")->isEnabled());

        // The freed row serves the next trace, at the end of the list.
        loadThroughDialog(TRANSMISSION);
        // The sixth trace lands at index 5, the end of the store; its name is the file's base name
        // followed by its channels.
        QCOMPARE(store().getTrace(5)->getName(), QStringLiteral("transmission [ S21 ]"));
        checkRowsFollowStore();
        QVERIFY(!button("b_hx_trace_load_file")->isEnabled());
    }

    void removingTheFirstRowRenumbersTheOthers()
    {
        loadThroughDialog(REFLECTION);
        loadThroughDialog(TRANSMISSION);
        loadThroughDialog(TWO_PORT);
        // Row names are the trace names: base name, then the channels in brackets.
        QCOMPARE(rowNames(),
                 QStringList({"reflection [ S11 ]", "transmission [ S21 ]", "twoport [ S11, S21 ]"}));

        rows().at(0)->removeButton()->click();
        // Indexes are renumbered from 0 after the first row goes, so each row points at its new
        // place in the store.
        QCOMPARE(rows().at(0)->index(), 0);
        QCOMPARE(rows().at(1)->index(), 1);
        checkRowsFollowStore();
        // The second row now removes the second trace, not a stale third one.
        rows().at(1)->removeButton()->click();
        QCOMPARE(storeNames(), QStringList({"transmission [ S21 ]"}));
        checkRowsFollowStore();
        rows().at(0)->removeButton()->click();
        QCOMPARE(store().getTracesCount(), 0);
        checkRowsFollowStore();
        QVERIFY(!button("b_hx_remove_traces")->isEnabled());
    }

    void removeTracesEmptiesTheList()
    {
        loadThroughDialog(REFLECTION);
        loadThroughDialog(TWO_PORT);
        QVERIFY(button("b_hx_remove_traces")->isEnabled());
        // One click empties the store; every row goes back to the pool, giving POOL_SIZE free
        // rows.
        button("b_hx_remove_traces")->click();
        QCOMPARE(store().getTracesCount(), 0);
        QCOMPARE(list()->count(), 0);
        QCOMPARE(rows().size(), 0);
        QCOMPARE(_page->entriesPool()->freeItems().size(), PCHXTraces::POOL_SIZE);
        // A freed row is reset: no index (−1), no trace data, hidden.
        for (auto* entry : _page->entriesPool()->freeItems()) {
            QCOMPARE(entry->index(), -1);
            QVERIFY(!entry->traceData());
            QVERIFY(entry->isHidden());
        }
        QVERIFY(!button("b_hx_remove_traces")->isEnabled());
        QVERIFY(button("b_hx_trace_load_file")->isEnabled());
        QVERIFY(button("b_hx_trace_save_memory")->isEnabled());
        // The list fills again from the first place.
        loadThroughDialog(TRANSMISSION);
        checkRowsFollowStore();
        QVERIFY(button("b_hx_remove_traces")->isEnabled());
    }

    void saveDialogFollowsTheActiveChannel_data()
    {
        // Per channel: the filters the save dialog offers, the one it preselects and the suffix
        // added to a bare name.
        QTest::addColumn<EHXScanChannels>("channel");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("both") << EHXScanChannels::BOTH << QStringList{S1P, S21P, S2P} << S2P << "s2p";
        QTest::newRow("S11") << EHXScanChannels::S11 << QStringList{S1P} << S1P << "s1p";
        QTest::newRow("S21") << EHXScanChannels::S21 << QStringList{S21P} << S21P << "s21p";
    }

    void saveDialogFollowsTheActiveChannel()
    {
        QFETCH(EHXScanChannels, channel);
        QFETCH(QStringList, offered);
        QFETCH(QString, selected);
        QFETCH(QString, suffix);
        setChannel(channel);
        // The click shows the page's own save dialog, whose filters follow the channel set just
        // before.
        button("b_hx_trace_save_file")->click();
        QFileDialog* dialog = _page->saveDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), offered);
        QCOMPARE(dialog->selectedNameFilter(), selected);
        QCOMPARE(dialog->defaultSuffix(), suffix);
    }

    void chosenFilterSetsTheSuffix_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        // The three trace filters map to their own suffix; All files and a filter the page does
        // not know fall back to s1p.
        QTest::newRow("S11") << S1P << "s1p";
        QTest::newRow("S21 only") << S21P << "s21p";
        QTest::newRow("two-port") << S2P << "s2p";
        QTest::newRow("all files") << ALL_FILES << "s1p";
        QTest::newRow("unknown") << "Touchstone (*.ts)"
                                 << "s1p";
    }

    void chosenFilterSetsTheSuffix()
    {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        setChannel(EHXScanChannels::BOTH);
        button("b_hx_trace_save_file")->click();
        QFileDialog* dialog = _page->saveDialog();
        // Emitted by hand, as the dialog does when the user picks a filter.
        emit dialog->filterSelected(filter);
        QCOMPARE(dialog->defaultSuffix(), suffix);
    }

    void loadDialogOffersEveryFilter()
    {
        button("b_hx_trace_load_file")->click();
        QFileDialog* dialog = _page->loadDialog();
        QVERIFY(dialog->isVisible());
        // Only an existing file can be chosen, and All files is preselected. The titles are the
        // English ones because cleanup restores English.
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters(), QStringList({ALL_FILES, S1P, S21P, S2P}));
        QCOMPARE(dialog->selectedNameFilter(), ALL_FILES);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Load trace file"));
        QCOMPARE(_page->saveDialog()->windowTitle(), QStringLiteral("Save trace file"));
    }

    void scanSavedUnderABareNameOnS11IsAnS11File()
    {
        // One S11 sweep, then saved under the bare name t: the suffix comes from the channel, so
        // t.s1p is written and no two-port file.
        QVERIFY(sweepOnce(EHXScanChannels::S11));
        button("b_hx_trace_save_file")->click();
        answer(_page->saveDialog(), filePath(QStringLiteral("t")));
        QVERIFY(QFile::exists(filePath(QStringLiteral("t.s1p"))));
        QVERIFY(!QFile::exists(filePath(QStringLiteral("t.s2p"))));
        // The file reads back as a one-channel trace, and the dialog opens next time where it was saved.
        QVERIFY(traces().loadTraceFile(filePath(QStringLiteral("t.s1p"))));
        QCOMPARE(store().getTrace(0)->getScanChannels(), EHXScanChannels::S11);
        // The next save dialog opens in the folder the file was saved to, and no message box was
        // shown.
        QCOMPARE(_page->saveDialog()->directory().canonicalPath(), QDir(_files.path()).canonicalPath());
        QCOMPARE(_boxes->count(), 0);
    }

    void rejectedDialogsChangeNothing()
    {
        // Captures the log from here on, so only the two rejections are checked.
        LogCapture log;
        button("b_hx_trace_load_file")->click();
        _page->loadDialog()->reject();
        button("b_hx_trace_save_file")->click();
        _page->saveDialog()->reject();
        QCOMPARE(store().getTracesCount(), 0);
        // One debug line per rejected dialog, filtered by their shared wording.
        QCOMPARE(log.texts(QtDebugMsg).filter(QStringLiteral("wasn't accepted")),
                 QStringList({"PCHXTraces >> load dialog wasn't accepted",
                              "PCHXTraces >> save dialog wasn't accepted"}));
    }

    void memoryTraceSavedFromItsRow_data()
    {
        QTest::addColumn<EHXScanChannels>("channel");
        QTest::addColumn<QString>("typed");
        // An empty written means the save is refused: an S11 trace typed as a .s2p file.
        QTest::addColumn<QString>("written"); // empty: the save fails
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("S11, bare name") << EHXScanChannels::S11 << "m"
                                        << "m.s1p" << QStringList{S1P};
        QTest::newRow("S21, bare name") << EHXScanChannels::S21 << "m"
                                        << "m.s21p" << QStringList{S21P};
        QTest::newRow("both, bare name") << EHXScanChannels::BOTH << "m"
                                         << "m.s2p" << QStringList{S1P, S21P, S2P};
        QTest::newRow("S11 as a two-port file") << EHXScanChannels::S11 << "n.s2p"
                                                << "" << QStringList{S1P};
    }

    void memoryTraceSavedFromItsRow()
    {
        QFETCH(EHXScanChannels, channel);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, offered);
        // One sweep of the channel is stored as a memory trace, which gets a mem_ name and no
        // file, so its row shows a save button.
        QVERIFY(sweepOnce(channel));
        button("b_hx_trace_save_memory")->click();
        HXTracesListEntry* row = rows().value(0);
        QVERIFY(row);
        QCOMPARE(row->hxTraceData()->getScanChannels(), channel);
        QVERIFY(row->saveButton()->isVisibleTo(row));
        const QString memory_name = row->label()->text();
        QVERIFY(memory_name.startsWith(QStringLiteral("mem_")));

        row->saveButton()->click();
        QFileDialog* dialog = row->saveDialog();
        // The row's dialog offers the filters of the trace's own channels and preselects the last
        // of them.
        QCOMPARE(dialog->nameFilters(), offered);
        QCOMPARE(dialog->selectedNameFilter(), offered.last());
        answer(dialog, filePath(typed));
        // Refused save: no file, the row keeps its button and memory name, and exactly one message
        // box appears, which may arrive after the dialog closes.
        if (written.isEmpty()) {
            QVERIFY(!QFile::exists(filePath(typed)));
            QVERIFY(row->saveButton()->isVisibleTo(row));
            QCOMPARE(row->label()->text(), memory_name);
            QTRY_COMPARE(_boxes->count(), 1);
            return;
        }
        // Accepted save: the trace takes the file's absolute path and a name starting with the
        // typed base, and its row hides the save button.
        QVERIFY(QFile::exists(filePath(written)));
        QVERIFY(!row->saveButton()->isVisibleTo(row));
        QCOMPARE(row->label()->text(), store().getTrace(0)->getName());
        QVERIFY(row->label()->text().startsWith(QStringLiteral("m [ ")));
        QCOMPARE(store().getTrace(0)->getFilePath(), QFileInfo(filePath(written)).absoluteFilePath());
        QCOMPARE(_boxes->count(), 0);
    }

    void saveButtonOnlyForTracesWithoutFile()
    {
        loadThroughDialog(REFLECTION);
        button("b_hx_trace_save_memory")->click();
        // A trace loaded from a file has no save button; a memory trace has one.
        QVERIFY(!rows().at(0)->saveButton()->isVisibleTo(rows().at(0)));
        QVERIFY(rows().at(1)->saveButton()->isVisibleTo(rows().at(1)));
        // A row handed out again after a trace with a file shows the button for a memory trace.
        rows().at(0)->removeButton()->click();
        button("b_hx_trace_save_memory")->click();
        QCOMPARE(rows().size(), 2);
        QVERIFY(rows().at(1)->saveButton()->isVisibleTo(rows().at(1)));
    }

    void removeOnAFreeRowDoesNothing()
    {
        loadThroughDialog(REFLECTION);
        auto* free_entry = _page->entriesPool()->freeItems().first();
        // A free row has no index, so neither its remove button nor its action slot, called
        // directly here, may touch the store.
        QCOMPARE(free_entry->index(), -1);
        LogCapture log;
        free_entry->removeButton()->click();
        free_entry->slotUiActionButtonPressed();
        QCOMPARE(store().getTracesCount(), 1);
        // Not even the log line of an attempted removal may appear.
        QCOMPARE(log.count(QStringLiteral("tried to remove trace")), 0);
        checkRowsFollowStore();
    }

    void defaultFoldersAreTheTracesFolder()
    {
        // With no folders stored, both settings and both page dialogs point at the store's traces
        // folder.
        const QString traces_dir = store().getTracesDir();
        QVERIFY(QDir(traces_dir).exists());
        QCOMPARE(general(QStringLiteral("trace_save_path")), traces_dir);
        QCOMPARE(general(QStringLiteral("trace_load_path")), traces_dir);
        QCOMPARE(_page->saveDialog()->directory().canonicalPath(), QDir(traces_dir).canonicalPath());
        QCOMPARE(_page->loadDialog()->directory().canonicalPath(), QDir(traces_dir).canonicalPath());
    }

    void deletedLoadFolderFallsBackToTheTracesFolder()
    {
        // The temporary folder is removed straight away, leaving a path that no longer exists.
        QTemporaryDir gone;
        const QString gone_path = gone.path();
        QVERIFY(gone.remove());
        setGeneral(QStringLiteral("trace_save_path"), _files.path());
        setGeneral(QStringLiteral("trace_load_path"), gone_path);
        LogCapture log;
        // The restore reads the stored folders: only the missing load folder warns and falls back
        // to the traces folder, while the existing save folder is kept.
        ZCore::MSettings::instance().requestImmediateRestore();
        const QString traces_dir = store().getTracesDir();
        QVERIFY(log.contains(QtWarningMsg,
                             QStringLiteral("PCHXTraces >> dir for trace_load_path cannot be accessed. "
                                            "Falling back to default path: ") +
                                 traces_dir));
        QCOMPARE(log.count(QStringLiteral("dir for trace_save_path")), 0);

        // Opening the load dialog shows the fallback is in force, not just logged.
        button("b_hx_trace_load_file")->click();
        QCOMPARE(_page->loadDialog()->directory().canonicalPath(), QDir(traces_dir).canonicalPath());
        QCOMPARE(_page->saveDialog()->directory().canonicalPath(), QDir(_files.path()).canonicalPath());
        // The free rows' dialogs start in the stored save folder.
        for (auto* entry : _page->entriesPool()->freeItems())
            QCOMPARE(entry->saveDialog()->directory().canonicalPath(), QDir(_files.path()).canonicalPath());
        // The fallback does not recreate the missing folder.
        QVERIFY(!QDir(gone_path).exists());
    }

    void savedFoldersAreWhereTheDialogsWereAnswered()
    {
        loadThroughDialog(REFLECTION);
        // Saving writes back the folder the load dialog was answered in, the fixture folder, in
        // canonical form; the save folder stays the traces folder.
        ZCore::MSettings::instance().requestImmediateSave();
        QCOMPARE(general(QStringLiteral("trace_load_path")),
                 QDir(TQS_TEST_DATA_DIR "/traces").canonicalPath());
        QCOMPARE(general(QStringLiteral("trace_save_path")), QDir(store().getTracesDir()).canonicalPath());
    }

    void restoreWithoutProfileOnlyWarns()
    {
        // With the profile unloaded, restoring only warns, and the load dialog stays in the traces
        // folder.
        ZCore::MSettings::instance().unloadSettings();
        LogCapture log;
        _page->restoreSettings();
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("PCHXTraces >> no settings loaded")));
        QCOMPARE(_page->loadDialog()->directory().canonicalPath(),
                 QDir(store().getTracesDir()).canonicalPath());
    }

    // The page builds its dialogs when first opened: until then the profile keeps the restored folders, and
    // a dialog built later starts there, titled in the language loaded by then.
    void pageDialogsBuiltOnFirstUse()
    {
        // Dialogs under the window are counted so the test can see that the save dialog is built
        // only by the click.
        const int before = _window->findChildren<QFileDialog*>().size();
        setGeneral(QStringLiteral("trace_save_path"), _files.path());
        // Restore then save round-trips the stored folders without any dialog: the save folder
        // comes back in canonical form and the load folder stays the traces folder.
        ZCore::MSettings::instance().requestImmediateRestore();
        ZCore::MSettings::instance().requestImmediateSave();
        QCOMPARE(general(QStringLiteral("trace_save_path")), QDir(_files.path()).canonicalPath());
        QCOMPARE(general(QStringLiteral("trace_load_path")), QDir(store().getTracesDir()).canonicalPath());
        QCOMPARE(_window->findChildren<QFileDialog*>().size(), before);
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        // Russian is loaded before the dialog exists, so its title must come translated from the
        // start.
        localization.loadLanguage(localization.trFilePath(QStringLiteral("ru")));

        button("b_hx_trace_save_file")->click();
        QCOMPARE(_window->findChildren<QFileDialog*>().size(), before + 1);
        QFileDialog* dialog = _page->saveDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->directory().canonicalPath(), QDir(_files.path()).canonicalPath());
        // qtTrId returns the text of the currently loaded language, so the title must match it and
        // differ from the English one.
        QCOMPARE(dialog->windowTitle(), qtTrId("wb_pgtrace_save_dialog_title"));
        QVERIFY(dialog->windowTitle() != QStringLiteral("Save trace file"));
        dialog->reject();
    }

    // A row builds its save dialog when first asked for it: in the folder restored before, in the language
    // loaded by then, and following later language loads.
    void rowSaveDialogBuiltOnFirstUse()
    {
        setGeneral(QStringLiteral("trace_save_path"), _files.path());
        // The save folder is restored before the memory trace's row is built.
        ZCore::MSettings::instance().requestImmediateRestore();
        button("b_hx_trace_save_memory")->click();
        QCOMPARE(rows().size(), 1);
        HXTracesListEntry* row = rows().at(0);
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath(QStringLiteral("ru")));

        // The first click builds the row's dialog, in the restored folder and with the Russian
        // title.
        row->saveButton()->click();
        QFileDialog* dialog = row->saveDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->directory().canonicalPath(), QDir(_files.path()).canonicalPath());
        QCOMPARE(dialog->windowTitle(), qtTrId("wb_pgtrace_save_dialog_title"));
        QVERIFY(dialog->windowTitle() != QStringLiteral("Save trace file"));
        dialog->reject();
        // Switching back to English retitles the same dialog object, which the row keeps.
        localization.loadLanguage(localization.trFilePath(QStringLiteral("en")));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save trace file"));
        QCOMPARE(row->saveDialog(), dialog);
    }

    void languageChangeRetitlesAndRefilters()
    {
        loadThroughDialog(TRANSMISSION);
        setChannel(EHXScanChannels::S11);
        ZCore::MLocalization::instance().loadLanguage(
            ZCore::MLocalization::instance().trFilePath(QStringLiteral("ru")));
        // The translated filter text holds four entries separated by ";;", in the order All files,
        // S11, S21 only, two-port.
        const QStringList russian = qtTrId("wb_pgtrace_trace_hx_file_filters").split(QStringLiteral(";;"));
        QCOMPARE(russian.size(), 4);
        QVERIFY(russian.first() != ALL_FILES);

        QCOMPARE(_page->saveDialog()->windowTitle(), qtTrId("wb_pgtrace_save_dialog_title"));
        QVERIFY(_page->saveDialog()->windowTitle() != QStringLiteral("Save trace file"));
        // With S11 active the page's save dialog offers only the S11 entry, number 1; the load
        // dialog offers all four with the first one preselected.
        QCOMPARE(_page->saveDialog()->nameFilters(), QStringList{russian.at(1)});
        QCOMPARE(_page->loadDialog()->windowTitle(), qtTrId("wb_pgtrace_load_dialog_title"));
        QCOMPARE(_page->loadDialog()->nameFilters(), russian);
        QCOMPARE(_page->loadDialog()->selectedNameFilter(), russian.first());
        // The row of an S21 trace offers the S21-only entry of the new language.
        HXTracesListEntry* row = rows().at(0);
        QCOMPARE(row->saveDialog()->windowTitle(), qtTrId("wb_pgtrace_save_dialog_title"));
        QCOMPARE(row->saveDialog()->nameFilters(), QStringList{russian.at(2)});
        // The new language's filters choose suffixes too.
        button("b_hx_trace_save_file")->click();
        emit _page->saveDialog()->filterSelected(russian.at(2));
        QCOMPARE(_page->saveDialog()->defaultSuffix(), QStringLiteral("s21p"));
        // The English two-port filter still maps to s2p after the switch.
        QCOMPARE(_page->filterSuffixes().value(S2P), QStringLiteral("s2p"));
    }

    // A translation with too few entries for a channel's rule leaves the save dialogs' filters alone.
    void shortFilterTextKeepsTheFilters_data()
    {
        // The substitute translation has only two entries: S11 needs entry 1, which exists and
        // gives the German text, while two-port and S21 need entries that are missing, so those
        // keep the English filters.
        QTest::addColumn<EHXScanChannels>("channel");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("both") << EHXScanChannels::BOTH << QStringList{S1P, S21P, S2P};
        QTest::newRow("S11") << EHXScanChannels::S11 << QStringList{"Reflexion (*.s1p)"};
        QTest::newRow("S21") << EHXScanChannels::S21 << QStringList{S21P};
    }

    void shortFilterTextKeepsTheFilters()
    {
        QFETCH(EHXScanChannels, channel);
        QFETCH(QStringList, offered);
        QVERIFY(sweepOnce(channel));
        button("b_hx_trace_save_memory")->click();
        HXTracesListEntry* row = rows().at(0);
        QCOMPARE(row->hxTraceData()->getScanChannels(), channel);
        // Built before the language load, which the dialogs then follow.
        QVERIFY(row->saveDialog());
        QVERIFY(_page->saveDialog());
        QVERIFY(_page->loadDialog());
        // Translates just the filter id to two entries; after the signal is sent by hand the
        // translator is removed again, so the dialogs must have read it during the emit.
        OneIdTranslator translator("wb_pgtrace_trace_hx_file_filters", "Alle (*);;Reflexion (*.s1p)");
        QCoreApplication::installTranslator(&translator);
        emit ZCore::MLocalization::instance().signalLoadedLang();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(_page->saveDialog()->nameFilters(), offered);
        QCOMPARE(row->saveDialog()->nameFilters(), offered);
        // The load dialog takes the short list exactly as given.
        QCOMPARE(_page->loadDialog()->nameFilters(), QStringList({"Alle (*)", "Reflexion (*.s1p)"}));
        // The row still writes its own format under a bare name.
        QCOMPARE(row->saveDialog()->defaultSuffix(),
                 ZData::HX::TrM::HXTracesFormatter::channelSuffix(channel));
    }

    void cwModeDisablesTheMenuButton()
    {
        // Emitted by hand without the instrument; the page's menu button follows the flag either
        // way.
        emit scan().signalChangedUseCWMode(true);
        QVERIFY(!_page->menuButton()->isEnabled());
        emit scan().signalChangedUseCWMode(false);
        QVERIFY(_page->menuButton()->isEnabled());
    }
};

QTEST_MAIN(TestPCHXTraces)
#include "tst_pchxtraces.moc"
