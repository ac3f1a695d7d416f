// The two-port main road end to end, over the pseudo-terminal and over the HTTP bridge: start-up, the
// two-port preset, the options, the factory calibration, then sweeps whose corrected results are the
// emulated device under test; then a user calibration measured on the emulator's standards.
#include "support/EmuTwoPortDialect.h"
#include "support/EventWait.h"
#include "support/MismatchedLine.h"
#include "support/RecordingBoxPresenter.h"

#include "support/TwoPortApp.h"

#include <QTemporaryDir>
#include <cmath>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;
using ZData::HX::CAL::ECalibrationState;

namespace {

// Command codes used to filter the emulator's request log.
const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const quint16 OPTIONS = cmdCode(EDeviceCommands::D_GET_OPTIONS);
const quint16 RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
// Largest distance allowed in the complex plane between a corrected point and the emulated
// device-under-test value.
constexpr double TOLERANCE = 1e-3;

} // namespace

class TestHXMainRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(initApp(_data.path()));
    }

    // Each row starts from reset application state in the same temporary folder.
    void cleanup() { QVERIFY(reset(_data.path())); }

    void mainRoad_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("pseudo-terminal") << false;
        QTest::newRow("HTTP bridge") << true;
    }

    void mainRoad()
    {
        QFETCH(bool, http);
        InstrumentEmulator emu(100);
        // Attached before the link opens, so the first sweeps already measure the mismatched line.
        attachDut(emu);
        QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        QSignalSpy calibrated(&calibration(), &SHXCalibration::signalFinishedCalibration);
        QVERIFY(open(emu, http));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);
        // Start-up chose the two-port class and loaded its scan.
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::VNA_HX);
        QVERIFY(scan().isLoaded());

        // The factory calibration comes in after the options, then the sweep starts on its own.
        QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, WAIT_MS);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(emu, SCAN).isEmpty(), WAIT_MS);
        // Collapses consecutive repeats of the three commands and skips all other commands. For
        // example, OPTIONS, RANGE, RANGE, SCAN, SCAN becomes OPTIONS, RANGE, SCAN.
        QList<quint16> order;
        for (const EmuFrame& frame : emu.requests())
            if (frame.header.cmd == OPTIONS || frame.header.cmd == RANGE || frame.header.cmd == SCAN)
                if (order.isEmpty() || order.last() != frame.header.cmd)
                    order << frame.header.cmd;
        // Only the first three entries are checked, because the running sweep keeps adding SCAN
        // requests.
        QCOMPARE(order.mid(0, 3), (QList<quint16>{OPTIONS, RANGE, SCAN}));
        QVERIFY(!calibration().getCalibData()->getRange(0).isEmpty());

        // Both channels are swept, so that S11 and S21 can both be compared.
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        QVERIFY(sweepMatchesDut(emu));

        // A user calibration on the scan's own grid, measured on the emulator's standards.
        QVERIFY(measure(emu, ZData::HX::CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        QVERIFY(measure(emu, ZData::HX::CAL::THROUGH, EmuStandard::Through));
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(ZData::HX::CAL::FULL));
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        // The standards took the device's place at the port, so it is attached again before the
        // sweep resumes.
        attachDut(emu);
        QSignalSpy resumed(&calibration(), &SHXCalibration::signalFinishedCalibration);
        // The finish signal is counted at once, with no wait, so it must be emitted during this
        // call.
        calibration().finishCalibration();
        QCOMPARE(resumed.count(), 1);
        QVERIFY(!scan().isPaused());
        QVERIFY(sweepMatchesDut(emu));
        QVERIFY(pauseScan());
        // No message box appeared anywhere along the road.
        QVERIFY(_boxes->records().isEmpty());
    }

private:
    static void attachDut(InstrumentEmulator& emu)
    {
        emu.lock()->dut().attachLoad(mismatchedLineGamma, mismatchedLineS21);
    }

    // Waits for a whole pass after the one in progress, then compares every corrected point while the
    // sweep goes on.
    bool sweepMatchesDut(InstrumentEmulator& emu)
    {
        // The spy counts from here onwards. The first pass may already be partly done, so two
        // passes are awaited.
        QSignalSpy passes(&scan(), &SHXDataScan::signalProcessedLastSlice);
        if (!TqsTest::waitFor([&] { return passes.count() >= 2; }, WAIT_MS))
            return false;
        QVector<ZData::TScanPoint> s11;
        QVector<ZData::TScanPoint> s21;
        // Reads 1000 points per channel from index 0; if the sweep returns any other size, the
        // check fails.
        scan().getScanData(EHXScanChannels::S11, 0, 1000, s11);
        scan().getScanData(EHXScanChannels::S21, 0, 1000, s21);
        if (s11.size() != 1000 || s21.size() != 1000)
            return false;
        double worst11 = 0.0;
        double worst21 = 0.0;
        {
            // The engine stays locked for the whole loop and is released at the end of the block,
            // before the log line.
            auto engine = emu.lock();
            for (int i = 0; i < 1000; ++i) {
                const double hz = double(s11[i].frequency);
                const EmuComplex got11(s11[i].value.real(), s11[i].value.imag());
                const EmuComplex got21(s21[i].value.real(), s21[i].value.imag());
                worst11 = std::max(worst11, std::abs(got11 - engine->dut().actualS11(hz)));
                worst21 = std::max(worst21, std::abs(got21 - engine->dut().actualS21(hz)));
            }
        }
        // Logged on success too, so the margin below TOLERANCE can be seen.
        qInfo() << "largest deviation from the device under test: S11" << worst11 << "S21" << worst21;
        return worst11 < TOLERANCE && worst21 < TOLERANCE;
    }

    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestHXMainRoad)
#include "tst_hxmainroad.moc"
