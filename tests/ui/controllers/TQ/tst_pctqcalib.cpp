// The reflectometer calibration page on the real main window against the instrument emulator (type 8 on a
// pseudo-terminal, its factory calibration read at the start-up): clicking by object name, answering the
// page's file dialogs, and what the calibration service and the instrument then see.
#include "core/common/DesktopOpener.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/cal/TQCalibAdjust.h"
#include "core/services/TQ/cal/TQCalibStore.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"
#include "ui/components/TQ/TQCalibIndicator.h"
#include "ui/controllers/TQ/PCTQCalib.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EmuDut.h"
#include "support/EmuEngine.h"
#include "support/EmuFault.h"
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
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <utility>

using Controller::TQ::PCTQCalib;
using TqsTest::EmuEngine;
using TqsTest::EmuFault;
using TqsTest::EmuStandard;
using TqsTest::InstrumentEmulator;
using ZData::TQ::STQCalibration;
using ZData::TQ::STQDataScan;

namespace {

constexpr int WAIT_MS = 15000;

const QStringList GROUPS{"b_tq_calib_do_open",     "b_tq_calib_do_short",     "b_tq_calib_do_load",
                         "b_tq_calib_remove_open", "b_tq_calib_remove_short", "b_tq_calib_remove_load"};
const QStringList OTHER_ACTIONS{
    "b_tq_calib_remove_all",       "b_tq_calib_open_file",          "b_tq_calib_save_file",
    "b_tq_calib_create_standards", "b_tq_calib_open_standards_dir", "comb_tq_calib_standards",
    "b_tq_calib_download"};

// The scan page's fields that change the sweep's grid, and the CW switch.
const QStringList GRID_FIELDS{"le_tq_scan_start",          "le_tq_scan_stop",     "le_tq_scan_center",
                              "le_tq_scan_span",           "comb_tq_scan_points", "comb_tq_scan_band",
                              "cb_tq_scan_cw_mode_enabled"};

STQDataScan& tqScan()
{
    return STQDataScan::instance();
}

STQCalibration& tqCalibration()
{
    return STQCalibration::instance();
}

QColor colourOf(const QWidget* button)
{
    return button->palette().color(QPalette::Button);
}

// The header arguments of the emulator's requests of the command.
QList<quint16> argumentsOf(const InstrumentEmulator& emu, quint16 cmd)
{
    QList<quint16> arguments;
    for (const TqsTest::EmuFrame& frame : emu.requests())
        if (frame.header.cmd == cmd)
            arguments << frame.header.arg;
    return arguments;
}

} // namespace

