// The spectrum through calibration against the emulated analyzer (type 104): recorded from one sweep of the
// first range, subtracted in the generator's S21 mode, cleared by the link closing and ended by the preset
// unloading.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/EmuFrame.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"

#include <QDir>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::DM::SerialPort;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMOCalibration;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMORangeSliced;
using ZData::KMO::DS::KMOScanGenerator;
using ZData::KMO::DS::KMOScanPoint;

namespace {

const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
constexpr int WAIT_MS = 10000;
constexpr double PI = 3.14159265358979323846;

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

SKMOCalibration& calibration()
{
    return SKMOCalibration::instance();
}

// A generator output that is far from flat: several dB of ripple and slope over the band.
double outputRipple(double hz)
{
    return 3.0 * std::sin(2.0 * PI * hz / 170e6) - 2.0 * hz / 1e9;
}

EmuComplex sixDbLoss(double)
{
    return EmuComplex(std::pow(10.0, -6.0 / 20.0), 0.0);
}

EmuComplex matched(double)
{
    return EmuComplex(0.0, 0.0);
}

} // namespace

class TestKMOCalibration : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortApp::initApp(_data.path()));
    }

    void init() { _boxes->clear(); }

    void cleanup()
    {
        TwoPortApp::close();
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZData::DM::CommandQueue::instance().clear();
        QDir(_data.path() + "/profiles/KMO").removeRecursively();
    }

    // Mode 2 against the through, then a fixed 6 dB loss: every corrected point of the first range reads
    // the loss, whatever the generator's flatness.
    void throughThenLoss()
    {
        QVERIFY(connectAnalyzer(false));
        QVERIFY(!calibration().isCalibrated());
        _emu->lock()->spectrum()->setOutputFlatness(outputRipple);
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_S21);
        QTRY_COMPARE_WITH_TIMEOUT(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_S21, WAIT_MS);
        QCOMPARE(scan().getPostProcess(), quint16(0));
        _emu->lock()->dut().attachStandard(EmuStandard::Through);
        QVERIFY(pauseAndIdle());

        QSignalSpy started(&calibration(), &SKMOCalibration::signalStartedCalibration);
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        QSignalSpy changed(&scan(), &SKMODataScan::signalChangedPostProcess);
        AnalyzerSession::startThroughCalibration();
        QCOMPARE(started.count(), 1);
        QVERIFY(calibration().isRecording());
        QVERIFY(!scan().isPaused());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][1].toBool(), false);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(calibration().isCalibrated());
        QVERIFY(!calibration().isRecording());
        QCOMPARE(scan().getPostProcess(), quint16(1));
        QCOMPARE(changed.last()[1].toBool(), true);
        // 500 points in S21: the rest of the table stays 0.
        for (int i = 500; i < 1000; ++i)
            QCOMPARE(calibration().getLevel(i), 0.0f);
        QVERIFY2(std::abs(calibration().getLevel(0) - float(-10.0 + outputRipple(24e6))) < 0.01f,
                 qPrintable(QString::number(calibration().getLevel(0))));

        _emu->lock()->dut().attachLoad(matched, sixDbLoss);
        QVERIFY(twoPasses());
        QVector<KMOScanPoint> corrected;
        QVector<KMOScanPoint> raw;
        scan().getScanRangeData(EKMORangeNo::FIRST, corrected);
        scan().getRawRangeData(EKMORangeNo::FIRST, raw);
        QCOMPARE(corrected.size(), 500);
        float raw_spread = 0.0f;
        for (int i = 0; i < corrected.size(); ++i) {
            QVERIFY2(std::abs(corrected[i].level + 6.0f) < 0.1f,
                     qPrintable(QString("%1: %2 raw %3 table %4")
                                    .arg(i)
                                    .arg(corrected[i].level)
                                    .arg(raw[i].level)
                                    .arg(calibration().getLevel(i))));
            QCOMPARE(corrected[i].freq, raw[i].freq);
            raw_spread = std::max(raw_spread, std::abs(raw[i].level - raw[0].level));
        }
        // The uncorrected sweep is far from flat, so the table did the work.
        QVERIFY(raw_spread > 3.0f);
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(_boxes->records().isEmpty());
    }

    // A level of -20 recorded at index 7 turns a measured -35 there into -15; indices without a reference
    // stay as measured.
    void recordedLevelIsSubtracted()
    {
        QVERIFY(connectAnalyzer(false));
        const double step = 976e6 / 999.0;
        _emu->lock()->spectrum()->addTone(24e6 + 7 * step, -20.0f);
        QVERIFY(pauseAndIdle());
        QVERIFY(record());
        QCOMPARE(calibration().getLevel(7), -20.0f);
        QCOMPARE(calibration().getLevel(8), -100.0f);
        QCOMPARE(calibration().getLevel(999), -100.0f);
        QVector<KMOScanPoint> points(12);
        points[7].level = -35.0f;
        points[8].level = -35.0f;
        calibration().applyCalibration(points, 7, 1);
        QCOMPARE(points[7].level, -15.0f);
        QCOMPARE(points[8].level, -35.0f);
        // A start and count that wrap apply nothing.
        calibration().applyCalibration(points, 0xFFFF, 2);
        QCOMPARE(points[7].level, -15.0f);
    }

    // A slice announced past the table writes nothing past its end (the scan announces no more points of a
    // reply than it asked for).
    void longReplyStopsAtTheTable()
    {
        QVERIFY(connectAnalyzer(false));
        _emu->lock()->spectrum()->setNoiseFloor(-90.0f);
        QVERIFY(pauseAndIdle());
        QVERIFY(record());
        QCOMPARE(calibration().getLevel(999), -90.0f);
        // A slice announced past the table and past the data: nothing outside either is touched.
        calibration().slotParsedScanRangeData(EKMORangeNo::FIRST, 900, 300);
        calibration().slotParsedScanRangeData(EKMORangeNo::FIRST, 0xFFF0, 0xFFFF);
        QCOMPARE(calibration().getLevel(999), -90.0f);
        QCOMPARE(calibration().getLevel(1000), 0.0f);
    }

    void linkClosedClears_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("serial port") << false;
        QTest::newRow("TCP link") << true;
    }

    // Closing either link clears the table without an announcement.
    void linkClosedClears()
    {
        QFETCH(bool, http);
        QVERIFY(connectAnalyzer(http));
        QVERIFY(pauseAndIdle());
        QVERIFY(record());
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        TwoPortApp::close();
        QTRY_VERIFY_WITH_TIMEOUT(!calibration().isCalibrated(), WAIT_MS);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(calibration().getLevel(0), 0.0f);
    }

    void portLostWhileRecording_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("whole sweep after the reconnection") << "whole";
        QTest::newRow("short replies after the reconnection") << "short";
        QTest::newRow("start pulled by the instrument's range") << "pulled";
    }

    // The port lost while recording clears the table and what the recording took from the old link; the
    // recording goes on, and the first whole sweep after the reconnection completes it with the new
    // link's levels only. A change of the grid still ends it.
    void portLostWhileRecording()
    {
        QFETCH(QString, after);
        QVERIFY(connectAnalyzer(false));
        _emu->lock()->spectrum()->setNoiseFloor(-70.0f);
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_S21);
        QTRY_COMPARE_WITH_TIMEOUT(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_S21, WAIT_MS);
        // Kept in the profile, so that the reconnection keeps the 500 points of the mode.
        ZCore::MSettings::instance().requestImmediateSave();
        QVERIFY(pauseAndIdle());
        // The first slice comes in, then the instrument falls silent.
        QObject listener;
        connect(&scan(), &SKMODataScan::signalParsedScanRangeData, &listener, [this, &listener] {
            QObject::disconnect(&scan(), nullptr, &listener, nullptr);
            _emu->lock()->addFault(EmuFault::noReply().forCommand(SCAN).repeat(-1));
        });
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        AnalyzerSession::startThroughCalibration();
        QTRY_COMPARE_WITH_TIMEOUT(calibration().getLevel(0), -70.0f, WAIT_MS);
        QSignalSpy closed(&ZData::MDevice::instance(), &ZData::MDevice::signalLinkClosed);
        SerialPort::instance().slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        QVERIFY(calibration().isRecording());
        QVERIFY(!calibration().isCalibrated());
        for (int i = 0; i < 500; ++i)
            QCOMPARE(calibration().getLevel(i), 0.0f);
        QCOMPARE(finished.count(), 0);

        _emu.reset();
        QVERIFY(AnalyzerSession::connect(_emu, false, [after](EmuEngine& engine) {
            engine.spectrum()->setNoiseFloor(-50.0f);
            if (after == "short")
                engine.spectrum()->setReplyCount(90);
            if (after == "pulled")
                engine.setOptions(engine.options().replace("SR=24000000", "SR=100000000"));
        }));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(!calibration().isRecording());
        if (after == "pulled") {
            QCOMPARE(scan().getRangeSliced(EKMORangeNo::FIRST)->getStartFreq().hz(), 100e6);
            checkDroppedForTheGrid(finished);
            return;
        }
        if (after == "short") {
            // 10 points of each of the five slices never came: the old link's points do not fill them.
            QVERIFY(!calibration().isCalibrated());
            QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
            QVERIFY2(_boxes->last().text.contains("50 of 500 points"), qPrintable(_boxes->last().text));
            return;
        }
        QVERIFY(calibration().isCalibrated());
        for (int i = 0; i < 500; ++i)
            QCOMPARE(calibration().getLevel(i), -50.0f);
        QCOMPARE(scan().getPostProcess(), quint16(1));
        QVERIFY(_boxes->records().isEmpty());
    }

    // Unloading the preset while recording ends the recording; loaded again, the table is cleared.
    void unloadWhileRecording()
    {
        QVERIFY(connectAnalyzer(false));
        QVERIFY(pauseAndIdle());
        QVERIFY(record());
        EmuFault late = EmuFault::late(300).forCommand(SCAN);
        _emu->lock()->addFault(late);
        AnalyzerSession::startThroughCalibration();
        QVERIFY(calibration().isRecording());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!calibration().isRecording());
        emit scan().signalParsedScanRangeData(EKMORangeNo::FIRST, 0, 10);
        emit scan().signalProcessedLastRangeSlice(EKMORangeNo::FIRST);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(!calibration().isCalibrated());
        QCOMPARE(calibration().getLevel(0), 0.0f);
    }

    // Removing announces the end like a calibration, calibrated or not.
    void removeAnnounces()
    {
        QVERIFY(connectAnalyzer(false));
        QVERIFY(pauseAndIdle());
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        calibration().removeCalibration();
        QCOMPARE(finished.count(), 1);
        QVERIFY(record());
        calibration().removeCalibration();
        QVERIFY(!calibration().isCalibrated());
        QCOMPARE(calibration().getLevel(0), 0.0f);
        QCOMPARE(finished.count(), 3);
    }

    void incompleteSweep_data()
    {
        QTest::addColumn<int>("reply_count");
        QTest::addColumn<int>("nan_from");
        QTest::addColumn<int>("nan_count");
        QTest::addColumn<QString>("told");
        QTest::newRow("600 points never sent") << 400 << 0 << 0 << QString("600 of 1000 points");
        QTest::newRow("one level NaN") << -1 << 5 << 1 << QString("1 of 1000 points");
        QTest::newRow("last 10 levels NaN") << -1 << 990 << 10 << QString("10 of 1000 points");
    }

    // A sweep that leaves points without a finite level records no through: one outcome, told to the
    // user, and the table never holds a level that is no number. The next complete sweep records one.
    void incompleteSweep()
    {
        QFETCH(int, reply_count);
        QFETCH(int, nan_from);
        QFETCH(int, nan_count);
        QFETCH(QString, told);
        QVERIFY(connectAnalyzer(false));
        QVERIFY(pauseAndIdle());
        _emu->lock()->spectrum()->setReplyCount(reply_count);
        if (nan_count > 0) {
            // The levels follow the 1000 frequencies of the one slice.
            QByteArray levels;
            for (int i = 0; i < nan_count; ++i)
                EmuCodec::appendF32(levels, std::numeric_limits<float>::quiet_NaN());
            _emu->lock()->addFault(EmuFault::overwrite((1000 + nan_from) * 4, levels).forCommand(SCAN));
        }
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        QSignalSpy measuring(&calibration(), &SKMOCalibration::signalMeasuringStandard);
        AnalyzerSession::startThroughCalibration();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(!calibration().isRecording());
        QCOMPARE(measuring.size(), 2);
        QCOMPARE(measuring.last().at(0).toBool(), false);
        for (int i = 0; i < 1000; ++i)
            QVERIFY2(std::isfinite(calibration().getLevel(i)), qPrintable(QString::number(i)));
        if (calibration().isCalibrated()) {
            // A reply layer that asks for a damaged slice again may have completed the sweep.
            QVERIFY(nan_count > 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
            QVERIFY2(_boxes->last().text.contains(told), qPrintable(_boxes->last().text));
        }
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);

        QVERIFY(pauseAndIdle());
        _emu->lock()->clearFaults();
        _emu->lock()->spectrum()->setReplyCount(-1);
        QVERIFY(record());
    }

    void gridChangeWhileRecording_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("start") << "start";
        QTest::newRow("stop") << "stop";
        QTest::newRow("bandwidth") << "bandwidth";
        QTest::newRow("points (generator mode)") << "points";
    }

    // The first range's grid changing while its sweep is recorded ends the recording without a through,
    // tells the user and gives the page back; the sweeps of the new grid record nothing.
    void gridChangeWhileRecording()
    {
        QFETCH(QString, change);
        QVERIFY(connectAnalyzer(false));
        QVERIFY(pauseAndIdle());
        _emu->lock()->addFault(EmuFault::late(300).forCommand(SCAN));
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        QSignalSpy measuring(&calibration(), &SKMOCalibration::signalMeasuringStandard);
        AnalyzerSession::startThroughCalibration();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(SCAN).isEmpty(), WAIT_MS);
        QVERIFY(calibration().isRecording());
        changeFirstRange(change);
        QVERIFY(!calibration().isRecording());
        QCOMPARE(measuring.last().at(0).toBool(), false);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(!calibration().isCalibrated());
        checkDroppedForTheGrid(finished);
    }

    void gridChangeDropsTheThrough_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("start") << "start" << true;
        QTest::newRow("stop") << "stop" << true;
        QTest::newRow("bandwidth") << "bandwidth" << true;
        QTest::newRow("pass restarted") << "restart" << false;
    }

    // A through belongs to the first range's grid: another start, stop or bandwidth drops it (announced,
    // the step out), and the sweep on the new grid reads as measured; a restarted pass keeps it.
    void gridChangeDropsTheThrough()
    {
        QFETCH(QString, change);
        QFETCH(bool, dropped);
        QVERIFY(connectAnalyzer(false));
        _emu->lock()->spectrum()->setNoiseFloor(-80.0f);
        QVERIFY(pauseAndIdle());
        QVERIFY(record());
        QCOMPARE(calibration().getLevel(10), -80.0f);
        QSignalSpy dropped_spy(&calibration(), &SKMOCalibration::signalDroppedCalibration);
        changeFirstRange(change);
        QCOMPARE(dropped_spy.count(), dropped ? 1 : 0);
        QCOMPARE(calibration().isCalibrated(), !dropped);
        QCOMPARE(scan().getPostProcess(), quint16(dropped ? 0 : 1));
        QVERIFY(twoPasses());
        QVector<KMOScanPoint> corrected;
        QVector<KMOScanPoint> raw;
        scan().getScanRangeData(EKMORangeNo::FIRST, corrected);
        scan().getRawRangeData(EKMORangeNo::FIRST, raw);
        QCOMPARE(corrected.size(), raw.size());
        QVERIFY(!raw.isEmpty());
        for (int i = 0; i < raw.size(); ++i)
            QCOMPARE(corrected[i].level, dropped ? raw[i].level : raw[i].level + 80.0f);
        QVERIFY(_boxes->records().isEmpty());
    }

    void bandwidthIndex_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("255") << "255" << 255;
        QTest::newRow("256") << "256" << 0;
        QTest::newRow("300") << "300" << 44;
        QTest::newRow("text") << "wide" << 0;
        QTest::newRow("missing") << "" << 0;
    }

    // Read only from the profile and used nowhere: a larger number keeps its low 8 bits, without a word.
    void bandwidthIndex()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        QVERIFY(connectAnalyzer(false));
        QVERIFY(pauseAndIdle());
        ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
        QVERIFY(settings);
        settings->beginGroup("Calibration");
        settings->remove("bandwidth_idx");
        if (!stored.isEmpty())
            settings->setValue("bandwidth_idx", stored);
        settings->endGroup();
        LogCapture log;
        calibration().restoreSettings();
        QCOMPARE(int(calibration().getBandwidthIdx()), index);
        QCOMPARE(log.count(QtWarningMsg, "SKMOCalibration"), 0);
        QVERIFY(_boxes->records().isEmpty());
    }

