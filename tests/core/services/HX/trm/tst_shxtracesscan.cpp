// Traces taken from a real two-port sweep: the instrument emulator on a pseudo-terminal, through the
// serial port, device manager, command queue and data scan.
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/FileBytes.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::TScanPoint;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;
using ZData::HX::SHXTraces;
using ZData::HX::TrM::HXTraceData;
using ZData::HX::TrM::HXTracesStore;

namespace {

// More points than one reply carries on either channel layout, so a trace gathers several slices.
constexpr quint32 POINTS = 301;
// With 301 points from 100 MHz to 400 MHz the step is (400000000 - 100000000) / 300 = 1000000 Hz,
// so point 300 lands on 400000000 with no rounding.
constexpr quint64 START_HZ = 100000000;
// A whole-hertz step, so that the grid ends exactly at the stop.
constexpr quint64 STOP_HZ = 400000000;

SHXDataScan& scan()
{
    // Each helper returns a process-wide instance, so whatever one test row leaves in the scan,
    // the calibration or the store is still there in the next row unless init() or cleanup()
    // resets it.
    return SHXDataScan::instance();
}

SHXCalibration& calibration()
{
    return SHXCalibration::instance();
}

SHXTraces& traces()
{
    return SHXTraces::instance();
}

HXTracesStore& store()
{
    // The store is reached through the traces service, so both the traces saved here and the
    // traces read back here land in one list.
    return *traces().getTracesStore();
}

QString channelText(EHXScanChannels channel)
{
    // The trace names checked below embed this text, so a trace's name shows which channel it was
    // saved from.
    return EnumPrinter::toString(channel);
}

// The trace's channels hold the scan's points of those channels, point for point.
void compareChannels(const HXTraceData* trace, const QList<quint16>& channels,
                     const QVector<TScanPoint> scanned[2], float tolerance)
{
    for (quint16 channel : channels) {
        const QVector<TScanPoint>& points = trace->getChannelData(channel);
        // Channels are numbered from 1, so the expected points of channel c sit in scanned[c - 1].
        const QVector<TScanPoint>& expected = scanned[channel - 1];
        // The sizes are compared first, so the loop below never reads past the end of expected.
        QCOMPARE(points.size(), expected.size());
        for (int i = 0; i < points.size(); ++i) {
            // Frequencies must match exactly. Only the complex values get the tolerance: 0 for the
            // in-memory copy and 1e-6 for points read back from the file.
            QCOMPARE(points[i].frequency, expected[i].frequency);
            // The real and imaginary parts are checked separately. The message names the channel
            // and the point, so a failure points at the first value that differs.
            QVERIFY2(std::abs(points[i].value.real() - expected[i].value.real()) <= tolerance &&
                         std::abs(points[i].value.imag() - expected[i].value.imag()) <= tolerance,
                     qPrintable(QStringLiteral("channel %1 point %2").arg(channel).arg(i)));
        }
    }
}

} // namespace

