// The reflectometer calibration transfer against the instrument emulator (type 8) on a pseudo-terminal,
// through the real serial port, device manager and command queue. The test stands in for the
// calibration service: it owns the two records and clears the active one when a read begins.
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
#include <memory>

using namespace TqsTest;
using namespace ZData::TQ::CAL;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::DM::SerialPort;

namespace {

const quint16 READ_RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
const quint16 READ_DATA = cmdCode(EDeviceCommands::F_READ_CALIB_DATA);
const quint16 READ_VCO = cmdCode(EDeviceCommands::F_READ_CALIB_VCO);
const quint16 WRITE_RANGE = cmdCode(EDeviceCommands::F_WRITE_CALIB_RANGE);
const quint16 WRITE_DATA = cmdCode(EDeviceCommands::F_WRITE_CALIB_DATA);
const quint16 WRITE_VCO = cmdCode(EDeviceCommands::F_WRITE_CALIB_VCO);
const quint16 ACTIVE_VCO = cmdCode(EDeviceCommands::F_SEND_ACTIVE_CALIB_VCO);
constexpr int WAIT_MS = TwoPortSession::WAIT_MS;
constexpr quint8 BANDWIDTH_IDX = 2;
constexpr quint8 STANDARDS[] = {OPEN, SHORT, LOAD};

// The calibration service as far as the transfer sees it.
class Host : public QObject, public ITQCalibHost {
public:
    TQCalibData* getCalibData() override { return &active; }
    TQCalibData* getFactoryCalibData() override { return &factory; }
    TQCalibAdjust* getCalibAdjust() override { return nullptr; }
    quint8 getBandwidthIdx() const override { return BANDWIDTH_IDX; }
    QString getConnectedDeviceId() const override { return QStringLiteral("1-2-3"); }

    TQCalibData active;
    TQCalibData factory;
};

QByteArray f32Bytes(float value)
{
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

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
    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<InstrumentEmulator> _emu;
    std::unique_ptr<Host> _host;
    std::unique_ptr<TQCalibTransfer> _transfer;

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
        _emu = TwoPortSession::openReflectometer();
        QVERIFY(_emu);
        QVERIFY(ZData::TQ::STQDataScan::instance().isPaused());
        _emu->lock()->clearRequests();
        _boxes->clear();
        _host = std::make_unique<Host>();
        _transfer = std::make_unique<TQCalibTransfer>(_host.get());
        // What the service does when a read begins.
        connect(_transfer.get(), &TQCalibTransfer::signalInitRequestCalibData, _host.get(),
                [host = _host.get()] { host->active.clear(); });
    }

