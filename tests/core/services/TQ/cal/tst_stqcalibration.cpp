// The reflectometer calibration service against the instrument emulator (type 8) on a pseudo-terminal,
// through the real serial port, device manager, command queue, transfer and data scan.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/cal/TQCalibStore.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"
#include "core/services/TQ/ds/TQRangeSliced.h"

#include "support/BandwidthIndexRestore.h"
#include "support/EmuCommands.h"
#include "support/EmuDut.h"
#include "support/EmuReflectometerDialect.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

using namespace TqsTest;
using ZData::EDeviceClasses;
using ZData::MDevice;
using ZData::DM::SerialPort;
using ZData::DM::TcpLink;
using ZData::TQ::STQCalibration;
using ZData::TQ::STQDataScan;
using ZData::TQ::CAL::TQCalibData;
namespace CAL = ZData::TQ::CAL;

namespace {

constexpr int WAIT_MS = TwoPortSession::WAIT_MS;

STQCalibration& calibration()
{
    return STQCalibration::instance();
}

STQDataScan& scan()
{
    return STQDataScan::instance();
}

QString deviceId()
{
    return MDevice::instance().deviceInfo().id;
}

int requestCount(const InstrumentEmulator& emu, quint16 cmd)
{
    int count = 0;
    for (const EmuFrame& frame : emu.requests())
        count += frame.header.cmd == cmd ? 1 : 0;
    return count;
}

// Stops the sweep at the end of its pass and waits until nothing is queued.
[[nodiscard]] bool pauseScan()
{
    if (!scan().isPaused())
        scan().rewindAfterIteration();
    return TqsTest::waitFor([] { return scan().isPaused(); }, WAIT_MS) && TwoPortSession::waitForIdleQueue();
}

// The same grid and the same open, short and load values on it.
void expectSameCalibration(const TQCalibData& got, const TQCalibData& expected)
{
    QCOMPARE(got.getCalibrationType(), expected.getCalibrationType());
    QCOMPARE(got.getRange().getStart(), expected.getRange().getStart());
    QCOMPARE(got.getRange().getStop(), expected.getRange().getStop());
    QCOMPARE(got.getRange().getPoints(), expected.getRange().getPoints());
    for (const quint8 type : {quint8(CAL::OPEN), quint8(CAL::SHORT), quint8(CAL::LOAD)})
        for (int k = 0; k < int(expected.getRange().getPoints()); ++k)
            QCOMPARE(got.getTermArray(type)[k], expected.getTermArray(type)[k]);
}

} // namespace

class TestSTQCalibration : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<InstrumentEmulator> _emu;
    int _finished_at_startup = 0;

    QString calibDir() const { return _data.filePath(QStringLiteral("appdata")); }

    // A reflectometer through its start-up and its calibration's first finish, the sweep paused.
    // prepare sets the emulator up before the link opens; http goes through the emulator's HTTP bridge
    // instead of the pseudo-terminal.
    [[nodiscard]] bool connectDevice(const std::function<void(EmuEngine&)>& prepare = {}, bool http = false)
    {
        QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
        _emu = std::make_unique<InstrumentEmulator>(8);
        if (prepare)
            prepare(*_emu->lock());
        if (!openLink(http))
            return false;
        if (!TqsTest::waitFor(
                [&] { return finished.count() >= 1 && requestCount(*_emu, EmuCmd::GET_SCAN_DATA) > 0; },
                WAIT_MS))
            return false;
        const bool paused = pauseScan();
        _finished_at_startup = finished.count();
        return paused;
    }

    [[nodiscard]] bool openLink(bool http)
    {
        if (http) {
            if (!_emu->startHttp())
                return false;
            TcpLink& link = TcpLink::instance();
            link.open(_emu->httpAddress());
            // The first connection is made on the event loop.
            return TqsTest::waitFor([&link] { return link.isOpen(); }, WAIT_MS);
        }
        const QString path = _emu->openPty();
        if (path.isEmpty())
            return false;
        SerialPort::instance().config().port_name = path;
        return SerialPort::instance().open(true);
    }

    void disconnectDevice()
    {
        if (TcpLink::instance().isOpen())
            TcpLink::instance().close();
        SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZData::DM::CommandQueue::instance().clear();
    }

    // Measures one standard attached to the emulator's port with the next pass; the scan is left paused.
    [[nodiscard]] bool measure(quint8 type, EmuStandard standard)
    {
        _emu->lock()->dut().attachStandard(standard);
        QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
        calibration().setupCalibration(type);
        return TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS) && pauseScan();
    }

    // With a device under test attached, every corrected point of the sweep is its reflection.
    void expectCorrectedSweep()
    {
        _emu->lock()->dut().attachLoad(EmuDut::delayLine(0.05, 0.7, EmuComplex(0.4, -0.3)));

        // Two passes: the first slice of the first may have been asked for before the load was attached.
        int passes = 0;
        const QMetaObject::Connection stop =
            connect(&scan(), &STQDataScan::signalProcessedLastSlice, this, [&passes] {
                if (++passes == 2)
                    scan().setUserScanPause(true);
            });
        scan().setScanPause(false, true);
        QVERIFY(TqsTest::waitFor([&] { return passes >= 2; }, WAIT_MS));
        disconnect(stop);
        QVERIFY(TwoPortSession::waitForIdleQueue());

        const quint32 points = scan().getRangeSliced()->getPoints();
        QVector<quint64> grid;
        scan().getRangeSliced()->fillFrequencies(grid);
        QVector<ZData::TScanPoint> swept;
        scan().getScanData(0, points, swept);
        QCOMPARE(quint32(swept.size()), points);
        QVector<ZData::TScanPoint> raw;
        scan().getRawScanData(0, points, raw);
        QCOMPARE(quint32(raw.size()), points);
        auto engine = _emu->lock();
        // Uncorrected, the readings are far from the device's reflection.
        const EmuComplex first_raw(raw[0].value.real(), raw[0].value.imag());
        QVERIFY(std::abs(first_raw - engine->dut().actualS11(double(grid[0]))) > 1e-2);
        for (int i = 0; i < int(points); ++i) {
            const EmuComplex expected = engine->dut().actualS11(double(grid[i]));
            const EmuComplex got(swept[i].value.real(), swept[i].value.imag());
            QVERIFY2(std::abs(got - expected) < 1e-3,
                     qPrintable(QStringLiteral("point %1: %2%3i").arg(i).arg(got.real()).arg(got.imag())));
        }
    }

