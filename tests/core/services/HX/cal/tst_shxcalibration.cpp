// The two-port calibration service and its transfer against the instrument emulator (type 100) on a
// pseudo-terminal, through the real serial port, device manager, command queue and data scan.
#include "core/services/HX/cal/HXCalibStore.h"
#include "core/services/HX/cal/HXCalibTransfer.h"

#include "support/BandwidthIndexRestore.h"
#include "support/EmuTwoPortDialect.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/MeasuredStandard.h"
#include "support/RecordingBoxPresenter.h"

#include "support/TwoPortApp.h"

#include <QFile>
#include <QPointer>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtEndian>
#include <limits>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using ZData::cmdCode;
using ZData::EDeviceCommands;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;
using ZData::HX::CAL::ECalibrationState;
using ZData::HX::CAL::HXCalibData;

// Registers the emulator types with the meta-type system so they can be carried in QVariant, as
// QTest data columns and fetched values need.
Q_DECLARE_METATYPE(TqsTest::EmuCalSlot)
Q_DECLARE_METATYPE(TqsTest::EmuFault)
Q_DECLARE_METATYPE(TqsTest::EmuStandard)

namespace {

// Command codes of the sweep request and the three calibration reads; they pick frames out of the
// emulator's request log.
const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const quint16 RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
const quint16 DATA = cmdCode(EDeviceCommands::F_READ_CALIB_DATA);
const quint16 VCO = cmdCode(EDeviceCommands::F_READ_CALIB_VCO);
// Id that the emulator reports; startup checks it, and it is the key of this device in the
// calibration table.
const QString DEVICE_ID = QStringLiteral("1-2-3");

// A request of the transfer: command, then the signed 16-bit fields of its payload.
using Request = QList<int>;

// Keeps only RANGE, DATA and VCO frames, each as its command, its header argument, then its
// payload as signed 16-bit words. With up_to_first_scan the list stops at the first SCAN frame,
// which is kept as a lone marker. A comparison can then show that the sweep was not requested
// before the read ended.
QList<Request> transferRequests(InstrumentEmulator& emu, bool up_to_first_scan)
{
    QList<Request> out;
    for (const EmuFrame& frame : emu.requests()) {
        if (frame.header.cmd == SCAN && up_to_first_scan) {
            out << Request{SCAN};
            break;
        }
        if (frame.header.cmd != RANGE && frame.header.cmd != DATA && frame.header.cmd != VCO)
            continue;
        Request request{frame.header.cmd, frame.header.arg};
        for (int at = 0; at + 1 < frame.data.size(); at += 2)
            request << qint16(quint8(frame.data[at]) | (quint8(frame.data[at + 1]) << 8));
        out << request;
    }
    return out;
}

// The factory read of a slot whose ranges hold s11 and s21 points, 508 points per part.
QList<Request> expectedRead(int s11, int s21, quint16 slot = 0)
{
    // The two VCO requests carry 0, 2037 and 2037, 1220, which together reach index 3256, the last
    // one factoryRead checks.
    QList<Request> out{{RANGE, slot}, {VCO, slot, 0, 2037}, {VCO, slot, 2037, 1220}};
    for (int start = 0; start < std::max(s11, s21); start += 508) {
        if (start < s11)
            for (int array = 0; array < 3; ++array)
                out << Request{DATA, slot, start, std::min(508, s11 - start), array};
        if (start < s21)
            out << Request{DATA, slot, start, std::min(508, s21 - start), 3};
    }
    return out;
}

// Narrows each part of an emulator value to float, the precision the calibration record keeps, so
// QCOMPARE meets equal types.
std::complex<float> toFloat(EmuComplex value)
{
    return {float(value.real()), float(value.imag())};
}

} // namespace

