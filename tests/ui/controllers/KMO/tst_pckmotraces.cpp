/*
 * Drives the KMO traces page controller on a real main window and checks what the SKMOTraces
 * service, its trace store and the written files then hold. Before each test, init loads the KMO
 * preset, which loads the page. It then resets the device bandwidth list to 1,3,10, empties the
 * store, opens the page and clears the recorded message boxes. Tests click widgets by object name
 * and keep QPointers to traces saved to memory, so a test can see whether a trace object was
 * destroyed. Cleanup undoes shared state: the colour picker handler, open file dialogs, the hold
 * combo, the preset and the saved KMO profiles.
 */
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/EDeviceClasses.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"
#include "ui/components/ColorPicker.h"
#include "ui/components/KMO/KMOTracesListEntry.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/KMO/PCKMOTraces.h"
#include "ui/forms/MainWindow.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TracesPageProbe.h"
#include "support/UIHarness.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using Controller::KMO::PCKMOTraces;
using Ui::Components::KMO::KMOTracesListEntry;
using ZData::EDeviceClasses;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMOTraces;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::KMOTracesStore;

namespace {

// The single name filter expected on the page, row and holder save dialogs in English; the Russian
// row of dialogsFollowTheLanguage carries its own translated filter.
const QString S1P = QStringLiteral("S11 text file (*.s1p)");

SKMOTraces& traces()
{
    return SKMOTraces::instance();
}

KMOTracesStore& store()
{
    // Dereferences the store pointer without a check, so the service must already own a store when
    // a test calls this.
    return *traces().getTracesStore();
}

// Reloads the device parameters, then parses the given list as the "BW" parameter, e.g. "1,3,10"
// split at the commas into three values; an empty string skips the parse and counts as success,
// otherwise the parse result's ok flag is returned.
bool setBandwidths(const QString& bandwidths)
{
    // The QStringRef passed below refers into this string, so it has to stay alive while the parse
    // reads it.
    static const QString BW_KEY = QStringLiteral("BW");
    ZData::KMO::SKMODeviceParams& params = ZData::KMO::SKMODeviceParams::instance();
    // Unload before load so the parse starts from freshly loaded parameters rather than from the
    // previous test's bandwidth list.
    params.unload();
    params.load();
    return bandwidths.isEmpty() ||
           params.parseDeviceParam(QStringRef(&BW_KEY), bandwidths.splitRef(QLatin1Char(','))).ok;
}

void loadPreset(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    // trFilePath turns the language code into the translation file that loadLanguage reads.
    localization.loadLanguage(localization.trFilePath(language));
}

} // namespace

