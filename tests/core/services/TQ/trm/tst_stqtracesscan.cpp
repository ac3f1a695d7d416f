// Reflectometer traces taken from a real sweep: the instrument emulator (type 8) on a pseudo-terminal,
// through the serial port, device manager, command queue and data scan. The test stands in for the
// calibration service: it declares the calibration finished to start the sweep.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/trm/STQTraces.h"

#include "support/EventWait.h"
#include "support/FileBytes.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQCalibrationStandIn.h"
#include "support/TwoPortSession.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::EDeviceClasses;
using ZData::MDevice;
using ZData::TScanPoint;
using ZData::DM::SerialPort;
using ZData::TQ::STQCalibration;
using ZData::TQ::STQDataScan;
using ZData::TQ::STQTraces;
using ZData::TQ::TrM::TQTraceData;
using ZData::TQ::TrM::TQTracesStore;

namespace {

// Upper bound for every wait on the emulator and the command queue.
constexpr int WAIT_MS = 5000;

STQDataScan& scan()
{
    return STQDataScan::instance();
}

STQTraces& traces()
{
    return STQTraces::instance();
}

TQTracesStore& store()
{
    // Dereferences without a check. initTestCase verifies that the store exists before any test
    // uses it.
    return *traces().getTracesStore();
}

} // namespace

class TestSTQTracesScan : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
        // Called before the reflectometer is opened.
        keepTQCalibrationOutOfStartup();
        // Returns null if the emulator or the port could not be opened, and the next line checks
        // for that.
        _emu = TwoPortSession::openReflectometer();
        QVERIFY(_emu);
        QVERIFY(traces().getTracesStore());
        STQCalibration::instance().setBandwidthIdx(1);
    }

    void cleanupTestCase()
    {
        // The port is closed before the emulator is destroyed, and the preset switch comes last.
        SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // Until a sweep went through its range nothing is stored or written; after one the stored trace
    // and the file hold the sweep's processed points on the range's grid, stamped with the
    // instrument's bandwidth at the calibration's index.
    void tracesOfTheSweep()
    {
        const QString path = _data.filePath(QStringLiteral("sweep.s1p"));
        {
            LogCapture log;
            traces().saveScanToMemory();
            QVERIFY(!traces().saveTraceFile(path));
            QCOMPARE(store().getTracesCount(), 0);
            QVERIFY(!QFile::exists(path));
            // Before any sweep, saveScanToMemory and saveTraceFile each log "no trace made", which
            // gives 2.
            QCOMPARE(log.count(QtWarningMsg, QStringLiteral("no trace made")), 2);
        }

        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        emit STQCalibration::instance().signalFinishedCalibration();
        // Waits up to WAIT_MS for the first processed last slice. Pausing and waiting for an idle
        // queue keeps later sweeps from changing the data while it is compared.
        QVERIFY(TqsTest::waitFor([&] { return last_slice.count() >= 1; }, WAIT_MS));
        scan().setUserScanPause(true);
        QVERIFY(TwoPortSession::waitForIdleQueue());

        const quint32 points = scan().getRangeSliced()->getPoints();
        QVector<quint64> grid;
        scan().getRangeSliced()->fillFrequencies(grid);
        QVector<TScanPoint> swept;
        // Reads the whole processed sweep from index 0, which the stored trace and the file are
        // compared against.
        scan().getScanData(0, points, swept);
        QCOMPARE(quint32(swept.size()), points);

        traces().saveScanToMemory();
        QCOMPARE(store().getTracesCount(), 1);
        const TQTraceData* memory = store().getTrace(0);
        QVERIFY(memory->getName().startsWith(QStringLiteral("mem_")));
        QCOMPARE(memory->getPoints(), points);
        QCOMPARE(memory->getData().size(), int(points));
        for (int i = 0; i < int(points); ++i) {
            QCOMPARE(memory->getData()[i].frequency, grid[i]);
            // The memory trace copies the processed values, so they compare exactly.
            QCOMPARE(memory->getData()[i].value, swept[i].value);
        }

        QVERIFY(traces().saveTraceFile(path));
        QCOMPARE(store().getTracesCount(), 1);
        const QList<QByteArray> lines = TqsTest::readFileBytes(path).split('\n');
        // Six header lines, one line per point, and an empty last element left by split after the
        // final newline.
        QCOMPARE(lines.size(), 6 + int(points) + 1);
        QCOMPARE(lines[2], QByteArray("!Points:          ") + QByteArray::number(points));
        QCOMPARE(lines[3], QByteArray("!Bandwidth (Hz):  10000"));
        QCOMPARE(lines[5], QByteArray("# Hz S RI R 50"));

        QVERIFY(traces().loadTraceFile(path));
        const TQTraceData* loaded = store().getTrace(1);
        QCOMPARE(loaded->getName(), QStringLiteral("sweep"));
        QCOMPARE(loaded->getBandwidth(), 10000u);
        QCOMPARE(loaded->getData().size(), int(points));
        for (int i = 0; i < int(points); ++i) {
            QCOMPARE(loaded->getData()[i].frequency, grid[i]);
            // The text file rounds each value to six decimals, so the reloaded values are compared
            // with a tolerance instead of exactly.
            QVERIFY(std::abs(loaded->getData()[i].value - swept[i].value) < 1e-6f);
        }
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestSTQTracesScan)
#include "tst_stqtracesscan.moc"