    void cleanup()
    {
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
        QCOMPARE(commandOrder(), expected);
        for (const EmuFrame& frame : requests())
            QCOMPARE(frame.header.arg, quint16(2));
        QCOMPARE(requests(READ_RANGE)[0].data, QByteArray());
        const QList<EmuFrame> vco = requests(READ_VCO);
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(i16At(vco[k].data, 0), qint16(501 * k));
            QCOMPARE(i16At(vco[k].data, 2), qint16(k < 6 ? 501 : 251));
        }
        const QList<EmuFrame> data = requests(READ_DATA);
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(i16At(data[k].data, 0), qint16(40 * k));
            QCOMPARE(i16At(data[k].data, 2), qint16(k < 5 ? 40 : 1));
        }
        const QList<EmuFrame> active = requests(ACTIVE_VCO);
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

    // Slot 0 fills the factory record; the active one only loses its source.
    void readsFactorySlot()
    {
        _host->active.setPresetSlot(4);
        LogCapture log;
        QSignalSpy init(_transfer.get(), &TQCalibTransfer::signalInitRequestCalibData);
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        _transfer->setPreset(3);
        _transfer->initRequestFactoryCalibData();
        QCOMPARE(_transfer->getPreset(), quint16(0));
        QVERIFY(finished.wait(WAIT_MS));
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(init.count(), 1);
        QVERIFY(log.contains(
            QtDebugMsg, "TQCalibTransfer >> ZData::TQ::CAL::TQCalibTransfer::initRequestFactoryCalibData.."));
        QCOMPARE(requests(READ_DATA).size(), 25);
        QCOMPARE(_host->factory.getSourceText(), QStringLiteral("none"));
        QCOMPARE(_host->factory.getCalibrationType(), quint8(FULL));
        expectSlotValues(_host->factory, *_emu->lock()->reflectometer(), 0);
        QCOMPARE(_host->active.getPresetSlot(), -1);
    }

    // An empty user slot: the warning with the slot number, and the read finishes at once.
    void emptyUserSlotFinishes()
    {
        QVERIFY(read(3));
        QCOMPARE(commandOrder(), QList<quint16>{READ_RANGE});
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(
            _boxes->last().text,
            QStringLiteral("tried to request nonexistent calibration from slot: 3. Falling back to factory "
                           "calibration.."));
        QVERIFY(_host->active.getRange().isEmpty());
    }

    // An empty factory slot ends the read with the empty factory record, so the sweep goes on
    // uncorrected instead of waiting for good.
    void emptyFactorySlotFinishesEmpty()
    {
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
        QCOMPARE(_boxes->count(), 0);
    }

    // Counts that do not fit the record end the read with a warning and the target cleared; nothing
    // is asked for afterwards.
    void untrustedCountsEndTheRead_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<int>("offset"); // -1: the emulator's absurd count
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("sent");
        QTest::newRow("range of 1001 points")
            << READ_RANGE << 16 << QByteArray::fromHex("e903000000000000")
            << "refused calib range: start = 100000000, stop = 300000000, points = 1001" << 1;
        QTest::newRow("range of 65535 points") << READ_RANGE << -1 << QByteArray()
                                               << "refused calib range: start = 100000000, stop = 300000000, "
                                                  "points = 65535"
                                               << 1;
        QTest::newRow("data count of 65535")
            << READ_DATA << -1 << QByteArray() << "refused calib data reply: start 0, count 65535" << 9;
        // The first data part shifted to start at 190: 190 + 40 passes the 201 points.
        QTest::newRow("data part past the range")
            << READ_DATA << 0 << f32Bytes(190.0f) << "refused calib data reply: start 190, count 40" << 9;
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
            engine->addFault((offset < 0 ? EmuFault::absurdCount(0xFFFF) : EmuFault::overwrite(offset, bytes))
                                 .forCommand(cmd));
        }
        _host->factory.getRange().setRange(1, 2, 2);
        LogCapture log;
        QVERIFY(read(2));
        QCOMPARE(log.count(QtWarningMsg, "TQCalibTransfer >> " + warning), 1);
        QCOMPARE(requests().size(), sent);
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
        for (int k = 0; k < 27; ++k) {
            QCOMPARE(i16At(data[k].data, 0), qint16(124 * (k / 3)));
            QCOMPARE(i16At(data[k].data, 2), qint16(k < 24 ? 124 : 8));
            QCOMPARE(int(data[k].data.at(4)), k % 3);
        }
        QCOMPARE(i16At(requests(WRITE_VCO)[7].data, 2), qint16(251));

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

    // The factory slot is never written, and a slot takes only a whole calibration: the send is
    // refused with a box and ends as finished with nothing queued, so the page is usable again.
    void refusedSends_data()
    {
        QTest::addColumn<quint16>("slot");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("box");
        QTest::newRow("factory slot")
            << quint16(0) << int(FULL)
            << "cannot write calibration of type ETQCalibrationType::FULL to slot 0: only "
               "a full calibration can be written, and only to a user slot (1 and above)";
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
        ZData::DM::CommandQueueElem element(ZData::TCommandHeader{}, {}, false);
        QSignalSpy finished_work(&element, &ZData::DM::CommandQueueElem::signalFinishedWork);
        LogCapture log;
        ZData::TDeviceReply reply;
        reply.header.cmd = READ_RANGE;
        reply.data = EmuReflectometerDialect::makeRangeWrite(1, 2, 2);
        _transfer->slotProcessDeviceReply(&element, reply);
        reply.header.cmd = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
        _transfer->slotProcessDeviceReply(&element, reply);
        TqsTest::wait(20);
        QCOMPARE(finished_work.count(), 0);
        QCOMPARE(log.count(QtWarningMsg, "TQCalibTransfer >> ignoring reply 0xfca0 without its request"), 1);
        QCOMPARE(log.count(QtWarningMsg, "ignoring reply"), 1);
        QVERIFY(_host->factory.getRange().isEmpty());
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
    }

    // A lost link ends the read: the replies on their way are not taken and nothing more is asked for.
    void lostLinkEndsTheRead()
    {
        _emu->lock()->addFault(EmuFault::late(300).forCommand(READ_VCO));
        QSignalSpy finished(_transfer.get(), &TQCalibTransfer::signalFinishedRequestCalibData);
        _transfer->setPreset(0);
        _transfer->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(requests(READ_VCO).size(), 1, WAIT_MS);
        SerialPort::instance().close(true);
        TqsTest::wait(500);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(requests().size(), 2);
        QVERIFY(ZData::DM::CommandQueue::instance().isEmpty());
    }
};

QTEST_MAIN(TestTQCalibTransfer)
#include "tst_tqcalibtransfer.moc"