class TestPCKMOTraces : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Target folder for the .s1p files the row save dialogs write; _data holds the settings and
    // profiles instead.
    QTemporaryDir _files;
    // Owns the main window; the page, dialogs and widgets found below all live inside it.
    std::unique_ptr<MainWindow> _window;
    // Not owned; taken from the harness's class page list for the KMO device class.
    PCKMOTraces* _page = nullptr;
    // Installed once for the whole run; init clears its record before each test.
    RecordingBoxPresenter* _boxes = nullptr;

    // Looks a child up by object name anywhere under the main window, as a push button unless
    // another type is given; yields null when no child of that name and type exists.
    template <typename T = QPushButton> T* widget(const char* name) const
    {
        return _window->findChild<T*>(QLatin1String(name));
    }

    // The page's trace list entries, in the order the probe helper reports them.
    QList<KMOTracesListEntry*> rows() const { return TqsTest::TracesPage::rows<KMOTracesListEntry>(*_page); }

    // Saves the current scan of each given range to memory and takes the store's last trace as the
    // one just added. For {FIRST, SECOND} on an empty store that is index 0 and then index 1. The
    // QPointer turns null once the trace object is deleted.
    QList<QPointer<KMOTraceData>> memoryTraces(const QList<EKMORangeNo>& ranges)
    {
        QList<QPointer<KMOTraceData>> out;
        for (EKMORangeNo range : ranges) {
            traces().saveScanToMemory(range);
            out << QPointer<KMOTraceData>(store().getTrace(store().getTracesCount() - 1));
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        QVERIFY(_files.isValid());
        // The recording presenter is installed before the window exists, so boxes raised while
        // building it are recorded too.
        _boxes = RecordingBoxPresenter::install();
        // The data dir is set before init and before the window is built, so settings and profiles
        // land in the temporary folder.
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        UIHarness::loadDefault();
        _page = UIHarness::classPage<PCKMOTraces>(EDeviceClasses::KMO);
        QVERIFY(_page);
        QCOMPARE(_page->tag(), QStringLiteral("PCKMOTraces"));
        // After the default load the KMO page must still be unloaded; init's KMO preset is what
        // loads it.
        QVERIFY(!_page->isLoaded());
    }

    void init()
    {
        // Order matters: the preset loads the page, and only then are the bandwidths set, the
        // store emptied and the page opened.
        loadPreset(EDeviceClasses::KMO);
        QVERIFY(_page->isLoaded());
        QVERIFY(setBandwidths(QStringLiteral("1,3,10")));
        store().clearTraces();
        _page->slotOpenTargetPage();
        // Cleared last so that boxes raised by the setup itself don't count in the test.
        _boxes->clear();
    }

    void cleanup()
    {
        // holderColourThroughThePicker installs a handler that captures its locals by reference;
        // resetting it here keeps later clicks from reaching that lambda after the test has
        // returned.
        Ui::Components::ColorPicker::setHandler({});
        for (QFileDialog* dialog : _window->findChildren<QFileDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        // Puts the hold combo back on its first entry before the preset unload, so the next test
        // starts from the same mode.
        widget<QComboBox>("comb_kmo_trace_holder")->setCurrentIndex(0);
        loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!_page->isLoaded());
        // Unloading the page must also drop its pool of list entries.
        QVERIFY(!_page->entriesPool());
        // Deletes the KMO profiles saved in this test so they aren't restored into the next one.
        QVERIFY(QDir(_data.path() + "/profiles/KMO").removeRecursively());
    }

    void saveDialogsWriteS1P()
    {
        QFileDialog* save = _page->saveDialog();
        QCOMPARE(save->nameFilters(), QStringList{S1P});
        QCOMPARE(save->selectedNameFilter(), S1P);
        QCOMPARE(save->defaultSuffix(), QStringLiteral("s1p"));
        QCOMPARE(_page->loadDialog()->defaultSuffix(), QStringLiteral("s1p"));
        memoryTraces({EKMORangeNo::FIRST});
        // A row's save dialog can only be checked once a memory trace exists, hence the save just
        // before.
        QFileDialog* row_save = rows().at(0)->saveDialog();
        QVERIFY(row_save);
        QCOMPARE(row_save->nameFilters(), QStringList{S1P});
        QCOMPARE(row_save->defaultSuffix(), QStringLiteral("s1p"));
    }

    // The trace dialogs are retitled in the language loaded after they were built; a filter chosen in
    // the trace or the holder save dialog gives that dialog the filter's suffix, in either language.
    void dialogsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("save_title");
        QTest::addColumn<QString>("load_title");
        QTest::addColumn<QString>("filter");
        QTest::newRow("en") << "en"
                            << "Save trace file"
                            << "Load trace file" << S1P;
        QTest::newRow("ru") << "ru"
                            << "Сохранить трассу в файл"
                            << "Загрузить трассу из файла"
                            << "S11 текст (*.s1p)";
    }

    void dialogsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, save_title);
        QFETCH(QString, load_title);
        QFETCH(QString, filter);
        // The three dialogs are fetched before the language switch, so the titles checked below
        // come from retranslation and not from construction.
        QFileDialog* save = _page->saveDialog();
        QFileDialog* load = _page->loadDialog();
        QFileDialog* holder = _page->holderSaveDialog();
        QVERIFY(save && load && holder);
        loadLanguage(language);
        // The guard loads English again even when a comparison below fails and returns early, so
        // later tests see English texts.
        const auto english = qScopeGuard([] { loadLanguage(QStringLiteral("en")); });
        QCOMPARE(save->windowTitle(), save_title);
        QCOMPARE(load->windowTitle(), load_title);
        QCOMPARE(save->nameFilters(), QStringList{filter});
        QCOMPARE(save->selectedNameFilter(), filter);
        // The page maps each translated filter text to its suffix; both rows must map to s1p.
        QCOMPARE(_page->filterSuffixes().value(filter), QStringLiteral("s1p"));
        for (QFileDialog* dialog : {save, holder}) {
            // The suffix is set to txt first, so the comparison shows that choosing the filter set
            // it back to s1p.
            dialog->setDefaultSuffix(QStringLiteral("txt"));
            emit dialog->filterSelected(filter);
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
        }
    }

    // Save to memory and to a file take the selected view's range.
    void savesFollowTheSelectedView()
    {
        const QList<ZChart::Abstract::AChartView*> views = _window->getChartViews();
        // value(2, nullptr) gives null when there are fewer than three views, and qobject_cast
        // gives null when the third view isn't a KMO chart view.
        auto* view = qobject_cast<ZChart::KMO::ZKMOChartView*>(views.value(2, nullptr));
        if (!view)
            QSKIP("the spectrum preset shows fewer than three views here");
        view->select();
        // Selecting the view alone must switch the page's selected range before any save is made.
        QCOMPARE(_page->selectedRange(), view->getTargetScanRange());
        widget("b_kmo_trace_save_memory")->click();
        QCOMPARE(store().getTracesCount(), 1);
        QCOMPARE(store().getTrace(0)->getRangeNo(), view->getTargetScanRange());
    }

    // A memory trace saved from its row writes its own range's bandwidth, not range 0's.
    void rowSavesWithTheTraceRange()
    {
        // The two ranges get different bandwidth indices: index 2 of the list 1,3,10 picks 10,
        // which the trace reports as 10000. Index 0 would give another value, so a save using the
        // wrong range shows in the file.
        SKMODataScan::instance().getRangeSliced(EKMORangeNo::FIRST)->setBWIndex(0);
        SKMODataScan::instance().getRangeSliced(EKMORangeNo::THIRD)->setBWIndex(2);
        const QPointer<KMOTraceData> trace = memoryTraces({EKMORangeNo::THIRD}).first();
        KMOTracesListEntry* row = rows().at(0);
        QVERIFY(!row->saveButton()->isHidden());
        row->saveButton()->click();
        const QString path = _files.filePath(QStringLiteral("third.s1p"));
        // The helper answers the row's open save dialog with this path.
        TqsTest::TracesPage::answer(row->saveDialog(), path);
        QVERIFY(QFile::exists(path));
        QVERIFY(trace);
        QCOMPARE(trace->getBandwidth(), 10000u);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The written header must carry the trace range's bandwidth, matching the 10000 read from
        // the trace object.
        QVERIFY(file.readAll().contains("!Bandwidth (Hz):  10000"));
        // Now it has a file: the row hides its save button.
        QCOMPARE(row->label()->text(), QStringLiteral("third"));
        QVERIFY(row->saveButton()->isHidden());
    }

    // Off -> Maximum -> Average 10 -> Off: at most one holder, never a trace removed, and the removal is
    // announced with the holder's own position.
    void holderModesNeverTouchTraces()
    {
        // Two memory traces at indices 0 and 1; the holder, once made, sits after them at index 2.
        const QList<QPointer<KMOTraceData>> kept = memoryTraces({EKMORangeNo::FIRST, EKMORangeNo::SECOND});
        QSignalSpy removing(&store(), &KMOTracesStore::signalRemovingTraceHolder);
        auto* combo = widget<QComboBox>("comb_kmo_trace_holder");
        const struct {
            int mode;
            int count;
        } steps[] = {
            {SKMOTraces::HOLDER_MAX, 3}, {SKMOTraces::HOLDER_AVER10, 3}, {SKMOTraces::HOLDER_OFF, 2}};
        for (const auto& step : steps) {
            // The combo index equals the mode value, so the index is compared directly with the
            // service's mode.
            combo->setCurrentIndex(step.mode);
            QCOMPARE(int(traces().getTraceHolderMode()), step.mode);
            QCOMPARE(store().getTracesCount(), step.count);
            // A holder object exists exactly when the mode is not off.
            QCOMPARE(traces().getTraceHolder() != nullptr, step.mode != SKMOTraces::HOLDER_OFF);
            for (const auto& trace : kept)
                QVERIFY(trace);
        }
        // Two removals, one on the MAX → AVER10 switch and one on OFF, each announced with index
        // 2, the holder's place after the two traces.
        QCOMPARE(removing.count(), 2);
        for (const QList<QVariant>& args : removing)
            QCOMPARE(args.at(0).toInt(), 2);
        // Checks that the rows and the layout still match the store order after the holder came
        // and went.
        TqsTest::TracesPage::checkRowsFollowStore(*_page, store(),
                                                  widget<QVBoxLayout>("vl_kmo_loaded_traces"));
    }

    // Rows above a removed holder move down with the store and still remove their own trace.
    void rowsFollowTheStoreAcrossTheHolder()
    {
        // Two traces, then the MAX holder at index 2, then THIRD's trace at index 3: the store
        // holds 4.
        const QList<QPointer<KMOTraceData>> first = memoryTraces({EKMORangeNo::FIRST, EKMORangeNo::SECOND});
        widget<QComboBox>("comb_kmo_trace_holder")->setCurrentIndex(SKMOTraces::HOLDER_MAX);
        const QList<QPointer<KMOTraceData>> last = memoryTraces({EKMORangeNo::THIRD});
        QCOMPARE(store().getTracesCount(), 4);
        // Turning the holder off removes index 2, so THIRD's trace moves from 3 to 2 and its row
        // must follow.
        widget<QComboBox>("comb_kmo_trace_holder")->setCurrentIndex(SKMOTraces::HOLDER_OFF);
        TqsTest::TracesPage::checkRowsFollowStore(*_page, store(),
                                                  widget<QVBoxLayout>("vl_kmo_loaded_traces"));
        // The first trace's row removes the first trace only; the others still find theirs.
        for (KMOTracesListEntry* row : rows())
            if (row->traceData() == first.at(0))
                row->removeButton()->click();
        // Only the clicked row's trace is gone; the QPointers of the other two are still set.
        QVERIFY(!first.at(0));
        QVERIFY(first.at(1));
        QVERIFY(last.at(0));
        for (KMOTracesListEntry* row : rows())
            if (row->traceData() == last.at(0))
                row->removeButton()->click();
        QVERIFY(!last.at(0));
        QVERIFY(first.at(1));
        TqsTest::TracesPage::checkRowsFollowStore(*_page, store(),
                                                  widget<QVBoxLayout>("vl_kmo_loaded_traces"));
    }

    // Save button while the holder is on; colour row and refresh for minimum and maximum hold only.
    void holderControlsFollowTheMode_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("colour");
        // Columns: the modes applied in order, then whether the holder save button and the colour
        // row should be visible after the last one.
        QTest::newRow("minimum") << QList<int>{SKMOTraces::HOLDER_MIN} << true << true;
        QTest::newRow("maximum") << QList<int>{SKMOTraces::HOLDER_MAX} << true << true;
        QTest::newRow("average 5") << QList<int>{SKMOTraces::HOLDER_AVER5} << true << false;
        QTest::newRow("average 10") << QList<int>{SKMOTraces::HOLDER_AVER10} << true << false;
        QTest::newRow("average 20") << QList<int>{SKMOTraces::HOLDER_AVER20} << true << false;
        QTest::newRow("maximum, average 10")
            << QList<int>{SKMOTraces::HOLDER_MAX, SKMOTraces::HOLDER_AVER10} << true << false;
        QTest::newRow("average 5, minimum")
            << QList<int>{SKMOTraces::HOLDER_AVER5, SKMOTraces::HOLDER_MIN} << true << true;
        // Ending on off hides everything again, even after a maximum holder had shown the
        // controls.
        QTest::newRow("maximum, off")
            << QList<int>{SKMOTraces::HOLDER_MAX, SKMOTraces::HOLDER_OFF} << false << false;
    }

    void holderControlsFollowTheMode()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, save);
        QFETCH(bool, colour);
        // isVisibleTo is judged against the page widget, so the checks don't depend on the page
        // being the one currently shown.
        auto* page = widget<QWidget>("p_kmo_traces");
        const QList<QWidget*> colour_row = {widget("btn_kmo_trace_holder_color"),
                                            widget<QWidget>("l_kmo_trace_holder_title_palette"),
                                            widget("b_kmo_trace_holder_refresh")};
        QWidget* holder_save = widget("b_kmo_trace_holder_save_file");
        // Before any mode change in this test all four holder controls start hidden.
        QVERIFY(holder_save->isHidden());
        for (QWidget* control : colour_row)
            QVERIFY(control->isHidden());
        for (int mode : modes)
            widget<QComboBox>("comb_kmo_trace_holder")->setCurrentIndex(mode);
        QCOMPARE(holder_save->isVisibleTo(page), save);
        for (QWidget* control : colour_row)
            QCOMPARE(control->isVisibleTo(page), colour);
        // A settings restore hides all four until the next mode change.
        ZCore::MSettings::instance().requestImmediateRestore();
        QVERIFY(holder_save->isHidden());
        for (QWidget* control : colour_row)
            QVERIFY(control->isHidden());
        QCOMPARE(int(traces().getTraceHolderMode()), modes.last());
    }

    // A reload keeps the hold mode in the list and in the service; the fresh store holds no holder, and
    // the next mode change makes one without touching the traces.
    void holderModeKeptAcrossAReload()
    {
        auto* combo = widget<QComboBox>("comb_kmo_trace_holder");
        combo->setCurrentIndex(SKMOTraces::HOLDER_MAX);
        QVERIFY(traces().getTraceHolder());
        // Unloading and reloading the preset rebuilds the page; the mode survives in both combo
        // and service, but the fresh store has no holder.
        loadPreset(EDeviceClasses::DEFAULT);
        loadPreset(EDeviceClasses::KMO);
        QVERIFY(_page->isLoaded());
        QCOMPARE(combo->currentIndex(), int(SKMOTraces::HOLDER_MAX));
        QCOMPARE(int(traces().getTraceHolderMode()), int(SKMOTraces::HOLDER_MAX));
        QVERIFY(!traces().getTraceHolder());

        const QList<QPointer<KMOTraceData>> kept = memoryTraces({EKMORangeNo::FIRST});
        // With one trace, AVER5 makes a holder: 1 → 2; switching off takes it away again and
        // leaves the trace alive.
        combo->setCurrentIndex(SKMOTraces::HOLDER_AVER5);
        QCOMPARE(int(traces().getTraceHolderMode()), int(SKMOTraces::HOLDER_AVER5));
        QVERIFY(traces().getTraceHolder());
        QCOMPARE(store().getTracesCount(), 2);
        combo->setCurrentIndex(SKMOTraces::HOLDER_OFF);
        QVERIFY(!traces().getTraceHolder());
        QCOMPARE(store().getTracesCount(), 1);
        QVERIFY(kept.at(0));
    }

    // "Remove traces" takes the holder too: the mode goes back to off and its markers item goes.
    void removeTracesSwitchesTheHolderOff()
    {
        memoryTraces({EKMORangeNo::FIRST});
        auto* combo = widget<QComboBox>("comb_kmo_trace_holder");
        auto* series = widget<QComboBox>("comb_kmo_add_mark_series");
        QVERIFY(series);
        combo->setCurrentIndex(SKMOTraces::HOLDER_MAX);
        // A maximum holder adds a "Holder" item to the marker series combo, which the removal
        // below must take away.
        QVERIFY(series->findText(QStringLiteral("Holder")) >= 0);
        widget("b_kmo_remove_traces")->click();
        QCOMPARE(store().getTracesCount(), 0);
        QCOMPARE(combo->currentIndex(), int(SKMOTraces::HOLDER_OFF));
        QCOMPARE(int(traces().getTraceHolderMode()), int(SKMOTraces::HOLDER_OFF));
        QVERIFY(!traces().getTraceHolder());
        QCOMPARE(series->findText(QStringLiteral("Holder")), -1);
        QVERIFY(widget("b_kmo_trace_holder_save_file")->isHidden());
        // With the store empty and the holder off, "Remove traces" has nothing to remove and is
        // disabled.
        QVERIFY(!widget("b_kmo_remove_traces")->isEnabled());
        // Switching the holder on again enables "Remove traces" on an empty store.
        combo->setCurrentIndex(SKMOTraces::HOLDER_AVER5);
        QVERIFY(widget("b_kmo_remove_traces")->isEnabled());
    }

    void holderColourThroughThePicker()
    {
        // Palette 1 is the starting point that a cancelled or never-asked picker must leave
        // unchanged.
        traces().setTraceHolderPalette(1);
        const QColor before = traces().getTraceHolderCustomColor();
        // The picker is expected to start from the custom colour when one is enabled, otherwise
        // from this fixed colour.
        const QColor start = traces().isTraceHolderCustomColorEnabled() ? before : QColor("#0abab5");
        QColor offered;
        QWidget* parent = nullptr;
        int asked = 0;
        // Installs a picker handler that records how often it was asked, the colour offered and
        // the parent widget, then answers with the given colour.
        auto answer = [&](QColor colour) {
            Ui::Components::ColorPicker::setHandler(
                [&, colour](const QColor& initial, QWidget* p, const QString&) {
                    ++asked;
                    offered = initial;
                    parent = p;
                    return colour;
                });
        };
        auto* button = widget("btn_kmo_trace_holder_color");
        auto* combo = widget<QComboBox>("comb_kmo_trace_holder");
        // Only a minimum or maximum holder asks for a colour.
        answer(QColor(Qt::magenta));
        // Off and average modes must not open the picker, so the counter stays at 0 and the
        // palette at 1.
        for (int mode : {SKMOTraces::HOLDER_OFF, SKMOTraces::HOLDER_AVER10}) {
            combo->setCurrentIndex(mode);
            button->click();
        }
        QCOMPARE(asked, 0);
        QCOMPARE(int(traces().getTraceHolderPalette()), 1);

        combo->setCurrentIndex(SKMOTraces::HOLDER_MAX);
        // An invalid colour stands for a cancelled picker: palette, custom colour and button style
        // all stay as they were.
        answer(QColor());
        const QString sheet = button->styleSheet();
        button->click();
        QCOMPARE(asked, 1);
        QCOMPARE(offered, start);
        QCOMPARE(parent, button);
        QCOMPARE(int(traces().getTraceHolderPalette()), 1);
        QCOMPARE(traces().getTraceHolderCustomColor(), before);
        QCOMPARE(button->styleSheet(), sheet);

        answer(QColor(Qt::magenta));
        button->click();
        // A valid answer switches to the custom palette and paints the button with the colour's
        // hex code.
        QCOMPARE(int(traces().getTraceHolderPalette()), int(SKMOTraces::CUSTOM_PALETTE));
        QCOMPARE(traces().getTraceHolderCustomColor(), QColor(Qt::magenta));
        QVERIFY(traces().isTraceHolderCustomColorEnabled());
        const QString magenta = QStringLiteral("QPushButton { background-color: #ff00ff; }");
        QCOMPARE(button->styleSheet(), magenta);
        // The next picker starts from the chosen colour; a restore shows it again.
        ZCore::MSettings::instance().requestImmediateSave();
        button->setStyleSheet(QString());
        ZCore::MSettings::instance().requestImmediateRestore();
        QCOMPARE(button->styleSheet(), magenta);
        button->click();
        QCOMPARE(offered, QColor(Qt::magenta));
    }

    // The holder's own dialog opens without blocking, in the trace save folder, and writes an S11 file; a
    // cancelled dialog writes nothing.
    void holderSavesThroughItsOwnDialog()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The save folder is written into the general settings and takes effect through the
        // restore that follows.
        TqsTest::TracesPage::setGeneral(QStringLiteral("trace_save_path"), folder.path());
        ZCore::MSettings::instance().requestImmediateRestore();
        auto* save = widget("b_kmo_trace_holder_save_file");
        QVERIFY(save->isHidden());
        widget<QComboBox>("comb_kmo_trace_holder")->setCurrentIndex(SKMOTraces::HOLDER_MAX);
        QVERIFY(save->isVisibleTo(widget<QWidget>("p_kmo_traces")));
        save->click();
        QFileDialog* dialog = _page->holderSaveDialog();
        QVERIFY(dialog);
        // The dialog is already visible after click() returns, so opening it did not block.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
        QCOMPARE(dialog->directory().canonicalPath(), QDir(folder.path()).canonicalPath());
        QVERIFY(dialog != _page->saveDialog());

        LogCapture log;
        // Rejecting only logs at debug level and writes no file into the folder.
        dialog->reject();
        QVERIFY(log.contains(QtDebugMsg, QStringLiteral("PCKMOTraces >> save dialog wasn't accepted")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());

        save->click();
        const QString sub = folder.filePath(QStringLiteral("holders"));
        QVERIFY(QDir().mkpath(sub));
        // The answer has no suffix; the dialog's default suffix makes the file maximum.s1p.
        TqsTest::TracesPage::answer(dialog, sub + QStringLiteral("/maximum"));
        QFile file(sub + QStringLiteral("/maximum.s1p"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readLine().startsWith("!Start (Hz):"));
        // Next time it opens beside that file; the store still holds the holder alone.
        QCOMPARE(dialog->directory().canonicalPath(), QDir(sub).canonicalPath());
        // No trace was saved in this test, so the single store entry is the holder.
        QCOMPARE(store().getTracesCount(), 1);
        QVERIFY(traces().getTraceHolder());
    }

    void refreshTogglesTheHolderFlag()
    {
        // Minimum hold shows the refresh button; each click inverts the service's refresh flag.
        widget<QComboBox>("comb_kmo_trace_holder")->setCurrentIndex(SKMOTraces::HOLDER_MIN);
        const bool before = traces().getTraceHolderRefreshFlag();
        widget("b_kmo_trace_holder_refresh")->click();
        QCOMPARE(traces().getTraceHolderRefreshFlag(), !before);
    }

    void deletedLoadFolderFallsBackToTheTracesFolder()
    {
        // Removing the temporary dir leaves a path that no longer exists, for use as the
        // remembered load folder.
        QTemporaryDir gone;
        const QString gone_path = gone.path();
        QVERIFY(gone.remove());
        TqsTest::TracesPage::setGeneral(QStringLiteral("trace_load_path"), gone_path);
        LogCapture log;
        ZCore::MSettings::instance().requestImmediateRestore();
        // The restore warns that the folder can't be reached and names the store's traces folder
        // as the fallback, which the load dialog then opens in.
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("PCKMOTraces >> dir for trace_load_path cannot be "
                                                          "accessed. Falling back to default path: ") +
                                               store().getTracesDir()));
        QCOMPARE(_page->loadDialog()->directory().canonicalPath(),
                 QDir(store().getTracesDir()).canonicalPath());
    }
};

// QTEST_MAIN builds the application and runs the private slots in order; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPCKMOTraces)
#include "tst_pckmotraces.moc"
