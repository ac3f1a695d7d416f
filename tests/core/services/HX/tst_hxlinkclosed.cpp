// A closed or lost link reaches the two-port services once, whichever transport carried it and however it
// went: closed, lost, or by Disconnect (which closes whichever transport is open).
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"

#include <QTemporaryDir>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using ZData::MDevice;
using ZData::DM::SerialPort;
using ZData::DM::TcpLink;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;

namespace {

// The three ways a link can end; the data rows run each of them over both transports.
enum class EClosure { CLOSED, LOST, DISCONNECT };

// Long enough for a second announcement of the same closure to arrive, well below any link interval.
constexpr int SETTLE_MS = 200;

} // namespace

// Registers EClosure as a metatype so that addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(EClosure)

class TestHXLinkClosed : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The presenter records message boxes instead of showing them; cleanup clears the record
        // after each row.
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(initApp(_data.path()));
    }

    void cleanup()
    {
        // Restores the default grace that the test body shortens, so each row starts from the
        // regular value.
        MDevice::instance().setDisconnectGrace(MDevice::DISCONNECT_GRACE_MS);
        QVERIFY(reset(_data.path()));
        // The lost-bridge row has already destroyed the emulator, and resetting an empty pointer
        // does nothing.
        _emu.reset();
        _boxes->clear();
    }

    void servicesHearEachClosureOnce_data()
    {
        QTest::addColumn<bool>("http");
        QTest::addColumn<EClosure>("closure");
        QTest::newRow("pseudo-terminal closed") << false << EClosure::CLOSED;
        QTest::newRow("pseudo-terminal lost") << false << EClosure::LOST;
        QTest::newRow("pseudo-terminal, Disconnect") << false << EClosure::DISCONNECT;
        QTest::newRow("bridge closed") << true << EClosure::CLOSED;
        QTest::newRow("bridge lost") << true << EClosure::LOST;
        QTest::newRow("bridge, Disconnect") << true << EClosure::DISCONNECT;
    }

    void servicesHearEachClosureOnce()
    {
        QFETCH(bool, http);
        QFETCH(EClosure, closure);
        _emu = std::make_unique<InstrumentEmulator>(100);
        QSignalSpy started(&MDevice::instance(), &MDevice::signalStartupFinished);
        QSignalSpy calibrated(&calibration(), &SHXCalibration::signalFinishedCalibration);
        QVERIFY(open(*_emu, http));
        // Start-up and the first calibration must both be finished before the closure, so that the
        // spies below count only what the closure causes.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() == 1 && calibrated.count() == 1, WAIT_MS);

        // A Disconnect behind a head that never ends would wait for the grace.
        MDevice::instance().setDisconnectGrace(SETTLE_MS);
        // Created after start-up, so each count covers only the closure.
        QSignalSpy closed(&MDevice::instance(), &MDevice::signalLinkClosed);
        QSignalSpy cw_off(&scan(), &SHXDataScan::signalChangedUseCWMode);
        LogCapture log;
        switch (closure) {
        case EClosure::CLOSED:
            // Closed: the open transport is closed directly.
            if (http)
                TcpLink::instance().close();
            else
                SerialPort::instance().close(true);
            break;
        case EClosure::LOST:
            // Lost: over the bridge, the emulator is destroyed under the open connection; over the
            // pseudo-terminal, a resource error is fed to the port's error slot.
            if (http)
                _emu.reset();
            else
                SerialPort::instance().slotErrorOccurred(QSerialPort::ResourceError);
            break;
        case EClosure::DISCONNECT:
            // Disconnect names no transport; the device manager closes whichever one is open.
            MDevice::instance().requestDisconnect();
            break;
        }
        // Waits for the first announcement, then for SETTLE_MS, during which a duplicate would
        // arrive.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        QTest::qWait(SETTLE_MS);

        // Still exactly one after settling, so a close that follows an error is not announced
        // twice.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!TcpLink::instance().isOpen());
        QVERIFY(!SerialPort::instance().port().isOpen());
        // Each reaction happens once: the scan resets its flags, turns CW mode off, pauses and
        // returns to slice 0, and the calibration logs its failure.
        QCOMPARE(log.count(QtDebugMsg, "SHXDataScan >> slotSerialPortClosed: resetting flags"), 1);
        QCOMPARE(cw_off.count(), 1);
        QVERIFY(scan().isPaused());
        QCOMPARE(scan().getRangeSliced()->getSliceStartIndex(), 0u);
        QCOMPARE(log.count(QtWarningMsg, "[CalibrationState] => Failed (SerialPortClosed)"), 1);
    }

private:
    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    // Owned here so a row can destroy it in the middle of the test and cleanup can drop whatever
    // remains.
    std::unique_ptr<InstrumentEmulator> _emu;
};

QTEST_GUILESS_MAIN(TestHXLinkClosed)
#include "tst_hxlinkclosed.moc"