// All tests share one application set up once over _data. Each test gets a new emulator, and
// cleanup resets the application between tests.
class TestSHXCalibration : public QObject {
    Q_OBJECT

private slots:
    // The recording presenter replaces the message boxes for the whole run, so every box the
    // service opens is recorded and can be counted.
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(initApp(_data.path()));
    }

    void init()
    {
        _boxes->clear();
        // Clears the hook that missingFileBoxServesClassChange installs, so no box from a later
        // test triggers it.
        _boxes->setWhileOpen({});
        // A new emulator per test starts with its default calibration slots and no faults or
        // logged requests.
        _emu = std::make_unique<InstrumentEmulator>(100);
    }

    void cleanup()
    {
        // Some tests lengthen the restore retry interval; 20 ms is put back before the reset so
        // the next test starts with it.
        calibration().setRestoreRetryInterval(20);
        QVERIFY(reset(_data.path()));
        _emu.reset();
    }

    // The read of the factory slot after the start-up, and the first scan request once it is done; a
    // calibration at one frequency (a zero span) is read whole too.
    void factoryRead_data()
    {
        QTest::addColumn<bool>("one_frequency");
        QTest::newRow("the emulator's grid") << false;
        QTest::newRow("one frequency") << true;
    }

    void factoryRead()
    {
        // A slot with equal start and stop, a zero span, must be read with the same requests as
        // the emulator's own grid.
        QFETCH(bool, one_frequency);
        if (one_frequency)
            _emu->lock()->twoPort()->setCalibrationSlot(0,
                                                        EmuCalSlot::factory(433920000, 433920000, 1000, 5));
        startup();
        // The first sweep request shows the start-up read has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QList<Request> expected = expectedRead(1000, 1000);
        expected << Request{SCAN};
        QCOMPARE(transferRequests(*_emu, true), expected);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QVERIFY(_boxes->records().isEmpty());

        QVERIFY(pauseScan());
        const HXCalibData* factory = calibration().getFactoryCalibData();
        auto engine = _emu->lock();
        const EmuCalSlot* slot = engine->twoPort()->calibrationSlot(0);
        // Channel 0 is the S11 range and channel 1 the S21 range of the record.
        for (int c = 0; c < 2; ++c) {
            const TqsTest::EmuCalRange& range = c == 0 ? slot->s11 : slot->s21;
            QCOMPARE(factory->getRange(c).getStart(), quint64(range.start));
            QCOMPARE(factory->getRange(c).getStop(), quint64(range.stop));
            QCOMPARE(int(factory->getRange(c).getPoints()), 1000);
        }
        QCOMPARE(factory->getCalibrationType(), quint8(ZData::HX::CAL::FULL));
        // Points 507 and 508 straddle the boundary between the first and second 508-point batch,
        // and 999 is the last point.
        for (int array = 0; array < 4; ++array)
            for (int k : {0, 1, 507, 508, 999})
                QCOMPARE(factory->getTermArray(array)[k],
                         toFloat(engine->twoPort()->calibrationValue(0, array, k)));
        // Indices 2036 and 2037 straddle the boundary between the two VCO requests.
        for (int i : {0, 2036, 2037, 3256}) {
            QCOMPARE(factory->getVCO().getFirstTable()[i], qint8(slot->vcoFirst[i]));
            QCOMPARE(factory->getVCO().getSecondTable()[i], qint8(slot->vcoSecond[i]));
        }
        // The active calibration starts as the factory one.
        const HXCalibData* active = calibration().getCalibData();
        // The active record is a separate copy marked FACTORY, while the factory record is marked
        // FULL.
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FACTORY));
        QCOMPARE(active->getTermArray(2)[700], factory->getTermArray(2)[700]);
    }

    // Each row gives how slot 0 is changed, the exact requests expected before the first sweep,
    // and the calibration type the factory record must end with.
    void factorySlots_data()
    {
        QTest::addColumn<bool>("empty_slot");
        QTest::addColumn<qint64>("s21_status");
        QTest::addColumn<int>("s21_points");
        QTest::addColumn<QList<Request>>("expected");
        QTest::addColumn<quint8>("type");

        QList<Request> empty{{RANGE, 0}};
        // An empty slot is read with only the range request, leaves type 0 and raises one box.
        QTest::newRow("empty slot") << true << qint64(1) << 1000 << empty << quint8(0);
        // An S21 status of 0 drops every array-3 request, and the record is BASIC.
        QTest::newRow("S21 channel empty")
            << false << qint64(0) << 1000 << expectedRead(1000, 0) << quint8(ZData::HX::CAL::BASIC);
        // The second batch holds only the S11 arrays: the read still completes.
        QTest::newRow("S21 shorter than S11")
            << false << qint64(1) << 500 << expectedRead(1000, 500) << quint8(ZData::HX::CAL::FULL);
    }

    void factorySlots()
    {
        QFETCH(bool, empty_slot);
        QFETCH(qint64, s21_status);
        QFETCH(int, s21_points);
        QFETCH(QList<Request>, expected);
        QFETCH(quint8, type);
        {
            auto engine = _emu->lock();
            if (empty_slot) {
                engine->twoPort()->clearCalibrationSlot(0);
            } else {
                // The slot is copied out, changed and written back because the emulator hands out
                // a pointer to its own slot.
                EmuCalSlot slot = *engine->twoPort()->calibrationSlot(0);
                slot.s21.status = s21_status;
                slot.s21.points = s21_points;
                engine->twoPort()->setCalibrationSlot(0, slot);
            }
        }
        startup();
        // Whatever the slot held, the scan starts.
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        expected << Request{SCAN};
        QCOMPARE(transferRequests(*_emu, true), expected);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QVERIFY(pauseScan());
        const HXCalibData* factory = calibration().getFactoryCalibData();
        QCOMPARE(factory->getCalibrationType(), type);
        if (empty_slot) {
            QCOMPARE(_boxes->count(), 1);
            QVERIFY(
                _boxes->last().text.contains(QStringLiteral("The instrument has no calibration in slot 0.")));
        } else {
            QVERIFY(_boxes->records().isEmpty());
        }
        // Checks the last point of the shorter S21 array and the last S11 point, which arrive in
        // different batches.
        if (s21_points == 500) {
            auto engine = _emu->lock();
            QCOMPARE(factory->getTermArray(3)[499], toFloat(engine->twoPort()->calibrationValue(0, 3, 499)));
            QCOMPARE(factory->getTermArray(0)[999], toFloat(engine->twoPort()->calibrationValue(0, 0, 999)));
        }
    }

    // Each row breaks one field of one channel's range. The logged warning names S11 by the type
    // BASIC and S21 by THROUGH, and gives the values as the instrument sent them, negatives
    // included.
    void refusedRanges_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("stop");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("warning");
        QTest::newRow("S11 start above stop") << 0 << qint64(3000000) << qint64(2000000) << qint64(10)
                                              << "refused calib range for: EHXCalibrationType::BASIC, start "
                                                 "= 3000000, stop = 2000000, points = 10";
        // 1001 points, one more than the 1000 that the other tests read without complaint.
        QTest::newRow("S21 beyond the arrays") << 1 << qint64(1000000) << qint64(2000000) << qint64(1001)
                                               << "refused calib range for: EHXCalibrationType::THROUGH, "
                                                  "start = 1000000, stop = 2000000, points = "
                                                  "1001";
        QTest::newRow("S11 negative count") << 0 << qint64(1000000) << qint64(2000000) << qint64(-1)
                                            << "refused calib range for: EHXCalibrationType::BASIC, start = "
                                               "1000000, stop = 2000000, points = -1";
        QTest::newRow("S21 negative start") << 1 << qint64(-5) << qint64(2000000) << qint64(100)
                                            << "refused calib range for: EHXCalibrationType::THROUGH, start "
                                               "= -5, stop = 2000000, points = 100";
    }

    // A range the record cannot hold ends the read after the range reply, with the transfer's warning.
    void refusedRanges()
    {
        QFETCH(int, channel);
        QFETCH(qint64, start);
        QFETCH(qint64, stop);
        QFETCH(qint64, points);
        QFETCH(QString, warning);
        {
            auto engine = _emu->lock();
            EmuCalSlot slot = *engine->twoPort()->calibrationSlot(0);
            TqsTest::EmuCalRange& range = channel == 0 ? slot.s11 : slot.s21;
            range.start = start;
            range.stop = stop;
            range.points = points;
            engine->twoPort()->setCalibrationSlot(0, slot);
        }
        LogCapture log;
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        // Only the range request goes out before the sweep: no VCO or DATA request follows a
        // refused range.
        QCOMPARE(transferRequests(*_emu, true), (QList<Request>{{RANGE, 0}, {SCAN}}));
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("HXCalibTransfer >> ") + warning));
        QVERIFY(pauseScan());
    }

    // The fault rewrites the count in replies to one command. 600 passes the 508 points a DATA
    // reply carries; the other two rows pass the tables or the arrays.
    void absurdCounts_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<quint32>("count");
        QTest::newRow("VCO part past the tables") << VCO << quint32(0x7FFF);
        QTest::newRow("data part past the arrays") << DATA << quint32(60000);
        QTest::newRow("data count beyond the reply") << DATA << quint32(600);
    }

    // A reply whose start and count pass the tables or its own length is refused and fails the factory
    // read: the user is told, and rather than correct with the zeros left where values were refused,
    // the sweep runs uncorrected.
    void absurdCounts()
    {
        QFETCH(quint16, command);
        QFETCH(quint32, count);
        _emu->lock()->addFault(EmuFault::absurdCount(count).forCommand(command));
        LogCapture log;
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        // At least one refusal is logged; which step logs it depends on the command that was
        // faulted.
        QVERIFY(log.count(QtWarningMsg, QStringLiteral("refused")) >= 1);
        QVERIFY(calibration().getCalibTransfer()->isLastReadFailed());
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QVERIFY2(_boxes->last().text.contains(QStringLiteral("failed to read calibration from slot: 0.")),
                 qPrintable(_boxes->last().text));
        // After the failed read, the factory record and both channels of the active record are
        // empty, yet the state is still Success.
        QVERIFY(calibration().getFactoryCalibData()->getRange(0).isEmpty());
        QVERIFY(calibration().getCalibData()->getRange(0).isEmpty());
        QVERIFY(calibration().getCalibData()->getRange(1).isEmpty());
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QVERIFY(pauseScan());

        // Uncorrected: the sweep reads what the instrument measures.
        _emu->lock()->dut().attachStandard(EmuStandard::Short);
        // Two sweeps, because the first may have started before the short was attached.
        QVERIFY(sweepOnce());
        QVERIFY(sweepOnce());
        QVector<ZData::TScanPoint> s11;
        scan().getScanData(EHXScanChannels::S11, 0, 1000, s11);
        QCOMPARE(s11.size(), 1000);
        auto engine = _emu->lock();
        for (int i : {0, 499, 999}) {
            // With no calibration, each point must equal the emulator's raw S11 at that point's
            // frequency within 1e-5.
            const EmuComplex expected = engine->dut().measuredS11(double(s11[i].frequency));
            QVERIFY(std::abs(EmuComplex(s11[i].value.real(), s11[i].value.imag()) - expected) < 1e-5);
        }
    }

    // A data reply that cannot be trusted, a range running downwards, or a read the instrument refuses
    // fails the read of a user slot: the calibration in force before stays, and the next good read is
    // taken.
    void failedUserReadKeepsCalibration_data()
    {
        // Kind 3 puts the stop 1 Hz below the start in the slot written just below.
        QTest::addColumn<int>("kind"); // 0 count past the reply, 1 NaN value, 2 refused, 3 start > stop
        QTest::newRow("data count beyond the reply") << 0;
        QTest::newRow("value that is no number") << 1;
        QTest::newRow("data read refused") << 2;
        QTest::newRow("start above stop") << 3;
    }

    void failedUserReadKeepsCalibration()
    {
        QFETCH(int, kind);
        {
            auto engine = _emu->lock();
            engine->twoPort()->setCalibrationSlot(
                1, EmuCalSlot::factory(1000000000, kind == 3 ? 999999999 : 2998000000, 1000, 3));
        }
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        // A measured through puts a user calibration in force; its copy is the reference for what
        // must survive the failed read.
        QVERIFY(measure(*_emu, ZData::HX::CAL::THROUGH, EmuStandard::Through));
        const HXCalibData before = *calibration().getCalibData();
        QCOMPARE(before.getCalibrationType(), quint8(ZData::HX::CAL::THROUGH));

        {
            auto engine = _emu->lock();
            if (kind == 0)
                engine->addFault(EmuFault::absurdCount(600).forCommand(DATA));
            // The NaN's four little-endian bytes, written at a fixed offset of every second DATA
            // reply when kind is 1.
            QByteArray nan(4, '\0');
            qToLittleEndian(std::numeric_limits<float>::quiet_NaN(), nan.data());
            if (kind == 1)
                engine->addFault(EmuFault::overwrite(8 + 8 * 10, nan).forCommand(DATA).everyNth(2));
            if (kind == 2)
                engine->addFault(EmuFault::refuse().forCommand(DATA).everyNth(3));
        }
        // The calibration's finished signal fires once even though the read fails.
        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        calibration().getCalibTransfer()->setPreset(1);
        calibration().getCalibTransfer()->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());
        QVERIFY(calibration().getCalibTransfer()->isLastReadFailed());
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QVERIFY2(_boxes->last().text.contains(QStringLiteral("failed to read calibration from slot: 1.")),
                 qPrintable(_boxes->last().text));
        // Type, preset slot, S21 start and samples of the through and S11 arrays all match the
        // record from before the read.
        const HXCalibData* active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::THROUGH));
        QCOMPARE(active->getPresetSlot(), before.getPresetSlot());
        QCOMPARE(active->getRange(1).getStart(), before.getRange(1).getStart());
        for (int k : {0, 321, 999})
            QCOMPARE(active->getTermArray(3)[k], before.getTermArray(3)[k]);
        QCOMPARE(active->getTermArray(0)[10], before.getTermArray(0)[10]);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QCOMPARE(_boxes->count(), 1);

        {
            auto engine = _emu->lock();
            engine->clearFaults();
            engine->twoPort()->setCalibrationSlot(1, EmuCalSlot::factory(1000000000, 2998000000, 1000, 3));
        }
        calibration().getCalibTransfer()->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, WAIT_MS);
        QVERIFY(pauseScan());
        QVERIFY(!calibration().getCalibTransfer()->isLastReadFailed());
        QCOMPARE(calibration().getCalibData()->getPresetSlot(), 1);
        QCOMPARE(calibration().getCalibData()->getRange(1).getStart(), 1000000000ULL);
    }

    // One read at a time: a second one while a read runs is refused with a box and the first one ends
    // once; a link lost in the middle of a read ends it as cancelled, once.
    void oneReadAtATime()
    {
        {
            auto engine = _emu->lock();
            engine->twoPort()->setCalibrationSlot(1, EmuCalSlot::factory(1000000000, 2998000000, 1000, 3));
        }
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        // Delaying the VCO reply keeps the first read running while the second request is made.
        _emu->lock()->addFault(EmuFault::late(150).forCommand(VCO));
        auto* transfer = calibration().getCalibTransfer();
        QSignalSpy read(transfer, &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        transfer->setPreset(1);
        transfer->initRequestCalibData();
        // The second request, for slot 2, comes while the first read is still running; only one
        // finished signal and one box follow.
        transfer->setPreset(2);
        transfer->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());
        QCOMPARE(read.count(), 1);
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().text,
                 QStringLiteral("A calibration transfer is in progress. Try again once it has ended."));
        // The record in force comes from slot 1, the read that was already running.
        QCOMPARE(calibration().getCalibData()->getPresetSlot(), 1);
        QCOMPARE(transfer->lastOutcome(), ZData::HX::CAL::HXCalibTransfer::EOutcome::Done);

        // A longer delay gives the test time to cut the link after the VCO request has gone out.
        _emu->lock()->addFault(EmuFault::late(300).forCommand(VCO));
        transfer->setPreset(1);
        transfer->initRequestCalibData();
        QTRY_VERIFY_WITH_TIMEOUT(transfer->isBusy() && !requestsOf(*_emu, VCO).isEmpty(), WAIT_MS);
        close();
        // The cancelled read has already reported when close returns: one more signal, outcome
        // Cancelled, and the transfer is idle.
        QCOMPARE(read.count(), 2);
        QCOMPARE(transfer->lastOutcome(), ZData::HX::CAL::HXCalibTransfer::EOutcome::Cancelled);
        QVERIFY(!transfer->isBusy());
    }

    // A user slot whose S21 channel is empty keeps the factory through; only the reflection arrays are read.
    void userSlotWithEmptyThrough()
    {
        {
            auto engine = _emu->lock();
            EmuCalSlot slot = EmuCalSlot::factory(1000000000, 2998000000, 1000, 3);
            slot.s21.status = 0;
            // Values derived from the array and point index, so the read-back can be checked. For
            // example, array 2 at point 999 holds (0.2, 0.999).
            for (int array = 0; array < 3; ++array)
                for (int k = 0; k < 1000; ++k)
                    slot.arrays[array] << EmuComplex(0.1 * array, 0.001 * k);
            engine->twoPort()->setCalibrationSlot(1, slot);
        }
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        // Drops the start-up read from the log, so only this read's requests are compared.
        _emu->lock()->clearRequests();

        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        calibration().getCalibTransfer()->setPreset(1);
        calibration().getCalibTransfer()->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());
        // The first six requests are RANGE, the two VCO requests and the three S11 arrays of the
        // first batch, with no array-3 request among them.
        QCOMPARE(transferRequests(*_emu, false).mid(0, 6), expectedRead(1000, 0, 1).mid(0, 6));
        const HXCalibData* active = calibration().getCalibData();
        const HXCalibData* factory = calibration().getFactoryCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::BASIC));
        QCOMPARE(active->getPresetSlot(), 1);
        QCOMPARE(active->getRange(0).getStart(), 1000000000ULL);
        QCOMPARE(active->getTermArray(2)[999], std::complex<float>(0.2f, 0.999f));
        // The S21 range and through values of the active record come from the factory record.
        QCOMPARE(active->getRange(1).getStart(), factory->getRange(1).getStart());
        QCOMPARE(active->getTermArray(3)[321], factory->getTermArray(3)[321]);
    }

    // A calibration reply that comes with another command's queue element does not finish it.
    void foreignElementStaysAtHead()
    {
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        // An element with a no-op handler becomes the head of the queue; a DATA reply is then
        // emitted for it as if it answered a calibration read.
        queue().enqueueWithHandler(
            0x1234, [](const ZData::TCommandHeader&) {}, 0, false);
        ZData::DM::CommandQueueElem* foreign = queue().currentProcess();
        QVERIFY(foreign != nullptr);
        ZData::TDeviceReply reply;
        reply.header.cmd = DATA;
        reply.data = QByteArray(8, '\0');
        emit ZData::MDevice::instance().signalExternalProcessDeviceReply(foreign, reply);
        TqsTest::wait(30);
        // After 30 ms the foreign element is still the head, so the reply did not finish it.
        QCOMPARE(queue().currentProcess(), foreign);
        // The element is finished by hand and the queue drained, so the next test starts with an
        // empty queue.
        emit foreign->signalFinishedWork(true);
        QVERIFY(waitForIdleQueue());
    }

    // The last used file is gone: three reads, then the factory calibration and the scan starts.
    void missingLastUsedFile()
    {
        // The table points the device at a file in a folder that does not exist.
        writeTable(_data.path() + "/gone/calib.cbinx");
        LogCapture log;
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        for (int attempt = 1; attempt <= 3; ++attempt)
            QCOMPARE(log.count(QStringLiteral(" attempt:%1/3").arg(attempt)), 1);
        // Two retry warnings for three attempts: one warning between each pair of attempts.
        QCOMPARE(log.count(QtWarningMsg,
                           QStringLiteral(">> failed to restore last used calib file, scheduling retry")),
                 2);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(ZData::HX::CAL::FACTORY));
        QVERIFY(calibration().getCalibData()->getRange(0).getPoints() > 0);
        QCOMPARE(tableEntry(), QString());
        QVERIFY(pauseScan());
    }

    // Switching the preset cancels a pending retry of the last used file.
    void unloadCancelsRetry()
    {
        writeTable(_data.path() + "/gone/calib.cbinx");
        // The longer interval leaves time to switch the preset before the second attempt is due.
        calibration().setRestoreRetryInterval(150);
        LogCapture log;
        startup();
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(" attempt:1/3")), 1, WAIT_MS);
        close();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        // 400 ms is more than two retry intervals, so any retry left scheduled would have logged
        // its attempt by now.
        TqsTest::wait(400);
        calibration().setRestoreRetryInterval(20);
        QCOMPARE(log.count(QStringLiteral(" attempt:2/3")), 0);
    }

    // The warning about the gone file opens once the handling that read it has returned: a class change
    // served while the box waits deletes the transfer without it being touched again, and no retry follows.
    void missingFileBoxServesClassChange()
    {
        const QString path = _data.path() + "/gone/calib.cbinx";
        writeTable(path);
        QPointer<ZData::HX::CAL::HXCalibTransfer> transfer;
        _boxes->setWhileOpen([&](const RecordingBoxPresenter::Box&) {
            transfer = calibration().getCalibTransfer();
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        });
        // Opens the link without waiting for the start-up to finish, since the class change inside
        // the box ends it.
        QVERIFY(open(*_emu, false));
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        _boxes->setWhileOpen({});
        TqsTest::wait(100);
        QCOMPARE(_boxes->last().text, qtTrId("wb_err_calib_cant_open_file").arg(path));
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), ZData::EDeviceClasses::DEFAULT);
        QVERIFY(transfer.isNull());
        QVERIFY(calibration().getCalibTransfer() == nullptr);
        QCOMPARE(_boxes->count(), 1);
    }

    // Each row is a way the user sets a calibration between two restore attempts, passed as the
    // int value of Choice.
    void choiceBetweenRestoreAttempts_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("download of slot 1") << int(Choice::Download);
        QTest::newRow("calibration file") << int(Choice::File);
        QTest::newRow("standard on the calibration's grid") << int(Choice::Standard);
        QTest::newRow("reset to the factory calibration") << int(Choice::Reset);
    }

    // The last used file is gone. Between two reads of it the user chooses a calibration, kept in flight
    // across the retries still due by delayed replies: the choice ends the restore. No further read, no
    // factory calibration over the choice, and the sweep resumes once, after it has ended.
    void choiceBetweenRestoreAttempts()
    {
        QFETCH(int, choice);
        const int retry_ms = 400;
        const QString chosen = _data.path() + "/chosen.cbinx";
        // For the File choice, a first session saves the factory calibration to a file, then the
        // application and emulator are reset before the test proper.
        if (choice == Choice::File) {
            // A file of the factory calibration, from an earlier session with the instrument.
            startup();
            QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
            QVERIFY(pauseScan());
            QVERIFY(calibration().saveCalibrationFile(chosen));
            QVERIFY(reset(_data.path()));
            _emu = std::make_unique<InstrumentEmulator>(100);
        }
        // Slot 1 gets a 500-point range from 1 GHz to 3 GHz, so a downloaded calibration can be
        // told apart from the factory one.
        _emu->lock()->twoPort()->setCalibrationSlot(1, EmuCalSlot::factory(1000000000, 3000000000, 500, 3));
        writeTable(_data.path() + "/gone/calib.cbinx");
        calibration().setRestoreRetryInterval(retry_ms);
        LogCapture log;
        startup();
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(" attempt:1/3")), 1, WAIT_MS);
        QVERIFY(scan().isPaused());

        ZData::HX::CAL::HXCalibTransfer* transfer = calibration().getCalibTransfer();
        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        int finished_in_flight = 0;
        // Counts finished signals sent while the transfer is still busy or a standard is still
        // being measured; none may come before the choice has ended.
        const QMetaObject::Connection watch =
            connect(&calibration(), &SHXCalibration::signalFinishedCalibration, this, [&] {
                if (transfer->isBusy() || calibration().isMeasuringStandard())
                    ++finished_in_flight;
            });
        switch (choice) {
        case Choice::Download:
            // Delayed VCO and DATA replies keep the download in flight across the retries that
            // fall due.
            _emu->lock()->addFault(EmuFault::late(250).forCommand(VCO));
            _emu->lock()->addFault(EmuFault::late(250).forCommand(DATA));
            transfer->setPreset(1);
            transfer->initRequestCalibData();
            break;
        case Choice::File:
            calibration().readCalibrationFile(chosen);
            break;
        case Choice::Standard: {
            const ZData::TScanRange factory = calibration().getFactoryCalibData()->getRange(0);
            // The grid is set to the factory S11 range, so the measured standard lands in the
            // record in force, as the next comparison shows.
            setGrid(double(factory.getStart()), double(factory.getStop()), factory.getPoints());
            _emu->lock()->addFault(EmuFault::late(250).forCommand(SCAN));
            _emu->lock()->dut().attachStandard(EmuStandard::Open);
            calibration().setupCalibration(ZData::HX::CAL::OPEN);
            QCOMPARE(calibration().getMeasuredData(), calibration().getCalibData());
            break;
        }
        default:
            calibration().resetCalibration();
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1, WAIT_MS);
        // Long enough for every retry that was due.
        TqsTest::wait(3 * retry_ms);
        disconnect(watch);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished_in_flight, 0);
        QCOMPARE(log.count(QStringLiteral(" attempt:2/3")), 0);
        // The only box is the one about the missing file.
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QVERIFY(!scan().isPaused());
        _emu->lock()->clearFaults();
        QVERIFY(pauseScan());

        const HXCalibData* active = calibration().getCalibData();
        switch (choice) {
        case Choice::Download: {
            QCOMPARE(transfer->lastOutcome(), ZData::HX::CAL::HXCalibTransfer::EOutcome::Done);
            QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FULL));
            QCOMPARE(active->getPresetSlot(), 1);
            QCOMPARE(active->getRange(0).getStart(), 1000000000ULL);
            QCOMPARE(active->getRange(0).getStop(), 3000000000ULL);
            QCOMPARE(int(active->getRange(0).getPoints()), 500);
            // No sweep request between the first and the last request of the read.
            const QList<EmuFrame> frames = _emu->requests();
            int first = -1;
            int last = -1;
            for (int i = 0; i < frames.size(); ++i) {
                const EmuFrame& frame = frames[i];
                // The read's RANGE and DATA frames carry slot 1 in their header argument. The
                // first and last of them bound the stretch in which no sweep request may appear.
                if ((frame.header.cmd == RANGE || frame.header.cmd == DATA) && frame.header.arg == 1) {
                    first = first < 0 ? i : first;
                    last = i;
                }
            }
            QVERIFY(first >= 0);
            for (int i = first; i <= last; ++i)
                QVERIFY2(frames[i].header.cmd != SCAN, qPrintable(QString::number(i)));
            break;
        }
        case Choice::File:
            QCOMPARE(active->getSourceFileName(), QStringLiteral("chosen.cbinx"));
            QCOMPARE(tableEntry(), chosen);
            break;
        case Choice::Standard: {
            QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::OPEN));
            const ZData::TScanRange& range = active->getRange(0);
            const int points = range.getPoints();
            auto engine = _emu->lock();
            for (const int i : {0, points / 2, points - 1}) {
                // Linear grid: point i sits at start + (stop - start) * i / (points - 1), so point
                // 0 is the start and point points - 1 is the stop.
                const double hz = double(range.getStart()) +
                                  double(range.getStop() - range.getStart()) * i / double(points - 1);
                const std::complex<float> got = active->getTermArray(0)[i];
                QVERIFY2(std::abs(EmuComplex(got.real(), got.imag()) -
                                  engine->dut().measuredStandard(EmuStandard::Open, hz)) < 1e-5,
                         qPrintable(QString::number(i)));
            }
            break;
        }
        default:
            QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FACTORY));
            QCOMPARE(tableEntry(), QString());
        }
    }

    // Each row is a user action taken after the restore's retry found the file but before the
    // reply to the sweep slice in flight.
    void userEndsRestoreBeforeItsRewind_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("reset to the factory calibration") << int(Choice::Reset);
        QTest::newRow("removal of a standard") << int(Choice::Remove);
        QTest::newRow("standard measured") << int(Choice::Standard);
    }

    // The last used file is missing at the first read. The user resumes the sweep, the retry finds the
    // file and parks it behind a rewind after the slice in flight, and before that slice's reply the user
    // chooses a calibration. The restore's file is dropped, the rewind is the user's: the sweep goes on
    // after it, and a standard is measured over a whole pass.
    void userEndsRestoreBeforeItsRewind()
    {
        QFETCH(int, choice);
        const QString saved = _data.path() + "/restored.cbinx";
        const QString path = _data.path() + "/later/restored.cbinx";
        // _data lives for the whole run, so files from an earlier row are removed first.
        QVERIFY(QDir(_data.path() + "/later").removeRecursively());
        QFile::remove(saved);
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        // The factory calibration saved here is the file that the retry will find once it is
        // copied into place.
        QVERIFY(calibration().saveCalibrationFile(saved));
        QVERIFY(reset(_data.path()));
        _emu = std::make_unique<InstrumentEmulator>(100);
        writeTable(path);
        calibration().setRestoreRetryInterval(300);
        LogCapture log;
        startup();
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(" attempt:1/3")), 1, WAIT_MS);
        QVERIFY(scan().isPaused());
        // After the failed first attempt the scan is paused and has not requested a slice.
        QVERIFY(requestsOf(*_emu, SCAN).isEmpty());

        // The reply to the next slice comes long after the retry.
        _emu->lock()->addFault(EmuFault::late(2000).forCommand(SCAN).repeat(-1));
        scan().setUserScanPause(false);
        // The file is made available only after the sweep has been resumed, so the second attempt
        // finds it with a slice in flight.
        QVERIFY(QDir().mkpath(_data.path() + "/later"));
        QVERIFY(QFile::copy(saved, path));
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(" attempt:2/3")), 1, WAIT_MS);
        // Exactly one slice is in flight when the choice is made.
        QCOMPARE(requestsOf(*_emu, SCAN).size(), 1);
        QVERIFY(!scan().isPaused());

        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        switch (choice) {
        case Choice::Reset:
            calibration().resetCalibration();
            break;
        case Choice::Remove:
            calibration().removeCalibration(ZData::HX::CAL::OPEN);
            break;
        default:
            _emu->lock()->dut().attachStandard(EmuStandard::Open);
            calibration().setupCalibration(ZData::HX::CAL::OPEN);
        }
        _emu->lock()->clearFaults();
        // The slice in flight, then the sweep goes on.
        QTRY_VERIFY_WITH_TIMEOUT(requestsOf(*_emu, SCAN).size() >= 4, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(!scan().isPaused());
        TqsTest::wait(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(log.count(QStringLiteral(" attempt:3/3")), 0);
        // The restored file was dropped: the record in force does not come from it.
        QVERIFY(calibration().getCalibData()->getSourceFileName() != QStringLiteral("restored.cbinx"));
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        QVERIFY(pauseScan());
        if (choice != Choice::Standard)
            return;
        const HXCalibData* measured = calibration().getMeasuredData();
        QVERIFY(measured->hasCalibrationType(ZData::HX::CAL::OPEN));
        // An empty string from the helper means the measured open matches the emulator's standard
        // over the whole grid.
        QCOMPARE(measuredStandardMismatch(measured->getRange(0), measured->getTermArray(0),
                                          _emu->lock()->dut(), EmuStandard::Open),
                 QString());
    }

    // A file read while the scan runs waits for the end of the pass; a preset switch before then drops it.
    void unloadDropsPendingActivation()
    {
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        // Open, short and load make a complete set, which writes the autosave file.
        QVERIFY(measure(*_emu, ZData::HX::CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(*_emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(*_emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        const QString autosave = calibration().getCalibStore()->getAutosaveDir();
        QVERIFY(QFile::exists(autosave));
        // A delayed sweep reply keeps a pass running when the file is read.
        _emu->lock()->addFault(EmuFault::late(250).forCommand(SCAN));
        calibration().finishCalibration();
        QVERIFY(!scan().isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(scan().wasSent(), WAIT_MS);

        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        calibration().readCalibrationFile(autosave);
        // Reading the file does not finish at once; it waits for the end of the pass.
        QCOMPARE(finished.count(), 0);
        close();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        TqsTest::wait(300);
        // Even after the pass could have ended, nothing finishes, and the unloaded preset has no
        // record in force.
        QCOMPARE(finished.count(), 0);
        QVERIFY(calibration().getCalibData() == nullptr);
    }

    // given is the type passed to setupCalibration, measured the one that gets measured: 0 becomes
    // 1 (OPEN), 2 stays SHORT, and 12 becomes 8 (THROUGH).
    void clampedType_data()
    {
        QTest::addColumn<quint8>("given");
        QTest::addColumn<quint8>("measured");
        QTest::addColumn<EmuStandard>("standard");
        QTest::addColumn<bool>("complete");
        QTest::newRow("0 measures OPEN") << quint8(0) << quint8(1) << EmuStandard::Open << false;
        QTest::newRow("SHORT") << quint8(2) << quint8(2) << EmuStandard::Short << false;
        // A through alone is a complete calibration.
        QTest::newRow("12 measures THROUGH") << quint8(12) << quint8(8) << EmuStandard::Through << true;
    }

    // One standard per pass from the raw points on the scan's grid; the scan pauses, the channel comes
    // back, and only a complete set is autosaved.
    void clampedType()
    {
        QFETCH(quint8, given);
        QFETCH(quint8, measured);
        QFETCH(EmuStandard, standard);
        QFETCH(bool, complete);
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        _emu->lock()->dut().attachStandard(standard);
        QSignalSpy types(&calibration(), &SHXCalibration::signalFinishedCalibType);
        QSignalSpy paused(&scan(), &SHXDataScan::signalScanPause);
        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        calibration().setupCalibration(given);
        // The type being measured is set as soon as setupCalibration returns.
        QCOMPARE(calibration().getCalibratingType(), measured);
        QTRY_COMPARE_WITH_TIMEOUT(types.count(), 1, WAIT_MS);
        QCOMPARE(types[0][0].toInt(), int(measured));
        // Paused at the end of the pass; the finished calibration then resumes the sweep.
        QVERIFY(paused.count() >= 1);
        QCOMPARE(paused[0][0].toBool(), true);
        // Once the pass is done no type is being measured, and the active channel is back to BOTH.
        QCOMPARE(calibration().getCalibratingType(), quint8(0));
        QCOMPARE(scan().getActiveScanChannel(), EHXScanChannels::BOTH);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());

        // The scan's grid is not the factory one: a standard that does not complete its channel makes a
        // calibration that is not in force yet.
        const HXCalibData* record = calibration().getMeasuredData();
        QCOMPARE(record->getCalibrationType(), measured);
        QCOMPARE(calibration().getCalibData()->getCalibrationType(),
                 complete ? measured : quint8(ZData::HX::CAL::FACTORY));
        // A through fills the S21 range (index 1); a reflection standard fills the S11 range
        // (index 0).
        const ZData::TScanRange& range = record->getRange(measured == 8 ? 1 : 0);
        QCOMPARE(range.getStart(), 1000000000ULL);
        QCOMPARE(range.getStop(), 3000000000ULL);
        QCOMPARE(int(range.getPoints()), 1000);
        // What the instrument read for the standard at every point of the scan's grid.
        const int array = measured == 8 ? 3 : measured / 2;
        QVector<EmuComplex> expected;
        {
            auto engine = _emu->lock();
            for (int i = 0; i < 1000; ++i)
                expected << engine->dut().measuredStandard(standard, 1e9 + 2e9 * i / 999.0);
        }
        for (int i = 0; i < 1000; ++i) {
            const std::complex<float> got = record->getTermArray(array)[i];
            QVERIFY2(std::abs(EmuComplex(got.real(), got.imag()) - expected[i]) < 1e-5,
                     qPrintable(QString::number(i)));
        }
        // The autosave file exists only when the measured set is complete.
        QCOMPARE(QFile::exists(calibration().getCalibStore()->getAutosaveDir()), complete);
        QVERIFY(pauseScan());
    }

    // A complete calibration is autosaved, becomes the device's last used file and comes back after a
    // reconnection.
    void autosavedAndRestored()
    {
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        QVERIFY(measure(*_emu, ZData::HX::CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(*_emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
        const QString autosave = calibration().getCalibStore()->getAutosaveDir();
        QVERIFY(autosave.endsWith(QStringLiteral("/1-2-3/autosave.cbinx")));
        // Open and short alone are not a complete set, so nothing is autosaved yet.
        QVERIFY(!QFile::exists(autosave));
        QVERIFY(measure(*_emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        QVERIFY(QFile::exists(autosave));
        QVERIFY(measure(*_emu, ZData::HX::CAL::THROUGH, EmuStandard::Through));
        // After the through, the table's entry for this device names the autosave file.
        QCOMPARE(tableEntry(), autosave);
        const std::complex<float> load_value = calibration().getCalibData()->getTermArray(2)[123];

        close();
        // Closing the link fails the calibration until the next start-up.
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Failed);
        _emu = std::make_unique<InstrumentEmulator>(100);
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
        const HXCalibData* active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FULL));
        QCOMPARE(active->getSourceFileName(), QStringLiteral("autosave.cbinx"));
        QCOMPARE(active->getTermArray(2)[123], load_value);
        QVERIFY(pauseScan());
    }

    void transportClosed_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial port") << false;
        QTest::newRow("TCP link") << true;
    }

    // Either transport closing empties both calibrations and fails the calibration until the next one.
    void transportClosed()
    {
        // The TCP case emits the link's closed signal directly; the serial case closes the port.
        QFETCH(bool, tcp);
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        if (tcp)
            emit ZData::DM::TcpLink::instance().signalClosed();
        else
            close();
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Failed);
        QCOMPARE(int(calibration().getCalibData()->getRange(0).getPoints()), 0);
        QCOMPARE(int(calibration().getFactoryCalibData()->getRange(1).getPoints()), 0);

        QSignalSpy finished(&calibration(), &SHXCalibration::signalFinishedCalibration);
        // finishCalibration still reports once after the close, but the state stays Failed and the
        // scan stays paused.
        calibration().finishCalibration();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Failed);
        QVERIFY(scan().isPaused());
    }

    void linkCutDuringMeasurement_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("pseudo-terminal") << false;
        QTest::newRow("HTTP bridge") << true;
    }

    // The link goes away while the open is measured and comes back with the device under test on the
    // ports: the pass cut off is not taken for the open, nothing is autosaved, and the calibration
    // restored after the reconnection corrects the device as before the cut.
    void linkCutDuringMeasurement()
    {
        QFETCH(bool, http);
        startup(http);
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        QVERIFY(measure(*_emu, ZData::HX::CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(*_emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(*_emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        QVERIFY(measure(*_emu, ZData::HX::CAL::THROUGH, EmuStandard::Through));
        const QString autosave = calibration().getCalibStore()->getAutosaveDir();
        // Bytes of the autosave file before the cut, compared byte for byte after the
        // reconnection.
        const QByteArray saved = fileBytes(autosave);
        QVERIFY(!saved.isEmpty());
        attachDut(*_emu);
        const QVector<EmuComplex> before = correctedSweep();
        QVERIFY(!before.isEmpty());
        // With a full calibration in force, the corrected S11 must be within 1e-3 of the device's
        // own reflection.
        QVERIFY(deviationFromDut(before) < 1e-3);

        // The instrument falls silent after the first slice of the open's pass: the pass never ends on
        // this link.
        QVERIFY(pauseAtPassStart());
        _emu->lock()->dut().attachStandard(EmuStandard::Open);
        int slices = 0;
        const QMetaObject::Connection silence =
            connect(&scan(), &SHXDataScan::signalParsedScanChannelData, this, [&] {
                // A calibrating type of 0 means no standard is being measured; slices++ lets only
                // the first parsed slice of the open's pass add the fault.
                if (calibration().getCalibratingType() == 0 || slices++ > 0)
                    return;
                EmuFault silent = EmuFault::noReply();
                // times set to -1 keeps the fault on all replies, as the earlier comment's silent
                // instrument requires.
                silent.times = -1;
                _emu->lock()->addFault(silent);
            });
        QSignalSpy finished_type(&calibration(), &SHXCalibration::signalFinishedCalibType);
        QSignalSpy cancelled(&calibration(), &SHXCalibration::signalCancelledCalibType);
        LogCapture log;
        calibration().setupCalibration(ZData::HX::CAL::OPEN);
        QTRY_VERIFY_WITH_TIMEOUT(slices >= 1, WAIT_MS);
        disconnect(silence);
        quint16 bridge_port = 0;
        if (http) {
            QSignalSpy closed(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed);
            // The bridge port is kept so the new emulator can listen on the same one.
            bridge_port = _emu->httpPort();
            _emu.reset();
            QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        } else {
            ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
            QSignalSpy closed(&port, &ZData::DM::SerialPort::signalClosed);
            // Simulates a resource error on the port, which closes it as a lost device would.
            port.slotErrorOccurred(QSerialPort::ResourceError);
            QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        }
        // The open's measurement is cancelled once, and no type is left being measured.
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(cancelled[0][0].toInt(), int(ZData::HX::CAL::OPEN));
        QCOMPARE(calibration().getCalibratingType(), quint8(0));

        // Back with the device under test on the ports, the bridge on its old port.
        QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        if (http) {
            _emu = std::make_unique<InstrumentEmulator>(100);
            attachDut(*_emu);
            QVERIFY(_emu->startHttp(QHostAddress::LocalHost, bridge_port));
            ZData::DM::TcpLink::instance().open(_emu->httpAddress());
        } else {
            _emu->lock()->clearFaults();
            attachDut(*_emu);
            ZData::DM::SerialPort::instance().config().port_name = _emu->ptyPath();
            QVERIFY(ZData::DM::SerialPort::instance().open(true));
        }
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);
        QTRY_COMPARE_WITH_TIMEOUT(calibration().getCalibrationState(), ECalibrationState::Success, WAIT_MS);
        QVERIFY(pauseScan());
        // The start-up restores the profile's channel.
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        // The restored calibration corrects the device exactly as before the cut, within 1e-6 per
        // point.
        QVERIFY(sameSweep(correctedSweep(), before));
        QCOMPARE(finished_type.count(), 0);
        QCOMPARE(cancelled.count(), 1);
        // Neither "finished calibrating" nor autosave appears in the log after the cut.
        QCOMPARE(log.count(QStringLiteral(">> finished calibrating: ")), 0);
        QCOMPARE(log.count(QStringLiteral(">> auto saving calibration data..")), 0);
        QCOMPARE(fileBytes(autosave), saved);
        const HXCalibData* active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FULL));
        QCOMPARE(active->getSourceFileName(), QStringLiteral("autosave.cbinx"));
        QCOMPARE(calibration().getMeasuredData(), active);
    }

    void partialCalibrationOnNewGrid_data()
    {
        QTest::addColumn<bool>("user_in_force");
        QTest::newRow("factory calibration in force") << false;
        QTest::newRow("user calibration in force") << true;
    }

    // Standards measured on a grid other than the one of the calibration in force make a new calibration:
    // until it holds open, short and load the sweep is corrected as before, by the calibration the
    // indicator names; then by the new one on its own grid.
    void partialCalibrationOnNewGrid()
    {
        QFETCH(bool, user_in_force);
        // The factory slot spans 1 MHz to 6.2 GHz, so the grid set below lies inside it.
        _emu->lock()->twoPort()->setCalibrationSlot(0, EmuCalSlot::factory(1000000, 6200000000, 1000));
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        if (user_in_force) {
            QVERIFY(measure(*_emu, ZData::HX::CAL::OPEN, EmuStandard::Open));
            QVERIFY(measure(*_emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
            QVERIFY(measure(*_emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        }
        QVERIFY(pauseScan());
        const HXCalibData previous = *calibration().getCalibData();
        QCOMPARE(previous.getCalibrationType(),
                 quint8(user_in_force ? ZData::HX::CAL::BASIC : ZData::HX::CAL::FACTORY));
        const QString autosave = calibration().getCalibStore()->getAutosaveDir();
        const QByteArray saved = fileBytes(autosave);
        // An autosave exists only when the user's open, short and load were measured.
        QCOMPARE(saved.isEmpty(), !user_in_force);
        // A grid from 1.5 GHz to 2.5 GHz differs from the grid of either calibration in force.
        setGrid(1.5e9, 2.5e9, 1000);
        attachDut(*_emu);
        const QVector<EmuComplex> in_force = correctedSweep();
        QVERIFY(!in_force.isEmpty());
        // Correction by a calibration on another grid is looser; 0.05 is the bound here, against
        // 1e-4 once the new one is complete.
        QVERIFY(deviationFromDut(in_force) < 0.05);

        const QList<std::pair<quint8, EmuStandard>> partial{
            {quint8(ZData::HX::CAL::SHORT), EmuStandard::Short},
            {quint8(ZData::HX::CAL::OPEN), EmuStandard::Open}};
        for (const auto& [type, standard] : partial) {
            QVERIFY(measure(*_emu, type, standard));
            const HXCalibData* active = calibration().getCalibData();
            QCOMPARE(active->getCalibrationType(), previous.getCalibrationType());
            QCOMPARE(active->getRange(0).getStart(), previous.getRange(0).getStart());
            QCOMPARE(active->getTermArray(1)[500], previous.getTermArray(1)[500]);
            const HXCalibData* measured = calibration().getMeasuredData();
            // While partial, the new standards go to a separate record on the new grid. The record
            // in force, the autosave bytes and the corrected sweep stay as they were.
            QVERIFY(measured != active);
            QVERIFY(measured->hasCalibrationType(type));
            QCOMPARE(measured->getRange(0).getStart(), 1500000000ULL);
            QCOMPARE(fileBytes(autosave), saved);
            attachDut(*_emu);
            QVERIFY(sameSweep(correctedSweep(), in_force));
        }

        QVERIFY(measure(*_emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        const HXCalibData* active = calibration().getCalibData();
        // With open, short and load in place, the measured record becomes the one in force.
        QCOMPARE(calibration().getMeasuredData(), active);
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::BASIC));
        QCOMPARE(active->getRange(0).getStart(), 1500000000ULL);
        QCOMPARE(active->getRange(0).getStop(), 2500000000ULL);
        QCOMPARE(int(active->getRange(0).getPoints()), 1000);
        // The through keeps the grid and values of the calibration that was in force.
        QCOMPARE(active->getRange(1).getStart(), previous.getRange(1).getStart());
        QCOMPARE(active->getTermArray(3)[700], previous.getTermArray(3)[700]);
        QVERIFY(fileBytes(autosave) != saved);
        attachDut(*_emu);
        const double deviation = deviationFromDut(correctedSweep());
        QVERIFY2(deviation < 1e-4, qPrintable(QString::number(deviation)));
    }

    // Removing a measured standard puts the factory values back.
    void removeStandard()
    {
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        QVERIFY(measure(*_emu, ZData::HX::CAL::THROUGH, EmuStandard::Through));
        // The pointer is taken before the removal and read after it, so the removal rewrites the
        // record in force with the factory values.
        const HXCalibData* active = calibration().getCalibData();
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::THROUGH));
        calibration().removeCalibration(ZData::HX::CAL::THROUGH);
        QVERIFY(pauseScan());
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FACTORY));
        QCOMPARE(active->getRange(1).getStart(), calibration().getFactoryCalibData()->getRange(1).getStart());
        QCOMPARE(active->getTermArray(3)[10], calibration().getFactoryCalibData()->getTermArray(3)[10]);
        QCOMPARE(calibration().getCalibrationState(), ECalibrationState::Success);
    }

    // A reflection standard removed from a calibration on a grid other than the factory one: the sweep
    // is corrected by the factory calibration until the standard is measured again, then by the
    // calibration with the standards left.
    void removeStandardOnOwnGrid()
    {
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        QVERIFY(pauseScan());
        attachDut(*_emu);
        // The factory-corrected sweep is the reference for the interval in which the short is
        // missing.
        const QVector<EmuComplex> factory_corrected = correctedSweep();
        QVERIFY(!factory_corrected.isEmpty());
        QVERIFY(measure(*_emu, ZData::HX::CAL::OPEN, EmuStandard::Open));
        QVERIFY(measure(*_emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
        QVERIFY(measure(*_emu, ZData::HX::CAL::LOAD, EmuStandard::Load));
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(ZData::HX::CAL::BASIC));

        calibration().removeCalibration(ZData::HX::CAL::SHORT);
        QVERIFY(pauseScan());
        const HXCalibData* active = calibration().getCalibData();
        const HXCalibData* factory = calibration().getFactoryCalibData();
        // With the short removed, the record in force is the factory one on the factory grid, for
        // all three reflection arrays.
        QCOMPARE(active->getCalibrationType(), quint8(ZData::HX::CAL::FACTORY));
        QCOMPARE(active->getRange(0).getStart(), factory->getRange(0).getStart());
        QCOMPARE(active->getRange(0).getStop(), factory->getRange(0).getStop());
        for (int array = 0; array < 3; ++array)
            QCOMPARE(active->getTermArray(array)[10], factory->getTermArray(array)[10]);
        const HXCalibData* left = calibration().getMeasuredData();
        // The standards left stay in the measured record on the scan's 1 GHz grid, with open and
        // load as one combined type.
        QCOMPARE(left->getCalibrationType(), quint8(ZData::HX::CAL::OPEN | ZData::HX::CAL::LOAD));
        QCOMPARE(left->getRange(0).getStart(), 1000000000ULL);
        attachDut(*_emu);
        QVERIFY(sameSweep(correctedSweep(), factory_corrected));

        QVERIFY(measure(*_emu, ZData::HX::CAL::SHORT, EmuStandard::Short));
        // Measuring the short again completes the set, and the measured record is put in force.
        QCOMPARE(calibration().getMeasuredData(), calibration().getCalibData());
        QCOMPARE(calibration().getCalibData()->getCalibrationType(), quint8(ZData::HX::CAL::BASIC));
        attachDut(*_emu);
        const double deviation = deviationFromDut(correctedSweep());
        QVERIFY2(deviation < 1e-4, qPrintable(QString::number(deviation)));
    }

    // The instrument lists four bandwidths.
    void bandwidthIndexRestore_data() { BandwidthIndexRestore::addRows(3); }

    // The profile's index, before the instrument's list is known and bound to it once it is.
    void bandwidthIndexRestore()
    {
        // The connected column comes from BandwidthIndexRestore's rows; without a connection only
        // the VNA_HX preset is loaded.
        QFETCH(bool, connected);
        if (connected)
            startup();
        else
            ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_HX);
        // The lambda reads the bandwidth index from the record in force.
        BandwidthIndexRestore::check(calibration(),
                                     [] { return int(calibration().getCalibData()->getBandwidthIdx()); });
    }

    // The box about an empty slot blocks nothing: the reply's handler has returned before anything
    // else runs, and a class change right after it (the instrument comes back in its boot loader)
    // deletes the transfer without it being touched again.
    void classChangeAfterEmptySlotBox()
    {
        startup();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseScan());
        QPointer<ZData::HX::CAL::HXCalibTransfer> transfer = calibration().getCalibTransfer();
        QSignalSpy read(transfer.data(), &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData);
        transfer->setPreset(1);
        transfer->initRequestCalibData();
        // Slot 1 is empty in a fresh emulator, so this read ends with the empty-slot box.
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QVERIFY(!_boxes->last().modal);
        QVERIFY2(_boxes->last().text.contains(QStringLiteral("no calibration in slot 1")),
                 qPrintable(_boxes->last().text));
        // Closing the link and switching to DEFAULT right after the box must delete the transfer
        // without touching it; the guarded pointer going null shows this.
        close();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        TqsTest::wait(30);
        QVERIFY(transfer.isNull());
        QVERIFY(calibration().getCalibTransfer() == nullptr);
        QCOMPARE(_boxes->count(), 1);
    }

private:
    // Restore choices used by the data-driven tests, stored in rows as int.
    enum Choice { Download, File, Standard, Reset, Remove };

    // The first function gives a reflection of magnitude 0.3 with a 0.5 ns delay, and the second a
    // transmission of 0.7 with a 1 ns delay. At 1 GHz the first has phase -π and the second -2π.
    static void attachDut(InstrumentEmulator& emu)
    {
        emu.lock()->dut().attachLoad(
            [](double hz) { return std::polar(0.3, -2.0 * 3.14159265 * hz * 0.5e-9); },
            [](double hz) { return std::polar(0.7, -2.0 * 3.14159265 * hz * 1e-9); });
    }

    // Two whole passes (the first may have begun before the change at the ports), then the corrected
    // S11 points followed by the S21 points; the scan is left paused.
    QVector<EmuComplex> correctedSweep()
    {
        // An empty result means a sweep failed or a channel came back with the wrong number of
        // points.
        if (!sweepOnce() || !sweepOnce())
            return {};
        // The point count comes from the scan's sliced range, so the result follows whatever grid
        // is set.
        const int points = int(scan().getRangeSliced()->getPoints());
        QVector<EmuComplex> out;
        for (const EHXScanChannels channel : {EHXScanChannels::S11, EHXScanChannels::S21}) {
            QVector<ZData::TScanPoint> values;
            scan().getScanData(channel, 0, uint(points), values);
            if (values.size() != points)
                return {};
            for (const ZData::TScanPoint& point : values)
                out << EmuComplex(point.value.real(), point.value.imag());
        }
        return out;
    }

    // Two corrected sweeps of the same length that agree at every point; the first point that differs
    // is logged.
    static bool sameSweep(const QVector<EmuComplex>& got, const QVector<EmuComplex>& expected)
    {
        // Empty sweeps count as different, so two failed sweeps never compare equal.
        if (got.size() != expected.size() || got.isEmpty()) {
            qWarning("sweeps of %d and %d points", int(got.size()), int(expected.size()));
            return false;
        }
        for (int i = 0; i < got.size(); ++i) {
            // Compares complex distance against a tolerance of 1e-6.
            if (std::abs(got[i] - expected[i]) >= 1e-6) {
                qWarning("sweeps differ at point %d", i);
                return false;
            }
        }
        return true;
    }

    // Largest distance of a corrected S11 sweep from the device under test's reflection.
    double deviationFromDut(const QVector<EmuComplex>& corrected)
    {
        QVector<quint64> grid;
        scan().getRangeSliced()->fillFrequencies(grid);
        double worst = 0.0;
        auto engine = _emu->lock();
        // Only the first grid-size values are compared, which is the S11 part, since
        // correctedSweep puts S11 first.
        for (int i = 0; i < grid.size() && i < corrected.size(); ++i)
            worst = std::max(worst, std::abs(corrected[i] - engine->dut().actualS11(double(grid[i]))));
        return worst;
    }

    // Sets the sweep's grid and announces it; the scan is paused.
    static void setGrid(double start_hz, double stop_hz, quint32 points)
    {
        ZData::HX::DS::HXRangeSliced* range = scan().getRangeSliced();
        // Start and stop are set without announcing; the points call announces the whole grid
        // once.
        range->setStart(ZCore::TFrequency(start_hz), false);
        range->setStop(ZCore::TFrequency(stop_hz), false);
        range->setPoints(points, true);
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        // A missing file gives empty bytes, so an empty result also stands for no autosave.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void startup(bool http = false)
    {
        // The spy is created before the open so a fast start-up signal is not missed.
        QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        QVERIFY(open(*_emu, http));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(ZData::MDevice::instance().deviceInfo().id, DEVICE_ID);
    }

    QString tablePath() const { return _data.path() + "/calibs/VNA_HX/calib_table.yaml"; }

    void writeTable(const QString& last_used)
    {
        // The class folder may not exist yet when a test writes the table before any start-up.
        QVERIFY(QDir().mkpath(_data.path() + "/calibs/VNA_HX"));
        QFile file(tablePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The table holds a description and one quoted entry mapping the device id to the given
        // path.
        file.write(QStringLiteral("desc: table\n\"%1\": \"%2\"\n").arg(DEVICE_ID, last_used).toUtf8());
    }

    QString tableEntry() const
    {
        ZCore::ZSettings table(tablePath());
        const YAML::Node node = table.value(DEVICE_ID);
        return node.IsScalar() ? QString::fromStdString(node.Scalar()) : QStringLiteral("<none>");
    }

    // One temporary folder for the whole run; files written by one test can still be there in the
    // next.
    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestSHXCalibration)
#include "tst_shxcalibration.moc"
