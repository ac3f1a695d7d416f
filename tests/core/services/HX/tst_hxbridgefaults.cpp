// The two-port sweep over the emulator's HTTP bridge under link faults: a bridge that goes away and comes
// back, a command that never ends, hung and mis-sized scan replies. The session never ends up dead and no
// point is ever shown at another point's frequency.
#include "support/EmuTwoPortDialect.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/MismatchedLine.h"
#include "support/RecordingBoxPresenter.h"

#include "support/TwoPortApp.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using ZData::cmdCode;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::MDeviceMessage;
using ZData::DM::TcpLink;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;

namespace {

const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
constexpr int LOSS_SHOWN_MS = 1000;
// Long enough for an exchange on a loaded machine: the transport gets a little under half of it.
constexpr int TEST_REPLY_TIMEOUT_MS = 4000;
constexpr double TOLERANCE = 1e-3;

TcpLink& link()
{
    return TcpLink::instance();
}

MDevice& device()
{
    return MDevice::instance();
}

// Compares every processed slice with the device under test as the sweep delivers it, not only the last
// state of the sweep: a slice decoded at another slice's frequencies shows at once.
class SliceChecker : public QObject {
public:
    explicit SliceChecker(InstrumentEmulator& emu) : _emu(emu)
    {
        connect(&scan(), &SHXDataScan::signalParsedScanChannelData, this,
                [this](EHXScanChannels channel, uint start, ushort length) {
                    _channel = channel;
                    _start = start;
                    _length = length;
                });
        connect(&scan(), &SHXDataScan::signalProcessedScanChannelData, this, [this] { check(); });
    }

    double worst() const { return _worst; }
    int slices() const { return _slices; }

private:
    void check()
    {
        if (_length == 0)
            return;
        ++_slices;
        for (const EHXScanChannels channel : {EHXScanChannels::S11, EHXScanChannels::S21}) {
            if (_channel != EHXScanChannels::BOTH && _channel != channel)
                continue;
            QVector<ZData::TScanPoint> points;
            scan().getScanData(channel, _start, _length, points);
            auto engine = _emu.lock();
            for (const ZData::TScanPoint& point : qAsConst(points)) {
                const double hz = double(point.frequency);
                const EmuComplex got(point.value.real(), point.value.imag());
                const EmuComplex want = channel == EHXScanChannels::S11 ? engine->dut().actualS11(hz)
                                                                        : engine->dut().actualS21(hz);
                _worst = std::max(_worst, std::abs(got - want));
            }
        }
        _length = 0;
    }

    InstrumentEmulator& _emu;
    EHXScanChannels _channel = EHXScanChannels::BOTH;
    uint _start = 0;
    ushort _length = 0;
    double _worst = 0.0;
    int _slices = 0;
};

} // namespace

Q_DECLARE_METATYPE(TqsTest::EmuFault)

class TestHXBridgeFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(initApp(_data.path()));
    }

    void cleanup()
    {
        device().setReplyTimeout(0);
        device().setDisconnectGrace(MDevice::DISCONNECT_GRACE_MS);
        QVERIFY(reset(_data.path()));
        _emu.reset();
        _boxes->clear();
    }

    // The bridge process dies mid-sweep and comes back on the same port: the loss shows at once, Connect
    // runs the start-up again and the sweep goes on.
    void bridgeLostAndBack()
    {
        QVERIFY(connectSweeping());
        const quint16 port = _emu->httpPort();
        QSignalSpy closed(&device(), &MDevice::signalLinkClosed);
        QSignalSpy lost(&link(), &TcpLink::signalLost);
        QSignalSpy scan_closed(&link(), &TcpLink::signalClosed);

        QElapsedTimer clock;
        clock.start();
        _emu.reset();
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, LOSS_SHOWN_MS);
        QVERIFY2(clock.elapsed() < LOSS_SHOWN_MS, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(lost.count(), 1);
        QCOMPARE(scan_closed.count(), 1);
        QVERIFY(!link().isOpen());
        QVERIFY(queue().isEmpty());
        QVERIFY(!MDeviceMessage::instance().isWaitingForReply());

        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->dut().attachLoad(mismatchedLineGamma, mismatchedLineS21);
        QVERIFY(_emu->startHttp(QHostAddress::LocalHost, port));
        LogCapture log;
        QSignalSpy started(&device(), &MDevice::signalStartupFinished);
        link().open(_emu->httpAddress());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);
        QVERIFY(log.contains(QtInfoMsg, "MDevice >> startup CQ enqueued: [ID, TYPE, FW, VERIFY]"));
        if (scan().isPaused())
            scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(*_emu, SCAN).isEmpty(), WAIT_MS);
        QVERIFY(sweepOnce());
        QVERIFY(link().isOpen());
    }

    // A command at the head that never ends: Disconnect closes the link after its grace, and Connect still
    // starts from an empty queue.
    void stuckHeadBlocksNeitherConnectNorDisconnect()
    {
        QVERIFY(connectSweeping());
        QVERIFY(pauseScan());
        const auto stuck = [](const ZData::TCommandHeader&) {};
        queue().enqueueWithHandler(cmdCode(EDeviceCommands::DA_GET_SCAN_DATA), stuck, 0, false);
        device().setDisconnectGrace(100);
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        LogCapture log;
        device().requestDisconnect();
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, LOSS_SHOWN_MS);
        QVERIFY(!link().isOpen());
        QVERIFY(queue().isEmpty());
        QVERIFY(log.contains(QtWarningMsg, "MDevice >> command in progress did not end; closing the link"));

        queue().enqueueWithHandler(cmdCode(EDeviceCommands::DA_GET_SCAN_DATA), stuck, 0, false);
        queue().enqueueCommand(cmdCode(EDeviceCommands::D_GET_DEVICE_ID), false);
        QSignalSpy started(&device(), &MDevice::signalStartupFinished);
        link().open(_emu->httpAddress());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);
        QVERIFY(link().isOpen());
    }

    // Hung and mis-sized scan replies over several passes: every slice the window gets is the instrument's
    // value at its own frequency.
    void faultyScanRepliesNeverShiftData_data()
    {
        QTest::addColumn<EmuFault>("fault");
        QTest::addColumn<QString>("warning");
        QTest::newRow("every third reply hung") << EmuFault::noReply().forCommand(SCAN).repeat(-1).everyNth(3)
                                                << "raw HTTP timeout: retrying once";
        QTest::newRow("every fourth reply of another length")
            << EmuFault::absurdCount(7).forCommand(SCAN).repeat(-1).everyNth(4)
            << "failed expression: last_slice.length() == slice_length";
    }

    void faultyScanRepliesNeverShiftData()
    {
        QFETCH(EmuFault, fault);
        QFETCH(QString, warning);
        device().setReplyTimeout(TEST_REPLY_TIMEOUT_MS);
        QVERIFY(connectSweeping());
        QVERIFY(pauseScan());
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        SliceChecker checker(*_emu);
        LogCapture log;
        _emu->lock()->addFault(fault);
        QSignalSpy passes(&scan(), &SHXDataScan::signalProcessedLastSlice);
        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(passes.count() >= 3, 10 * WAIT_MS);
        QVERIFY(pauseScan());

        qInfo() << "slices checked" << checker.slices() << "largest deviation" << checker.worst();
        QVERIFY(checker.slices() >= 6);
        QVERIFY(checker.worst() < TOLERANCE);
        QVERIFY(log.count(QtWarningMsg, warning) > 0);
        QVERIFY(link().isOpen());
    }

private:
    // The instrument behind its bridge, through its start-up and the factory calibration, sweeping.
    bool connectSweeping()
    {
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->dut().attachLoad(mismatchedLineGamma, mismatchedLineS21);
        QSignalSpy started(&device(), &MDevice::signalStartupFinished);
        QSignalSpy calibrated(&calibration(), &SHXCalibration::signalFinishedCalibration);
        if (!open(*_emu, true))
            return false;
        if (!TqsTest::waitFor([&] { return started.count() == 1 && calibrated.count() == 1; }, WAIT_MS))
            return false;
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        return TqsTest::waitFor([this] { return !requestsOf(*_emu, SCAN).isEmpty(); }, WAIT_MS);
    }

    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<InstrumentEmulator> _emu;
};

QTEST_GUILESS_MAIN(TestHXBridgeFaults)
#include "tst_hxbridgefaults.moc"
