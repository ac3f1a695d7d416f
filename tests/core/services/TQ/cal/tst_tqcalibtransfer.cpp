// The reflectometer calibration transfer against the instrument emulator (type 8) on a pseudo-terminal,
// through the real serial port, device manager and command queue. The test stands in for the
// calibration service: it owns the two records.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/ITQCalibHost.h"
#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"

#include "support/CalibTestHelpers.h"
#include "support/EmuReflectometerDialect.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQCalibrationStandIn.h"
#include "support/TwoPortSession.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <limits>
#include <memory>

using namespace TqsTest;
using namespace ZData::TQ::CAL;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::DM::SerialPort;

namespace {

// Command codes as they appear in header.cmd of the frames the emulator records, used to filter
// and order requests.
const quint16 READ_RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
const quint16 READ_DATA = cmdCode(EDeviceCommands::F_READ_CALIB_DATA);
const quint16 READ_VCO = cmdCode(EDeviceCommands::F_READ_CALIB_VCO);
const quint16 WRITE_RANGE = cmdCode(EDeviceCommands::F_WRITE_CALIB_RANGE);
const quint16 WRITE_DATA = cmdCode(EDeviceCommands::F_WRITE_CALIB_DATA);
const quint16 WRITE_VCO = cmdCode(EDeviceCommands::F_WRITE_CALIB_VCO);
const quint16 ACTIVE_VCO = cmdCode(EDeviceCommands::F_SEND_ACTIVE_CALIB_VCO);
constexpr int WAIT_MS = TwoPortSession::WAIT_MS;
// Returned by the host and expected in a read record's bandwidth index (see readsUserSlot).
constexpr quint8 BANDWIDTH_IDX = 2;
// The order of the standards: index a here is the standard index the emulator uses in
// calibrationValue() and the byte at offset 4 of each data write.
constexpr quint8 STANDARDS[] = {OPEN, SHORT, LOAD};

// The calibration service as far as the transfer sees it.
class Host : public QObject, public ITQCalibHost {
public:
    // Returns the record that user-slot reads fill and sends take from; getFactoryCalibData()
    // returns the one that slot 0 fills.
    TQCalibData* getCalibData() override { return &active; }
    TQCalibData* getFactoryCalibData() override { return &factory; }
    TQCalibAdjust* getCalibAdjust() override { return nullptr; }
    quint8 getBandwidthIdx() const override { return BANDWIDTH_IDX; }
    QString getConnectedDeviceId() const override { return QStringLiteral("1-2-3"); }

    // Public, so tests fill and inspect the records directly instead of going through the
    // interface.
    TQCalibData active;
    TQCalibData factory;
};

// Little-endian bytes of a float, used to overwrite a field in an emulator reply, e.g. 190.0f as a
// data start.
QByteArray f32Bytes(float value)
{
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

// Request payloads tested here carry a little-endian start index at byte 0 and an entry count at
// byte 2.
qint16 i16At(const QByteArray& data, int at)
{
    return qFromLittleEndian<qint16>(data.constData() + at);
}

// Open, short and load values of a slot as the emulator reports them, and its VCO tables.
void expectSlotValues(const TQCalibData& data, const EmuReflectometerDialect& emu, quint16 slot)
{
    const EmuCalSlot* cal = emu.calibrationSlot(slot);
    QVERIFY(cal != nullptr);
    QCOMPARE(int(data.getRange().getPoints()), int(cal->s11.points));
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < int(cal->s11.points); ++k)
            QCOMPARE(data.getTermArray(STANDARDS[a])[k], TqsTest::toFloat(emu.calibrationValue(slot, a, k)));
    for (int i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i) {
        QCOMPARE((*data.getVCO().getTable(0))[size_t(i)], qint8(cal->vcoFirst.at(i)));
        QCOMPARE((*data.getVCO().getTable(1))[size_t(i)], qint8(cal->vcoSecond.at(i)));
    }
}

// One VCO table as the instrument stores it.
QByteArray tableBytes(const TQCalibVCO::Table& table)
{
    return QByteArray(reinterpret_cast<const char*>(table.data()), int(table.size()));
}

// What slot 2 of the emulator holds equals the calibration, byte for byte.
void expectSlotHolds(const EmuReflectometerDialect& emu, const TQCalibData& sent)
{
    const EmuCalSlot* slot = emu.calibrationSlot(2);
    QVERIFY(slot != nullptr);
    QCOMPARE(slot->vcoFirst, tableBytes(*sent.getVCO().getTable(0)));
    QCOMPARE(slot->vcoSecond, tableBytes(*sent.getVCO().getTable(1)));
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 1000; ++k)
            QCOMPARE(toFloat(emu.calibrationValue(2, a, k)), sent.getTermArray(STANDARDS[a])[k]);
}

// A whole 1000-point calibration with values of its own.
void fillFull(TQCalibData& data)
{
    data.setCalibrationType(FULL);
    data.getRange().setRange(2000000, 4997000000ULL, 1000);
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < TQCalibData::POINTS_CAPACITY; ++k)
            data.getTermArray(STANDARDS[a])[k] = {float(k) * 0.001f + float(a), -0.25f * float(a + 1)};
    for (int table = 0; table < 2; ++table)
        for (int i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i)
            (*data.getVCO().getTable(table))[size_t(i)] = qint8((i * (table + 3)) & 0x7F);
}

} // namespace