// Every test row connects its own emulator session in init() and disconnects it in cleanup(), so
// no row sees another row's sweep.
class TestSHXTracesScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        // _data holds the managers' own files. _files only receives the trace files written by the
        // test, so file names cannot clash with the managers' files.
        QVERIFY(_data.isValid());
        QVERIFY(_files.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
    }

    void init()
    {
        // A fresh emulator for each row. cleanup() needs the same pointer to tear the session
        // down.
        _emu = TwoPortSession::connect();
        QVERIFY(_emu);
        QVERIFY(traces().isLoaded());
        // The store is emptied so that the memory trace is always at index 0 and the trace read
        // back is at index 1.
        store().clearTraces();
    }

    void cleanup() { QVERIFY(TwoPortSession::disconnect(_emu, _data.path())); }

    void savesTheSweep_data()
    {
        QTest::addColumn<EHXScanChannels>("channel");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QList<quint16>>("written"); // channels the trace and its file hold
        // Both values go into one column. They are split on ", " when the profile text is built.
        QTest::addColumn<QString>("resistance");     // the profile's "ref_resist_value", "ref_resist_enabled"
        QTest::addColumn<int>("ohms");
        QTest::addColumn<int>("bandwidthIdx");
        QTest::addColumn<QString>("bandwidth"); // the instrument lists 0.1, 1, 10 and 100 kHz

        // Correction is on, so the file and the trace carry the profile's 75 ohms. Index 2 maps to
        // the third listed bandwidth, 10000 Hz.
        QTest::newRow("both channels, 75 ohms")
            << EHXScanChannels::BOTH << "s2p" << QList<quint16>{1, 2} << "75, true" << 75 << 2 << "10000";
        // Correction is off, so the 75 in the profile is ignored and the expected resistance is 50
        // ohms.
        QTest::newRow("S11, correction off")
            << EHXScanChannels::S11 << "s1p" << QList<quint16>{1} << "75, false" << 50 << 1 << "1000";
        QTest::newRow("S21, 30 ohms")
            << EHXScanChannels::S21 << "s21p" << QList<quint16>{2} << "30, true" << 30 << 3 << "100000";
        // Index 7 lies past the four listed bandwidths, and the expected value is the last one,
        // 100000 Hz.
        QTest::newRow("index beyond the list")
            << EHXScanChannels::BOTH << "s2p" << QList<quint16>{1, 2} << "100, false" << 50 << 7 << "100000";
    }

    // A finished sweep saved to memory and to a file: the trace and the file hold the swept points of the
    // active channel, the range, the calibration's bandwidth and the data's reference resistance.
    void savesTheSweep()
    {
        QFETCH(EHXScanChannels, channel);
        QFETCH(QString, suffix);
        QFETCH(QList<quint16>, written);
        QFETCH(QString, resistance);
        QFETCH(int, ohms);
        QFETCH(int, bandwidthIdx);
        QFETCH(QString, bandwidth);

        // The last arg() call takes two strings and fills %4 and %5 with the two halves of the
        // row's resistance column.
        ZCore::MSettings::instance().settings()->parseRaw(
            QStringLiteral("General:\n  app_ver: \"2.11.10\"\nScan:\n  start_hz: %1\n  end_hz: %2\n"
                           "  points_amount: %3\n  ref_resist_value: %4\n  ref_resist_enabled: %5\n")
                .arg(START_HZ)
                .arg(STOP_HZ)
                .arg(POINTS)
                .arg(resistance.section(", ", 0, 0), resistance.section(", ", 1, 1)));
        // Restoring resets the active channel to S11, as the restore test shows. That is why the
        // row's channel is set only after it.
        scan().restoreSettings();
        scan().setActiveScanChannel(channel);
        sweepOnce();
        // The bandwidth is set after the sweep, yet the saved trace is expected to carry it, so it
        // is read when the trace is saved.
        calibration().setBandwidthIdx(quint8(bandwidthIdx));

        // One buffer per channel. A channel the row does not write stays empty.
        QVector<TScanPoint> scanned[2];
        for (quint16 c : written) {
            scan().getScanData(EHXScanChannels(c), 0, POINTS, scanned[c - 1]);
            QCOMPARE(scanned[c - 1].size(), int(POINTS));
            // With the 1 MHz step the sweep spans exactly from the start to the stop.
            QCOMPARE(scanned[c - 1].first().frequency, START_HZ);
            QCOMPARE(scanned[c - 1].last().frequency, STOP_HZ);
        }

        // The spy is attached before the save, so the one load that the save announces is counted.
        QSignalSpy loaded(&store(), &HXTracesStore::signalLoadedTrace);
        traces().saveScanToMemory();
        QCOMPARE(loaded.count(), 1);
        HXTraceData* memory = store().getTrace(0);
        QCOMPARE(memory->getScanChannels(), channel);
        // The name must be "mem_", then three dot-separated pairs of digits, then the channel text
        // in brackets. The channel text is escaped because it is used inside a regular expression.
        QVERIFY2(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d \\[ %1 \\]$")
                                        .arg(QRegularExpression::escape(channelText(channel))))
                     .match(memory->getName())
                     .hasMatch(),
                 qPrintable(memory->getName()));
        QCOMPARE(memory->getStart().hz(), double(START_HZ));
        QCOMPARE(memory->getStop().hz(), double(STOP_HZ));
        QCOMPARE(memory->getPoints(), POINTS);
        // Tolerance 0 because the memory trace is compared with the very values the scan returned.
        compareChannels(memory, written, scanned, 0.0f);
        // A failed QCOMPARE inside compareChannels returns only from that helper, so the test
        // stops here itself.
        if (QTest::currentTestFailed())
            return;
        // A single-channel row must leave the other channel empty: the S11 row leaves channel 2
        // empty, the S21 row leaves channel 1 empty.
        for (quint16 c : {1, 2})
            if (!written.contains(c))
                QVERIFY(memory->isChannelEmpty(c));

        // The live scan and the stored trace of it write the same file.
        const QString scan_path = _files.filePath("scan." + suffix);
        const QString memory_path = _files.filePath("memory." + suffix);
        QVERIFY(traces().saveTraceFile(scan_path));
        QVERIFY(traces().saveMemoryTraceFile(memory, memory_path));
        // Saving the memory trace to a file renames it after the file's base name, here "memory".
        QCOMPARE(memory->getName(), QStringLiteral("memory [ %1 ]").arg(channelText(channel)));
        QCOMPARE(memory->getBandwidth(), bandwidth.toUInt());
        QCOMPARE(memory->getRefResist(), quint16(ohms));
        const QByteArray bytes = readFileBytes(scan_path);
        QCOMPARE(readFileBytes(memory_path), bytes);

        // The file ends with a newline, so splitting it gives a trailing empty element: 6 header
        // lines + 301 points + 1 = 308.
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.size(), 6 + int(POINTS) + 1);
        // The start and stop carry six decimals. The bandwidth is whole hertz, and the last header
        // line gives the reference resistance in ohms.
        QCOMPARE(
            lines.mid(0, 6),
            QList<QByteArray>({"!Start (Hz):      100000000.000000", "!Stop (Hz):       400000000.000000",
                               "!Points:          301", "!Bandwidth (Hz):  " + bandwidth.toLatin1(),
                               "!Data:", "# Hz S RI R " + QByteArray::number(ohms)}));
        QVERIFY(lines[6].startsWith("100000000\t"));
        QVERIFY(lines[6 + POINTS - 1].startsWith("400000000\t"));
        QVERIFY(lines.last().isEmpty());

        // Read back: the same points to the file's six decimals.
        QVERIFY(traces().loadTraceFile(scan_path));
        QCOMPARE(store().getTracesCount(), 2);
        const HXTraceData* read = store().getTrace(1);
        // A loaded trace is named after the file's base name, "scan", plus the channel text.
        QCOMPARE(read->getName(), QStringLiteral("scan [ %1 ]").arg(channelText(channel)));
        QCOMPARE(read->getScanChannels(), channel);
        QCOMPARE(read->getStart().hz(), double(START_HZ));
        QCOMPARE(read->getStop().hz(), double(STOP_HZ));
        QCOMPARE(read->getPoints(), POINTS);
        QCOMPARE(read->getBandwidth(), bandwidth.toUInt());
        // The file keeps six decimals, so 1e-6 absorbs the rounding of each value.
        compareChannels(read, written, scanned, 1e-6f);
    }

private:
    // Runs the sweep through one whole pass and pauses it with the queue idle.
    void sweepOnce()
    {
        // The spy is attached before the sweep starts, so a pass that ends quickly is still
        // counted.
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        TwoPortSession::startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, TwoPortSession::WAIT_MS);
        // The sweep is paused and the queue drained, so no reply changes the buffers while the
        // test reads them.
        scan().setUserScanPause(true);
        QVERIFY(TwoPortSession::waitForIdleQueue());
    }

    QTemporaryDir _data;
    QTemporaryDir _files;
    std::unique_ptr<InstrumentEmulator> _emu;
};

QTEST_GUILESS_MAIN(TestSHXTracesScan)
#include "tst_shxtracesscan.moc"
