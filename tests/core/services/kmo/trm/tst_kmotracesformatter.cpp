/*
 * Checks that KMOTracesFormatter and KMOTracesHolderFormatter write trace files byte for byte, and
 * that they read them back or refuse them. A file is a header of start, stop, declared point count
 * and bandwidth, followed by one tab-separated line per point: whole Hz, then the level.
 * KMOTracesHostStub gives the formatters their range data, the shown curve, the bandwidth list and
 * the ranges. RecordingBoxPresenter, installed once and cleared before each test, records what is
 * told to the user, and LogCapture collects the log lines. The readerTable rows feed crafted files
 * to loadTraceFile and compare either the parsed trace or the exact refusal text.
 */
#include "core/services/kmo/ds/KMOScanWire.h"
#include "core/services/kmo/trm/KMOTracesFormatter.h"
#include "core/services/kmo/trm/KMOTracesHolderFormatter.h"

#include "support/FileBytes.h"
#include "support/KMOTracesHostStub.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>

using ZData::KMO::EKMORangeNo;
using ZData::KMO::DS::KMOScanPoint;
using namespace ZData::KMO::TrM;

namespace {

// The bytes saving SWEEP from the stub's default first range must give: 100 to 102 MHz at 10000
// Hz. Start and stop carry six decimals, each frequency is printed as whole Hz, and each level has
// six decimals and a trailing tab, so 100.0f MHz, -87.25f becomes "100000000\t-87.250000\t".
const QByteArray GOLDEN = "!Start (Hz):      100000000.000000\n"
                          "!Stop (Hz):       102000000.000000\n"
                          "!Points:          3\n"
                          "!Bandwidth (Hz):  10000\n"
                          "!Data:\n"
                          "# Hz S RI R 0\n"
                          "100000000\t-87.250000\t\n"
                          "101000000\t-90.500000\t\n"
                          "102000000\t-60.125000\t\n";

// Frequencies in MHz as floats and levels in dBm; the levels are exact in binary, so six decimals
// print them without rounding.
const QVector<KMOScanPoint> SWEEP{{100.0f, -87.25f}, {101.0f, -90.5f}, {102.0f, -60.125f}};

// Header for five points from 100 to 104 MHz at 3000 Hz; each row appends its own data lines after
// "# Hz S RI R 0".
const QByteArray HEADER_5 = "!Start (Hz):      100000000.000000\n"
                            "!Stop (Hz):       104000000.000000\n"
                            "!Points:          5\n"
                            "!Bandwidth (Hz):  3000\n"
                            "!Data:\n"
                            "# Hz S RI R 0\n";

// The scan takes a one-point reply at mhz to a slice asked from start_hz to stop_hz.
bool acceptedByScan(float mhz, quint64 start_hz, quint64 stop_hz)
{
    namespace Wire = ZData::KMO::DS::KMOScanWire;
    // The frequency goes into the first four bytes and the level into the next four, both as
    // little-endian floats; the level is fixed because only the frequency decides acceptance here.
    QByteArray reply(Wire::POINT_BYTES, Qt::Uninitialized);
    qToLittleEndian<float>(mhz, reply.data());
    qToLittleEndian<float>(-50.0f, reply.data() + 4);
    QVector<KMOScanPoint> points;
    // Only an Ok decode counts as accepted; the decoded points are thrown away.
    return Wire::decodeScanReply(reply, {start_hz, stop_hz, 1}, points) == Wire::EReplyDecode::Ok;
}

// The count is spliced in as raw text, so a row can declare "1e9", "-3" or "nan"; header("0") is
// also exactly what saving an empty default first range writes.
QByteArray header(const QByteArray& count)
{
    // Start 100 MHz, stop 102 MHz and bandwidth 10000 Hz match GOLDEN, so the good rows read back
    // the same header values.
    return "!Start (Hz):      100000000.000000\n!Stop (Hz):       102000000.000000\n!Points:          " +
           count + "\n!Bandwidth (Hz):  10000\n!Data:\n# Hz S RI R 0\n";
}

} // namespace

using Points = QVector<KMOScanPoint>;
// Needed so that QTest::addColumn and QFETCH can carry a vector of points as table data.
Q_DECLARE_METATYPE(Points)