private:
    // A recording ended by a change of its grid: one box says so, and two more passes later there is
    // still one outcome and no table.
    void checkDroppedForTheGrid(const QSignalSpy& finished)
    {
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QVERIFY2(_boxes->last().text.contains("changed while the through was recorded"),
                 qPrintable(_boxes->last().text));
        QVERIFY(twoPasses());
        QCOMPARE(finished.count(), 1);
        QVERIFY(!calibration().isCalibrated());
        QCOMPARE(calibration().getLevel(0), 0.0f);
    }

    bool connectAnalyzer(bool http) { return AnalyzerSession::connect(_emu, http); }

    // A change of the first range as the scan page or the generator makes it.
    static void changeFirstRange(const QString& change)
    {
        KMORangeSliced* first = scan().getRangeSliced(EKMORangeNo::FIRST);
        QVERIFY(first);
        if (change == "start")
            first->setStart(ZCore::TFrequency(100, 1000000), true);
        else if (change == "stop")
            first->setStop(ZCore::TFrequency(800, 1000000), true);
        else if (change == "bandwidth")
            first->setBWIndex(quint8(first->getBWIndex() + 1));
        else if (change == "points")
            first->setSliceMode(KMOScanGenerator::MODE_S21);
        else
            first->resetProgress(true);
    }

    // One recorded sweep with whatever the emulator shows.
    bool record()
    {
        QSignalSpy finished(&calibration(), &SKMOCalibration::signalFinishedCalibration);
        AnalyzerSession::startThroughCalibration();
        return TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS) &&
               calibration().isCalibrated() && pauseAndIdle();
    }

    // Two whole passes of the first range after the one in progress. The range's end flag stays set after
    // its first pass, so the ends are told by the slices that reach the last point.
    bool twoPasses()
    {
        int ends = 0;
        QObject listener;
        connect(&scan(), &SKMODataScan::signalParsedScanRangeData, &listener,
                [&ends](EKMORangeNo range_no, ushort start, ushort length) {
                    const auto* range = scan().getRangeSliced(range_no);
                    if (range_no == EKMORangeNo::FIRST && range && start + length >= int(range->getPoints()))
                        ++ends;
                });
        scan().setScanPause(false, true);
        return TqsTest::waitFor([&] { return ends >= 2; }, WAIT_MS) && pauseAndIdle();
    }

    bool pauseAndIdle() { return AnalyzerSession::pauseAndIdle(); }

    QList<EmuFrame> requestsOf(quint16 cmd) const { return TwoPortApp::requestsOf(*_emu, cmd); }

    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestKMOCalibration)
#include "tst_kmocalibration.moc"
