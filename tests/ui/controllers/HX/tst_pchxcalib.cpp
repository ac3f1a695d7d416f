// The two-port calibration page on the real main window against the instrument emulator (type 100 on a
// pseudo-terminal, its device under test on the ports): clicking by object name, answering the page's
// file dialogs, and what the calibration service and the instrument then see.
#include "core/common/DesktopOpener.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibStore.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/HX/HXCalibIndicator.h"
#include "ui/controllers/HX/PCHXCalib.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EmuTwoPortDialect.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/MeasuredStandard.h"
#include "support/PageChoiceRows.h"
#include "support/PausedChangeRows.h"
#include "support/ProcessWords.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

using TqsTest::EmuCalSlot;
using TqsTest::EmuEngine;
using TqsTest::EmuFault;
using TqsTest::EmuStandard;
using TqsTest::InstrumentEmulator;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;

namespace {

// Upper bound for every wait on the emulator, the port or the calibration service. A slow run
// fails on the timeout instead of blocking the test.
constexpr int WAIT_MS = 10000;

// The order matters. channelRows takes index 3 as the through row and indices 0 to 2 as the
// reflection rows, and the calibration types the tests check follow the same order: 1 open, 2
// short, 4 load, 8 through.
const QStringList MEASURE_BUTTONS{"b_hx_calib_do_open", "b_hx_calib_do_short", "b_hx_calib_do_load",
                                  "b_hx_calib_do_through"};
// Kept in the same order as MEASURE_BUTTONS, so index i pairs each remove button with its measure
// button.
const QStringList REMOVE_BUTTONS{"b_hx_calib_remove_open", "b_hx_calib_remove_short",
                                 "b_hx_calib_remove_load", "b_hx_calib_remove_through"};
// The page's other controls that a measurement or a transfer disables. removeWhileSweepingWaits
// expects all of them to stay enabled while a removal waits. The slot combo is left out because
// the tests check it on its own: it stays usable while a step waits.
const QStringList BUSY_SET{
    "b_hx_calib_remove_all",         "b_hx_calib_download",    "b_hx_calib_upload",
    "b_hx_calib_open_file",          "b_hx_calib_save_file",   "b_hx_calib_create_standards",
    "b_hx_calib_open_standards_dir", "comb_hx_calib_standards"};
// The scan page's fields that change the sweep's grid, and the CW switch.
const QStringList GRID_FIELDS{"le_hx_scan_start",          "le_hx_scan_stop",     "le_hx_scan_center",
                              "le_hx_scan_span",           "comb_hx_scan_points", "comb_hx_scan_band",
                              "cb_hx_scan_cw_mode_enabled"};
// The same options string as the data rows, but with no PR entry. The instrument then never
// reports its preset slot count, which is the case the "never reported" rows and the factory-slot
// download test rely on.
const QString OPTIONS_WITHOUT_PRESETS = QStringLiteral("SR=1000000,6200000000;BW=0.1,1,10,100;PC=255");

// The scan and calibration services are process-wide singletons shared by every test function.
// Whatever one test leaves in them is seen by the next, which is why cleanup resets the retry
// interval and the language.
SHXDataScan& scan()
{
    return SHXDataScan::instance();
}

SHXCalibration& calibration()
{
    return SHXCalibration::instance();
}

// The page paints its buttons through the palette's Button role. This reads back that role, so
// tests can compare it with yellow, green, or the application palette's normal colour.
QColor buttonColour(const QWidget* button)
{
    return button->palette().color(QPalette::Button);
}

// Resolves symbolic links and relative parts, so a dialog's directory and the service's directory
// compare equal when they name the same folder. It yields an empty string for a path that does not
// exist.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The calibration slots the emulator was asked for, in order.
QList<quint16> slotReads(const InstrumentEmulator& emu)
{
    // Walks every request the emulator has recorded since it was created. Callers note the size
    // first and take mid(before) to keep only the reads their own step caused.
    QList<quint16> reads;
    for (const TqsTest::EmuFrame& frame : emu.requests())
        if (frame.header.cmd == TqsTest::EmuCmd::READ_CALIB_RANGE)
            reads << frame.header.arg;
    return reads;
}

void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    // Goes through trFilePath, as the application does. cleanup calls this with "en" so that later
    // tests compare against the English texts.
    localization.loadLanguage(localization.trFilePath(language));
}

} // namespace

using Controller::HX::PCHXCalib;

