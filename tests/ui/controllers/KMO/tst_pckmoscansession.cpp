// The spectrum scan page on the real form against the emulated analyzer (type 104): what the page's edits
// make the application send, read from the emulator's request log.
#include "charts/KMO/ZKMOChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "ui/components/ACalibIndicator.h"
#include "ui/components/AProcessIndicator.h"
#include "ui/components/AScanParamsIndicator.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/KMO/PCKMOGenerator.h"
#include "ui/controllers/KMO/PCKMOScan.h"
#include "ui/forms/MainWindow.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/PausedChangeRows.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QValueAxis>
#include <algorithm>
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
    // end gives them back. A lost link does not end it: the first whole sweep after the scan resumes
    // finishes the calibration, so the fields stay locked across the loss.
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
            QTRY_VERIFY_WITH_TIMEOUT(!ZData::DM::SerialPort::instance().port().isOpen(), WAIT_MS);
            QTest::qWait(100);
            QVERIFY(SKMOCalibration::instance().isRecording());
            QVERIFY(!SKMOCalibration::instance().isCalibrated());
            QCOMPARE(gridFieldsNot(false), QStringList());
            return;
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

    void droppedThroughSetsTheAxesBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("bandwidth") << "bandwidth";
        QTest::newRow("start") << "start";
        // The control: what the remove button leaves.
        QTest::newRow("removed") << "remove";
    }

    // A through recorded in S21, then dropped by a change of the first range on the scan page: the first
    // range's view reads its power axis as without a through, as the remove button leaves it.
    void droppedThroughSetsTheAxesBack()
    {
        QFETCH(QString, change);
        QVERIFY(throughSetUp());
        ZChart::KMO::ZKMOChartView* view = _page->selectedChartView();
        QVERIFY(view);
        QCOMPARE(view->getTargetScanRange(), EKMORangeNo::FIRST);
        const QtCharts::QValueAxis* axis_y = view->getAxisY();
        const auto axis_reads = [axis_y] {
            return QStringLiteral("%1 %2..%3").arg(axis_y->titleText()).arg(axis_y->min()).arg(axis_y->max());
        };
        QSignalSpy finished(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QTest::mouseClick(widget<QPushButton>("b_kmo_gen_do_through"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(SKMOCalibration::instance().isCalibrated());
        QCOMPARE(axis_reads(), QStringLiteral("S21 (dB) -80..40"));

        if (change == "bandwidth") {
            auto* band = widget<QComboBox>("comb_kmo_scan_band");
            QVERIFY(band->count() >= 3);
            band->setCurrentIndex(firstRange()->getBWIndex() == 1 ? 2 : 1);
            QTRY_VERIFY_WITH_TIMEOUT(band->isEnabled(), WAIT_MS);
        } else if (change == "start") {
            typeOver("le_kmo_scan_start", QStringLiteral("500"));
            QCOMPARE(firstRange()->getStartFreq().hz(), 500e6);
        } else {
            QTest::mouseClick(widget<QPushButton>("b_kmo_gen_remove_through"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, WAIT_MS);
        }
        QVERIFY(!SKMOCalibration::instance().isCalibrated());
        QCOMPARE(finished.count(), change == "remove" ? 2 : 1);
        QCOMPARE(axis_reads(), QStringLiteral("S21 (dBm) -135..0"));
        // And so it stays over the next sweep of the first range.
        QSignalSpy swept(&SKMODataScan::instance(), &SKMODataScan::signalProcessedLastRangeSlice);
        const auto first_swept = [&swept] {
            return std::any_of(swept.cbegin(), swept.cend(), [](const QList<QVariant>& arguments) {
                return arguments.at(0).value<EKMORangeNo>() == EKMORangeNo::FIRST;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(first_swept(), WAIT_MS);
        QCOMPARE(axis_reads(), QStringLiteral("S21 (dBm) -135..0"));
    }

    void modeChangeAndAnotherStep_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("paused");
        for (const bool paused : {true, false}) {
            const QString how = paused ? QStringLiteral(", paused") : QStringLiteral(", running");
            QTest::newRow(qPrintable("mode then bandwidth" + how)) << "mode"
                                                                   << "bandwidth" << paused;
            QTest::newRow(qPrintable("bandwidth then mode" + how)) << "bandwidth"
                                                                   << "mode" << paused;
            QTest::newRow(qPrintable("mode then through" + how)) << "mode"
                                                                 << "through" << paused;
        }
    }

    // While the scan runs the user changes the generator's mode (into S21, or out of it before a through)
    // or the first range's bandwidth, presses the window's pause button before the slice in flight returns
    // (or not: the control rows) and then makes the other change or presses Through. Both are in force at
    // the first range's next pass, a through's pass runs to its end, the scan goes on and the pause button
    // works.
    void modeChangeAndAnotherStep()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, paused);
        SKMODataScan& scan = SKMODataScan::instance();
        const bool through = second == "through";
        QVERIFY(through ? throughSetUp() : connectAndSelect());
        auto* mode = widget<QComboBox>("comb_kmo_gen_mode");
        auto* band = widget<QComboBox>("comb_kmo_scan_band");
        auto* through_button = widget<QPushButton>("b_kmo_gen_do_through");
        QVERIFY(band->count() >= 3);
        const quint8 new_mode = through ? KMOScanGenerator::MODE_POINT : KMOScanGenerator::MODE_S21;
        const int new_band = firstRange()->getBWIndex() == 1 ? 2 : 1;
        QSignalSpy calibrated(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QVERIFY(PausedChange::lateSlices(*_emu, WAIT_MS));
        const auto step = [&](const QString& what) {
            if (what == "mode")
                mode->setCurrentIndex(new_mode);
            else if (what == "bandwidth")
                band->setCurrentIndex(new_band);
            else
                QTest::mouseClick(through_button, Qt::LeftButton);
        };
        const int from = TwoPortApp::requestsOf(*_emu, SCAN).size();
        step(first);
        QVERIFY(!scan.isPaused());
        QVERIFY(scan.getScanGenerator()->getMode() != new_mode);
        if (paused) {
            QTest::mouseClick(widget<QPushButton>("b_toggle_scan_pause"), Qt::LeftButton);
            QVERIFY(scan.isPaused());
        }
        step(second);
        _emu->lock()->clearFaults();

        QTRY_COMPARE_WITH_TIMEOUT(scan.getScanGenerator()->getMode(), new_mode, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(mode->isEnabled(), WAIT_MS);
        if (through) {
            QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, WAIT_MS);
            QVERIFY(SKMOCalibration::instance().isCalibrated());
            QCOMPARE(colour(through_button), QColor(Qt::green));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(band->isEnabled(), WAIT_MS);
            QCOMPARE(int(firstRange()->getBWIndex()), new_band);
        }
        // The request after the slice that was in flight starts the first range's pass again, sliced for
        // the new mode.
        QTRY_VERIFY_WITH_TIMEOUT(!scanRequestsFrom(*_emu, from).isEmpty(), WAIT_MS);
        const Spectrum::ScanRequest next = scanRequestsFrom(*_emu, from).first();
        QCOMPARE(next.start, qint64(firstRange()->getStartFreq().hz()));
        QCOMPARE(next.count, qint16(new_mode == KMOScanGenerator::MODE_S21 ? 100 : 1000));
        if (!through)
            QCOMPARE(int(next.bandwidthIndex), new_band);
        QVERIFY(PageChoice::sweepGoesOn(*_emu, scan, WAIT_MS));
        QCOMPARE(PausedChange::pauseButtonProblem(*_window, scan), QString());
    }

    // The spectrum class places nothing in the status bar, not while it sweeps in S21 nor with a through
    // recorded; the two-port's lines leave with their class.
    void statusBarHoldsNoIndicator()
    {
        auto* bar = widget<QStatusBar>("sb_main");
        const auto indicators = [bar] {
            return bar->findChildren<Ui::Components::ACalibIndicator*>().size() +
                   bar->findChildren<Ui::Components::AScanParamsIndicator*>().size() +
                   bar->findChildren<Ui::Components::AProcessIndicator*>().size();
        };
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        QCOMPARE(indicators(), 3);

        QVERIFY(throughSetUp());
        QCOMPARE(indicators(), 0);
        QSignalSpy finished(&SKMOCalibration::instance(), &SKMOCalibration::signalFinishedCalibration);
        QTest::mouseClick(widget<QPushButton>("b_kmo_gen_do_through"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(SKMOCalibration::instance().isCalibrated());
        QCOMPARE(indicators(), 0);
    }
};

QTEST_MAIN(TestPCKMOScanSession)
#include "tst_pckmoscansession.moc"