private slots:
    void initTestCase()
    {
        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath("en"));
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
        calibration().setDataDir(calibDir());
    }

    void init() { _boxes->clear(); }

    void cleanup()
    {
        disconnectDevice();
        QVERIFY(QDir(_data.path() + "/profiles/VNA_TQ").removeRecursively());
        QVERIFY(QDir(calibDir()).removeRecursively());
    }

    // A fresh data folder: the table is made, the empty entry leads to the factory calibration, the
    // service finishes once and the sweep starts.
    void startupWithoutFile()
    {
        LogCapture log;
        QVERIFY(connectDevice());
        QCOMPARE(_finished_at_startup, 1);
        QCOMPARE(
            log.count(QtWarningMsg, QStringLiteral("given path is emtpy thus cannot read calibration file")),
            1);
        const CAL::TQCalibStore* store = calibration().getCalibStore();
        QVERIFY(QFile(store->getTablePath()).open(QIODevice::ReadOnly));
        QFile table(store->getTablePath());
        QVERIFY(table.open(QIODevice::ReadOnly));
        QVERIFY(table.readAll().contains("desc"));
        QVERIFY(store->getLastUsedCalibFile(deviceId()).isEmpty());

        const TQCalibData* factory = calibration().getFactoryCalibData();
        const TQCalibData* active = calibration().getCalibData();
        QVERIFY(factory->getRange().getPoints() > 0);
        QCOMPARE(factory->getCalibrationType(), quint8(CAL::FULL));
        QCOMPARE(active->getCalibrationType(), quint8(CAL::FACTORY));
        QCOMPARE(active->getRange().getStart(), factory->getRange().getStart());
        for (const quint8 type : {quint8(CAL::OPEN), quint8(CAL::SHORT), quint8(CAL::LOAD)})
            for (const int k : {0, int(factory->getRange().getPoints()) - 1})
                QCOMPARE(active->getTermArray(type)[k], factory->getTermArray(type)[k]);
        QCOMPARE(calibration().getBandEdges(), QVector<quint64>{99999999ULL});
        QVERIFY(_boxes->records().isEmpty());
    }

    // The entry of a file that cannot be read is emptied after the formatter's warning; a readable one
    // becomes the active calibration with one send of the active VCO tables.
    void startupRestore_data()
    {
        QTest::addColumn<bool>("corrupt");
        QTest::newRow("corrupt file") << true;
        QTest::newRow("valid file") << false;
    }

    void startupRestore()
    {
        QFETCH(bool, corrupt);
        QVERIFY(connectDevice());
        // The factory read ends with a send of the active VCO tables; a restore adds one more.
        const int factory_sends = requestCount(*_emu, EmuCmd::SEND_ACTIVE_CALIB_VCO);
        QVERIFY(factory_sends > 0);
        const QString path = calibDir() + QStringLiteral("/restore.cbinx");
        if (corrupt) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a calibration");
            file.close();
            QVERIFY(calibration().setLastUsedCalibFile(path));
        } else {
            QVERIFY(calibration().saveCalibrationFile(path));
        }
        QCOMPARE(calibration().getCalibStore()->getLastUsedCalibFile(deviceId()), path);
        disconnectDevice();
        _boxes->clear();

        LogCapture log;
        QVERIFY(connectDevice());
        QCOMPARE(_finished_at_startup, 1);
        const TQCalibData* active = calibration().getCalibData();
        if (corrupt) {
            QCOMPARE(_boxes->count(), 1);
            QVERIFY(calibration().getCalibStore()->getLastUsedCalibFile(deviceId()).isEmpty());
            QVERIFY(active->getSourcePath().isEmpty());
            QCOMPARE(requestCount(*_emu, EmuCmd::SEND_ACTIVE_CALIB_VCO), factory_sends);
        } else {
            QVERIFY(_boxes->records().isEmpty());
            QCOMPARE(log.count(QtInfoMsg, QStringLiteral(">> loading calibration data from: ") + path), 1);
            QCOMPARE(active->getSourceText(), QStringLiteral("restore.cbinx"));
            QCOMPARE(calibration().getCalibStore()->getLastUsedCalibFile(deviceId()), path);
            QCOMPARE(requestCount(*_emu, EmuCmd::SEND_ACTIVE_CALIB_VCO), 2 * factory_sends);
        }
    }

    // The last used file is gone when the instrument connects: its warning opens once the transfer's reply
    // handling has returned, so a class change served while the box waits (the instrument back in its boot
    // loader, another instrument) deletes the transfer without it being touched again.
    void missingFileBoxServesClassChange_data()
    {
        QTest::addColumn<EDeviceClasses>("next_class");
        QTest::newRow("spectrum analyzer") << EDeviceClasses::KMO;
        QTest::newRow("no instrument") << EDeviceClasses::DEFAULT;
    }

    void missingFileBoxServesClassChange()
    {
        QFETCH(EDeviceClasses, next_class);
        QVERIFY(connectDevice());
        const QString path = calibDir() + QStringLiteral("/gone.cbinx");
        QVERIFY(calibration().saveCalibrationFile(path));
        QVERIFY(QFile::remove(path));
        disconnectDevice();
        _boxes->clear();

        ZCore::AppConfigurator& configurator = ZCore::AppConfigurator::instance();
        QPointer<CAL::TQCalibTransfer> transfer;
        _boxes->setWhileOpen([&](const RecordingBoxPresenter::Box&) {
            transfer = calibration().getCalibTransfer();
            configurator.loadPreset(next_class);
        });
        _emu = std::make_unique<InstrumentEmulator>(8);
        QVERIFY(openLink(false));
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        _boxes->setWhileOpen({});
        TqsTest::wait(100);

        QCOMPARE(_boxes->last().text, qtTrId("wb_err_calib_cant_open_file").arg(path));
        QVERIFY(_boxes->last().modal);
        QCOMPARE(configurator.activeDeviceClass(), next_class);
        QVERIFY(transfer.isNull());
        QVERIFY(calibration().getCalibTransfer() == nullptr);
        QCOMPARE(_boxes->count(), 1);
    }

    void choiceWhileRestoring_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::newRow("standard measured") << true;
        QTest::newRow("calibration file") << false;
    }

    // The restored file's VCO tables are still on their way (delayed replies) when the user measures a
    // standard or reads a file: the choice ends the restore, the standard keeps its terms, and the sweep
    // resumes once, after the user's operation, never while the standard is measured.
    void choiceWhileRestoring()
    {
        QFETCH(bool, standard);
        QVERIFY(connectDevice());
        const QString chosen = calibDir() + QStringLiteral("/chosen.cbinx");
        QVERIFY(calibration().saveCalibrationFile(chosen));
        QVERIFY(calibration().saveCalibrationFile(calibDir() + QStringLiteral("/restore.cbinx")));
        disconnectDevice();

        QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
        int finished_measuring = 0;
        const QMetaObject::Connection watch =
            connect(&calibration(), &STQCalibration::signalFinishedCalibration, this, [&] {
                if (calibration().isMeasuringStandard())
                    ++finished_measuring;
            });
        _emu = std::make_unique<InstrumentEmulator>(8);
        _emu->lock()->addFault(EmuFault::late(100).forCommand(EmuCmd::SEND_ACTIVE_CALIB_VCO));
        QVERIFY(openLink(false));
        using Sequence = CAL::TQCalibTransfer::ESequence;
        QVERIFY(TqsTest::waitFor(
            [] {
                const CAL::TQCalibTransfer* transfer = calibration().getCalibTransfer();
                return transfer && transfer->sequence() == Sequence::ActiveVco &&
                       calibration().getCalibData()->getSourceText() == QStringLiteral("restore.cbinx");
            },
            WAIT_MS));
        QCOMPARE(finished.count(), 0);
        const CAL::TQCalibTransfer* transfer = calibration().getCalibTransfer();
        if (standard) {
            _emu->lock()->dut().attachStandard(EmuStandard::Open);
            calibration().setupCalibration(CAL::OPEN);
        } else {
            calibration().readCalibrationFile(chosen);
        }
        QVERIFY(TqsTest::waitFor([&] { return finished.count() >= 1 && !transfer->isBusy(); }, WAIT_MS));
        TqsTest::wait(200);
        disconnect(watch);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished_measuring, 0);
        QVERIFY(!scan().isPaused());
        _emu->lock()->clearFaults();
        QVERIFY(pauseScan());
        QVERIFY(_boxes->records().isEmpty());
        if (standard) {
            const TQCalibData* measured = calibration().getMeasuredData();
            QVERIFY(measured->hasCalibrationType(CAL::OPEN));
            const auto* slicer = scan().getRangeSliced();
            const int last = int(slicer->getPoints()) - 1;
            const EmuComplex expected =
                _emu->lock()->dut().measuredStandard(EmuStandard::Open, double(slicer->getStopFreq().hz()));
            const auto got = measured->getTermArray(CAL::OPEN)[last];
            QVERIFY(std::abs(EmuComplex(got.real(), got.imag()) - expected) < 1e-5);
        } else {
            QCOMPARE(calibration().getCalibData()->getSourceText(), QStringLiteral("chosen.cbinx"));
            QCOMPARE(calibration().getCalibStore()->getLastUsedCalibFile(deviceId()), chosen);
        }
    }

    void userEndsRestoreBeforeItsRewind_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("reset to the factory calibration") << 0;
        QTest::newRow("removal of a standard") << 1;
        QTest::newRow("standard measured") << 2;
    }

    // The user resumes the sweep while the factory calibration is read; at the end of the read the restore
    // parks the last used file behind a rewind after the slice in flight, and before that slice's reply the
    // user chooses a calibration. The restore's file is dropped, the rewind is the user's: the sweep goes
    // on after it, and a standard is measured over a whole pass.
    void userEndsRestoreBeforeItsRewind()
    {
        QFETCH(int, choice);
        QVERIFY(connectDevice());
        const QString path = calibDir() + QStringLiteral("/restore.cbinx");
        QVERIFY(calibration().saveCalibrationFile(path));
        disconnectDevice();

        LogCapture log;
        bool resumed = false;
        bool chosen = false;
        int asked = 0;
        int sends = 0;
        int finished = 0;
        QObject guard;
        connect(&calibration(), &STQCalibration::signalFinishedCalibration, &guard, [&] {
            if (chosen)
                ++finished;
        });
        const auto choose = [&] {
            // The file is parked: the scan still runs and the calibration in force is not the file's.
            if (chosen || log.count(QStringLiteral(">> loading calibration data from: ") + path) == 0)
                return;
            chosen = true;
            QVERIFY(!scan().isPaused());
            QVERIFY(calibration().getCalibData()->getSourceText() != QStringLiteral("restore.cbinx"));
            asked = requestCount(*_emu, EmuCmd::GET_SCAN_DATA);
            sends = requestCount(*_emu, EmuCmd::SEND_ACTIVE_CALIB_VCO);
            if (choice == 0) {
                calibration().resetCalibration();
            } else if (choice == 1) {
                calibration().removeCalibration(CAL::OPEN);
            } else {
                calibration().setupCalibration(CAL::OPEN);
            }
        };
        // The user resumes the sweep once the read has begun. The choice follows the restore at once, with
        // the reply to the slice in flight still to come.
        connect(&calibration(), &STQCalibration::signalStartedCalibration, &guard, [&] {
            if (std::exchange(resumed, true))
                return;
            scan().setUserScanPause(false);
            connect(calibration().getCalibTransfer(), &CAL::TQCalibTransfer::signalSequenceEnded, &guard,
                    [&] { choose(); });
        });
        _emu = std::make_unique<InstrumentEmulator>(8);
        // At the port all along: the slice in flight at the choice is the standard's too.
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        QVERIFY(openLink(false));
        QTRY_VERIFY_WITH_TIMEOUT(chosen, WAIT_MS);
        // The slice in flight, then the sweep goes on.
        QTRY_VERIFY_WITH_TIMEOUT(requestCount(*_emu, EmuCmd::GET_SCAN_DATA) >= asked + 3, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, WAIT_MS);
        QVERIFY(!scan().isPaused());
        TqsTest::wait(100);
        QCOMPARE(finished, 1);
        QCOMPARE(requestCount(*_emu, EmuCmd::SEND_ACTIVE_CALIB_VCO), sends);
        QVERIFY(calibration().getCalibData()->getSourceText() != QStringLiteral("restore.cbinx"));
        QVERIFY(pauseScan());
        QVERIFY(_boxes->records().isEmpty());
        if (choice != 2)
            return;
        // Its pass ran to its end.
        QVERIFY(calibration().getMeasuredData()->hasCalibrationType(CAL::OPEN));
    }

    // SHORT on a fresh device takes the factory values for the rest and the scan's grid; OPEN and LOAD
    // complete it and it is autosaved; removing LOAD and resetting go back to factory values.
    void measureRemoveReset()
    {
        QVERIFY(connectDevice());
        const TQCalibData* factory = calibration().getFactoryCalibData();
        const CAL::TQCalibStore* store = calibration().getCalibStore();
        QSignalSpy types(&calibration(), &STQCalibration::signalFinishedCalibType);

        QVERIFY(measure(CAL::SHORT, EmuStandard::Short));
        QCOMPARE(types.count(), 1);
        QCOMPARE(types[0][0].toInt(), int(CAL::SHORT));
        QCOMPARE(calibration().getCurrentCalibType(), quint8(0));
        // The scan's grid is not the factory one: the standard starts a calibration of its own, and
        // the factory one stays in force until that is complete.
        const TQCalibData* active = calibration().getMeasuredData();
        QVERIFY(active != calibration().getCalibData());
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FACTORY));
        QCOMPARE(calibration().getCalibData()->getRange().getStart(), factory->getRange().getStart());
        QCOMPARE(active->getCalibrationType(), quint8(CAL::SHORT));
        const auto* slicer = scan().getRangeSliced();
        QCOMPARE(active->getRange().getStart(), quint64(slicer->getStartFreq().hz()));
        QCOMPARE(active->getRange().getStop(), quint64(slicer->getStopFreq().hz()));
        QCOMPARE(quint32(active->getRange().getPoints()), slicer->getPoints());
        const int last = int(slicer->getPoints()) - 1;
        // No factory value of another grid stands beside the measured standard.
        QCOMPARE(active->getTermArray(CAL::OPEN)[last], TQCalibData::Complex());
        {
            // What the instrument read for the short at the last point of the grid.
            const EmuComplex expected =
                _emu->lock()->dut().measuredStandard(EmuStandard::Short, double(slicer->getStopFreq().hz()));
            const auto got = active->getTermArray(CAL::SHORT)[last];
            QVERIFY(std::abs(EmuComplex(got.real(), got.imag()) - expected) < 1e-5);
        }
        QVERIFY(!QFile::exists(store->getAutosavePath()));

        QVERIFY(measure(CAL::OPEN, EmuStandard::Open));
        QVERIFY(!QFile::exists(store->getAutosavePath()));
        QVERIFY(measure(9, EmuStandard::Load));
        QCOMPARE(types.count(), 3);
        QCOMPARE(types[2][0].toInt(), int(CAL::LOAD));
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FULL));
        QCOMPARE(calibration().getMeasuredData(), calibration().getCalibData());
        QCOMPARE(calibration().getCalibData()->getRange().getStart(), quint64(slicer->getStartFreq().hz()));
        const QString autosave = store->getAutosavePath();
        QVERIFY(autosave.endsWith(QStringLiteral("autosave.cbinx")));
        QVERIFY(autosave.contains(deviceId()));
        QVERIFY(QFile::exists(autosave));
        QCOMPARE(store->getLastUsedCalibFile(deviceId()), autosave);

        QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
        calibration().removeCalibration(CAL::LOAD);
        active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(CAL::OPEN | CAL::SHORT));
        QCOMPARE(active->getTermArray(CAL::LOAD)[last], factory->getTermArray(CAL::LOAD)[last]);
        QVERIFY(active->getTermArray(CAL::OPEN)[last] != factory->getTermArray(CAL::OPEN)[last]);
        QCOMPARE(finished.count(), 1);
        QVERIFY(pauseScan());

        calibration().resetCalibration();
        QCOMPARE(active->getCalibrationType(), quint8(CAL::FACTORY));
        QCOMPARE(active->getTermArray(CAL::OPEN)[last], factory->getTermArray(CAL::OPEN)[last]);
        QCOMPARE(active->getSourceText(), qtTrId("wb_calib_loaded_none"));
        QVERIFY(store->getLastUsedCalibFile(deviceId()).isEmpty());
        QCOMPARE(finished.count(), 2);
        QVERIFY(pauseScan());
    }

    // With the factory calibration on the sweep's grid, or OPEN, SHORT and LOAD measured, both through
    // the instrument's non-ideal error terms, the corrected sweep is the reflection of the device under
    // test at every point.
    void correctedSweep_data()
    {
        QTest::addColumn<bool>("factory");
        QTest::addColumn<bool>("http");
        QTest::newRow("factory calibration, pseudo-terminal") << true << false;
        QTest::newRow("user calibration, pseudo-terminal") << false << false;
        QTest::newRow("factory calibration, HTTP bridge") << true << true;
        QTest::newRow("user calibration, HTTP bridge") << false << true;
    }

    void correctedSweep()
    {
        QFETCH(bool, factory);
        QFETCH(bool, http);
        if (factory) {
            // The factory slot on the sweep's grid, its readings made from the emulator's error terms.
            QVERIFY(connectDevice({}, http));
            const auto* slicer = scan().getRangeSliced();
            const qint64 start = qint64(slicer->getStartFreq().hz());
            const qint64 stop = qint64(slicer->getStopFreq().hz());
            const qint64 count = slicer->getPoints();
            disconnectDevice();
            QVERIFY(connectDevice(
                [&](EmuEngine& engine) {
                    engine.reflectometer()->setCalibrationSlot(0, EmuCalSlot::factory(start, stop, count));
                },
                http));
            QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FACTORY));
            QVERIFY(!calibration().getCalibData()->getRange().isEmpty());
        } else {
            QVERIFY(connectDevice({}, http));
            QVERIFY(measure(CAL::OPEN, EmuStandard::Open));
            QVERIFY(measure(CAL::SHORT, EmuStandard::Short));
            QVERIFY(measure(CAL::LOAD, EmuStandard::Load));
            QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FULL));
        }
        expectCorrectedSweep();
    }

    // A calibration measured at one frequency (a zero span, set on the range or the only one the
    // instrument's scan range holds) corrects the sweep, is autosaved, saved and loaded, and goes to a
    // slot of the instrument and back whole.
    void zeroSpanCalibration_data()
    {
        QTest::addColumn<quint32>("points");
        QTest::addColumn<bool>("one_frequency_instrument");
        QTest::newRow("2 points") << 2u << false;
        QTest::newRow("1000 points") << 1000u << false;
        QTest::newRow("1000 points, instrument of one frequency") << 1000u << true;
    }

    void zeroSpanCalibration()
    {
        QFETCH(quint32, points);
        QFETCH(bool, one_frequency_instrument);
        constexpr double HZ = 433920000;
        ZData::TQ::DS::TQRangeSliced* slicer = nullptr;
        if (one_frequency_instrument) {
            QVERIFY(connectDevice([](EmuEngine& engine) {
                engine.setOptions(QStringLiteral("SR=433920000,433920000;PR=3;BW=1,10,100"));
            }));
            slicer = scan().getRangeSliced();
        } else {
            QVERIFY(connectDevice());
            slicer = scan().getRangeSliced();
            slicer->setCenter(ZCore::TFrequency(HZ), false);
            slicer->setSpan(ZCore::TFrequency::zero(), false);
        }
        slicer->setPoints(points, true);
        QVERIFY(slicer->isZeroSpan());
        QCOMPARE(slicer->getStartFreq().hz(), HZ);
        QCOMPARE(slicer->getStopFreq().hz(), HZ);

        QVERIFY(measure(CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(CAL::LOAD, EmuStandard::Load));
        const TQCalibData measured = *calibration().getCalibData();
        QCOMPARE(measured.getCalibrationType(), quint8(CAL::FULL));
        QCOMPARE(measured.getRange().getStart(), quint64(HZ));
        QCOMPARE(measured.getRange().getStop(), quint64(HZ));
        QCOMPARE(quint32(measured.getRange().getPoints()), points);
        const CAL::TQCalibStore* store = calibration().getCalibStore();
        const QString autosave = store->getAutosavePath();
        QVERIFY(QFile::exists(autosave));
        QCOMPARE(store->getLastUsedCalibFile(deviceId()), autosave);
        expectCorrectedSweep();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pauseScan());

        const QString saved = calibDir() + QStringLiteral("/cw.cbinx");
        QVERIFY(calibration().saveCalibrationFile(saved));
        for (const QString& file : {autosave, saved}) {
            calibration().resetCalibration();
            QVERIFY(pauseScan());
            QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
            calibration().readCalibrationFile(file);
            QVERIFY(TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS));
            QVERIFY(pauseScan());
            QCOMPARE(calibration().getCalibData()->getSourceText(), QFileInfo(file).fileName());
            expectSameCalibration(*calibration().getCalibData(), measured);
        }

        // To user slot 2 and back.
        CAL::TQCalibTransfer* transfer = calibration().getCalibTransfer();
        QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
        transfer->setPreset(2);
        transfer->initSendCalibData();
        QVERIFY(TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS));
        QVERIFY(pauseScan());
        QCOMPARE(transfer->lastOutcome(), CAL::TQCalibTransfer::EOutcome::Done);
        {
            auto engine = _emu->lock();
            const EmuCalSlot* slot = engine->reflectometer()->calibrationSlot(2);
            QVERIFY(slot != nullptr);
            QCOMPARE(slot->s11.start, qint64(HZ));
            QCOMPARE(slot->s11.stop, qint64(HZ));
            QCOMPARE(slot->s11.points, qint64(points));
        }
        calibration().resetCalibration();
        QVERIFY(pauseScan());
        transfer->initRequestCalibData();
        QVERIFY(TqsTest::waitFor([&] { return finished.count() == 3; }, WAIT_MS));
        QVERIFY(pauseScan());
        QCOMPARE(transfer->lastOutcome(), CAL::TQCalibTransfer::EOutcome::Done);
        QCOMPARE(calibration().getCalibData()->getSourceText(), QStringLiteral("slot #2"));
        expectSameCalibration(*calibration().getCalibData(), measured);
        QTest::qWait(0);
        QCOMPARE(_boxes->count(), 0);
    }

    // The autosaved calibration is the one the next start-up of the instrument restores.
    void reconnectionRestoresAutosave()
    {
        QVERIFY(connectDevice());
        QVERIFY(measure(CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(CAL::LOAD, EmuStandard::Load));
        const TQCalibData measured = *calibration().getCalibData();
        const QString autosave = calibration().getCalibStore()->getAutosavePath();
        QVERIFY(QFile::exists(autosave));
        SerialPort::instance().close(true);
        _emu.reset();

        LogCapture log;
        QVERIFY(connectDevice());
        QCOMPARE(log.count(QtInfoMsg, QStringLiteral(">> loading calibration data from: ") + autosave), 1);
        const TQCalibData* active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(CAL::FULL));
        QCOMPARE(active->getSourceText(), QStringLiteral("autosave.cbinx"));
        QCOMPARE(active->getRange().getStart(), measured.getRange().getStart());
        QCOMPARE(active->getRange().getPoints(), measured.getRange().getPoints());
        const int last = measured.getRange().getPoints() - 1;
        for (const quint8 type : {quint8(CAL::OPEN), quint8(CAL::SHORT), quint8(CAL::LOAD)})
            QCOMPARE(active->getTermArray(type)[last], measured.getTermArray(type)[last]);
    }

    // A file read while the sweep runs waits for the end of the pass; a lost link or an unload of the
    // service before then drops it, so the end of a later pass activates nothing.
    void pendingFileDropped_data()
    {
        QTest::addColumn<bool>("unload");
        QTest::newRow("link lost") << false;
        QTest::newRow("service unloaded") << true;
    }

    void pendingFileDropped()
    {
        QFETCH(bool, unload);
        QVERIFY(connectDevice());
        const QString path = calibDir() + QStringLiteral("/pending.cbinx");
        QVERIFY(calibration().saveCalibrationFile(path));
        QSignalSpy last(&scan(), &STQDataScan::signalProcessedLastSlice);
        scan().setScanPause(false, true);
        QVERIFY(!scan().isPaused());
        calibration().readCalibrationFile(path);
        QVERIFY(calibration().getCalibData()->getSourcePath().isEmpty());
        if (unload) {
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        } else {
            SerialPort::instance().close(true);
            _emu.reset();
        }
        emit scan().signalFinishedIteration();
        QTest::qWait(0);
        QVERIFY(calibration().getCalibData()->getSourcePath().isEmpty());
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FACTORY));
    }

    // The last used path follows only a save that wrote the file.
    void failedSaveKeepsEntry()
    {
        QVERIFY(connectDevice());
        const QString good = calibDir() + QStringLiteral("/good.cbinx");
        QVERIFY(calibration().saveCalibrationFile(good));
        LogCapture log;
        QVERIFY(!calibration().saveCalibrationFile(calibDir() + QStringLiteral("/missing/dir/bad.cbinx")));
        QVERIFY(!calibration().saveCalibrationFile(QString()));
        QCOMPARE(
            log.count(QtWarningMsg, QStringLiteral("given path is emtpy thus cannot save calibration file")),
            1);
        QCOMPARE(calibration().getCalibStore()->getLastUsedCalibFile(deviceId()), good);
    }

    // The instrument lists three bandwidths.
    void bandwidthIndexRestore_data() { BandwidthIndexRestore::addRows(2); }

    // The profile's index, before the instrument's list is known and bound to it once it is.
    void bandwidthIndexRestore()
    {
        QFETCH(bool, connected);
        if (connected)
            QVERIFY(connectDevice());
        else
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_TQ);
        BandwidthIndexRestore::check(calibration(),
                                     [] { return int(calibration().getCalibData()->getBandwidthIdx()); });
    }

    // Type 3 would mark OPEN and SHORT measured while storing neither: refused, no pass started.
    void refusesTypeThree()
    {
        QVERIFY(connectDevice());
        LogCapture log;
        QSignalSpy started(&calibration(), &STQCalibration::signalStartedCalibration);
        const int scans = requestCount(*_emu, EmuCmd::GET_SCAN_DATA);
        calibration().setupCalibration(3);
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("refused calibration type: 3")), 1);
        QCOMPARE(started.count(), 0);
        QCOMPARE(calibration().getCurrentCalibType(), quint8(0));
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FACTORY));
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QVERIFY(scan().isPaused());
        QCOMPARE(requestCount(*_emu, EmuCmd::GET_SCAN_DATA), scans);
    }

    // "Get calibration data" from an empty user slot, or a read the instrument refuses, leaves the
    // measured calibration in force and the instrument's active tables as they were, says so once, and
    // the scan goes on.
    void failedDownloadKeepsMeasuredCalibration_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty slot") << false;
        QTest::newRow("data read refused") << true;
    }

    void failedDownloadKeepsMeasuredCalibration()
    {
        QFETCH(bool, refused);
        QVERIFY(connectDevice());
        QVERIFY(measure(CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(CAL::LOAD, EmuStandard::Load));
        const TQCalibData before = *calibration().getCalibData();
        QCOMPARE(before.getCalibrationType(), quint8(CAL::FULL));
        QByteArray tables[2];
        {
            auto engine = _emu->lock();
            tables[0] = engine->reflectometer()->activeVcoTable(0);
            tables[1] = engine->reflectometer()->activeVcoTable(1);
            if (refused) {
                engine->reflectometer()->setCalibrationSlot(
                    2, EmuCalSlot::factory(100000000, 300000000, 201, 4));
                engine->addFault(EmuFault::refuse().forCommand(EmuCmd::READ_CALIB_DATA).everyNth(2));
            }
        }
        _boxes->clear();
        QSignalSpy finished(&calibration(), &STQCalibration::signalFinishedCalibration);
        calibration().getCalibTransfer()->setPreset(2);
        calibration().getCalibTransfer()->initRequestCalibData();
        QVERIFY(TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS));
        QVERIFY(pauseScan());
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QVERIFY2(_boxes->last().text.contains(refused
                                                  ? QStringLiteral("failed to read calibration from slot: 2")
                                                  : QStringLiteral("no calibration in slot 2")),
                 qPrintable(_boxes->last().text));
        const TQCalibData* active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(CAL::FULL));
        QCOMPARE(active->getSourceText(), before.getSourceText());
        QCOMPARE(active->getRange().getStart(), before.getRange().getStart());
        QCOMPARE(active->getRange().getPoints(), before.getRange().getPoints());
        for (const quint8 type : {quint8(CAL::OPEN), quint8(CAL::SHORT), quint8(CAL::LOAD)})
            for (int k = 0; k < int(before.getRange().getPoints()); ++k)
                QCOMPARE(active->getTermArray(type)[k], before.getTermArray(type)[k]);
        auto engine = _emu->lock();
        QCOMPARE(engine->reflectometer()->activeVcoTable(0), tables[0]);
        QCOMPARE(engine->reflectometer()->activeVcoTable(1), tables[1]);
    }

    // A link lost during a measurement ends it: nothing waits for the pass, both records are empty,
    // and the sweeps after a reconnection finish no stale standard.
    void lostLinkEndsMeasurement()
    {
        QVERIFY(connectDevice());
        QSignalSpy types(&calibration(), &STQCalibration::signalFinishedCalibType);
        QSignalSpy parsed(&scan(), &STQDataScan::signalParsedScanChannelData);
        calibration().setupCalibration(CAL::SHORT);
        QCOMPARE(calibration().getCurrentCalibType(), quint8(CAL::SHORT));
        QVERIFY(TqsTest::waitFor([&] { return parsed.count() >= 1; }, WAIT_MS));
        SerialPort::instance().close(true);
        _emu.reset();
        QCOMPARE(calibration().getCurrentCalibType(), quint8(0));
        QCOMPARE(calibration().getCalibData()->getRange().getPoints(), quint16(0));
        QCOMPARE(calibration().getFactoryCalibData()->getRange().getPoints(), quint16(0));

        QVERIFY(connectDevice());
        QSignalSpy last(&scan(), &STQDataScan::signalProcessedLastSlice);
        scan().setScanPause(false, true);
        QVERIFY(TqsTest::waitFor([&] { return last.count() >= 2; }, WAIT_MS));
        QVERIFY(pauseScan());
        QCOMPARE(types.count(), 0);
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(CAL::FACTORY));
    }
};

QTEST_MAIN(TestSTQCalibration)
#include "tst_stqcalibration.moc"