class TestTQCalibTransfer : public QObject {
    Q_OBJECT

private:
    // One directory for the whole run: the managers are initialised on it once, and cleanup()
    // removes only the VNA_TQ profiles.
    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    // Recreated in init() and reset in cleanup(), the transfer first because it holds a pointer to
    // the host.
    std::unique_ptr<InstrumentEmulator> _emu;
    std::unique_ptr<Host> _host;
    std::unique_ptr<TQCalibTransfer> _transfer;

    // A cmd of 0 selects every recorded request.
    QList<EmuFrame> requests(quint16 cmd = 0) const
    {
        QList<EmuFrame> frames;
        for (const EmuFrame& frame : _emu->requests())
            if (cmd == 0 || frame.header.cmd == cmd)
                frames << frame;
        return frames;
    }

    QList<quint16> commandOrder() const
    {
        QList<quint16> order;
        for (const EmuFrame& frame : _emu->requests())
            order << frame.header.cmd;
        return order;
    }

    // A full calibration in force, its send to slot 2 under way with its first VCO reply held back;
    // returns what is sent.
    TQCalibData startDelayedUpload()
    {
        fillFull(_host->active);
        _emu->lock()->addFault(EmuFault::late(100).forCommand(WRITE_VCO));
        _transfer->setPreset(2);
        _transfer->initSendCalibData();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(requests(WRITE_VCO).size(), 1, WAIT_MS); }();
        return _host->active;
    }

    // The spy exists before the start so a finish that comes at once is still counted; true only
    // for exactly one finish in time and an idle queue afterwards.
    bool read(quint16 slot)
    {
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        _transfer->setPreset(slot);
        _transfer->initRequestCalibData();
        return finished.wait(WAIT_MS) && finished.count() == 1 && TwoPortSession::waitForIdleQueue();
    }