class TestPCTQCalib : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<InstrumentEmulator> _emu;
    PCTQCalib* _page = nullptr;
    RecordingBoxPresenter* _boxes = nullptr;
    QList<QUrl> _opened;

    template <typename W = QWidget> W* find(const QString& name) const
    {
        W* found = _window->findChild<W*>(name);
        if (!found)
            qWarning("no widget %s", qPrintable(name));
        return found;
    }

    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    QComboBox* slotCombo() const { return find<QComboBox>("comb_tq_calib_slot"); }
    QString indicatorText() const { return _page->calibIndicator()->textEdit()->toPlainText(); }

    QStringList differingFrom(const QStringList& names, bool enabled) const
    {
        QStringList differing;
        for (const QString& name : names)
            if (find(name)->isEnabled() != enabled)
                differing << name;
        return differing;
    }

    [[nodiscard]] bool connectWith(const std::function<void(EmuEngine&)>& prepare = {})
    {
        _emu = TqsTest::TwoPortSession::connectReflectometer(prepare);
        if (!_emu || !_page->isLoaded())
            return false;
        _page->slotOpenTargetPage();
        // The sweep on the factory calibration's grid: the standards measured go into it.
        ZData::DS::ARangeSliced* range = tqScan().getRangeSliced();
        range->setStop(5995e6, true);
        range->setStart(1e6, true);
        range->setPoints(1000, true);
        return true;
    }

    [[nodiscard]] bool sweep()
    {
        if (tqScan().isPaused())
            tqScan().setUserScanPause(false);
        const int before = _emu->requestCount();
        return TqsTest::waitFor([&] { return _emu->requestCount() >= before + 2; }, WAIT_MS);
    }

    [[nodiscard]] bool pause()
    {
        if (!tqScan().isPaused())
            tqScan().rewindAfterIteration();
        return TqsTest::waitFor([] { return tqScan().isPaused(); }, WAIT_MS) &&
               TqsTest::TwoPortSession::waitForIdleQueue();
    }

    [[nodiscard]] bool measure(const QString& button_name, EmuStandard standard)
    {
        _emu->lock()->dut().attachStandard(standard);
        QSignalSpy finished(&tqCalibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        button(button_name)->click();
        return TqsTest::waitFor([&] { return finished.count() >= 1; }, WAIT_MS) && pause();
    }

    static void accept(QFileDialog* dialog, const QString& path)
    {
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    }

    QFileDialog* opened(const QString& button_name, QFileDialog* (PCTQCalib::*dialog)() const) const
    {
        button(button_name)->click();
        QFileDialog* shown = (_page->*dialog)();
        return shown && shown->isVisible() ? shown : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        _boxes = RecordingBoxPresenter::install();
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        _window->show();
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        tqCalibration().setDataDir(_data.path());
        UIHarness::loadDefault();
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device));
        _page = UIHarness::classPage<PCTQCalib>(ZData::EDeviceClasses::VNA_TQ);
        QVERIFY(_page);
        ZCore::DesktopOpener::setHandler([this](const QUrl& url) {
            _opened << url;
            return true;
        });
    }

    void cleanupTestCase() { ZCore::DesktopOpener::setHandler({}); }

    void init()
    {
        _boxes->clear();
        _opened.clear();
    }

    void cleanup()
    {
        if (_emu)
            QVERIFY(TqsTest::TwoPortSession::disconnectReflectometer(_emu, _data.path()));
        QDir(_data.path() + "/calibs").removeRecursively();
    }

    // OPEN while sweeping: everything but the slot combo waits disabled; the button turns yellow only at
    // the boundary, green when the service is done; the indicator shows the measured standard.
    void measureOpenWhileSweeping()
    {
        QVERIFY(connectWith());
        QCOMPARE(indicatorText(), QStringLiteral("Factory"));
        QVERIFY(sweep());
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        QPushButton* open = button("b_tq_calib_do_open");
        const QColor normal = colourOf(open);
        QColor at_start;
        const QMetaObject::Connection probe =
            connect(&tqCalibration(), &ZData::Abstract::ASCalibration::signalStartedCalibration, this,
                    [&] { at_start = colourOf(open); });
        QSignalSpy type_finished(&tqCalibration(), &STQCalibration::signalFinishedCalibType);
        LogCapture log;

        open->click();
        QVERIFY(log.contains(QtWarningMsg, "PCTQCalib >> pressed do calib type: ETQCalibrationType::OPEN"));
        QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS + QStringList{"b_tq_calib_upload"}, false),
                 QStringList());
        QVERIFY(slotCombo()->isEnabled());
        QCOMPARE(colourOf(open), normal);

        QTRY_COMPARE_WITH_TIMEOUT(type_finished.count(), 1, WAIT_MS);
        disconnect(probe);
        QCOMPARE(at_start, QColor(Qt::yellow));
        QCOMPARE(colourOf(open), QColor(Qt::green));
        QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS + QStringList{"b_tq_calib_upload"}, true),
                 QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(indicatorText(), QStringLiteral("O"), WAIT_MS);
        QCOMPARE(colourOf(button("b_tq_calib_do_short")), normal);
        QCOMPARE(_boxes->count(), 0);
    }

    // Removing one standard and then everything: the colours follow the service.
    void removeOneThenAll()
    {
        QVERIFY(connectWith());
        QVERIFY(measure("b_tq_calib_do_open", EmuStandard::Open));
        QVERIFY(measure("b_tq_calib_do_load", EmuStandard::Load));
        QCOMPARE(indicatorText(), QStringLiteral("OL"));

        button("b_tq_calib_remove_open")->click();
        QTRY_VERIFY_WITH_TIMEOUT(colourOf(button("b_tq_calib_do_open")) != QColor(Qt::green), WAIT_MS);
        QCOMPARE(colourOf(button("b_tq_calib_do_load")), QColor(Qt::green));
        QCOMPARE(differingFrom(GROUPS, true), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(indicatorText(), QStringLiteral("L"), WAIT_MS);

        button("b_tq_calib_remove_all")->click();
        QTRY_VERIFY_WITH_TIMEOUT(colourOf(button("b_tq_calib_do_load")) != QColor(Qt::green), WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(indicatorText(), QStringLiteral("Factory"), WAIT_MS);
    }

    void presetSlots_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("slot_usable");
        QTest::addColumn<bool>("download_usable");
        QTest::addColumn<quint16>("read_slot");
        const QString base = QStringLiteral("SR=1000000,6200000000;BW=1,10,100");
        QTest::newRow("3 slots") << base + ";PR=3" << QStringList{"1", "2", "3"} << true << true
                                 << quint16(2);
        QTest::newRow("presets disabled")
            << base + ";PR=0" << QStringList{"presets are disabled"} << false << false << quint16(0);
        QTest::newRow("no presets option") << base << QStringList() << false << true << quint16(0);
    }

    // The slot row after the start-up; only a real slot takes a write, and a read takes the chosen slot
    // (the factory slot without any).
    void presetSlots()
    {
        QFETCH(QString, options);
        QVERIFY(connectWith([&options](EmuEngine& engine) { engine.setOptions(options); }));
        QStringList items;
        for (int i = 0; i < slotCombo()->count(); ++i)
            items << slotCombo()->itemText(i);
        QTEST(items, "items");
        QTEST(slotCombo()->isEnabled(), "slot_usable");
        QTEST(button("b_tq_calib_download")->isEnabled(), "download_usable");
        QCOMPARE(button("b_tq_calib_upload")->isEnabled(), items.size() > 1);

        // Not even asked directly does the page write into the factory slot.
        _page->slotUploadCalib();
        QVERIFY(pause());
        if (items.size() <= 1)
            QVERIFY(argumentsOf(*_emu, TqsTest::EmuCmd::WRITE_CALIB_RANGE).isEmpty());
        QVERIFY(!argumentsOf(*_emu, TqsTest::EmuCmd::WRITE_CALIB_RANGE).contains(0));

        QFETCH(bool, download_usable);
        if (!download_usable)
            return;
        if (slotCombo()->count() > 1)
            slotCombo()->setCurrentIndex(1);
        QSignalSpy read(tqCalibration().getCalibTransfer(),
                        &ZData::TQ::CAL::TQCalibTransfer::signalFinishedRequestCalibData);
        const int before = argumentsOf(*_emu, TqsTest::EmuCmd::READ_CALIB_RANGE).size();
        button("b_tq_calib_download")->click();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, WAIT_MS);
        QTEST(argumentsOf(*_emu, TqsTest::EmuCmd::READ_CALIB_RANGE).mid(before).value(0), "read_slot");
        QCOMPARE(button("b_tq_calib_upload")->isEnabled(), items.size() > 1);
    }

    void standardEndEnablesTheTransferButtons_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("download_before");
        const QString base = QStringLiteral("SR=1000000,6200000000;BW=1,10,100");
        QTest::newRow("3 slots") << base + ";PR=3" << true;
        // The end of the factory read disabled the download.
        QTest::newRow("presets disabled") << base + ";PR=0" << false;
        QTest::newRow("no presets option") << base << true;
    }

    // The end of a standard gives back everything the measurement took, download and upload whatever the
    // instrument reported of its slots; the slot combo keeps its state. Without a slot nothing is written.
    void standardEndEnablesTheTransferButtons()
    {
        QFETCH(QString, options);
        QVERIFY(connectWith([&options](EmuEngine& engine) { engine.setOptions(options); }));
        QTEST(button("b_tq_calib_download")->isEnabled(), "download_before");
        const bool slot_usable = slotCombo()->isEnabled();
        QVERIFY(measure("b_tq_calib_do_open", EmuStandard::Open));
        QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS + QStringList{"b_tq_calib_upload"}, true),
                 QStringList());
        QCOMPARE(slotCombo()->isEnabled(), slot_usable);
        if (slot_usable)
            return;
        LogCapture log;
        button("b_tq_calib_upload")->click();
        QVERIFY(log.contains(QtWarningMsg, "PCTQCalib >> no preset slot to send the calibration to"));
        QVERIFY(pause());
        QVERIFY(argumentsOf(*_emu, TqsTest::EmuCmd::WRITE_CALIB_RANGE).isEmpty());
        QVERIFY(!button("b_tq_calib_upload")->isEnabled());
        QCOMPARE(_boxes->count(), 0);
    }

    // A full calibration written into slot 2: the button shows the transfer, the instrument gets the slot.
    void uploadIntoSlotTwo()
    {
        QVERIFY(connectWith());
        QVERIFY(measure("b_tq_calib_do_open", EmuStandard::Open));
        QVERIFY(measure("b_tq_calib_do_short", EmuStandard::Short));
        QVERIFY(measure("b_tq_calib_do_load", EmuStandard::Load));
        QCOMPARE(indicatorText(), QStringLiteral("SOL"));
        slotCombo()->setCurrentIndex(1);
        QSignalSpy sent(tqCalibration().getCalibTransfer(),
                        &ZData::TQ::CAL::TQCalibTransfer::signalFinishedSendCalibData);
        QColor during;
        const QMetaObject::Connection probe = connect(
            tqCalibration().getCalibTransfer(), &ZData::TQ::CAL::TQCalibTransfer::signalInitSendCalibData,
            this, [&] { during = colourOf(button("b_tq_calib_upload")); });
        button("b_tq_calib_upload")->click();
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, WAIT_MS);
        disconnect(probe);
        QCOMPARE(during, QColor(Qt::yellow));
        QCOMPARE(argumentsOf(*_emu, TqsTest::EmuCmd::WRITE_CALIB_RANGE), QList<quint16>{2});
        QVERIFY(colourOf(button("b_tq_calib_upload")) != QColor(Qt::yellow));
        QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS + QStringList{"b_tq_calib_upload"}, true),
                 QStringList());
        QCOMPARE(_boxes->count(), 0);
    }

    // An upload the instrument refuses, or whose link goes away, ends on the page: the actions usable
    // again, the upload button in its idle look, and the slot reported incomplete once.
    void refusedOrCutUploadUnlocks_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("data writes refused") << false;
        QTest::newRow("link lost during the data writes") << true;
    }

    void refusedOrCutUploadUnlocks()
    {
        QFETCH(bool, cut);
        QVERIFY(connectWith());
        QVERIFY(measure("b_tq_calib_do_open", EmuStandard::Open));
        QVERIFY(measure("b_tq_calib_do_short", EmuStandard::Short));
        QVERIFY(measure("b_tq_calib_do_load", EmuStandard::Load));
        slotCombo()->setCurrentIndex(1);
        const quint16 data = TqsTest::EmuCmd::WRITE_CALIB_DATA;
        _emu->lock()->addFault(cut ? TqsTest::EmuFault::late(300).forCommand(data)
                                   : TqsTest::EmuFault::refuse().forCommand(data));
        QSignalSpy sent(tqCalibration().getCalibTransfer(),
                        &ZData::TQ::CAL::TQCalibTransfer::signalFinishedSendCalibData);
        QPushButton* upload = button("b_tq_calib_upload");
        const QColor idle = colourOf(upload);
        upload->click();
        if (cut) {
            // Held back: the page shows the upload under way until the link goes.
            QTRY_COMPARE_WITH_TIMEOUT(argumentsOf(*_emu, data).size(), 1, WAIT_MS);
            QCOMPARE(colourOf(upload), QColor(Qt::yellow));
            QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS, false), QStringList());
            ZData::DM::SerialPort::instance().close(true);
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().text,
                 QStringLiteral("The calibration in slot 2 is incomplete; upload again."));
        QCOMPARE(colourOf(upload), idle);
        QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS, true), QStringList());
        QCOMPARE(upload->isEnabled(), true);
        TqsTest::wait(400);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(_boxes->count(), 1);
    }

    // A kit made through the dialog is listed once, also when made again under a name differing in case;
    // the system is asked to open it.
    void createKitFile()
    {
        QVERIFY(connectWith());
        auto* kits = find<QComboBox>("comb_tq_calib_standards");
        const int listed = kits->count();
        const QString dir = tqCalibration().getCalibAdjust()->getStandardsDir();
        QFileDialog* dialog = opened("b_tq_calib_create_standards", &PCTQCalib::createStandardsDialog);
        QVERIFY(dialog);
        accept(dialog, dir + "/k.yaml");
        QVERIFY(QFile::exists(dir + "/k.yaml"));
        QCOMPARE(kits->count(), listed + 1);
        QCOMPARE(kits->itemText(listed), QStringLiteral("k"));
        QCOMPARE(_opened, QList<QUrl>{QUrl::fromLocalFile(dir + "/k.yaml")});

        dialog = opened("b_tq_calib_create_standards", &PCTQCalib::createStandardsDialog);
        QVERIFY(dialog);
        accept(dialog, dir + "/k.YAML");
        QCOMPARE(kits->count(), listed + 1);

        // Item 0 takes the kit away again.
        kits->setCurrentIndex(listed);
        QVERIFY(tqCalibration().getCalibAdjust()->isStandardsLoaded());
        kits->setCurrentIndex(0);
        QVERIFY(!tqCalibration().getCalibAdjust()->isStandardsLoaded());
    }

    // A calibration saved through the save dialog comes back through the load dialog.
    void saveAndLoadThroughTheDialogs()
    {
        QVERIFY(connectWith());
        QVERIFY(measure("b_tq_calib_do_short", EmuStandard::Short));
        const QString dir = tqCalibration().getCalibStore()->getDeviceDir();
        QFileDialog* save = opened("b_tq_calib_save_file", &PCTQCalib::saveDialog);
        QVERIFY(save);
        accept(save, dir + "/short.cbinx");
        QVERIFY(QFile::exists(dir + "/short.cbinx"));

        button("b_tq_calib_remove_all")->click();
        QTRY_COMPARE_WITH_TIMEOUT(indicatorText(), QStringLiteral("Factory"), WAIT_MS);

        QFileDialog* load = opened("b_tq_calib_open_file", &PCTQCalib::loadDialog);
        QVERIFY(load);
        accept(load, dir + "/short.cbinx");
        QTRY_COMPARE_WITH_TIMEOUT(indicatorText(), QStringLiteral("S"), WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("l_tq_calib_loaded_source_name")->text(),
                                  QStringLiteral("short.cbinx"), WAIT_MS);
        QCOMPARE(colourOf(button("b_tq_calib_do_short")), QColor(Qt::green));
        QCOMPARE(_boxes->count(), 0);
    }

    void gridLockedWhileMeasuring_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("measured") << "measured";
        QTest::newRow("start changed") << "start";
        QTest::newRow("points changed") << "points";
        QTest::newRow("bandwidth changed") << "bandwidth";
        QTest::newRow("link lost") << "link";
    }

    // While a standard is measured the scan page's grid fields are locked, and every outcome gives them
    // back. A grid changed behind the page abandons the measurement: the standard stays unmeasured, the
    // user is told, the page is given back and the next passes store nothing.
    void gridLockedWhileMeasuring()
    {
        QFETCH(QString, outcome);
        QVERIFY(connectWith());
        QVERIFY(sweep());
        QCOMPARE(differingFrom(GRID_FIELDS, true), QStringList());
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        EmuFault late = EmuFault::late(150).forCommand(TqsTest::EmuCmd::GET_SCAN_DATA);
        late.times = -1;
        _emu->lock()->addFault(late);
        QSignalSpy type_finished(&tqCalibration(), &STQCalibration::signalFinishedCalibType);
        QSignalSpy cancelled(&tqCalibration(), &STQCalibration::signalCancelledCalibType);
        button("b_tq_calib_do_open")->click();
        QTRY_VERIFY_WITH_TIMEOUT(tqCalibration().isMeasuringStandard(), WAIT_MS);
        QCOMPARE(differingFrom(GRID_FIELDS, false), QStringList());

        ZData::DS::ARangeSliced* range = tqScan().getRangeSliced();
        if (outcome == "measured") {
            _emu->lock()->clearFaults();
            QTRY_COMPARE_WITH_TIMEOUT(type_finished.count(), 1, WAIT_MS);
            QVERIFY(tqCalibration().getMeasuredData()->hasCalibrationType(1));
        } else if (outcome == "link") {
            QVERIFY(TqsTest::TwoPortSession::losePort());
            QCOMPARE(cancelled.count(), 1);
            QCOMPARE(differingFrom(GRID_FIELDS, true), QStringList());
            _emu->lock()->clearFaults();
            QVERIFY(TqsTest::TwoPortSession::reopenPort(*_emu));
        } else {
            if (outcome == "start")
                range->setStart(range->getStartFreq().hz() + 100e6, true);
            else if (outcome == "points")
                range->setPoints(500, true);
            else
                tqCalibration().setBandwidthIdx(tqCalibration().getBandwidthIdx() == 0 ? 1 : 0);
            QCOMPARE(cancelled.count(), 1);
            QVERIFY(!tqCalibration().isMeasuringStandard());
            QCOMPARE(differingFrom(GRID_FIELDS, true), QStringList());
            QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS, true), QStringList());
            QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
            QVERIFY2(_boxes->last().text.contains("The standard was not stored"),
                     qPrintable(_boxes->last().text));
            _emu->lock()->clearFaults();
            QVERIFY(sweep());
            QVERIFY(sweep());
            QCOMPARE(type_finished.count(), 0);
            QVERIFY(!tqCalibration().getMeasuredData()->hasCalibrationType(1));
            QVERIFY(colourOf(button("b_tq_calib_do_open")) != QColor(Qt::green));
        }
        QVERIFY(!tqCalibration().isMeasuringStandard());
        QCOMPARE(differingFrom(GRID_FIELDS, true), QStringList());
    }

    void restoreParkedThenPausedAndChosen_data() { TqsTest::PageChoice::addRows(); }

    // The user resumes the sweep while the factory calibration is read; at the end of the read the restore
    // parks the last used file behind a rewind after the slice in flight, and before that slice's reply the
    // user pauses the sweep and measures a standard, or loads a file, from the page. The standard's pass
    // runs to its end, and the sweep is not left paused.
    void restoreParkedThenPausedAndChosen()
    {
        QFETCH(bool, standard);
        QVERIFY(connectWith());
        QVERIFY(QDir().mkpath(_data.filePath(QStringLiteral("user"))));
        const QString chosen = _data.filePath(QStringLiteral("user/chosen.cbinx"));
        const QString restored = _data.filePath(QStringLiteral("user/restored.cbinx"));
        // The last one saved is the instrument's last used file.
        QVERIFY(tqCalibration().saveCalibrationFile(chosen));
        QVERIFY(tqCalibration().saveCalibrationFile(restored));
        QVERIFY(TqsTest::TwoPortSession::disconnectReflectometer(_emu, _data.path()));

        LogCapture log;
        QSignalSpy types(&tqCalibration(), &STQCalibration::signalFinishedCalibType);
        QSignalSpy finished(&tqCalibration(), &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        bool resumed = false;
        bool chose = false;
        bool running_at_choice = false;
        bool measuring = false;
        QObject guard;
        const auto choose = [&] {
            if (chose || log.count(QStringLiteral(">> loading calibration data from: ") + restored) == 0)
                return;
            chose = true;
            running_at_choice = !tqScan().isPaused();
            tqScan().setUserScanPause(true);
            if (standard) {
                button("b_tq_calib_do_open")->click();
                measuring = tqCalibration().getCurrentCalibType() == quint8(ZData::TQ::CAL::OPEN);
            } else if (QFileDialog* load = opened("b_tq_calib_open_file", &PCTQCalib::loadDialog)) {
                accept(load, chosen);
            }
        };
        // The user resumes the sweep once the read has begun; the choice follows the restore at once.
        connect(&tqCalibration(), &STQCalibration::signalStartedCalibration, &guard, [&] {
            if (std::exchange(resumed, true))
                return;
            tqScan().setUserScanPause(false);
            connect(tqCalibration().getCalibTransfer(), &ZData::TQ::CAL::TQCalibTransfer::signalSequenceEnded,
                    &guard, [&] { choose(); });
        });
        _emu = std::make_unique<InstrumentEmulator>(8);
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        QVERIFY(!_emu->openPty().isEmpty());
        QVERIFY(TqsTest::TwoPortSession::reopenPort(*_emu));
        _page->slotOpenTargetPage();
        QTRY_VERIFY_WITH_TIMEOUT(chose, WAIT_MS);
        QVERIFY(running_at_choice);
        if (standard) {
            QVERIFY(measuring);
            QTRY_COMPARE_WITH_TIMEOUT(types.count(), 1, WAIT_MS);
            QCOMPARE(colourOf(button("b_tq_calib_do_open")), QColor(Qt::green));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && !tqCalibration().getCalibTransfer()->isBusy() &&
                                     !tqCalibration().isMeasuringStandard(),
                                 WAIT_MS);
        // The sweep goes on past the slice the restore's rewind waited for.
        QVERIFY(TqsTest::PageChoice::sweepGoesOn(*_emu, tqScan(), WAIT_MS));
        QVERIFY(pause());
        if (!standard) {
            QCOMPARE(tqCalibration().getCalibData()->getSourceText(), QStringLiteral("chosen.cbinx"));
            return;
        }
        const ZData::TQ::CAL::TQCalibData* measured = tqCalibration().getMeasuredData();
        QVERIFY(measured->hasCalibrationType(ZData::TQ::CAL::OPEN));
        QCOMPARE(TqsTest::measuredStandardMismatch(measured->getRange(),
                                                   measured->getTermArray(ZData::TQ::CAL::OPEN),
                                                   _emu->lock()->dut(), EmuStandard::Open),
                 QString());
    }

    void changeThenPauseThenStandard_data() { TqsTest::PausedChange::addVectorRows(); }

    // While the sweep runs the user changes the point count or the bandwidth on the scan page, or loads a
    // file on this page; before the slice in flight returns the user presses the window's pause button and
    // then measures the open standard. The change is in force for the standard, whose pass runs to its end;
    // the sweep goes on and can be paused again. Without the pause the same holds.
    void changeThenPauseThenStandard()
    {
        QFETCH(QString, change);
        QFETCH(bool, paused);
        QVERIFY(connectWith());
        QVERIFY(QDir().mkpath(_data.filePath(QStringLiteral("user"))));
        const QString chosen = _data.filePath(QStringLiteral("user/chosen.cbinx"));
        QFile::remove(chosen);
        QVERIFY(tqCalibration().saveCalibrationFile(chosen));
        QVERIFY(sweep());
        const TqsTest::PausedChange::TVectorWindow window{
            *_window,
            QStringLiteral("tq"),
            tqScan(),
            tqCalibration(),
            *_emu,
            [this](const QString& path) {
                QFileDialog* load = opened("b_tq_calib_open_file", &PCTQCalib::loadDialog);
                QVERIFY(load);
                accept(load, path);
            },
            [this] {
                const ZData::TQ::CAL::TQCalibData* measured = tqCalibration().getMeasuredData();
                if (!measured->hasCalibrationType(ZData::TQ::CAL::OPEN))
                    return QStringLiteral("open not measured");
                return TqsTest::measuredStandardMismatch(measured->getRange(),
                                                         measured->getTermArray(ZData::TQ::CAL::OPEN),
                                                         _emu->lock()->dut(), EmuStandard::Open);
            },
            [] { return tqCalibration().getCalibData()->getSourceText(); }};
        TqsTest::PausedChange::changePauseAndMeasure(window, change, paused, chosen, WAIT_MS);
    }

    void processWordAcrossPauses_data() { TqsTest::ProcessWords::addWindowRows(); }

    // The status word while the user pauses and then changes the point count or the bandwidth, or measures
    // the open standard: the sweep the change resumes reads "Scanning" while it runs, the standard's pass
    // "Calibrating" to its end; without the pause the same, and the pause button shows "Idle" afterwards.
    void processWordAcrossPauses()
    {
        QVERIFY(connectWith() && sweep());
        TqsTest::ProcessWords::playInWindow(
            {*_window, QStringLiteral("tq"), tqScan(), tqCalibration(), *_emu, {}, {}, {}}, WAIT_MS);
    }

    // A step still waiting for the boundary belongs to its load: the switch drops it and gives back what
    // it disabled; the next boundary measures nothing. Away and back leaves one indicator.
    void presetSwitchDropsAWaitingStep()
    {
        QVERIFY(connectWith());
        QVERIFY(sweep());
        button("b_tq_calib_do_open")->click();
        QVERIFY(!button("b_tq_calib_do_load")->isEnabled());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QCOMPARE(differingFrom(GROUPS + OTHER_ACTIONS, true), QStringList());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_TQ);
        QVERIFY(_page->isLoaded());
        QSignalSpy started(&tqCalibration(), &ZData::Abstract::ASCalibration::signalStartedCalibration);
        emit tqScan().signalFinishedIteration();
        TqsTest::wait(50);
        QCOMPARE(started.count(), 0);
        QCOMPARE(int(tqCalibration().getCurrentCalibType()), 0);
        QVERIFY(colourOf(button("b_tq_calib_do_open")) != QColor(Qt::yellow));
        QCOMPARE(_window->findChildren<Ui::Components::TQ::TQCalibIndicator*>().size(), 1);
        QCOMPARE(_page->calibIndicator()->parentWidget(), find<QStatusBar>("sb_main"));
    }
};

QTEST_MAIN(TestPCTQCalib)
#include "tst_pctqcalib.moc"