class TestKMOTracesFormatter : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every test; files are written by name and overwritten, as
    // table.s1p is for each readerTable row.
    QTemporaryDir _dir;
    // Set once in initTestCase and cleared in init, so each test counts only the boxes it caused.
    RecordingBoxPresenter* _boxes = nullptr;

    QString path(const QString& name) const { return _dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _boxes = RecordingBoxPresenter::install();
    }

    void init() { _boxes->clear(); }

    // Three points of 100 to 102 MHz at 10000 Hz: byte for byte, and read back the same.
    void writesAndReadsTheGoldenFile()
    {
        KMOTracesHostStub host;
        // Slot 0 holds the first range's data; saveScanToFile takes its points from there.
        host.data[0] = SWEEP;
        KMOTracesFormatter formatter(&host);
        const QString file = path(QStringLiteral("golden.s1p"));
        LogCapture log;
        QVERIFY(formatter.saveScanToFile(file, EKMORangeNo::FIRST));
        // The written file must equal GOLDEN exactly, including the six-decimal header fields and
        // the trailing tabs.
        QCOMPARE(TqsTest::readFileBytes(file), GOLDEN);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("KMOTracesFormatter >> creating new trace data..")));
        QVERIFY(
            log.contains(QtInfoMsg, QStringLiteral("KMOTracesFormatter >> saving trace data to: ") + file));

        std::unique_ptr<KMOTraceData> trace = formatter.loadTraceFile(file);
        QVERIFY(trace);
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("KMOTracesFormatter >> loading trace data from: ") + file));
        QCOMPARE(trace->getStart().hz(), 100e6);
        QCOMPARE(trace->getStop().hz(), 102e6);
        // The loaded trace reports a span of 0 even though its start and stop are set.
        QCOMPARE(trace->getSpan().hz(), 0.0);
        QCOMPARE(trace->getBandwidth(), 10000u);
        QCOMPARE(trace->getRefResist(), quint16(0));
        QCOMPARE(trace->getPointsCount(), 3u);
        for (int i = 0; i < SWEEP.size(); ++i) {
            QCOMPARE(trace->getData().at(i).freq, SWEEP.at(i).freq);
            QCOMPARE(trace->getData().at(i).level, SWEEP.at(i).level);
        }
        QVERIFY(trace->isLoadedFromFile());
        // A trace read from a file belongs to no range.
        QVERIFY(!trace->getRangeNo());
        // A good save and load tell the user nothing.
        QCOMPARE(_boxes->count(), 0);
    }

    // A holder file carries the curve the chart shows, with the first range's bandwidth, and reads
    // back as a plain trace.
    void writesTheHolderFile()
    {
        KMOTracesHostStub host;
        host.shown = SWEEP;
        // Moving the first range's start to 50 MHz does not change the file: the header's start
        // and stop still read 100 and 102 MHz, so they come from the shown curve. The bandwidth of
        // 10000 Hz is still the first range's.
        host.range(EKMORangeNo::FIRST).setStart(50e6, false);
        KMOTracesHolderFormatter holders(&host);
        const QString file = path(QStringLiteral("holder.s1p"));
        LogCapture log;
        // Saves the shown curve, not host.data, which stays empty here.
        QVERIFY(holders.saveTraceHolderFile(file));
        QCOMPARE(TqsTest::readFileBytes(file), GOLDEN);
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("KMOTracesHolderFormatter >> creating new trace holder data..")));
        QVERIFY(log.contains(
            QtInfoMsg, QStringLiteral("KMOTracesHolderFormatter >> saving trace holder data to: ") + file));

        KMOTracesFormatter formatter(&host);
        std::unique_ptr<KMOTraceData> trace = formatter.loadTraceFile(file);
        QVERIFY(trace);
        // Reading a holder file never gives back a holder; it gives a plain KMOTraceData.
        QVERIFY(!qobject_cast<KMOTraceHolderData*>(trace.get()));
        QCOMPARE(trace->getPointsCount(), 3u);
    }

    void readerTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("start");
        QTest::addColumn<quint32>("bandwidth");
        QTest::addColumn<Points>("points");
        QTest::addColumn<QString>("refusal");
        const Points none;
        const QByteArray five = "100000000\t-80.5\t\n101000000\t-81\t\n102000000\t-82\t\n103000000\t-83\t\n"
                                "104000000\t-84\t\n";
        const Points five_points{
            {100.0f, -80.5f}, {101.0f, -81.0f}, {102.0f, -82.0f}, {103.0f, -83.0f}, {104.0f, -84.0f}};
        // Columns: file bytes, whether it loads, expected start in Hz, bandwidth, points, and the
        // refusal text when it does not load.
        QTest::newRow("as written") << HEADER_5 + five << true << 100e6 << 3000u << five_points << QString();
        // Line ends of CRLF read the same as LF.
        QTest::newRow("CRLF") << QByteArray(HEADER_5 + five).replace("\n", "\r\n") << true << 100e6 << 3000u
                              << five_points << QString();
        // Inserting a blank line before every line that starts with "1" puts empty lines between
        // points, and these are skipped rather than counted.
        QTest::newRow("blank lines between points") << HEADER_5 + QByteArray(five).replace("\n1", "\n\n1")
                                                    << true << 100e6 << 3000u << five_points << QString();
        // Only the declared count of lines is read: the second data line is ignored and the trace
        // holds one point.
        QTest::newRow("longer than declared")
            << header("1") + "100000000\t-1\t\n101000000\t-2\t\n"
            << true << 100e6 << 10000u << Points{{100.0f, -1.0f}} << QString();
        // Empty start and bandwidth fields read as 0 without a refusal; the point at 5000000 Hz
        // becomes 5 MHz.
        QTest::newRow("header without a value")
            << QByteArray("!Start (Hz):\n!Stop (Hz):       5000000\n!Points:          1\n!Bandwidth (Hz):\n"
                          "!Data:\n# Hz S RI R 0\n5000000\t-3\t\n")
            << true << 0.0 << 0u << Points{{5.0f, -3.0f}} << QString();
        // The instrument's frequencies are floats of MHz: at 6 GHz one lies up to a few hundred Hz off
        // the grid it stands for.
        QTest::newRow("a float's step above stop")
            << QByteArray("!Start (Hz):      5999000000.000000\n!Stop (Hz):       6000000300.000000\n"
                          "!Points:          2\n!Bandwidth (Hz):  10000\n!Data:\n# Hz S RI R 0\n"
                          "5999000000\t-1\t\n6000000488\t-2\t\n")
            << true << 5999e6 << 10000u << Points{{5999.0f, -1.0f}, {6000.0003f, -2.0f}} << QString();
        // Missing points are not made up as 0 MHz and 0 dBm.
        QTest::newRow("5 declared, 2 present")
            << HEADER_5 + "100000000\t-80.5\t\n101000000\t-81\t\n"
            << false << 0.0 << 0u << none << "5 points declared, 2 data lines held";
        // Point indices in refusals count from 0, so the second data line, "abc", is point 1.
        QTest::newRow("a line abc") << HEADER_5 + "100000000\t-80.5\t\nabc\n102000000\t-82\t\n"
                                    << false << 0.0 << 0u << none
                                    << "data line of point 1 is damaged: \"abc\"";
        QTest::newRow("frequency that is no number")
            << header("2") + "x\t-1\t\n101000000\t-2\t\n"
            << false << 0.0 << 0u << none << "frequency \"x\" of point 0 is no frequency";
        // A leading minus makes a frequency invalid, while levels may be negative.
        QTest::newRow("negative frequency")
            << header("2") + "100000000\t-1\t\n-101000000\t-2\t\n"
            << false << 0.0 << 0u << none << "frequency \"-101000000\" of point 1 is no frequency";
        QTest::newRow("level that is no number")
            << header("2") + "100000000\tabc\t\n101000000\t-2\t\n"
            << false << 0.0 << 0u << none << "level \"abc\" of point 0 is no finite number";
        // "nan" parses as a number but is refused as not finite.
        QTest::newRow("level NaN") << header("2") + "100000000\t-1\t\n101000000\tnan\t\n"
                                   << false << 0.0 << 0u << none
                                   << "level \"nan\" of point 1 is no finite number";
        // The header declares the trace; the points' frequencies are taken as the file holds them.
        QTest::newRow("start above stop")
            << QByteArray("!Start (Hz): 102000000\n!Stop (Hz): 100000000\n!Points: 1\n!Bandwidth (Hz): 1\n"
                          "!Data:\n# Hz S RI R 0\n101000000\t-1\t\n")
            << true << 102e6 << 1u << Points{{101.0f, -1.0f}} << QString();
        // The order of the frequencies is not checked; the points keep the order of the file.
        QTest::newRow("frequencies falling")
            << header("3") + "100000000\t-1\t\n102000000\t-2\t\n101000000\t-3\t\n"
            << true << 100e6 << 10000u << Points{{100.0f, -1.0f}, {102.0f, -2.0f}, {101.0f, -3.0f}}
            << QString();
        // Slices that meet at a frequency both report it.
        QTest::newRow("frequency repeated")
            << header("3") + "100000000\t-1\t\n101000000\t-2\t\n101000000\t-3\t\n"
            << true << 100e6 << 10000u << Points{{100.0f, -1.0f}, {101.0f, -2.0f}, {101.0f, -3.0f}}
            << QString();
        // Points outside the header's start and stop are kept as they are.
        QTest::newRow("point beyond stop")
            << header("2") + "100000000\t-1\t\n103000000\t-2\t\n"
            << true << 100e6 << 10000u << Points{{100.0f, -1.0f}, {103.0f, -2.0f}} << QString();
        QTest::newRow("point below start")
            << header("2") + "99000000\t-1\t\n101000000\t-2\t\n"
            << true << 100e6 << 10000u << Points{{99.0f, -1.0f}, {101.0f, -2.0f}} << QString();
        // A count of 0 is an empty trace; so is a header line that is missing.
        QTest::newRow("no points") << header("0") << true << 100e6 << 10000u << none << QString();
        // An empty file gives an empty trace with start and bandwidth 0.
        QTest::newRow("empty file") << QByteArray() << true << 0.0 << 0u << none << QString();
        // The header may end after the count when the count is 0; the missing bandwidth reads as
        // 0.
        QTest::newRow("header ends after the count")
            << QByteArray("!Start (Hz): 100000000\n!Stop (Hz): 102000000\n!Points: 0\n") << true << 100e6
            << 0u << none << QString();
        // The same short header with a count of 1 is refused, since no data line is there.
        QTest::newRow("header ends at a count of 1")
            << QByteArray("!Start (Hz): 100000000\n!Stop (Hz): 102000000\n!Points: 1\n") << false << 0.0 << 0u
            << none << "1 points declared, 0 data lines held";
        // A start or stop that is not finite is refused before any points are read.
        QTest::newRow("stop not finite")
            << QByteArray("!Start (Hz): 1\n!Stop (Hz): inf\n!Points: 0\n") << false << 0.0 << 0u << none
            << "start 1 Hz or stop inf Hz is no frequency";
        // The count is read as a number and only then checked against 0 .. 65535, so "1e9" appears
        // in the refusal as 1000000000.
        QTest::newRow("count 1e9") << header("1e9") << false << 0.0 << 0u << none
                                   << "declared point count 1000000000 is outside 0 .. 65535";
        QTest::newRow("count -3") << header("-3") << false << 0.0 << 0u << none
                                  << "declared point count -3 is outside 0 .. 65535";
        QTest::newRow("count NaN") << header("nan") << false << 0.0 << 0u << none
                                   << "declared point count nan is outside 0 .. 65535";
        // 65536 is the first count past the upper bound of 65535.
        QTest::newRow("count 65536") << header("65536") << false << 0.0 << 0u << none
                                     << "declared point count 65536 is outside 0 .. 65535";
    }

    // A file is a trace only when every point it declares is there; nothing is made up and nothing is
    // sized from an unchecked count. A refusal is logged and told to the user.
    void readerTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(double, start);
        QFETCH(quint32, bandwidth);
        QFETCH(Points, points);
        QFETCH(QString, refusal);
        const QString file = path(QStringLiteral("table.s1p"));
        // Each row overwrites the same file before loading it.
        QVERIFY(TqsTest::writeFileBytes(file, bytes));
        KMOTracesHostStub host;
        KMOTracesFormatter formatter(&host);
        LogCapture log;
        std::unique_ptr<KMOTraceData> trace = formatter.loadTraceFile(file);
        QCOMPARE(bool(trace), accepted);
        if (!accepted) {
            // The refusal must be the first warning, prefixed with the tag of the text format
            // reader rather than the formatter's.
            QCOMPARE(log.texts(QtWarningMsg).first(),
                     QStringLiteral("KMOTracesFormatStratS11Text >> refused trace file: ") + refusal);
            // Each refusal raises exactly one box, and its text ends with the file's path.
            QCOMPARE(_boxes->count(), 1);
            QVERIFY(_boxes->last().text.endsWith(file));
            // The next good file loads.
            QVERIFY(TqsTest::writeFileBytes(file, GOLDEN));
            // A refusal leaves the formatter usable: GOLDEN written to the same path loads at
            // once.
            QVERIFY(formatter.loadTraceFile(file));
            return;
        }
        // Accepted rows, odd ones included, log no warning and raise no box.
        QCOMPARE(log.count(QtWarningMsg), 0);
        QCOMPARE(_boxes->count(), 0);
        QCOMPARE(trace->getStart().hz(), start);
        QCOMPARE(trace->getBandwidth(), bandwidth);
        QCOMPARE(trace->getData().size(), points.size());
        for (int i = 0; i < points.size(); ++i) {
            QCOMPARE(trace->getData().at(i).freq, points.at(i).freq);
            QCOMPARE(trace->getData().at(i).level, points.at(i).level);
        }
    }

    // A range with no data yet is saved as a trace of no points, and that file loads back as one.
    void emptyRangeRoundTrip()
    {
        KMOTracesHostStub host;
        KMOTracesFormatter formatter(&host);
        const QString file = path(QStringLiteral("empty.s1p"));
        QVERIFY(formatter.saveScanToFile(file, EKMORangeNo::FIRST));
        // With no points, the header still carries the range's start, stop and bandwidth, and
        // declares 0 points.
        QCOMPARE(TqsTest::readFileBytes(file), header("0"));
        LogCapture log;
        std::unique_ptr<KMOTraceData> trace = formatter.loadTraceFile(file);
        QVERIFY2(trace, qPrintable(log.texts(QtWarningMsg).join('\n')));
        QCOMPARE(trace->getStart().hz(), 100e6);
        QCOMPARE(trace->getStop().hz(), 102e6);
        QCOMPARE(trace->getBandwidth(), 10000u);
        QCOMPARE(trace->getPointsCount(), 0u);
        QVERIFY(trace->getData().isEmpty());
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(_boxes->count(), 0);
        // Saved again, it gives the same file.
        QVERIFY(formatter.saveTraceData(trace.get(), path(QStringLiteral("again.s1p")), EKMORangeNo::FIRST));
        QCOMPARE(TqsTest::readFileBytes(path(QStringLiteral("again.s1p"))), header("0"));
    }

    void refusedFileIsToldToTheUser()
    {
        const QString file = path(QStringLiteral("huge.s1p"));
        QVERIFY(TqsTest::writeFileBytes(file, header("1e9")));
        KMOTracesHostStub host;
        KMOTracesFormatter formatter(&host);
        // A count of 1e9 is refused without sizing anything from it, and the user gets one box.
        QVERIFY(!formatter.loadTraceFile(file));
        QCOMPARE(_boxes->count(), 1);
        LogCapture log;
        // For a missing file the test checks only the warning naming its path.
        QVERIFY(!formatter.loadTraceFile(path(QStringLiteral("absent.s1p"))));
        QVERIFY(log.contains(QtWarningMsg,
                             QStringLiteral("KMOTracesFormatter >> tried to open missing trace file: ") +
                                 path(QStringLiteral("absent.s1p"))));
    }

    void refusedSaveKeepsTheFile_data()
    {
        QTest::addColumn<QVector<float>>("bandwidths");
        QTest::addColumn<quint8>("bw_index");
        // With an empty bandwidth list, even index 0 has no value.
        QTest::newRow("no bandwidths") << QVector<float>{} << quint8(0);
        // Index 2 is one past the last entry of a two-entry list.
        QTest::newRow("index beyond the list") << QVector<float>{1000.0f, 3000.0f} << quint8(2);
    }

    // The bandwidth is checked before anything is written: the old file stays whole.
    void refusedSaveKeepsTheFile()
    {
        QFETCH(QVector<float>, bandwidths);
        QFETCH(quint8, bw_index);
        // A folder of its own, so that entryList can show that no temporary or partial file was
        // left next to the old one.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("old.s1p"));
        const QByteArray old = "old content that must stay\n";
        QVERIFY(TqsTest::writeFileBytes(file, old));
        KMOTracesHostStub host;
        host.data[0] = SWEEP;
        host.bandwidths = bandwidths;
        host.range(EKMORangeNo::FIRST).setBWIndex(bw_index);
        KMOTracesFormatter formatter(&host);
        LogCapture log;
        // The save fails because no bandwidth can be found for the range's index.
        QVERIFY(!formatter.saveScanToFile(file, EKMORangeNo::FIRST));
        QCOMPARE(TqsTest::readFileBytes(file), old);
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("KMOTracesFormatter >> failed to get BW values")));
        // Only the old file is there: nothing was created beside it, hidden files included.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.s1p"});

        KMOTracesHolderFormatter holders(&host);
        host.shown = SWEEP;
        // The holder formatter looks up the first range's bandwidth the same way and refuses too,
        // again leaving the old bytes.
        QVERIFY(!holders.saveTraceHolderFile(file));
        QCOMPARE(TqsTest::readFileBytes(file), old);
    }

    void saveWhereNoFileCanBeMade_data()
    {
        QTest::addColumn<QString>("target");
        // "plain" is created as an ordinary file below, so "plain/trace.s1p" cannot be made inside
        // it.
        QTest::newRow("folder is a file") << QStringLiteral("plain/trace.s1p");
        QTest::newRow("missing folder") << QStringLiteral("missing/trace.s1p");
    }

    void saveWhereNoFileCanBeMade()
    {
        QFETCH(QString, target);
        // Written for every row; in the "missing" row the folder "missing" simply does not exist.
        QVERIFY(TqsTest::writeFileBytes(path(QStringLiteral("plain")), "a file\n"));
        KMOTracesHostStub host;
        host.data[0] = SWEEP;
        KMOTracesFormatter formatter(&host);
        const QString file = path(target);
        // The trace is taken from the first range first, so only the file creation can fail.
        std::unique_ptr<KMOTraceData> trace = formatter.createTraceData(EKMORangeNo::FIRST);
        QVERIFY(!formatter.saveTraceData(trace.get(), file, EKMORangeNo::FIRST));
        QCOMPARE(_boxes->count(), 1);
        // The box text is the translated message for a file that cannot be created, with the path
        // as its argument.
        QCOMPARE(_boxes->last().text, qtTrId("wb_err_trace_cant_create_file").arg(file));
        // After the failed save the trace is not marked as from a file and its bandwidth is still
        // 0.
        QVERIFY(!trace->isLoadedFromFile());
        QCOMPARE(trace->getBandwidth(), 0u);
    }

    void edgePointsRoundTrip_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::newRow("24 to 1000 MHz") << 24e6 << 1000e6;
        QTest::newRow("24 to 25 MHz") << 24e6 << 25e6;
        QTest::newRow("100 to 102 MHz") << 100e6 << 102e6;
        QTest::newRow("433.92 MHz, 1 MHz wide") << 433.42e6 << 434.42e6;
        // 6000000300 Hz lies between two floats of MHz, whose step near 6000 is 2^-11 MHz, about
        // 488 Hz.
        QTest::newRow("5999 to 6000.0003 MHz") << 5999e6 << 6000000300.0;
        // A range above 6 GHz, where the float step in MHz is larger still.
        QTest::newRow("7.5 to 9 GHz") << 7500e6 << 9000e6;
    }

    // A sweep whose edge points came back from the instrument as far past both edges as the scan accepts
    // them is saved and loaded back with the same points.
    void edgePointsRoundTrip()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        KMOTracesHostStub host;
        host.range(EKMORangeNo::FIRST).setStop(stop, false);
        host.range(EKMORangeNo::FIRST).setStart(start, false);
        // Whole-Hz bounds of the asked slice, as acceptedByScan and the decoder take them.
        const quint64 start_hz = quint64(start);
        const quint64 stop_hz = quint64(stop);
        // The farthest floats of MHz past each edge that the scan takes from a reply.
        const auto farthest = [&](double edge_hz, float towards) {
            // Starts at the edge as a float of MHz and steps one float at a time outward, towards
            // 0 below and towards 1e9 above, for as long as the decoder accepts; it returns the
            // last accepted value.
            float mhz = float(edge_hz / 1e6);
            for (float next = std::nextafter(mhz, towards); acceptedByScan(next, start_hz, stop_hz);
                 next = std::nextafter(next, towards))
                mhz = next;
            return mhz;
        };
        const float low = farthest(start, 0.0f);
        const float high = farthest(stop, 1e9f);
        // At least one float past each edge must be accepted, or the round trip would not test
        // points beyond the edges.
        QVERIFY(low < float(start / 1e6) && high > float(stop / 1e6));
        // The low edge, the middle of the range and the high edge, each with a distinct level.
        host.data[0] = {{low, -70.25f}, {float((start + stop) / 2e6), -40.5f}, {high, -80.75f}};
        KMOTracesFormatter formatter(&host);
        const QString file = path(QStringLiteral("edges.s1p"));
        QVERIFY(formatter.saveScanToFile(file, EKMORangeNo::FIRST));
        LogCapture log;
        std::unique_ptr<KMOTraceData> trace = formatter.loadTraceFile(file);
        QVERIFY2(trace, qPrintable(log.texts(QtWarningMsg).join('\n')));
        QCOMPARE(trace->getData().size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Exact float equality: the whole-Hz text written for each frequency must read back to
            // the very same float.
            QCOMPARE(trace->getData().at(i).freq, host.data[0].at(i).freq);
            QCOMPARE(trace->getData().at(i).level, host.data[0].at(i).level);
        }
        QCOMPARE(_boxes->count(), 0);
    }

    // A trace taken from a range is saved with that range's bandwidth whatever range the caller names;
    // a trace read from a file takes the named range's.
    void savesWithTheTracesOwnRange()
    {
        KMOTracesHostStub host;
        // Slot 1 is the second range's data.
        host.data[1] = SWEEP;
        // With the stub's bandwidth list, index 0 yields 1000 Hz and index 3 yields 30000 Hz.
        host.range(EKMORangeNo::SECOND).setBWIndex(0);
        host.range(EKMORangeNo::THIRD).setBWIndex(3);
        KMOTracesFormatter formatter(&host);
        std::unique_ptr<KMOTraceData> taken = formatter.createTraceData(EKMORangeNo::SECOND);
        QCOMPARE(taken->getRangeNo(), EKMORangeNo::SECOND);
        QCOMPARE(taken->getData().size(), 3);
        const QString file = path(QStringLiteral("second.s1p"));
        // The caller names FIRST, but the trace was taken from SECOND, so the save uses the second
        // range's 1000 Hz.
        QVERIFY(formatter.saveTraceData(taken.get(), file, EKMORangeNo::FIRST));
        QCOMPARE(taken->getBandwidth(), 1000u);
        // A successful save records the path on the trace.
        QCOMPARE(taken->getFilePath(), file);

        std::unique_ptr<KMOTraceData> read = formatter.loadTraceFile(file);
        // The read trace belongs to no range, so the named THIRD range supplies index 3, which is
        // 30000 Hz.
        QVERIFY(formatter.saveTraceData(read.get(), path(QStringLiteral("third.s1p")), EKMORangeNo::THIRD));
        QCOMPARE(read->getBandwidth(), 30000u);
    }

    // Without the data scan's ranges nothing is taken, and nothing written.
    void noRangeNoTrace()
    {
        KMOTracesHostStub host;
        // The stub then gives the formatters no data scan ranges.
        host.with_ranges = false;
        KMOTracesFormatter formatter(&host);
        KMOTracesHolderFormatter holders(&host);
        LogCapture log;
        QVERIFY(!formatter.createTraceData(EKMORangeNo::FIRST));
        QVERIFY(!holders.createTraceHolder());
        const QString file = path(QStringLiteral("no_range.s1p"));
        QVERIFY(!formatter.saveScanToFile(file, EKMORangeNo::FIRST));
        // Without a range the save writes no file at all.
        QVERIFY(!QFile::exists(file));
        // One failed check each, from createTraceData, createTraceHolder and saveScanToFile.
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("failed expression: (scan_range) != nullptr")), 3);
    }
};

QTEST_GUILESS_MAIN(TestKMOTracesFormatter)
#include "tst_kmotracesformatter.moc"