// The main window and the page are built once for the whole run, while each test gets a fresh
// emulator from open(). cleanup disconnects that emulator and deletes the saved calibrations, so
// tests only share what the singletons keep.
class TestPCHXCalib : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Files kept outside the service's data folder. They are used to load a calibration copied
    // elsewhere and to stand in as the restore target.
    QTemporaryDir _user_files;
    // Built once in initTestCase and kept for the whole run. The page, the combos and the status
    // bar all live inside it.
    std::unique_ptr<MainWindow> _window;
    // Replaced by each call to open(), or set by hand in restoreParkedThenPausedAndChosen. cleanup
    // disconnects it only when it is set.
    std::unique_ptr<InstrumentEmulator> _emu;
    // Found once by device class in initTestCase and owned by the window. Preset switches unload
    // and reload it in place, but this pointer is still used afterwards.
    PCHXCalib* _page = nullptr;
    // Records every message box the application asks for instead of showing it. Tests read its
    // count, text and modality, and init clears it before each test.
    RecordingBoxPresenter* _boxes = nullptr;
    // Every URL the page handed to the desktop, collected by the handler installed in
    // initTestCase.
    QList<QUrl> _desktop_requests;
    // The value the desktop handler returns. Tests set it to false to make opening a file or
    // folder fail, and init sets it back to true.
    bool _desktop_answer = true;

    // Searches the whole window by object name. Callers dereference the result directly, so the
    // warning names any widget that is missing before the test stops on it.
    template <typename W = QWidget> W* widget(const QString& name) const
    {
        W* found = _window->findChild<W*>(name);
        if (!found)
            qWarning("no widget %s", qPrintable(name));
        return found;
    }

    QPushButton* button(const QString& name) const { return widget<QPushButton>(name); }
    QComboBox* slotCombo() const { return widget<QComboBox>("comb_hx_calib_slot"); }
    QComboBox* kitCombo() const { return widget<QComboBox>("comb_hx_calib_standards"); }
    // The calibration indicator's plain text, such as "Factory", "T" or "No calibration". The
    // tests use it to tell which calibration is in force.
    QString indicatorText() const { return _page->calibIndicator()->textEdit()->toPlainText(); }

    // The names of the widgets whose enabled state differs from the one expected.
    QStringList notEnabled(const QStringList& names, bool enabled) const
    {
        // An empty result means every named widget matches the expected state. Comparing that
        // result with an empty list therefore prints exactly the names that differ.
        QStringList differing;
        for (const QString& name : names)
            if (widget(name)->isEnabled() != enabled)
                differing << name;
        return differing;
    }

    // Connects a new emulator and makes the calibration page current. prepare runs on the
    // emulator's engine before the connection, so the options and slots it sets are what the
    // application reads first. The default type code 100 has preset slots; 23 is used for an
    // instrument without the preset row. The result is false when the connection fails or the page
    // did not load.
    [[nodiscard]] bool open(const std::function<void(EmuEngine&)>& prepare = {}, quint16 type_code = 100)
    {
        // A factory calibration over the instrument's whole range, as it leaves the factory.
        const auto with_factory = [&prepare](EmuEngine& engine) {
            // Slot 0 is set before prepare runs, so prepare can add further slots or replace this
            // one.
            engine.twoPort()->setCalibrationSlot(0, EmuCalSlot::factory(1000000, 5995000000, 1000));
            if (prepare)
                prepare(engine);
        };
        // Returns null when the session fails to come up; the check below turns that into false.
        _emu = TqsTest::TwoPortSession::connect(with_factory, type_code);
        if (!_emu || !_page->isLoaded())
            return false;
        // Only called once the page has loaded, so the page the tests click is the one on screen.
        _page->slotOpenTargetPage();
        return true;
    }

    // Runs the sweep on both channels and waits for two new requests to the emulator, which shows
    // the sweep is really talking to the instrument. The count is taken after the pause is lifted,
    // so at least two requests must follow this call.
    [[nodiscard]] bool startSweep()
    {
        // Both channels keep all four measure and remove rows visible, as channelRows shows.
        scan().setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
        if (scan().isPaused())
            scan().setUserScanPause(false);
        const int before = _emu->requestCount();
        return TqsTest::waitFor([&] { return _emu->requestCount() >= before + 2; }, WAIT_MS);
    }

    // Asks the scan to stop at the end of the current iteration when it is running. It then waits
    // both for the pause and for the link's queue to empty, so no reply is still in flight when
    // the next step starts.
    [[nodiscard]] bool pauseSweep()
    {
        if (!scan().isPaused())
            scan().rewindAfterIteration();
        return TqsTest::waitFor([] { return scan().isPaused(); }, WAIT_MS) &&
               TqsTest::TwoPortSession::waitForIdleQueue();
    }

    // Measures a standard through its button and waits for the service to finish with it.
    [[nodiscard]] bool measure(const QString& button_name, EmuStandard standard)
    {
        // The device under test must carry the standard before the click, so that the pass
        // measures it.
        _emu->lock()->dut().attachStandard(standard);
        // The spy is created before the click, so a finish that happens during the click is still
        // counted.
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        button(button_name)->click();
        // Every caller gets back a paused sweep with an idle link, the same state open() leaves
        // behind.
        return TqsTest::waitFor([&] { return finished.count() >= 1; }, WAIT_MS) && pauseSweep();
    }

    // Reads the chosen preset slot through the download button; the slots the instrument was asked for.
    QList<quint16> download()
    {
        // Counts the earlier slot reads so only the one this click causes is returned. On a
        // timeout the result is empty, and a comparison with the expected slot then fails.
        const int before = slotReads(*_emu).size();
        QSignalSpy read(calibration().getCalibTransfer(),
                        &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        button("b_hx_calib_download")->click();
        if (!TqsTest::waitFor([&] { return read.count() == 1; }, WAIT_MS))
            return {};
        return slotReads(*_emu).mid(before);
    }

    // The page's dialog, once the button opened it (the page builds it on first use).
    QFileDialog* openDialog(const QString& button_name, QFileDialog* (PCHXCalib::*dialog)() const) const
    {
        // The click builds the dialog the first time and shows it, and then returns with the
        // dialog still open so the test can drive it. The member pointer chooses which of the
        // page's dialog accessors is read. The result is null when that dialog was not built or is
        // not visible.
        button(button_name)->click();
        QFileDialog* shown = (_page->*dialog)();
        return shown && shown->isVisible() ? shown : nullptr;
    }

    static void accept(QFileDialog* dialog, const QString& path)
    {
        // The path may lack an extension: saveAndLoadCalibrationFile passes "mine" and expects the
        // page to write "mine.cbinx".
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its override protected
    }

    // The folder where kits are created and from which the kit combo is listed. It is read from
    // the calibration service each time it is needed.
    QString standardsDir() const { return calibration().getCalibAdjust()->getStandardsDir(); }

    // A kit file made through the page's dialog.
    [[nodiscard]] bool createKit(const QString& name)
    {
        // Success means the dialog appeared and, after it was accepted, a file with that name
        // exists in the standards folder.
        QFileDialog* dialog = openDialog("b_hx_calib_create_standards", &PCHXCalib::createStandardsDialog);
        if (!dialog)
            return false;
        accept(dialog, standardsDir() + QLatin1Char('/') + name);
        return QFile::exists(standardsDir() + QLatin1Char('/') + name);
    }

private slots:
    // Runs once before all tests. The order of the steps matters, as the comments below explain.
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        QVERIFY(_user_files.isValid());
        // The box recorder is installed before the window is built, so any box raised while
        // building is recorded too.
        _boxes = RecordingBoxPresenter::install();
        // The callback fills the page-controller class lists during the build, before any preset
        // is loaded.
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        // The data folder must be set before MSettings::init reads it. The calibration service is
        // then pointed at the same folder.
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        calibration().setDataDir(_data.path());
        // A short retry interval keeps restore retries quick. cleanup sets it back because one
        // test raises it.
        calibration().setRestoreRetryInterval(20);
        UIHarness::loadDefault();
        // The serial link and the device manager are set up after the default preset. classPage
        // then finds the page for the HX device class.
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        _page = UIHarness::classPage<Controller::HX::PCHXCalib>(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(_page);
        // From here on the page's desktop requests are routed to this test object: each URL is
        // recorded and the handler returns _desktop_answer.
        ZCore::DesktopOpener::setHandler([this](const QUrl& url) {
            _desktop_requests << url;
            return _desktop_answer;
        });
    }

    // Removes the handler so that nothing after the last test calls back into this object.
    void cleanupTestCase() { ZCore::DesktopOpener::setHandler({}); }

    // Runs before each test. It clears the recorded boxes and desktop requests, and makes the
    // desktop succeed again.
    void init()
    {
        _boxes->clear();
        _desktop_requests.clear();
        _desktop_answer = true;
    }

    // Runs after each test. The retry interval and the English language are restored for the next
    // test. The emulator is disconnected, with the data folder path passed in. Deleting the calibs
    // folder drops any saved or last-used calibration so it cannot be restored into the next test.
    void cleanup()
    {
        calibration().setRestoreRetryInterval(20);
        loadLanguage(QStringLiteral("en"));
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));
        QDir(_data.path() + "/calibs").removeRecursively();
    }

    // The step waits for the reply in flight: the button turns yellow at the boundary, green at the end,
    // and nothing of the page can start a second step meanwhile but the slot combo.
    void measureOpenWhileSweeping()
    {
        QVERIFY(open());
        QVERIFY(startSweep());
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        QPushButton* open_button = button("b_hx_calib_do_open");
        // Taken before the click, so that "not measured" can be checked against the colour the
        // button started with.
        const QColor normal = buttonColour(open_button);
        QVERIFY(slotCombo()->isEnabled());
        QColor at_start;
        int starts = 0;
        // Reads the button's colour at the moment the service starts the step, which is the sweep
        // boundary, and counts how many times that happens.
        QMetaObject::Connection probe =
            connect(&calibration(), &ZData::Abstract::ASCalibration::signalStartedCalibration, this, [&] {
                at_start = buttonColour(open_button);
                ++starts;
            });
        QSignalSpy type_finished(&calibration(), &SHXCalibration::signalFinishedCalibType);
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        LogCapture log;

        // Right after the click the step has only been queued. Everything except the slot combo is
        // disabled, nothing has started, the calibrating type is still 0, and the button keeps its
        // colour.
        open_button->click();
        QVERIFY(log.contains(QtWarningMsg, "PCHXCalib >> pressed do calib type: EHXCalibrationType::OPEN"));
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, false), QStringList());
        QVERIFY(slotCombo()->isEnabled());
        QCOMPARE(starts, 0);
        QCOMPARE(int(calibration().getCalibratingType()), 0);
        QCOMPARE(buttonColour(open_button), normal);

        // The finish for the standard's type comes first, carrying the type measured (1 for open).
        // The service's general finish follows, and the button stays green through both.
        QTRY_COMPARE_WITH_TIMEOUT(type_finished.count(), 1, WAIT_MS);
        disconnect(probe);
        QCOMPARE(starts, 1);
        QCOMPARE(at_start, QColor(Qt::yellow));
        QCOMPARE(type_finished.first().first().toInt(), 1);
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
        QCOMPARE(buttonColour(open_button), QColor(Qt::green));
        QVERIFY(log.contains(QtInfoMsg, "PCHXCalib >> finished calib type: EHXCalibrationType::OPEN"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(buttonColour(open_button), QColor(Qt::green));
        QCOMPARE(buttonColour(button("b_hx_calib_do_short")), normal);
        // Measured on the sweep's grid, not the factory one: the factory calibration stays in force, and
        // the indicator says so, until the new calibration is complete.
        QVERIFY(calibration().getMeasuredData()->hasCalibrationType(1));
        // The active calibration keeps type 0 and the indicator still reads "Factory": a single
        // open does not complete a calibration.
        QCOMPARE(int(calibration().getCalibData()->getCalibrationType()), 0);
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
        QCOMPARE(_boxes->count(), 0);
    }

    // Paused, the rewind announces the boundary at once: the step starts with the click.
    void measureWhilePausedStartsAtOnce()
    {
        QVERIFY(open());
        // open() leaves the sweep paused, so no boundary has to be waited for.
        QVERIFY(scan().isPaused());
        _emu->lock()->dut().attachStandard(EmuStandard::Short);
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        button("b_hx_calib_do_short")->click();
        // Type 2, the short, is being measured as soon as the click returns, and the button is
        // already yellow.
        QCOMPARE(int(calibration().getCalibratingType()), 2);
        QCOMPARE(buttonColour(button("b_hx_calib_do_short")), QColor(Qt::yellow));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(buttonColour(button("b_hx_calib_do_short")), QColor(Qt::green));
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
    }

    // Removing one standard and clearing all repaint the buttons from what the service then holds: the
    // standards measured so far, of a calibration not yet in force while its reflection set is incomplete
    // on the sweep's grid.
    void removeOneThenAll()
    {
        QVERIFY(open());
        QVERIFY(measure("b_hx_calib_do_open", EmuStandard::Open));
        QVERIFY(measure("b_hx_calib_do_short", EmuStandard::Short));
        QVERIFY(measure("b_hx_calib_do_through", EmuStandard::Through));
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
        // The application palette's Button colour stands for a standard that has not been
        // measured.
        const QColor normal = QApplication::palette().color(QPalette::Button);
        LogCapture log;

        button("b_hx_calib_remove_open")->click();
        QVERIFY(
            log.contains(QtWarningMsg, "PCHXCalib >> pressed remove calib type: EHXCalibrationType::OPEN"));
        // After the open is removed, the short (2) and the through (8) remain. The active
        // calibration still has type 0 because the reflection set is incomplete.
        QCOMPARE(int(calibration().getMeasuredData()->getCalibrationType()), 2 | 8);
        QCOMPARE(int(calibration().getCalibData()->getCalibrationType()), 0);
        QCOMPARE(buttonColour(button("b_hx_calib_do_open")), normal);
        QCOMPARE(buttonColour(button("b_hx_calib_do_short")), QColor(Qt::green));
        QCOMPARE(buttonColour(button("b_hx_calib_do_through")), QColor(Qt::green));
        // With the sweep paused, the removal finishes during the click, so every control is usable
        // again at once.
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));

        // The removal's end lets the sweep run again: clearing waits for its boundary.
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        // The single-standard removal left the sweep running again, so clearing waits for the next
        // boundary, and the test waits for its finish.
        button("b_hx_calib_remove_all")->click();
        QVERIFY(log.contains(QtWarningMsg, "PCHXCalib >> pressed clear calibration data"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(int(calibration().getCalibData()->getCalibrationType()), 0);
        // After clearing, the measured data and the active data are the same object; the
        // comparison is of pointers.
        QCOMPARE(calibration().getMeasuredData(), calibration().getCalibData());
        for (const QString& name : MEASURE_BUTTONS)
            QCOMPARE(buttonColour(button(name)), normal);
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
    }

    // A removal waits for the boundary with only the measure and remove buttons disabled.
    void removeWhileSweepingWaits()
    {
        QVERIFY(open());
        QVERIFY(measure("b_hx_calib_do_load", EmuStandard::Load));
        // The sweep is running, so the removal has to wait for the boundary.
        QVERIFY(startSweep());
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        button("b_hx_calib_remove_load")->click();
        // While the removal waits, only the measure and remove buttons are disabled; the transfer,
        // file and kit controls stay enabled. The load (4) is still held until the boundary.
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS, false), QStringList());
        QCOMPARE(notEnabled(BUSY_SET, true), QStringList());
        QVERIFY(calibration().getMeasuredData()->hasCalibrationType(4));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(!calibration().getMeasuredData()->hasCalibrationType(4));
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS, true), QStringList());
    }

    void presetSlots_data()
    {
        // Each row gives the instrument's options string and the combo's expected item texts and
        // data, plus the expected enabled states of the combo and the download button.
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVariantList>("data");
        QTest::addColumn<bool>("combo_enabled");
        QTest::addColumn<bool>("download_enabled");
        // PR=4 gives items "1" to "4" holding 1 to 4, and both controls stay enabled.
        QTest::newRow("four") << "SR=1000000,6200000000;BW=0.1,1,10,100;PR=4;PC=255"
                              << QStringList{"1", "2", "3", "4"} << QVariantList{1, 2, 3, 4} << true << true;
        // Reported before the factory read, whose end then disables the slot controls.
        QTest::newRow("zero") << "SR=1000000,6200000000;BW=0.1,1,10,100;PR=0;PC=255"
                              << QStringList{"presets are disabled"} << QVariantList{-1} << false << false;
        // Without a PR entry the combo stays empty and disabled, but the download stays enabled;
        // that download reads slot 0.
        QTest::newRow("never reported")
            << OPTIONS_WITHOUT_PRESETS << QStringList() << QVariantList() << false << true;
    }

    void presetSlots()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, texts);
        QFETCH(QVariantList, data);
        QFETCH(bool, combo_enabled);
        QFETCH(bool, download_enabled);
        // The options are set on the engine before the connection, so the page builds its slot
        // list from them during the first load.
        QVERIFY(open([&](EmuEngine& engine) { engine.setOptions(options); }));
        QComboBox* combo = slotCombo();
        QStringList shown;
        QVariantList held;
        for (int i = 0; i < combo->count(); ++i) {
            shown << combo->itemText(i);
            held << combo->itemData(i);
        }
        QCOMPARE(shown, texts);
        QCOMPARE(held, data);
        // The current index is -1 for an empty combo and 0 otherwise, so the first slot is chosen
        // by default.
        QCOMPARE(combo->currentIndex(), texts.isEmpty() ? -1 : 0);
        QCOMPARE(combo->isEnabled(), combo_enabled);
        QCOMPARE(button("b_hx_calib_download")->isEnabled(), download_enabled);
        // The upload button is hidden in every row.
        QVERIFY(button("b_hx_calib_upload")->isHidden());
    }

    // Without reported slots the download reads the factory slot and leaves the combo disabled.
    void downloadWithoutSlotsReadsTheFactorySlot()
    {
        QVERIFY(open([](EmuEngine& engine) { engine.setOptions(OPTIONS_WITHOUT_PRESETS); }));
        // With no slot list, the download reads slot 0 and raises no box. The combo stays disabled
        // and the download stays usable.
        QCOMPARE(download(), QList<quint16>{0});
        QVERIFY(!slotCombo()->isEnabled());
        QVERIFY(button("b_hx_calib_download")->isEnabled());
        QCOMPARE(_boxes->count(), 0);
    }

    // A count of 0 leaves the enabled states alone, renews its text with the language, and the end of
    // the next read disables the slot controls; that read is of the factory slot.
    void zeroSlotsLaterDisablesAfterTheNextRead()
    {
        QVERIFY(open());
        QVERIFY(slotCombo()->isEnabled());
        // Feeds PR=0 straight into the device-parameter parser, as if the instrument had reported
        // it after the factory read. midRef turns each QString into the QStringRef the parser
        // takes.
        const QString key = QStringLiteral("PR");
        const QString zero = QStringLiteral("0");
        QVERIFY(ZData::HX::SHXDeviceParams::instance().parseDeviceParam(key.midRef(0), {zero.midRef(0)}).ok);
        // The device manager's signal is emitted by hand, which is how the page learns that the
        // count changed.
        emit ZData::MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::PRESETS_COUNT);
        QCOMPARE(slotCombo()->count(), 1);
        QCOMPARE(slotCombo()->itemText(0), QStringLiteral("presets are disabled"));
        QCOMPARE(slotCombo()->itemData(0).toInt(), -1);
        // The zero count rebuilds the combo with its single "disabled" item, but it leaves the
        // enabled states of the combo and the download as they were.
        QVERIFY(slotCombo()->isEnabled());
        QVERIFY(button("b_hx_calib_download")->isEnabled());

        // With no kit path stored, the kit label shows its "no file" text, which also has to
        // follow the language.
        calibration().getCalibData()->setStandardsFilePath(QString());
        loadLanguage(QStringLiteral("ru"));
        // The item text equals the translation of its id and differs from the English text, so the
        // switch renewed it rather than leaving the old string.
        QCOMPARE(slotCombo()->itemText(0), qtTrId("wb_pgcalib_no_calib_presets"));
        QVERIFY(slotCombo()->itemText(0) != QStringLiteral("presets are disabled"));
        QCOMPARE(widget<QLabel>("l_hx_calib_kit_file_name")->text(), QStringLiteral("нет файла"));
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(slotCombo()->itemText(0), QStringLiteral("presets are disabled"));
        QCOMPARE(widget<QLabel>("l_hx_calib_kit_file_name")->text(), QStringLiteral("no file"));

        // The next download reads slot 0 even though the only item holds -1. When it ends, the
        // combo, the download and the upload are disabled, while measuring and removing stay
        // possible.
        QCOMPARE(download(), QList<quint16>{0});
        QVERIFY(!slotCombo()->isEnabled());
        QVERIFY(!button("b_hx_calib_download")->isEnabled());
        QVERIFY(!button("b_hx_calib_upload")->isEnabled());
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS, true), QStringList());
    }

    void standardEndEnablesTheTransferButtons_data()
    {
        // download_before is the download button's state after connecting; read_slot is the slot
        // the download reads after a standard has been measured.
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("download_before");
        QTest::addColumn<quint16>("read_slot");
        // With four slots the combo's first item is chosen, so the download reads slot 1.
        QTest::newRow("four slots") << "SR=1000000,6200000000;BW=0.1,1,10,100;PR=4;PC=255" << true
                                    << quint16(1);
        // The end of the factory read disabled the download.
        QTest::newRow("presets disabled")
            << "SR=1000000,6200000000;BW=0.1,1,10,100;PR=0;PC=255" << false << quint16(0);
        // Nothing disables the download here, and it falls back to slot 0.
        QTest::newRow("never reported") << OPTIONS_WITHOUT_PRESETS << true << quint16(0);
    }

    // The end of a standard gives back everything the measurement took, download and upload whatever the
    // instrument reported of its slots; the slot combo keeps its state. Without a slot the download reads
    // the factory slot.
    void standardEndEnablesTheTransferButtons()
    {
        QFETCH(QString, options);
        QFETCH(quint16, read_slot);
        QVERIFY(open([&](EmuEngine& engine) {
            engine.setOptions(options);
            // Slot 1 is given a calibration, so the four-slot row reads something that exists.
            engine.twoPort()->setCalibrationSlot(1, EmuCalSlot::factory(1000000000, 3000000000, 101, 5));
        }));
        QTEST(button("b_hx_calib_download")->isEnabled(), "download_before");
        // Captured so it can be checked that the end of the standard leaves the combo exactly as
        // it was, whichever way it started.
        const bool combo_enabled = slotCombo()->isEnabled();
        QVERIFY(measure("b_hx_calib_do_open", EmuStandard::Open));
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
        QCOMPARE(slotCombo()->isEnabled(), combo_enabled);
        // This download follows the standard, so it shows the transfer buttons really work again
        // and which slot they read.
        QCOMPARE(download(), QList<quint16>{read_slot});
        QCOMPARE(_boxes->count(), 0);
    }

    // The chosen slot is the one read; the download button is yellow while it is read.
    void downloadSlotTwo()
    {
        QVERIFY(open([](EmuEngine& engine) {
            // Only slot 2 is filled besides the factory slot 0.
            engine.twoPort()->setCalibrationSlot(2, EmuCalSlot::factory(1000000000, 3000000000, 101, 5));
        }));
        // Index 1 shows "2": the combo's index i stands for slot i + 1, matching the data 1 to 4
        // in presetSlots.
        slotCombo()->setCurrentIndex(1);
        QCOMPARE(slotCombo()->currentText(), QStringLiteral("2"));
        const int before = slotReads(*_emu).size();
        auto* transfer = calibration().getCalibTransfer();
        QSignalSpy read(transfer, &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        QColor while_reading;
        QStringList enabled_while_reading;
        // Probed when the transfer starts its request: the download button must already be yellow
        // and the page's step controls disabled.
        QMetaObject::Connection probe =
            connect(transfer, &ZData::HX::CAL::HXCalibTransfer::signalInitRequestCalibData, this, [&] {
                while_reading = buttonColour(button("b_hx_calib_download"));
                enabled_while_reading = notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, false);
            });
        button("b_hx_calib_download")->click();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, WAIT_MS);
        disconnect(probe);
        QCOMPARE(while_reading, QColor(Qt::yellow));
        QCOMPARE(enabled_while_reading, QStringList());
        QCOMPARE(slotReads(*_emu).mid(before), QList<quint16>{2});
        // After the read, the loaded-source label names the slot, the download button returns to
        // the normal colour, and all controls are enabled again.
        QCOMPARE(widget<QLabel>("l_hx_calib_loaded_source_name")->text(), QStringLiteral("slot #2"));
        QCOMPARE(buttonColour(button("b_hx_calib_download")),
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
        QVERIFY(slotCombo()->isEnabled());
        QCOMPARE(_boxes->count(), 0);
    }

    // An empty slot leaves the calibration in force as it was and says so in a box that blocks nothing.
    void downloadEmptySlotKeepsTheCalibration()
    {
        QVERIFY(open([](EmuEngine& engine) {
            engine.twoPort()->setCalibrationSlot(2, EmuCalSlot::factory(1000000000, 3000000000, 101, 5));
        }));
        QSignalSpy read(calibration().getCalibTransfer(),
                        &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        // Index 1 is slot 2, the filled one, so this first read succeeds and becomes the
        // calibration in force.
        slotCombo()->setCurrentIndex(1);
        button("b_hx_calib_download")->click();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, WAIT_MS);
        // The active data object and a sample of its first term array are kept, to show the failed
        // read changes neither.
        const ZData::HX::CAL::HXCalibData* active = calibration().getCalibData();
        const quint8 type = active->getCalibrationType();
        QVERIFY(type != ZData::HX::CAL::EHXCalibrationType::FACTORY);
        const auto open_before = active->getTermArray(0)[50];
        const QString indicator = indicatorText();
        QCOMPARE(_boxes->count(), 0);

        // Index 2 is slot 3, which the emulator left empty.
        slotCombo()->setCurrentIndex(2);
        button("b_hx_calib_download")->click();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, WAIT_MS);
        // Exactly one box, and it is not modal. The type, the sampled term, the source label and
        // the indicator all keep the slot-2 values.
        QCOMPARE(_boxes->count(), 1);
        QVERIFY(!_boxes->last().modal);
        QCOMPARE(
            _boxes->last().text,
            QStringLiteral("The instrument has no calibration in slot 3. The calibration in use is kept."));
        QCOMPARE(active->getCalibrationType(), type);
        QCOMPARE(active->getTermArray(0)[50], open_before);
        QCOMPARE(widget<QLabel>("l_hx_calib_loaded_source_name")->text(), QStringLiteral("slot #2"));
        QCOMPARE(indicatorText(), indicator);
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
    }

    // An instrument without preset slots has no preset row; the next one gets it back with its spacer.
    void instrumentWithoutPresetRow()
    {
        // The preset row's widgets, all hidden for type code 23 and shown again for type 100.
        const QStringList row{"l_hx_calib_device_calib_title", "l_hx_calib_slot_title", "comb_hx_calib_slot",
                              "b_hx_calib_download"};
        auto* layout = _window->findChild<QHBoxLayout*>("hl_hx_calib_slot");
        QVERIFY(layout);
        // Type code 23 is the instrument without preset slots. open() still sets slot 0, yet the
        // indicator reads "No calibration".
        QVERIFY(open({}, 23));
        for (const QString& name : row)
            QVERIFY2(widget(name)->isHidden(), qPrintable(name));
        // Without the preset row the layout holds two items, with the slot combo at index 1. The
        // spacer in front of the combo is taken out.
        QCOMPARE(layout->count(), 2);
        QCOMPARE(layout->itemAt(1)->widget(), slotCombo());
        QCOMPARE(indicatorText(), QStringLiteral("No calibration"));
        // Disconnected here rather than in cleanup, so the next open() starts a new session with
        // type code 100.
        QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));

        QVERIFY(open());
        for (const QString& name : row)
            QVERIFY2(!widget(name)->isHidden(), qPrintable(name));
        // With the preset row back, the spacer is again at index 1 and the combo at index 2.
        QCOMPARE(layout->count(), 3);
        QVERIFY(layout->itemAt(1)->spacerItem());
        QCOMPARE(layout->itemAt(2)->widget(), slotCombo());
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
    }

    void channelRows_data()
    {
        // before and channel are raw values cast to the scan-channel type. reflection and through
        // tell whether the first three rows and the fourth row should be shown.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("reflection");
        QTest::addColumn<bool>("through");
        // Going by the row names, 0 shows every row, 1 only the reflection rows and 2 only the
        // through row.
        QTest::newRow("both") << 2 << 0 << true << true;
        QTest::newRow("S11") << 0 << 1 << true << false;
        QTest::newRow("S21") << 0 << 2 << false << true;
        // 7 is not one of the named channels; it leaves the rows as the before value set them.
        QTest::newRow("unknown keeps S21's rows") << 2 << 7 << false << true;
        QTest::newRow("unknown keeps S11's rows") << 1 << 7 << true << false;
    }

    void channelRows()
    {
        QFETCH(int, before);
        QFETCH(int, channel);
        QFETCH(bool, reflection);
        QFETCH(bool, through);
        QVERIFY(open());
        // The signals are emitted by hand, without changing the scan's own channel. The first one
        // sets the rows the unknown value must keep.
        emit scan().signalChangedActiveScanChannel(static_cast<ZData::HX::EHXScanChannels>(before));
        emit scan().signalChangedActiveScanChannel(static_cast<ZData::HX::EHXScanChannels>(channel));
        for (int i = 0; i < 4; ++i) {
            // Index 3 is the through row; the other three follow the reflection flag. Each remove
            // button follows its measure button.
            const bool shown = i == 3 ? through : reflection;
            QCOMPARE(!button(MEASURE_BUTTONS.at(i))->isHidden(), shown);
            QCOMPARE(!button(REMOVE_BUTTONS.at(i))->isHidden(), shown);
        }
        // Puts all rows back for the tests that follow, since the page keeps the last channel it
        // was told about.
        emit scan().signalChangedActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
    }

    void cwModeLocksTheMenuButton()
    {
        QVERIFY(open());
        // The CW-mode signal is emitted by hand. The page's menu button is disabled while CW mode
        // is on and enabled again when it is off.
        emit scan().signalChangedUseCWMode(true);
        QVERIFY(!_page->menuButton()->isEnabled());
        emit scan().signalChangedUseCWMode(false);
        QVERIFY(_page->menuButton()->isEnabled());
    }

    // A kit made through the dialog is written, handed to the desktop and listed once, in any case.
    void createKitFile()
    {
        QVERIFY(open());
        QFileDialog* dialog = openDialog("b_hx_calib_create_standards", &PCHXCalib::createStandardsDialog);
        QVERIFY(dialog);
        // The create dialog opens in the standards folder, offers only YAML kits, and carries the
        // English title.
        QCOMPARE(canonical(dialog->directory().path()), canonical(standardsDir()));
        QCOMPARE(dialog->nameFilters(), QStringList{"Calib kit (*.yaml)"});
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Create new calib kit file"));
        const int entries = kitCombo()->count();
        const QString path = standardsDir() + QStringLiteral("/K.yaml");
        accept(dialog, path);
        QVERIFY(QFile::exists(path));
        // The new file is written and then handed to the desktop exactly once, as a local-file
        // URL.
        QCOMPARE(_desktop_requests, QList<QUrl>{QUrl::fromLocalFile(path)});
        // The combo gains one entry at the end, named by the file's base name and holding the full
        // path. The current entry stays 0, so the new kit is not chosen.
        QCOMPARE(kitCombo()->count(), entries + 1);
        QCOMPARE(kitCombo()->itemText(entries), QStringLiteral("K"));
        QCOMPARE(kitCombo()->itemData(entries).toString(), path);
        QCOMPARE(kitCombo()->currentIndex(), 0);

        dialog = openDialog("b_hx_calib_create_standards", &PCHXCalib::createStandardsDialog);
        QVERIFY(dialog);
        // A second file whose name differs only in case adds no entry, and no box is raised.
        accept(dialog, standardsDir() + QStringLiteral("/k.YAML"));
        QCOMPARE(kitCombo()->count(), entries + 1);
        QCOMPARE(_boxes->count(), 0);
    }

    void createKitFileDesktopFails()
    {
        QVERIFY(open());
        // The desktop refuses to open the file, but the file is still written.
        _desktop_answer = false;
        QFileDialog* dialog = openDialog("b_hx_calib_create_standards", &PCHXCalib::createStandardsDialog);
        QVERIFY(dialog);
        const QString path = standardsDir() + QStringLiteral("/failing.yaml");
        accept(dialog, path);
        QVERIFY(QFile::exists(path));
        // One box tells the user to browse to the file's path by hand. The kit is still listed, as
        // the last entry.
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().text.trimmed(),
                 QStringLiteral("Can't request OS to open calib standards file.\nPlease, try to browse "
                                "following path manually: ") +
                     path);
        QCOMPARE(kitCombo()->itemText(kitCombo()->count() - 1), QStringLiteral("failing"));
    }

    void createKitFileCancelled()
    {
        QVERIFY(open());
        QFileDialog* dialog = openDialog("b_hx_calib_create_standards", &PCHXCalib::createStandardsDialog);
        QVERIFY(dialog);
        const int entries = kitCombo()->count();
        LogCapture log;
        // A file is selected and then the dialog is rejected. Only a debug line is logged: nothing
        // is written, listed or opened.
        dialog->selectFile(standardsDir() + QStringLiteral("/never.yaml"));
        dialog->reject();
        QVERIFY(log.contains(QtDebugMsg, "PCHXCalib >> create standards dialog wasn't accepted"));
        QVERIFY(!QFile::exists(standardsDir() + QStringLiteral("/never.yaml")));
        QCOMPARE(kitCombo()->count(), entries);
        QVERIFY(_desktop_requests.isEmpty());
    }

    void openKitFolder_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("desktop opens it") << true;
        QTest::newRow("desktop fails") << false;
    }

    void openKitFolder()
    {
        QFETCH(bool, answer);
        QVERIFY(open());
        _desktop_answer = answer;
        button("b_hx_calib_open_standards_dir")->click();
        // The desktop is asked for the standards folder in both rows. A box with the folder's path
        // follows only when the desktop fails.
        QCOMPARE(_desktop_requests, QList<QUrl>{QUrl::fromLocalFile(standardsDir())});
        QCOMPARE(_boxes->count(), answer ? 0 : 1);
        if (!answer)
            QCOMPARE(_boxes->last().text.trimmed(),
                     QStringLiteral("Can't request OS to open calib standards directory.\nPlease, try to "
                                    "browse following path manually: ") +
                         standardsDir());
    }

    // The kit label names the calibration's kit, black while it is the kit chosen, red otherwise.
    void kitLabel_data()
    {
        // stored is the kit name kept in the active calibration; choose_kit picks the created kit
        // in the combo instead of entry 0.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("choose_kit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // Entry 0 with no stored kit is the only disabled-entry case shown in black.
        QTest::newRow("no kit, disabled") << "" << false << "no file" << QColor(Qt::black);
        QTest::newRow("stored kit, disabled") << "K" << false << "K" << QColor(Qt::red);
        QTest::newRow("no kit stored, kit chosen") << "" << true << "no file" << QColor(Qt::red);
        QTest::newRow("stored kit chosen") << "K" << true << "K" << QColor(Qt::black);
        // Only the case differs, yet the label is red: here the name is compared with case
        // mattering.
        QTest::newRow("name differs in case") << "k" << true << "k" << QColor(Qt::red);
    }

    void kitLabel()
    {
        QFETCH(QString, stored);
        QFETCH(bool, choose_kit);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QVERIFY(open());
        // Creates a second entry. Its index is above 0 because entry 0 is the "disabled" item, as
        // awayAndBack shows.
        QVERIFY(createKit(QStringLiteral("K.yaml")));
        const int kit_index = kitCombo()->findText(QStringLiteral("K"));
        QVERIFY(kit_index > 0);
        // Stored on the active calibration before any choice is made, so the label compares
        // against this name.
        calibration().getCalibData()->setStandardsFilePath(stored);
        // The other entry first, so that the chosen one is a change.
        kitCombo()->setCurrentIndex(choose_kit ? 0 : kit_index);
        kitCombo()->setCurrentIndex(choose_kit ? kit_index : 0);
        // The kit is loaded only while its entry is chosen.
        QCOMPARE(calibration().getCalibAdjust()->isStandardsLoaded(), choose_kit);
        QCOMPARE(kitCombo()->currentIndex(), choose_kit ? kit_index : 0);
        QLabel* label = widget<QLabel>("l_hx_calib_kit_file_name");
        QCOMPARE(label->text(), text);
        // The colour is checked through the label's style sheet, in the "color: rgb(r, g, b)" form
        // the page writes.
        QCOMPARE(label->styleSheet(), QStringLiteral("color: rgb(%1, %2, %3)")
                                          .arg(colour.red())
                                          .arg(colour.green())
                                          .arg(colour.blue()));
    }

    // Saved into the instrument's calibration folder and read back; a file of another instrument is
    // refused by the service.
    void saveAndLoadCalibrationFile()
    {
        QVERIFY(open());
        // A through alone is a complete calibration: it is in force, and saved, at once.
        QVERIFY(measure("b_hx_calib_do_through", EmuStandard::Through));
        // The calibration store's folder for this instrument, where both the save dialog and the
        // load dialog start.
        const QString device_dir = calibration().getCalibStore()->getDeviceDir();
        QFileDialog* save = openDialog("b_hx_calib_save_file", &PCHXCalib::saveDialog);
        QVERIFY(save);
        QCOMPARE(canonical(save->directory().path()), canonical(device_dir));
        QCOMPARE(save->nameFilters(), QStringList{"Calibration data (*.cbinx)"});
        QCOMPARE(save->selectedNameFilter(), QStringLiteral("Calibration data (*.cbinx)"));
        QCOMPARE(save->windowTitle(), QStringLiteral("Save calibration file for this device"));
        // Accepted without an extension; the file appears with ".cbinx" added.
        accept(save, device_dir + QStringLiteral("/mine"));
        const QString path = device_dir + QStringLiteral("/mine.cbinx");
        QVERIFY(QFile::exists(path));
        // Copied outside the device folder so that a second instrument can be asked to load it
        // later. Any copy left by an earlier run is removed first.
        const QString elsewhere = _user_files.filePath(QStringLiteral("mine.cbinx"));
        QFile::remove(elsewhere);
        QVERIFY(QFile::copy(path, elsewhere));

        // Clearing while paused is immediate, so the indicator reads "Factory" again before the
        // load.
        button("b_hx_calib_remove_all")->click();
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
        QFileDialog* load = openDialog("b_hx_calib_open_file", &PCHXCalib::loadDialog);
        QVERIFY(load);
        QCOMPARE(canonical(load->directory().path()), canonical(device_dir));
        // The load dialog offers every file or calibration files. The calibration filter is the
        // one selected.
        QCOMPARE(load->nameFilters(), (QStringList{"All files (*)", "Calibration data (*.cbinx *.cbin)"}));
        QCOMPARE(load->selectedNameFilter(), QStringLiteral("Calibration data (*.cbinx *.cbin)"));
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        // Loading the saved through brings it back: the source label names the file, the through
        // button is green and the indicator reads "T".
        accept(load, path);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(widget<QLabel>("l_hx_calib_loaded_source_name")->text(), QStringLiteral("mine.cbinx"));
        QCOMPARE(buttonColour(button("b_hx_calib_do_through")), QColor(Qt::green));
        QCOMPARE(indicatorText(), QStringLiteral("T"));
        QCOMPARE(_boxes->count(), 0);
        QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));

        // Different identification words make this a different instrument. Loading the copy raises
        // a box saying the file belongs to another device, and the factory calibration stays in
        // force.
        QVERIFY(open([](EmuEngine& engine) { engine.setIdWords(9, 9, 9); }));
        load = openDialog("b_hx_calib_open_file", &PCHXCalib::loadDialog);
        QVERIFY(load);
        accept(load, elsewhere);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QVERIFY2(_boxes->last().text.contains("saved for another device"), qPrintable(_boxes->last().text));
        QCOMPARE(int(calibration().getCalibData()->getCalibrationType()), 0);
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
    }

    // A preset load leaves the dialogs unbuilt; one first built after a language switch is titled in that
    // language and follows the next switch.
    void dialogBuiltAfterLanguageSwitch()
    {
        QVERIFY(open());
        // Switching to the default preset and back unloads and reloads the page. Afterwards none
        // of its three dialogs has been built yet.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(!_page->saveDialog());
        QVERIFY(!_page->loadDialog());
        QVERIFY(!_page->createStandardsDialog());
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        // The first dialog built after this switch is built in Russian, and its title is the
        // translation of the title id.
        localization.loadLanguage(localization.trFilePath(QStringLiteral("ru")));
        QFileDialog* save = openDialog("b_hx_calib_save_file", &PCHXCalib::saveDialog);
        QVERIFY(save);
        QCOMPARE(save->windowTitle(), qtTrId("wb_pgcalib_save_dialog_title"));
        QVERIFY(save->windowTitle() != QStringLiteral("Save calibration file for this device"));
        save->reject();
        // Building the save dialog did not build the load dialog: each dialog is built only on its
        // own first use.
        QVERIFY(!_page->loadDialog());
        localization.loadLanguage(localization.trFilePath(QStringLiteral("en")));
        // The already built dialog follows the switch back to English, and its name filter
        // survives the retranslation.
        QCOMPARE(save->windowTitle(), QStringLiteral("Save calibration file for this device"));
        QCOMPARE(save->nameFilters(), QStringList{"Calibration data (*.cbinx)"});
    }

    void dialogNotAccepted_data()
    {
        QTest::addColumn<QString>("button_name");
        QTest::addColumn<QString>("line");
        QTest::newRow("save") << "b_hx_calib_save_file"
                              << "PCHXCalib >> save dialog wasn't accepted";
        QTest::newRow("load") << "b_hx_calib_open_file"
                              << "PCHXCalib >> load dialog wasn't accepted";
    }

    void dialogNotAccepted()
    {
        QFETCH(QString, button_name);
        QFETCH(QString, line);
        QVERIFY(open());
        // The row's button decides which accessor openDialog reads.
        QFileDialog* dialog =
            openDialog(button_name, button_name == "b_hx_calib_save_file" ? &PCHXCalib::saveDialog
                                                                          : &PCHXCalib::loadDialog);
        QVERIFY(dialog);
        LogCapture log;
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        // Rejecting either dialog logs one debug line, finishes no calibration step and raises no
        // box.
        dialog->reject();
        QVERIFY(log.contains(QtDebugMsg, line));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(_boxes->count(), 0);
    }

    // A step still waiting for the end of a sweep belongs to the load it was asked in: a preset switch
    // drops it and gives back what it disabled, and the next boundary runs nothing.
    void presetSwitchDropsAWaitingStep_data()
    {
        // One row for each kind of step that waits for the sweep's boundary.
        QTest::addColumn<QString>("button_name");
        QTest::newRow("measure") << "b_hx_calib_do_open";
        QTest::newRow("remove") << "b_hx_calib_remove_short";
        QTest::newRow("remove all") << "b_hx_calib_remove_all";
        QTest::newRow("download") << "b_hx_calib_download";
    }

    void presetSwitchDropsAWaitingStep()
    {
        QFETCH(QString, button_name);
        QVERIFY(open());
        // A measured short gives the remove rows something to remove.
        QVERIFY(measure("b_hx_calib_do_short", EmuStandard::Short));
        // The sweep is running, so the clicked step waits for a boundary.
        QVERIFY(startSweep());
        button(button_name)->click();
        // Switching away before that boundary drops the waiting step and gives back every control
        // it disabled, the slot combo included.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
        QVERIFY(slotCombo()->isEnabled());
        // After the reload the page is loaded again and the sweep is paused.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        QVERIFY(_page->isLoaded());
        QVERIFY(scan().isPaused());
        // Snapshots taken so it can be shown that the boundary below changes nothing.
        const quint8 type = calibration().getCalibData()->getCalibrationType();
        const int reads = slotReads(*_emu).size();
        QSignalSpy started(&calibration(), &ZData::Abstract::ASCalibration::signalStartedCalibration);
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        // The iteration end is emitted by hand; this is the boundary a waiting step would run at.
        // The 50 ms wait lets any queued work run first.
        emit scan().signalFinishedIteration();
        TqsTest::wait(50);
        // Nothing starts or finishes, no slot is read, the type in force is unchanged, and the
        // open button is not yellow.
        QCOMPARE(started.count(), 0);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(int(calibration().getCalibratingType()), 0);
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), type);
        QCOMPARE(slotReads(*_emu).size(), reads);
        QVERIFY(buttonColour(button("b_hx_calib_do_open")) != QColor(Qt::yellow));
        // The reload knows no slot yet: nothing can be written into the instrument.
        QStringList usable = BUSY_SET;
        // The upload is taken out of the set because it has to stay disabled.
        usable.removeOne("b_hx_calib_upload");
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + usable, true), QStringList());
        QVERIFY(!button("b_hx_calib_upload")->isEnabled());
    }

    // A link lost in the middle of a measurement leaves the page disabled until the reconnection's
    // calibration read ends; then it measures again.
    void linkLostDuringMeasurement()
    {
        QVERIFY(open());
        QVERIFY(startSweep());
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        // The instrument falls silent as the measurement starts, so that it never ends on this link.
        int started = 0;
        // The fault is added from inside the start signal, so the pass's own requests go
        // unanswered, as the comment above says.
        QMetaObject::Connection silence =
            connect(&calibration(), &ZData::Abstract::ASCalibration::signalStartedCalibration, this, [&] {
                EmuFault silent = EmuFault::noReply();
                silent.times = -1;
                _emu->lock()->addFault(silent);
                ++started;
            });
        button("b_hx_calib_do_open")->click();
        // Waits for the start, then disconnects so that the start after the reconnection adds no
        // fault.
        QTRY_COMPARE_WITH_TIMEOUT(started, 1, WAIT_MS);
        disconnect(silence);
        ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
        QSignalSpy closed(&port, &ZData::DM::SerialPort::signalClosed);
        QSignalSpy finished_type(&calibration(), &SHXCalibration::signalFinishedCalibType);
        // Calls the port's error slot directly with a resource error, as if the device had gone,
        // and waits until the port reports it is closed.
        port.slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        // With the link gone every control is disabled. The open is neither marked nor held, as
        // before the click.
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, false), QStringList());
        // The open shows as not measured, as it was before the click.
        const QColor normal = QApplication::palette().color(QPalette::Button);
        QCOMPARE(buttonColour(button("b_hx_calib_do_open")), normal);
        QVERIFY(!calibration().getMeasuredData()->hasCalibrationType(1));

        // The faults are cleared before reopening the port on the same pseudo-terminal. Otherwise
        // the silent fault would still apply to the reconnection's requests.
        _emu->lock()->clearFaults();
        QSignalSpy read(calibration().getCalibTransfer(),
                        &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        port.config().port_name = _emu->ptyPath();
        QVERIFY(port.open(true));
        // The controls come back only when the reconnection's calibration read has finished.
        QTRY_VERIFY_WITH_TIMEOUT(read.count() >= 1, WAIT_MS);
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
        QCOMPARE(buttonColour(button("b_hx_calib_do_open")), normal);
        QVERIFY(!calibration().getMeasuredData()->hasCalibrationType(1));
        // The lost measurement never reports a finish for its type, even after the reconnection.
        QCOMPARE(finished_type.count(), 0);
        QVERIFY(pauseSweep());
        // A fresh measurement on the new link works: the short is stored and its button turns
        // green.
        QVERIFY(measure("b_hx_calib_do_short", EmuStandard::Short));
        QCOMPARE(buttonColour(button("b_hx_calib_do_short")), QColor(Qt::green));
        QVERIFY(calibration().getMeasuredData()->hasCalibrationType(2));
    }

    void gridLockedWhileMeasuring_data()
    {
        // standard picks the open or the through. outcome is how the measurement ends: it is
        // measured, the stop, the points or the bandwidth is changed, or the link is lost.
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("open measured") << "open"
                                       << "measured";
        QTest::newRow("through measured") << "through"
                                          << "measured";
        QTest::newRow("open, stop changed") << "open"
                                            << "stop";
        QTest::newRow("through, points changed") << "through"
                                                 << "points";
        QTest::newRow("open, bandwidth changed") << "open"
                                                 << "bandwidth";
        QTest::newRow("open, link lost") << "open"
                                         << "link";
    }

    // While a standard is measured the scan page's grid fields are locked, and every outcome gives them
    // back. A grid changed behind the page abandons the measurement: the standard keeps its earlier
    // state, the user is told, the page is given back and the next passes store nothing.
    void gridLockedWhileMeasuring()
    {
        QFETCH(QString, standard);
        QFETCH(QString, outcome);
        // 1 is the open's type and 8 the through's, the values the measured data is checked for.
        const int type = standard == "open" ? 1 : 8;
        QVERIFY(open());
        QVERIFY(startSweep());
        QCOMPARE(notEnabled(GRID_FIELDS, true), QStringList());
        _emu->lock()->dut().attachStandard(standard == "open" ? EmuStandard::Open : EmuStandard::Through);
        // Every scan-data reply is delayed by 150 ms, and the fault stays in place until it is
        // cleared. This keeps the standard's pass in progress while the grid is changed behind it.
        EmuFault late = EmuFault::late(150).forCommand(TqsTest::EmuCmd::GET_SCAN_DATA);
        late.times = -1;
        _emu->lock()->addFault(late);
        QSignalSpy type_finished(&calibration(), &SHXCalibration::signalFinishedCalibType);
        QSignalSpy cancelled(&calibration(), &SHXCalibration::signalCancelledCalibType);
        button("b_hx_calib_do_" + standard)->click();
        // The grid fields lock once the service reports that a standard is being measured, not at
        // the click.
        QTRY_VERIFY_WITH_TIMEOUT(calibration().isMeasuringStandard(), WAIT_MS);
        QCOMPARE(notEnabled(GRID_FIELDS, false), QStringList());

        ZData::DS::ARangeSliced* range = scan().getRangeSliced();
        if (outcome == "measured") {
            // Clearing the delay lets the pass finish, and the standard is stored.
            _emu->lock()->clearFaults();
            QTRY_COMPARE_WITH_TIMEOUT(type_finished.count(), 1, WAIT_MS);
            QVERIFY(calibration().getMeasuredData()->hasCalibrationType(quint8(type)));
        } else if (outcome == "link") {
            // Losing the port cancels the standard once and unlocks the grid. The port is then
            // reopened for cleanup.
            QVERIFY(TqsTest::TwoPortSession::losePort());
            QCOMPARE(cancelled.count(), 1);
            QCOMPARE(notEnabled(GRID_FIELDS, true), QStringList());
            _emu->lock()->clearFaults();
            QVERIFY(TqsTest::TwoPortSession::reopenPort(*_emu));
        } else {
            if (outcome == "stop")
                range->setStop(range->getStopFreq().hz() - 100e6, true);
            else if (outcome == "points")
                range->setPoints(500, true);
            else
                calibration().setBandwidthIdx(calibration().getBandwidthIdx() == 0 ? 1 : 0);
            // The change cancels the standard during the call: the measurement ends, and the grid
            // and the step buttons are given back at once.
            QCOMPARE(cancelled.count(), 1);
            QVERIFY(!calibration().isMeasuringStandard());
            QCOMPARE(notEnabled(GRID_FIELDS, true), QStringList());
            QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS, true), QStringList());
            // The box telling the user the standard was not stored may arrive later, so its
            // arrival is waited for.
            QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
            QVERIFY2(_boxes->last().text.contains("The standard was not stored"),
                     qPrintable(_boxes->last().text));
            _emu->lock()->clearFaults();
            // Two full sweeps after the cancel. Neither finishes the standard's type or stores it,
            // and the button is not green.
            QVERIFY(startSweep());
            QVERIFY(startSweep());
            QCOMPARE(type_finished.count(), 0);
            QVERIFY(!calibration().getMeasuredData()->hasCalibrationType(quint8(type)));
            QVERIFY(buttonColour(button("b_hx_calib_do_" + standard)) != QColor(Qt::green));
        }
        // Common to every outcome: no measurement is left running and the grid fields are usable.
        QVERIFY(!calibration().isMeasuringStandard());
        QCOMPARE(notEnabled(GRID_FIELDS, true), QStringList());
    }

    // A step asked for just before the link went away belongs to that link: the reconnection's sweeps
    // never run it.
    void linkLostBeforeTheBoundary()
    {
        QVERIFY(open());
        QVERIFY(startSweep());
        // The click queues the step while the sweep runs. The error right after it comes before
        // any boundary.
        button("b_hx_calib_do_open")->click();
        ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
        port.slotErrorOccurred(QSerialPort::ResourceError);
        QSignalSpy read(calibration().getCalibTransfer(),
                        &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        // Reopened on the same pseudo-terminal. The test waits for the reconnection's calibration
        // read before spying on starts.
        port.config().port_name = _emu->ptyPath();
        QVERIFY(port.open(true));
        QTRY_VERIFY_WITH_TIMEOUT(read.count() >= 1, WAIT_MS);
        QSignalSpy started(&calibration(), &ZData::Abstract::ASCalibration::signalStartedCalibration);
        // The next boundary anyone asks for, here the pause.
        QVERIFY(startSweep());
        QVERIFY(pauseSweep());
        // The boundary on the new link starts nothing: the type in force stays 0 and every control
        // is enabled.
        QCOMPARE(started.count(), 0);
        QCOMPARE(int(calibration().getCalibData()->getCalibrationType()), 0);
        QCOMPARE(notEnabled(MEASURE_BUTTONS + REMOVE_BUTTONS + BUSY_SET, true), QStringList());
    }

    // The rows come from the shared PageChoice helper and carry the standard flag: measure a
    // standard or load a file.
    void restoreParkedThenPausedAndChosen_data() { TqsTest::PageChoice::addRows(); }

    // The last used file is missing at the first read after the start-up; the user resumes the sweep, the
    // retry finds the file and parks it behind a rewind after the slice in flight. Before that slice's
    // reply the user pauses the sweep and measures a standard, or loads a file, from the page. The
    // standard's pass runs to its end, and the sweep is not left paused.
    void restoreParkedThenPausedAndChosen()
    {
        QFETCH(bool, standard);
        QVERIFY(open());
        // restored and chosen are written from the calibration now in force. later sits in a
        // subfolder that is deleted first, so the last-used file is missing at start-up.
        const QString restored = _user_files.filePath(QStringLiteral("restored.cbinx"));
        const QString chosen = _user_files.filePath(QStringLiteral("chosen.cbinx"));
        const QString later = _user_files.filePath(QStringLiteral("later/restored.cbinx"));
        QVERIFY(QDir(_user_files.filePath(QStringLiteral("later"))).removeRecursively());
        for (const QString& path : {restored, chosen}) {
            QFile::remove(path);
            QVERIFY(calibration().saveCalibrationFile(path));
        }
        // The last-used file is set to the missing path, and the session is closed so that the
        // next connection starts with a restore.
        QVERIFY(calibration().setLastUsedCalibFile(later));
        QVERIFY(TqsTest::TwoPortSession::disconnect(_emu, _data.path()));

        // The longer interval lets the retry land while a slice is in flight. cleanup sets it back
        // to 20.
        calibration().setRestoreRetryInterval(300);
        LogCapture log;
        // Built by hand instead of through open(), so that the log capture already sees the first
        // read after start-up. Slot 0 gets the same factory calibration open() gives.
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->twoPort()->setCalibrationSlot(0, EmuCalSlot::factory(1000000, 5995000000, 1000));
        QVERIFY(!_emu->openPty().isEmpty());
        QVERIFY(TqsTest::TwoPortSession::reopenPort(*_emu));
        _page->slotOpenTargetPage();
        // The first restore attempt fails on the missing file, and the sweep is paused.
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(" attempt:1/3")), 1, WAIT_MS);
        QVERIFY(scan().isPaused());

        // The reply to the next slice comes long after the retry.
        _emu->lock()->addFault(EmuFault::late(2000).forCommand(TqsTest::EmuCmd::GET_SCAN_DATA).repeat(-1));
        scan().setUserScanPause(false);
        // The file is put in place after the sweep resumes. The second attempt finds it while the
        // sweep keeps running.
        QVERIFY(QDir().mkpath(_user_files.filePath(QStringLiteral("later"))));
        QVERIFY(QFile::copy(restored, later));
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(" attempt:2/3")), 1, WAIT_MS);
        QVERIFY(!scan().isPaused());

        QSignalSpy types(&calibration(), &SHXCalibration::signalFinishedCalibType);
        QSignalSpy finished(&calibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        // The user's pause comes while the slow slice is still unanswered. The open is then
        // measuring at once, or a file is loaded, before any reply.
        scan().setUserScanPause(true);
        if (standard) {
            _emu->lock()->dut().attachStandard(EmuStandard::Open);
            button("b_hx_calib_do_open")->click();
            QCOMPARE(int(calibration().getCalibratingType()), 1);
        } else {
            QFileDialog* load = openDialog("b_hx_calib_open_file", &PCHXCalib::loadDialog);
            QVERIFY(load);
            accept(load, chosen);
        }
        // Counted before the faults are cleared, so that the standard's own finish can be told
        // apart from earlier ones.
        const int finished_before = finished.count();
        _emu->lock()->clearFaults();
        if (standard) {
            QTRY_COMPARE_WITH_TIMEOUT(types.count(), 1, WAIT_MS);
            QCOMPARE(buttonColour(button("b_hx_calib_do_open")), QColor(Qt::green));
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() > finished_before, WAIT_MS);
        }
        QVERIFY(finished.count() >= 1);
        // The sweep goes on past the slice the restore's rewind waited for.
        QVERIFY(TqsTest::PageChoice::sweepGoesOn(*_emu, scan(), WAIT_MS));
        QCOMPARE(log.count(QStringLiteral(" attempt:3/3")), 0);
        QVERIFY(pauseSweep());
        if (!standard) {
            // The file the user loaded is the one in force, not the parked restore.
            QCOMPARE(calibration().getCalibData()->getSourceFileName(), QStringLiteral("chosen.cbinx"));
            return;
        }
        const ZData::HX::CAL::HXCalibData* measured = calibration().getMeasuredData();
        QVERIFY(measured->hasCalibrationType(ZData::HX::CAL::OPEN));
        // The helper returns an empty string when the measured open matches the emulator's model
        // of the standard.
        QCOMPARE(TqsTest::measuredStandardMismatch(measured->getRange(0), measured->getTermArray(0),
                                                   _emu->lock()->dut(), EmuStandard::Open),
                 QString());
    }

    // The rows come from the shared PausedChange helper and carry the change to make and the
    // paused flag.
    void changeThenPauseThenStandard_data() { TqsTest::PausedChange::addVectorRows(); }

    // While the sweep runs the user changes the point count or the bandwidth on the scan page, or loads a
    // file on this page; before the slice in flight returns the user presses the window's pause button and
    // then measures the open standard. The change is in force for the standard, whose pass runs to its end;
    // the sweep goes on and can be paused again. Without the pause the same holds.
    void changeThenPauseThenStandard()
    {
        QFETCH(QString, change);
        QFETCH(bool, paused);
        QVERIFY(open());
        // A file to load in the rows that change the calibration file, written from the
        // calibration now in force.
        const QString chosen = _user_files.filePath(QStringLiteral("chosen.cbinx"));
        QFile::remove(chosen);
        QVERIFY(calibration().saveCalibrationFile(chosen));
        QVERIFY(startSweep());
        // Bundles what the shared helper drives: the window and the "hx" prefix of its widget
        // names, the services, the emulator, a loader that goes through this page's load dialog, a
        // check of the measured open, and the active calibration's source text.
        const TqsTest::PausedChange::TVectorWindow window{
            *_window,
            QStringLiteral("hx"),
            scan(),
            calibration(),
            *_emu,
            [this](const QString& path) {
                QFileDialog* load = openDialog("b_hx_calib_open_file", &PCHXCalib::loadDialog);
                // A failed QVERIFY here returns from this lambda only; Qt Test still records the
                // failure.
                QVERIFY(load);
                accept(load, path);
            },
            [this] {
                // Returns an empty string when the open was measured and matches the standard;
                // otherwise it returns the reason.
                const ZData::HX::CAL::HXCalibData* measured = calibration().getMeasuredData();
                if (!measured->hasCalibrationType(ZData::HX::CAL::OPEN))
                    return QStringLiteral("open not measured");
                return TqsTest::measuredStandardMismatch(measured->getRange(0), measured->getTermArray(0),
                                                         _emu->lock()->dut(), EmuStandard::Open);
            },
            [] { return calibration().getCalibData()->getSourceText(); }};
        TqsTest::PausedChange::changePauseAndMeasure(window, change, paused, chosen, WAIT_MS);
    }

    void processWordAcrossPauses_data() { TqsTest::ProcessWords::addWindowRows(); }

    // The status word while the user pauses and then changes the point count or the bandwidth, or measures
    // the open standard: the sweep the change resumes reads "Scanning" while it runs, the standard's pass
    // "Calibrating" to its end; without the pause the same, and the pause button shows "Idle" afterwards.
    void processWordAcrossPauses()
    {
        QVERIFY(open() && startSweep());
        // No loader, check or source callbacks are given here; only the status words are followed.
        TqsTest::ProcessWords::playInWindow(
            {*_window, QStringLiteral("hx"), scan(), calibration(), *_emu, {}, {}, {}}, WAIT_MS);
    }

    // Unloading takes the indicator out of the status bar and the kits out of the combo; one indicator
    // after every return.
    void awayAndBack()
    {
        QVERIFY(open());
        // A kit is created so that its return to the combo can be checked after the reloads.
        QVERIFY(createKit(QStringLiteral("A.yaml")));
        auto* status_bar = widget<QStatusBar>("sb_main");
        // While the page is loaded, its indicator sits in the main window's status bar.
        QCOMPARE(_page->calibIndicator()->parentWidget(), status_bar);
        for (int i = 0; i < 2; ++i) {
            // After each switch away, no indicator is left anywhere in the window. The kit combo
            // holds only its "disabled" item, and the save dialog is not built.
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
            QCOMPARE(_window->findChildren<Ui::Components::HX::HXCalibIndicator*>().size(), 0);
            QCOMPARE(kitCombo()->count(), 1);
            QCOMPARE(kitCombo()->itemText(0), QStringLiteral("disabled"));
            QVERIFY(!_page->saveDialog());
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        }
        // After two returns there is exactly one indicator, back in the status bar. The kit is
        // listed again and the upload is still hidden.
        QCOMPARE(_window->findChildren<Ui::Components::HX::HXCalibIndicator*>().size(), 1);
        QCOMPARE(_page->calibIndicator()->parentWidget(), status_bar);
        QVERIFY(kitCombo()->findText(QStringLiteral("A")) > 0);
        QVERIFY(button("b_hx_calib_upload")->isHidden());
    }
};

// Creates the application and runs the private slots in order, with init and cleanup around each
// test. The moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPCHXCalib)
#include "tst_pchxcalib.moc"
