// The spectrum scan page on the real form against the emulated analyzer (type 104): what the page's edits
// make the application send, read from the emulator's request log.
#include "charts/KMO/ZKMOChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MLocalization.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/components/KMO/KMOCalibIndicator.h"
#include "ui/components/KMO/KMOProcessIndicator.h"
#include "ui/components/KMO/KMOScanParamsIndicator.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/KMO/PCKMOGenerator.h"
#include "ui/controllers/KMO/PCKMOScan.h"
#include "ui/forms/MainWindow.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMOCalibration;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMORangeSliced;
using ZData::KMO::DS::KMOScanGenerator;
using Spectrum = TqsTest::EmuAnalyzerDialect;

namespace {

const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
constexpr int WAIT_MS = 10000;

KMORangeSliced* firstRange()
{
    return SKMODataScan::instance().getRangeSliced(EKMORangeNo::FIRST);
}

// The scan requests sent after the first `from` ones, decoded.
QList<Spectrum::ScanRequest> scanRequestsFrom(InstrumentEmulator& emu, int from)
{
    QList<Spectrum::ScanRequest> out;
    const QList<EmuFrame> sent = TwoPortApp::requestsOf(emu, SCAN);
    for (int i = from; i < sent.size(); ++i) {
        Spectrum::ScanRequest request;
        if (Spectrum::parseScanRequest(sent[i].data, request))
            out << request;
    }
    return out;
}

// The scan page's fields that change the first range's grid.
const char* const GRID_FIELDS[] = {"le_kmo_scan_start", "le_kmo_scan_stop", "le_kmo_scan_center",
                                   "le_kmo_scan_span", "comb_kmo_scan_band"};

QColor colour(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

// The texts of the labels a status-bar line shows, left to right.
QString lineText(const QWidget* indicator)
{
    QString text;
    for (const QLabel* label : indicator->findChildren<QLabel*>())
        if (!label->isHidden())
            text += label->text();
    return text;
}

// The sweep settings line of a range, as the user reads it.
QString sweepLine(const KMORangeSliced* range)
{
    using Ui::Components::AScanParamsIndicator;
    const QString& hz = ZCore::LM::TranslateRegistry::instance().units_hertz;
    const QVector<float>& bandwidths = ZData::KMO::SKMODeviceParams::instance().getBandwidths();
    return QStringLiteral("Start: %1 Stop: %2 Points: %3 BW: %4")
        .arg(AScanParamsIndicator::formatValue(range->getStartFreq().hz(), hz),
             AScanParamsIndicator::formatValue(range->getStopFreq().hz(), hz),
             QString::number(range->getPoints()),
             AScanParamsIndicator::formatValue(double(bandwidths.value(range->getBWIndex())), hz));
}

} // namespace

class TestPCKMOScanSession : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<InstrumentEmulator> _emu;
    Controller::KMO::PCKMOScan* _page = nullptr;
    Controller::KMO::PCKMOGenerator* _generatorPage = nullptr;

    template <typename W> W* widget(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }

    void typeOver(const char* name, const QString& text)
    {
        auto* edit = widget<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Connected, the first view selected and the scan page open.
    [[nodiscard]] bool connectAndSelect()
    {
        if (!AnalyzerSession::connect(_emu, false))
            return false;
        if (!UIHarness::selectByClick(*_window, 0) || !_page->selectedChartView())
            return false;
        _page->slotOpenTargetPage();
        return QTest::qWaitFor([this] { return TwoPortApp::requestsOf(*_emu, SCAN).size() >= 2; }, WAIT_MS);
    }

    // The first request of the first range after the first `from` scan requests.
    [[nodiscard]] bool nextFirstRangeRequest(int from, Spectrum::ScanRequest& out)
    {
        const qint64 stop = qint64(firstRange()->getStopFreq().hz());
        return QTest::qWaitFor(
            [&] {
                for (const Spectrum::ScanRequest& request : scanRequestsFrom(*_emu, from))
                    if (request.stop == stop) {
                        out = request;
                        return true;
                    }
                return false;
            },
            WAIT_MS);
    }

    // The names of the grid fields whose enabled state differs from the one expected.
    QStringList gridFieldsNot(bool enabled) const
    {
        QStringList differing;
        for (const char* name : GRID_FIELDS)
            if (widget<QWidget>(name)->isEnabled() != enabled)
                differing << QLatin1String(name);
        return differing;
    }

    // The generator in S21 through its page, a through attached; the scan page open on the first view.
    [[nodiscard]] bool throughSetUp()
    {
        if (!connectAndSelect())
            return false;
        widget<QComboBox>("comb_kmo_gen_mode")->setCurrentIndex(KMOScanGenerator::MODE_S21);
        if (!QTest::qWaitFor(
                [] {
                    return SKMODataScan::instance().getScanGenerator()->getMode() ==
                           KMOScanGenerator::MODE_S21;
                },
                WAIT_MS))
            return false;
        _emu->lock()->dut().attachStandard(EmuStandard::Through);
        _page->slotOpenTargetPage();
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        _page = UIHarness::classPage<Controller::KMO::PCKMOScan>(EDeviceClasses::KMO);
        _generatorPage = UIHarness::classPage<Controller::KMO::PCKMOGenerator>(EDeviceClasses::KMO);
        QVERIFY(_page);
        QVERIFY(_generatorPage);
        QVERIFY(TwoPortApp::queue().init());
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(ZData::DM::SerialPort::instance().init());
        QVERIFY(ZData::MDevice::instance().init());
        ZData::DM::SerialPort::instance().setOpenedDelay(10);
        ZData::DM::TcpLink::instance().setOpenedDelay(10);
    }

    void cleanup()
    {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        TwoPortApp::close();
        _emu.reset();
        UIHarness::loadDefault();
        TwoPortApp::queue().clear();
        QDir(_data.path() + "/profiles/KMO").removeRecursively();
    }

    // A start committed with Return while scanning: the first range's next request starts there, in Hz.
    void startReachesTheNextRequest()
    {
        QVERIFY(connectAndSelect());
        const int before = TwoPortApp::requestsOf(*_emu, SCAN).size();
        typeOver("le_kmo_scan_start", QStringLiteral("112.5"));
        QCOMPARE(firstRange()->getStartFreq().hz(), 112.5e6);
        Spectrum::ScanRequest next;
        QVERIFY(nextFirstRangeRequest(before, next));
        QCOMPARE(next.start, qint64(112500000));
    }

    // Scanning: the combo waits while the reply in flight completes, the next request carries the new
    // bandwidth, the combo comes back; paused: at once, and the scan runs again.
    void bandwidthReachesTheNextRequest()
    {
        QVERIFY(connectAndSelect());
        auto* combo = widget<QComboBox>("comb_kmo_scan_band");
        QVERIFY(combo->count() >= 3);
        const int old_index = firstRange()->getBWIndex();
        const int scanning_index = old_index == 1 ? 2 : 1;

        int before = TwoPortApp::requestsOf(*_emu, SCAN).size();
        combo->setCurrentIndex(scanning_index);
        QVERIFY(!combo->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(combo->isEnabled(), WAIT_MS);
        QCOMPARE(int(firstRange()->getBWIndex()), scanning_index);
        // The first range's request in flight kept the old bandwidth; its next one carries the new.
        Spectrum::ScanRequest next;
        QVERIFY(nextFirstRangeRequest(before, next));
        QCOMPARE(int(next.bandwidthIndex), scanning_index);

        QVERIFY(AnalyzerSession::pauseAndIdle());
        before = TwoPortApp::requestsOf(*_emu, SCAN).size();
        combo->setCurrentIndex(0);
        QVERIFY(combo->isEnabled());
        QCOMPARE(int(firstRange()->getBWIndex()), 0);
        QVERIFY(!SKMODataScan::instance().isPaused());
        QVERIFY(nextFirstRangeRequest(before, next));
        QCOMPARE(int(next.bandwidthIndex), 0);
    }

    // Through on the generator page against a real recording: both buttons disabled, yellow from the next
    // iteration, green with remove enabled once recorded; remove gives the neutral colour back.
    void throughRecordedAndRemoved()
    {
        QVERIFY(AnalyzerSession::connect(_emu, false));
        _generatorPage->slotOpenTargetPage();
        auto* mode = widget<QComboBox>("comb_kmo_gen_mode");
        auto* through = widget<QPushButton>("b_kmo_gen_do_through");
        auto* remove = widget<QPushButton>("b_kmo_gen_remove_through");
        const auto colour = [](const QPushButton* button) {
            return button->palette().color(QPalette::Button);
        };
        const QColor neutral = _generatorPage->neutralButtonColor();
        mode->setCurrentIndex(KMOScanGenerator::MODE_S21);
        QTRY_COMPARE_WITH_TIMEOUT(SKMODataScan::instance().getScanGenerator()->getMode(),
                                  KMOScanGenerator::MODE_S21, WAIT_MS);
        _emu->lock()->dut().attachStandard(EmuStandard::Through);
        QVERIFY(!SKMODataScan::instance().isPaused());
        QVERIFY(through->isEnabled());
        QVERIFY(!remove->isEnabled());
        QCOMPARE(colour(through), neutral);

        QSignalSpy finished(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QTest::mouseClick(through, Qt::LeftButton);
        QVERIFY(!through->isEnabled());
        QVERIFY(!remove->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(colour(through), QColor(Qt::yellow), WAIT_MS);
        QVERIFY(!through->isEnabled());
        QVERIFY(!remove->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(SKMOCalibration::instance().isCalibrated());
        QVERIFY(through->isEnabled());
        QVERIFY(remove->isEnabled());
        QCOMPARE(colour(through), QColor(Qt::green));

        // Removal also waits for the next iteration while scanning.
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(!remove->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!SKMOCalibration::instance().isCalibrated(), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(through->isEnabled(), WAIT_MS);
        QCOMPARE(colour(through), neutral);
        QVERIFY(!remove->isEnabled());
        QVERIFY(through->isEnabled());
    }

    void throughLocksTheGridFields_data()
    {
        QTest::addColumn<bool>("link_lost");
        QTest::newRow("recorded") << false;
        QTest::newRow("link lost") << true;
    }

    // While the through is recorded, start, stop, centre, span and bandwidth are locked; the recording's
    // end gives them back, whichever end it is.
    void throughLocksTheGridFields()
    {
        QFETCH(bool, link_lost);
        QVERIFY(throughSetUp());
        QCOMPARE(gridFieldsNot(true), QStringList());
        EmuFault late = EmuFault::late(150).forCommand(SCAN);
        late.times = -1;
        _emu->lock()->addFault(late);
        QSignalSpy finished(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QTest::mouseClick(widget<QPushButton>("b_kmo_gen_do_through"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(SKMOCalibration::instance().isRecording(), WAIT_MS);
        QCOMPARE(gridFieldsNot(false), QStringList());
        if (link_lost) {
            ZData::DM::SerialPort::instance().slotErrorOccurred(QSerialPort::ResourceError);
            QTRY_VERIFY_WITH_TIMEOUT(!SKMOCalibration::instance().isRecording(), WAIT_MS);
            QVERIFY(!SKMOCalibration::instance().isCalibrated());
        } else {
            _emu->lock()->clearFaults();
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
            QVERIFY(SKMOCalibration::instance().isCalibrated());
        }
        QCOMPARE(gridFieldsNot(true), QStringList());
    }

    // A through recorded over one range and the start moved: the Through button goes back to its idle
    // look, and the first range (what its marks read) shows the levels as measured.
    void rangeChangeDropsTheThrough()
    {
        QVERIFY(throughSetUp());
        auto* through = widget<QPushButton>("b_kmo_gen_do_through");
        auto* remove = widget<QPushButton>("b_kmo_gen_remove_through");
        const QColor neutral = _generatorPage->neutralButtonColor();
        QSignalSpy finished(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QTest::mouseClick(through, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(SKMOCalibration::instance().isCalibrated());
        QCOMPARE(colour(through), QColor(Qt::green));

        typeOver("le_kmo_scan_start", QStringLiteral("500"));
        QCOMPARE(firstRange()->getStartFreq().hz(), 500e6);
        QVERIFY(!SKMOCalibration::instance().isCalibrated());
        QCOMPARE(colour(through), neutral);
        QVERIFY(!remove->isEnabled());
        QVERIFY(through->isEnabled());
        SKMODataScan& scan = SKMODataScan::instance();
        QVector<ZData::KMO::DS::KMOScanPoint> shown;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                scan.getScanRangeData(EKMORangeNo::FIRST, shown);
                return shown.size() > 10 && shown[10].freq > 500.0f;
            }(),
            WAIT_MS);
        QVector<ZData::KMO::DS::KMOScanPoint> raw;
        scan.getRawRangeData(EKMORangeNo::FIRST, raw);
        QCOMPARE(shown.size(), raw.size());
        for (int i = 0; i < raw.size(); ++i)
            QCOMPARE(scan.getScanPoint(EKMORangeNo::FIRST, i).level, raw[i].level);
        // The through reads the generator's output level, not the 0 dB a normalisation would give.
        QVERIFY2(raw[10].level < -3.0f, qPrintable(QString::number(raw[10].level)));
        QCOMPARE(finished.count(), 1);
    }

    // The status bar while the analyzer sweeps: the sweep settings of the selected view's range and the
    // scan's state and progress; the generator and the through calibration as they change; the lost link.
    void statusBarFollowsTheSweep()
    {
        QVERIFY(throughSetUp());
        auto* calib = _page->calibIndicator();
        auto* params = _page->scanParamsIndicator();
        auto* process = _page->processIndicator();
        QVERIFY(calib && params && process);
        auto* bar = widget<QStatusBar>("sb_main");
        for (QWidget* indicator : std::initializer_list<QWidget*>{calib, params, process}) {
            QCOMPARE(indicator->parentWidget(), bar);
            QVERIFY(indicator->isVisible());
        }
        QVERIFY(calib->x() < params->x());
        QVERIFY(params->x() < process->x());

        QCOMPARE(lineText(params), sweepLine(firstRange()) + QStringLiteral(" | Generator: S21"));
        QVERIFY(lineText(params).contains(QStringLiteral("Points: 500")));
        QTRY_COMPARE_WITH_TIMEOUT(process->stateLabel()->text(), QStringLiteral("Scanning"), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(process->progressBar()->value() > 0, WAIT_MS);
        QCOMPARE(calib->text(), QStringLiteral("No calibration"));

        // A recorded through corrects the sweep.
        QSignalSpy finished(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QStringList states;
        auto seen = connect(&SKMOCalibration::instance(), &SKMOCalibration::signalMeasuringStandard, this,
                            [&] { states << process->stateLabel()->text(); });
        QTest::mouseClick(widget<QPushButton>("b_kmo_gen_do_through"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        disconnect(seen);
        QCOMPARE(states.value(0), QStringLiteral("Calibrating"));
        QTRY_COMPARE_WITH_TIMEOUT(process->stateLabel()->text(), QStringLiteral("Scanning"), WAIT_MS);
        QCOMPARE(calib->text(), QStringLiteral("Through"));

        // A new start drops the through; the line reads the new start.
        typeOver("le_kmo_scan_start", QStringLiteral("112.5"));
        QVERIFY(!SKMOCalibration::instance().isCalibrated());
        QCOMPARE(calib->text(), QStringLiteral("No calibration"));
        QVERIFY(lineText(params).startsWith(QStringLiteral("Start: 112.5 MHz Stop: ")));

        // The generator off: no mark, nothing to calibrate.
        widget<QComboBox>("comb_kmo_gen_mode")->setCurrentIndex(KMOScanGenerator::MODE_OFF);
        QTRY_COMPARE_WITH_TIMEOUT(SKMODataScan::instance().getScanGenerator()->getMode(),
                                  KMOScanGenerator::MODE_OFF, WAIT_MS);
        QCOMPARE(lineText(params), sweepLine(firstRange()));
        QCOMPARE(calib->text(), QString());

        // Another view: the line follows its range.
        QVERIFY(UIHarness::selectByClick(*_window, 1));
        KMORangeSliced* second = _page->targetRange();
        QVERIFY(second && second != firstRange());
        second->setStart(ZCore::TFrequency(300, 1000000), true);
        QCOMPARE(lineText(params), sweepLine(second));
        QVERIFY(lineText(params).startsWith(QStringLiteral("Start: 300 MHz")));

        // The link lost: idle.
        ZData::DM::SerialPort::instance().slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(process->stateLabel()->text(), QStringLiteral("Idle"), WAIT_MS);
    }

    // The line in Russian; the indicators leave the bar with the class.
    void statusBarInRussianAndGone()
    {
        QVERIFY(throughSetUp());
        auto* params = _page->scanParamsIndicator();
        QVERIFY(params);
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath(QStringLiteral("ru")));
        const QString russian = lineText(params);
        const QString calib = _page->calibIndicator()->text();
        localization.loadLanguage(localization.trFilePath(QStringLiteral("en")));
        QVERIFY2(russian.endsWith(QStringLiteral(" | Генератор: S21")), qPrintable(russian));
        QCOMPARE(calib, QStringLiteral("Нет калибровки"));

        UIHarness::loadDefault();
        QVERIFY(!_page->scanParamsIndicator());
        QVERIFY(!_page->processIndicator());
        QVERIFY(!_page->calibIndicator());
        auto* bar = widget<QStatusBar>("sb_main");
        QVERIFY(bar->findChildren<Ui::Components::KMO::KMOScanParamsIndicator*>().isEmpty());
        QVERIFY(bar->findChildren<Ui::Components::KMO::KMOProcessIndicator*>().isEmpty());
        QVERIFY(bar->findChildren<Ui::Components::KMO::KMOCalibIndicator*>().isEmpty());
    }
};

QTEST_MAIN(TestPCKMOScanSession)
#include "tst_pckmoscansession.moc"