private slots:
    void initTestCase()
    {
        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath("en"));
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
        keepTQCalibrationOutOfStartup();
    }

    // A reflectometer through its start-up, its sweep paused while the calibration is not finished.
    void init()
    {
        // Each test gets a fresh emulator through the full start-up; the paused sweep shows that
        // start-up left the calibration unfinished.
        _emu = TwoPortSession::openReflectometer();
        QVERIFY(_emu);
        QVERIFY(ZData::TQ::STQDataScan::instance().isPaused());
        // Drops the start-up traffic so commandOrder() and requests() see only this test's
        // commands.
        _emu->lock()->clearRequests();
        _boxes->clear();
        _host = std::make_unique<Host>();
        _transfer = std::make_unique<TQCalibTransfer>(_host.get());
    }

    void cleanup()
    {
        // Lets queued events run before teardown. The port closes before the emulator goes, and
        // the queue must be empty so no command leaks into the next test.
        QTest::qWait(0);
        _transfer.reset();
        _host.reset();
        SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
        QDir(_data.path() + "/profiles/VNA_TQ").removeRecursively();
    }

    // A user slot of 201 points: one range request, 7 VCO requests (501 × 6 + 251), 6 data requests
    // (40 × 5 + 1), then the tables go back as the active ones in 8 commands; each queue element is
    // finished, so the queue runs empty.
    void readsUserSlot()
    {
        // Slot 2 gets a 201-point calibration from 100 MHz to 300 MHz made by EmuCalSlot::factory.
        _emu->lock()->reflectometer()->setCalibrationSlot(2,
                                                          EmuCalSlot::factory(100000000, 300000000, 201, 9));
        LogCapture log;
        QVERIFY(read(2));

        QList<quint16> expected{READ_RANGE};
        for (int i = 0; i < 7; ++i)
            expected << READ_VCO;
        for (int i = 0; i < 6; ++i)
            expected << READ_DATA;
        for (int i = 0; i < 8; ++i)
            expected << ACTIVE_VCO;
        // The order is strict: range first, then all VCO parts, then all data parts, then the
        // active-table sends.
        QCOMPARE(commandOrder(), expected);
        // Every request, reads and active sends alike, carries the slot number 2 as its argument.
        for (const EmuFrame& frame : requests())
            QCOMPARE(frame.header.arg, quint16(2));
        QCOMPARE(requests(READ_RANGE)[0].data, QByteArray());
        const QList<EmuFrame> vco = requests(READ_VCO);
        for (int k = 0; k < 7; ++k) {
            // VCO parts start at 501 × k; the seventh covers the rest, 3006 + 251 = 3257 entries.
            QCOMPARE(i16At(vco[k].data, 0), qint16(501 * k));
            QCOMPARE(i16At(vco[k].data, 2), qint16(k < 6 ? 501 : 251));
        }
        const QList<EmuFrame> data = requests(READ_DATA);
        for (int k = 0; k < 6; ++k) {
            // Data parts start at 40 × k; the sixth carries the 201st point alone (5 × 40 + 1).
            QCOMPARE(i16At(data[k].data, 0), qint16(40 * k));
            QCOMPARE(i16At(data[k].data, 2), qint16(k < 5 ? 40 : 1));
        }
        const QList<EmuFrame> active = requests(ACTIVE_VCO);
        // Two sends per step, byte 4 naming the table (k % 2); starts advance by 1002 every pair,
        // e.g. k = 6 and 7 start at 3006 and carry the last 251 entries.
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(i16At(active[k].data, 0), qint16(1002 * (k / 2)));
            QCOMPARE(i16At(active[k].data, 2), qint16(k < 6 ? 1002 : 251));
            QCOMPARE(int(active[k].data.at(4)), k % 2);
        }

        const TQCalibData& record = _host->active;
        QCOMPARE(record.getCalibrationType(), quint8(FULL));
        QCOMPARE(record.getSourceText(), QStringLiteral("slot #2"));
        QCOMPARE(record.getBandwidthIdx(), BANDWIDTH_IDX);
        QCOMPARE(record.getRange().getStart(), quint64(100000000));
        QCOMPARE(record.getRange().getStop(), quint64(300000000));
        // The lock is held to the end of the test so the emulator's slot and active tables cannot
        // change during the checks.
        auto engine = _emu->lock();
        expectSlotValues(record, *engine->reflectometer(), 2);
        const EmuCalSlot* cal = engine->reflectometer()->calibrationSlot(2);
        QCOMPARE(engine->reflectometer()->activeVcoTable(0), cal->vcoFirst);
        QCOMPARE(engine->reflectometer()->activeVcoTable(1), cal->vcoSecond);
        QVERIFY(log.contains(QtInfoMsg, "TQCalibTransfer >> requesting calib data from preset: 2"));
        QVERIFY(log.contains(
            QtInfoMsg,
            "TQCalibTransfer >> got calib range: start = 100000000, stop = 300000000, points = 201"));
        // The factory record is not touched by a user slot.
        QVERIFY(_host->factory.getRange().isEmpty());
    }

    // Slot 0 fills the factory record; the active one is not touched.
    void readsFactorySlot()
    {
        // Marks the active record so the test can show that a factory read leaves it alone.
        _host->active.setPresetSlot(4);
        LogCapture log;
        QSignalSpy init(_transfer.get(), &TQCalibTransfer::signalInitRequestCalibData);
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        // The preset set here is overridden: a factory read always targets slot 0, as the check
        // below shows.
        _transfer->setPreset(3);
        _transfer->initRequestFactoryCalibData();
        QCOMPARE(_transfer->getPreset(), quint16(0));
        QVERIFY(finished.wait(WAIT_MS));
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(init.count(), 1);
        QVERIFY(log.contains(
            QtDebugMsg, "TQCalibTransfer >> ZData::TQ::CAL::TQCalibTransfer::initRequestFactoryCalibData.."));
        // 1000 factory points in parts of 40 give 25 data requests.
        QCOMPARE(requests(READ_DATA).size(), 25);
        QCOMPARE(_host->factory.getSourceText(), QStringLiteral("none"));
        QCOMPARE(_host->factory.getCalibrationType(), quint8(FULL));
        expectSlotValues(_host->factory, *_emu->lock()->reflectometer(), 0);
        QCOMPARE(_host->active.getPresetSlot(), 4);
    }

    // An empty user slot: the warning with the slot number, and the read finishes at once.
    void emptyUserSlotFinishes()
    {
        QVERIFY(read(3));
        // Nothing is asked for after the range reply shows the slot is empty.
        QCOMPARE(commandOrder(), QList<quint16>{READ_RANGE});
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(
            _boxes->last().text,
            QStringLiteral("The instrument has no calibration in slot 3. The calibration in use is kept."));
        QVERIFY(_host->active.getRange().isEmpty());
        // The read still ends through the finish signal, but its outcome is Failed.
        QCOMPARE(_transfer->lastOutcome(), TQCalibTransfer::EOutcome::Failed);
    }

    // An empty factory slot ends the read with the empty factory record, so the sweep goes on
    // uncorrected instead of waiting for good.
    void emptyFactorySlotFinishesEmpty()
    {
        // The factory record is given a 2-point range first, so the test can show the empty reply
        // clears it and sets its type to FACTORY.
        _emu->lock()->reflectometer()->clearCalibrationSlot(0);
        _host->factory.getRange().setRange(1, 2, 2);
        _host->factory.setCalibrationType(FULL);
        LogCapture log;
        QVERIFY(read(0));
        QCOMPARE(commandOrder(), QList<quint16>{READ_RANGE});
        QVERIFY(_host->factory.getRange().isEmpty());
        QCOMPARE(_host->factory.getCalibrationType(), quint8(FACTORY));
        QVERIFY(log.contains(QtWarningMsg, "TQCalibTransfer >> the factory slot holds no calibration"));
        QTest::qWait(0);
        // Unlike an empty user slot, an empty factory slot shows no box, only a log warning.
        QCOMPARE(_boxes->count(), 0);
    }

    // Counts that do not fit the record end the read with a warning and the target cleared; nothing
    // is asked for afterwards.
    void untrustedCountsEndTheRead_data()
    {
        // offset is the byte position in the reply that the fault overwrites; sent is how many
        // requests go out before the read stops.
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<int>("offset"); // -1: the emulator's absurd count
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("sent");
        // Offset 16 replaces the point count with 1001, one more than the records hold.
        QTest::newRow("range of 1001 points")
            << READ_RANGE << 16 << QByteArray::fromHex("e903000000000000")
            << "refused calib range: start = 100000000, stop = 300000000, points = 1001" << 1;
        // Offset 8 replaces the stop frequency with one below the start.
        QTest::newRow("range running downwards")
            << READ_RANGE << 8 << QByteArray::fromHex("80f0fa0200000000")
            << "refused calib range: start = 100000000, stop = 50000000, points = 201" << 1;
        QTest::newRow("range of 65535 points") << READ_RANGE << -1 << QByteArray()
                                               << "refused calib range: start = 100000000, stop = 300000000, "
                                                  "points = 65535"
                                               << 1;
        // Data is asked for after the range and all seven VCO parts, so its first reply ends the
        // read after 1 + 7 + 1 = 9 requests.
        QTest::newRow("data count of 65535")
            << READ_DATA << -1 << QByteArray() << "refused calib data reply: start 0, count 65535" << 9;
        // The first data part shifted to start at 190: 190 + 40 passes the 201 points.
        QTest::newRow("data part past the range")
            << READ_DATA << 0 << f32Bytes(190.0f) << "refused calib data reply: start 190, count 40" << 9;
        // The first VCO reply is shifted to start 3248, and 3248 + 501 runs past the 3257 entries
        // of a table; only the range and that VCO request were sent.
        QTest::newRow("VCO part past the tables") << READ_VCO << 0 << QByteArray::fromHex("b00c")
                                                  << "refused calib VCO reply: start 3248, count 501" << 2;
    }

    void untrustedCountsEndTheRead()
    {
        QFETCH(quint16, cmd);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        QFETCH(int, sent);
        {
            auto engine = _emu->lock();
            engine->reflectometer()->setCalibrationSlot(2, EmuCalSlot::factory(100000000, 300000000, 201));
            // A negative offset selects the count fault instead of an overwrite.
            engine->addFault((offset < 0 ? EmuFault::absurdCount(0xFFFF) : EmuFault::overwrite(offset, bytes))
                                 .forCommand(cmd));
        }
        // Filled so the last check can show the factory record is not the target of a user-slot
        // read.
        _host->factory.getRange().setRange(1, 2, 2);
        LogCapture log;
        QVERIFY(read(2));
        QCOMPARE(log.count(QtWarningMsg, "TQCalibTransfer >> " + warning), 1);
        QCOMPARE(requests().size(), sent);
        // The target is cleared: empty range, FACTORY type, no preset slot, zeros at the first
        // point, the last point of the first data part, and the last point.
        QVERIFY(_host->active.getRange().isEmpty());
        QCOMPARE(_host->active.getCalibrationType(), quint8(FACTORY));
        QCOMPARE(_host->active.getPresetSlot(), -1);
        for (const quint8 standard : STANDARDS)
            for (int k : {0, 39, 999})
                QCOMPARE(_host->active.getTermArray(standard)[k], std::complex<float>());
        // Only the target is touched.
        QCOMPARE(_host->factory.getRange().getPoints(), quint16(2));
    }

    // A 1000-point send: 1 range command, 8 VCO commands (1002, 1002, 1002, 251 entries per table) and 27
    // data commands (8 parts of 124 points and one of 8, three standards each); the finish follows the
    // 27th reply. Reading the slot back gives the same calibration.
    void sendsAndReadsBack()
    {
        // The finish handler records how many data writes had gone out at that moment, to show the
        // finish comes only after the last one.
        fillFull(_host->active);
        int data_replies_at_finish = -1;
        QSignalSpy init(_transfer.get(), &TQCalibTransfer::signalInitSendCalibData);
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData);
        connect(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData, this,
                [&] { data_replies_at_finish = requests(WRITE_DATA).size(); });
        LogCapture log;
        _transfer->setPreset(2);
        _transfer->initSendCalibData();
        QCOMPARE(init.count(), 1);
        QVERIFY(finished.wait(WAIT_MS));
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(finished.count(), 1);
        // 27 = 9 parts × 3 standards, because 1000 points = 8 × 124 + 8.
        QCOMPARE(data_replies_at_finish, 27);
        QVERIFY(log.contains(QtInfoMsg, "TQCalibTransfer >> sending calib data to preset: 2"));

        QList<quint16> expected{WRITE_RANGE};
        for (int i = 0; i < 8; ++i)
            expected << WRITE_VCO;
        for (int i = 0; i < 27; ++i)
            expected << WRITE_DATA;
        QCOMPARE(commandOrder(), expected);
        QCOMPARE(requests(WRITE_RANGE)[0].data,
                 EmuReflectometerDialect::makeRangeWrite(2000000, 4997000000, 1000));
        const QList<EmuFrame> data = requests(WRITE_DATA);
        // Each part goes out for all three standards before the next part starts, e.g. k = 25
        // starts at 992 with 8 points for standard 1.
        for (int k = 0; k < 27; ++k) {
            QCOMPARE(i16At(data[k].data, 0), qint16(124 * (k / 3)));
            QCOMPARE(i16At(data[k].data, 2), qint16(k < 24 ? 124 : 8));
            QCOMPARE(int(data[k].data.at(4)), k % 3);
        }
        QCOMPARE(i16At(requests(WRITE_VCO)[7].data, 2), qint16(251));

        // A copy of what was sent, taken before the read-back overwrites the active record.
        TQCalibData sent;
        sent.copyFrom(_host->active, FULL);
        _emu->lock()->clearRequests();
        QVERIFY(read(2));
        const TQCalibData& back = _host->active;
        QCOMPARE(back.getRange().getStart(), sent.getRange().getStart());
        QCOMPARE(back.getRange().getStop(), sent.getRange().getStop());
        QCOMPARE(back.getRange().getPoints(), quint16(1000));
        for (const quint8 standard : STANDARDS)
            for (int k = 0; k < 1000; ++k)
                QCOMPARE(back.getTermArray(standard)[k], sent.getTermArray(standard)[k]);
        for (int table = 0; table < 2; ++table)
            QVERIFY(*back.getVCO().getTable(table) == *sent.getVCO().getTable(table));
    }

    // A calibration at one frequency (a zero span) goes to a slot and comes back whole, from one point
    // to the arrays' capacity.
    void zeroSpanSendsAndReadsBack_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("1 point") << 1;
        QTest::newRow("201 points") << 201;
        QTest::newRow("1000 points") << 1000;
    }

    void zeroSpanSendsAndReadsBack()
    {
        QFETCH(int, points);
        // A single frequency, so start equals stop and the step is 0.
        constexpr qint64 HZ = 433920000;
        fillFull(_host->active);
        _host->active.getRange().setRange(HZ, HZ, quint16(points));
        QSignalSpy sent(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData);
        _transfer->setPreset(2);
        _transfer->initSendCalibData();
        QVERIFY(sent.wait(WAIT_MS));
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(_transfer->lastOutcome(), TQCalibTransfer::EOutcome::Done);
        QCOMPARE(requests(WRITE_RANGE).size(), 1);
        QCOMPARE(requests(WRITE_RANGE)[0].data, EmuReflectometerDialect::makeRangeWrite(HZ, HZ, points));
        // Three standards per part of up to 124 points, e.g. 201 points give 3 × 2 = 6 writes.
        QCOMPARE(requests(WRITE_DATA).size(), 3 * ((points + 123) / 124));

        // The active record is emptied so the values read back cannot be left over from before the
        // read.
        const TQCalibData before = _host->active;
        _host->active = TQCalibData();
        _emu->lock()->clearRequests();
        LogCapture log;
        QVERIFY(read(2));
        QCOMPARE(_transfer->lastOutcome(), TQCalibTransfer::EOutcome::Done);
        // Parts of up to 40 points, e.g. 201 points give 6 reads and 1 point gives 1.
        QCOMPARE(requests(READ_DATA).size(), (points + 39) / 40);
        QVERIFY(
            log.contains(QtInfoMsg, QStringLiteral("TQCalibTransfer >> got calib range: start = %1, stop = "
                                                   "%1, points = %2")
                                        .arg(HZ)
                                        .arg(points)));
        const TQCalibData& back = _host->active;
        QCOMPARE(back.getCalibrationType(), quint8(FULL));
        QCOMPARE(back.getSourceText(), QStringLiteral("slot #2"));
        QCOMPARE(back.getRange().getStart(), quint64(HZ));
        QCOMPARE(back.getRange().getStop(), quint64(HZ));
        QCOMPARE(back.getRange().getStep(), quint64(0));
        QCOMPARE(int(back.getRange().getPoints()), points);
        for (const quint8 standard : STANDARDS)
            for (int k = 0; k < points; ++k)
                QCOMPARE(back.getTermArray(standard)[k], before.getTermArray(standard)[k]);
        for (int table = 0; table < 2; ++table)
            QVERIFY(*back.getVCO().getTable(table) == *before.getVCO().getTable(table));
        // Lets any queued box appear before counting, so that no box means none was raised.
        QTest::qWait(0);
        QCOMPARE(_boxes->count(), 0);
    }

    // The factory slot is never written, and a slot takes only a whole calibration: the send is
    // refused with a box and ends as finished with nothing queued, so the page is usable again.
    void refusedSends_data()
    {
        QTest::addColumn<quint16>("slot");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("box");
        // Slot 0 is refused even for a full calibration.
        QTest::newRow("factory slot")
            << quint16(0) << int(FULL)
            << "cannot write calibration of type ETQCalibrationType::FULL to slot 0: only "
               "a full calibration can be written, and only to a user slot (1 and above)";
        // OPEN | SHORT has no enumerator name, so the box prints the type as the number 3.
        QTest::newRow("open and short only") << quint16(2) << int(OPEN | SHORT)
                                             << "cannot write calibration of type 3 to slot 2: only a full "
                                                "calibration can be written, and only "
                                                "to a user slot (1 and above)";
        QTest::newRow("factory data")
            << quint16(1) << int(FACTORY)
            << "cannot write calibration of type ETQCalibrationType::FACTORY to slot 1: "
               "only a full calibration can be written, and only to a user slot (1 and "
               "above)";
    }

    void refusedSends()
    {
        QFETCH(quint16, slot);
        QFETCH(int, type);
        QFETCH(QString, box);
        fillFull(_host->active);
        _host->active.setCalibrationType(quint8(type));
        QSignalSpy init(_transfer.get(), &TQCalibTransfer::signalInitSendCalibData);
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData);
        _transfer->setPreset(slot);
        _transfer->initSendCalibData();
        // The finish is emitted before initSendCalibData() returns, and the init signal never is,
        // so no wait is needed here.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(init.count(), 0);
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().text, box);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(requests().size(), 0);
    }

    // A reply with no request of the transfer in flight, or of another command, is left alone: no
    // element is finished and nothing is asked for.
    void foreignRepliesAreLeftAlone()
    {
        // The element is made by the test and never queued, so finishing it could only come from
        // the transfer.
        ZData::DM::CommandQueueElem element(ZData::TCommandHeader{}, {}, false);
        QSignalSpy finished_work(&element, &ZData::DM::CommandQueueElem::signalFinishedWork);
        LogCapture log;
        ZData::TDeviceReply reply;
        // A range reply with no read running is logged as having no request.
        reply.header.cmd = READ_RANGE;
        reply.data = EmuReflectometerDialect::makeRangeWrite(1, 2, 2);
        _transfer->slotProcessDeviceReply(&element, reply);
        // A reply to a command the transfer does not use is passed over without a log message, so
        // exactly one "ignoring reply" warning appears.
        reply.header.cmd = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
        _transfer->slotProcessDeviceReply(&element, reply);
        TqsTest::wait(20);
        QCOMPARE(finished_work.count(), 0);
        QCOMPARE(log.count(QtWarningMsg, "TQCalibTransfer >> ignoring reply 0xfca0 without its request"), 1);
        QCOMPARE(log.count(QtWarningMsg, "ignoring reply"), 1);
        QVERIFY(_host->factory.getRange().isEmpty());
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
    }

    // A lost link ends the read as cancelled, once: the replies on their way are not taken, nothing
    // more is asked for and the factory record is left as it was.
    void lostLinkEndsTheRead()
    {
        // The first VCO reply is delayed 300 ms so the link can be closed while it is still
        // pending; slot 0 targets the factory record, which is given a 2-point range to show it is
        // kept.
        _emu->lock()->addFault(EmuFault::late(300).forCommand(READ_VCO));
        _host->factory.getRange().setRange(1, 2, 2);
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        QSignalSpy ended(_transfer.get(), &TQCalibTransfer::signalSequenceEnded);
        _transfer->setPreset(0);
        _transfer->initRequestCalibData();
        QVERIFY(_transfer->isBusy());
        QTRY_COMPARE_WITH_TIMEOUT(requests(READ_VCO).size(), 1, WAIT_MS);
        SerialPort::instance().close(true);
        // Longer than the delay, so a late reply would have arrived by now had it been taken.
        TqsTest::wait(500);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended[0][0].toInt(), int(TQCalibTransfer::EOutcome::Cancelled));
        QVERIFY(!_transfer->isBusy());
        // Only the range request and the first VCO request went out.
        QCOMPARE(requests().size(), 2);
        QCOMPARE(_host->factory.getRange().getPoints(), quint16(2));
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
    }

    // A send the instrument refuses, or one whose link goes away, ends once as failed or cancelled with
    // the slot reported incomplete; nothing of it is sent afterwards, and a refusal leaves the link up.
    void refusedOrCutUpload_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("sent");
        // sent counts requests up to the failure: 1 for the range, 2 with the first VCO write, 10
        // with the first data write (1 + 8 + 1).
        QTest::newRow("range write refused") << WRITE_RANGE << false << 1;
        QTest::newRow("VCO write refused") << WRITE_VCO << false << 2;
        QTest::newRow("data write refused") << WRITE_DATA << false << 10;
        QTest::newRow("link lost during the data writes") << WRITE_DATA << true << 10;
    }

    void refusedOrCutUpload()
    {
        QFETCH(quint16, cmd);
        QFETCH(bool, cut);
        QFETCH(int, sent);
        fillFull(_host->active);
        // A cut delays the reply so the port can be closed with that request pending; otherwise
        // the instrument refuses the command.
        _emu->lock()->addFault(cut ? EmuFault::late(300).forCommand(cmd)
                                   : EmuFault::refuse().forCommand(cmd));
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData);
        QSignalSpy ended(_transfer.get(), &TQCalibTransfer::signalSequenceEnded);
        LogCapture log;
        _transfer->setPreset(2);
        _transfer->initSendCalibData();
        if (cut) {
            QTRY_COMPARE_WITH_TIMEOUT(requests(cmd).size(), 1, WAIT_MS);
            SerialPort::instance().close(true);
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        // Long enough for a delayed reply to come in, so the counts below show it did not finish
        // the send a second time.
        TqsTest::wait(400);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ended.count(), 1);
        const auto outcome = cut ? TQCalibTransfer::EOutcome::Cancelled : TQCalibTransfer::EOutcome::Failed;
        QCOMPARE(ended[0][0].toInt(), int(outcome));
        QCOMPARE(_transfer->lastOutcome(), outcome);
        QVERIFY(!_transfer->isBusy());
        QCOMPARE(requests().size(), sent);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().text,
                 QStringLiteral("The calibration in slot 2 is incomplete; upload again."));
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
        // A refusal is not treated as a lost link: the port stays open and nothing is
        // disconnected.
        if (!cut) {
            QVERIFY(log.contains(
                QtWarningMsg,
                QStringLiteral("TQCalibTransfer >> the instrument refused command 0x%1").arg(cmd, 0, 16)));
            QVERIFY(SerialPort::instance().port().isOpen());
            QCOMPARE(log.count(QtWarningMsg, "Disconnecting"), 0);
        }
    }

    // One sequence at a time: a second send or read while one runs is refused with a box, the first
    // one's slot is fixed when it starts, and the slot then holds what was sent, byte for byte.
    void secondSequenceRefused_data()
    {
        QTest::addColumn<bool>("second_send");
        QTest::newRow("upload during an upload") << true;
        QTest::newRow("download during an upload") << false;
    }

    void secondSequenceRefused()
    {
        QFETCH(bool, second_send);
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData);
        QSignalSpy read(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        // The first upload is held at its first VCO reply, so the second request comes
        // mid-sequence.
        const TQCalibData sent = startDelayedUpload();
        // Changing the preset now does not move the running upload: every request still carries
        // slot 2, and slot 3 is never created.
        _transfer->setPreset(3);
        if (second_send)
            _transfer->initSendCalibData();
        else
            _transfer->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().text,
                 QStringLiteral("A calibration transfer is in progress. Try again once it has ended."));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(finished.count(), 1);
        // A refused read emits no finish of its own.
        QCOMPARE(read.count(), 0);
        QCOMPARE(_transfer->lastOutcome(), TQCalibTransfer::EOutcome::Done);
        QCOMPARE(_boxes->count(), 1);
        for (const EmuFrame& frame : requests())
            QCOMPARE(frame.header.arg, quint16(2));
        // The whole upload, 1 + 8 + 27 commands, and nothing of the refused request.
        QCOMPARE(requests().size(), 36);
        auto engine = _emu->lock();
        QVERIFY(engine->reflectometer()->calibrationSlot(3) == nullptr);
        expectSlotHolds(*engine->reflectometer(), sent);
    }

    // The tables of an opened calibration file wait for an upload in progress and then go out whole: the
    // slot holds the upload's calibration and the instrument's active tables the file's.
    void activeTablesWaitForUpload()
    {
        QSignalSpy sent_done(_transfer.get(), &TQCalibTransfer::signalFinishedSendCalibData);
        QSignalSpy active_done(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        const TQCalibData sent = startDelayedUpload();
        // The file becomes the calibration in force while the upload runs.
        for (int table = 0; table < 2; ++table)
            for (int i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i)
                (*_host->active.getVCO().getTable(table))[size_t(i)] = qint8((i * 7 + table) & 0x3F);
        // No data write has gone out yet, so the slot still holding the old value at point 5 shows
        // the upload sends what it held when it started.
        _host->active.getTermArray(OPEN)[5] = {9.0f, 9.0f};
        // Accepted while the upload runs, unlike a second send or read; it is queued behind the
        // upload.
        QVERIFY(_transfer->initSendCalibActiveVCO());
        QTRY_COMPARE_WITH_TIMEOUT(active_done.count(), 1, WAIT_MS);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(sent_done.count(), 1);
        QCOMPARE(_boxes->count(), 0);
        // The upload's commands all went out before the first active one.
        const QList<quint16> order = commandOrder();
        // 36 is the size of the whole upload, so the active sends start only after its last
        // command.
        QCOMPARE(order.indexOf(ACTIVE_VCO), 36);
        QCOMPARE(order.mid(36), QVector<quint16>(8, ACTIVE_VCO).toList());
        auto engine = _emu->lock();
        for (int table = 0; table < 2; ++table)
            QCOMPARE(engine->reflectometer()->activeVcoTable(table),
                     tableBytes(*_host->active.getVCO().getTable(table)));
        expectSlotHolds(*engine->reflectometer(), sent);
    }

    // A read during the send of a file's tables is refused: the active tables are the file's, whole.
    void downloadDuringActiveTablesRefused()
    {
        // The slot holds 201 points and the active record 1000, so a read that got through would
        // show in the point count.
        fillFull(_host->active);
        _emu->lock()->reflectometer()->setCalibrationSlot(2,
                                                          EmuCalSlot::factory(100000000, 300000000, 201, 9));
        // The delay on the first active-table reply keeps that send running while the read is
        // tried.
        _emu->lock()->addFault(EmuFault::late(100).forCommand(ACTIVE_VCO));
        const TQCalibData before = _host->active;
        QSignalSpy done(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        QVERIFY(_transfer->initSendCalibActiveVCO());
        QTRY_COMPARE_WITH_TIMEOUT(requests(ACTIVE_VCO).size(), 1, WAIT_MS);
        _transfer->setPreset(2);
        _transfer->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, WAIT_MS);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        // The one finish is the active-table send's own; the refused read adds none.
        QCOMPARE(done.count(), 1);
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(requests(READ_RANGE).size(), 0);
        QCOMPARE(commandOrder(), QVector<quint16>(8, ACTIVE_VCO).toList());
        QCOMPARE(_host->active.getRange().getPoints(), quint16(1000));
        auto engine = _emu->lock();
        for (int table = 0; table < 2; ++table)
            QCOMPARE(engine->reflectometer()->activeVcoTable(table),
                     tableBytes(*before.getVCO().getTable(table)));
    }

    // A read that is refused, finds no calibration, or brings values or a range that cannot be trusted
    // fails whole: the calibration in force and the instrument's active tables stay as they were, and
    // the next good read works.
    void failedReadKeepsCalibration_data()
    {
        // The bad float is written at byte 188 (8 + 24 × 7 + 12) of every second data reply; a
        // refusal hits every third data request.
        QTest::addColumn<int>("kind"); // 0 refused data, 1 NaN value, 2 infinite value, 3 empty
        QTest::addColumn<QString>("box");
        const QString failed =
            QStringLiteral("failed to read calibration from slot: 2. The calibration in use "
                           "stays as it was.");
        QTest::newRow("data read refused") << 0 << failed;
        QTest::newRow("value that is no number") << 1 << failed;
        QTest::newRow("infinite value") << 2 << failed;
        QTest::newRow("empty slot")
            << 3
            << QStringLiteral("The instrument has no calibration in slot 2. The calibration in use is kept.");
    }

    void failedReadKeepsCalibration()
    {
        QFETCH(int, kind);
        QFETCH(QString, box);
        fillFull(_host->active);
        // A preset slot and a snapshot of the emulator's active tables, to show that a failed read
        // changes neither.
        _host->active.setPresetSlot(1);
        const TQCalibData before = _host->active;
        QByteArray active_tables[2];
        {
            auto engine = _emu->lock();
            active_tables[0] = engine->reflectometer()->activeVcoTable(0);
            active_tables[1] = engine->reflectometer()->activeVcoTable(1);
            // For kind 3 slot 2 stays empty, so the read ends after the range reply.
            if (kind != 3)
                engine->reflectometer()->setCalibrationSlot(
                    2, EmuCalSlot::factory(100000000, 300000000, 201, 9));
            if (kind == 0)
                engine->addFault(EmuFault::refuse().forCommand(READ_DATA).everyNth(3));
            const float bad =
                kind == 1 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
            if (kind == 1 || kind == 2)
                engine->addFault(
                    EmuFault::overwrite(8 + 24 * 7 + 12, f32Bytes(bad)).forCommand(READ_DATA).everyNth(2));
        }
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        _transfer->setPreset(2);
        _transfer->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(_transfer->lastOutcome(), TQCalibTransfer::EOutcome::Failed);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().text, box);
        // A failed read sends no active tables, so the instrument keeps its own.
        QCOMPARE(requests(ACTIVE_VCO).size(), 0);
        const TQCalibData& active = _host->active;
        QCOMPARE(active.getPresetSlot(), 1);
        QCOMPARE(active.getCalibrationType(), quint8(FULL));
        QCOMPARE(active.getRange().getStart(), before.getRange().getStart());
        QCOMPARE(active.getRange().getPoints(), quint16(1000));
        for (const quint8 standard : STANDARDS)
            for (int k = 0; k < 1000; ++k)
                QCOMPARE(active.getTermArray(standard)[k], before.getTermArray(standard)[k]);
        for (int table = 0; table < 2; ++table) {
            QVERIFY(*active.getVCO().getTable(table) == *before.getVCO().getTable(table));
            QCOMPARE(_emu->lock()->reflectometer()->activeVcoTable(table), active_tables[table]);
        }

        // The next good read is taken whole.
        {
            // Faults are cleared and the slot is refilled, so the second read is a clean one.
            auto engine = _emu->lock();
            engine->clearFaults();
            engine->reflectometer()->setCalibrationSlot(2, EmuCalSlot::factory(100000000, 300000000, 201, 9));
        }
        // Clears the failed read's requests so read() starts from an empty record.
        _emu->lock()->clearRequests();
        QVERIFY(read(2));
        QCOMPARE(_transfer->lastOutcome(), TQCalibTransfer::EOutcome::Done);
        expectSlotValues(_host->active, *_emu->lock()->reflectometer(), 2);
        QCOMPARE(_host->active.getSourceText(), QStringLiteral("slot #2"));
    }
};

QTEST_MAIN(TestTQCalibTransfer)
#include "tst_tqcalibtransfer.moc"
