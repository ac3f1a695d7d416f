#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/ITQTracesHost.h"
#include "core/services/TQ/trm/TQTracesFormatter.h"
#include "core/services/TQ/trm/formats/TQTracesFormatStratS11Text.h"

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ZData::TQ;
using namespace ZData::TQ::TrM;
using ZData::TScanPoint;

namespace {

// The traces service as far as the formatter sees it: a real slicer and the processed sweep, whose
// points still carry the frequencies the sweep measured them at.
class Host : public ITQTracesHost {
public:
    // The stored points lie off the 1, 2 and 3 MHz grid (1000123, 2000456, 2999999 Hz). The golden
    // file shows 1000000, 2000000 and 3000000, which proves that written frequencies come from the
    // range's grid and not from the points.
    Host()
    {
        range.setStart(1e6, false);
        range.setStop(3e6, false);
        range.setPoints(3, false);
        data = {{1000123, {0.5f, -0.25f}}, {2000456, {0.125f, 0.0625f}}, {2999999, {-0.012345f, 1.0f}}};
    }

    const ZData::DS::ARangeSliced* getScanRange() const override { return &range; }
    // Copies at most count points, clamped to what is held. A count of 5 against 3 points yields
    // all 3. After a test resizes data to 2, the sweep holds fewer points than the range's 3.
    void copyScanData(quint32 count, QVector<TScanPoint>& out) const override
    {
        out = data.mid(0, int(std::min<quint32>(count, quint32(data.size()))));
    }
    QVector<float> getBandwidths() const override { return bandwidths; }
    int getBandwidthIdx() const override { return bandwidth_idx; }
    float getRefResistance() const override { return ref_resistance; }

    DS::TQRangeSliced range;
    QVector<TScanPoint> data;
    // Index 1 picks 10000, the value in the golden bandwidth line; savesStampTheValuesInEffect
    // moves the index to 0 and then to 9.
    QVector<float> bandwidths{1000.0f, 10000.0f, 100000.0f};
    int bandwidth_idx = 1;
    // Written into the option line as "R 50"; the value read back from it is not kept, as
    // readsBackWhatItWrote shows.
    float ref_resistance = 50.0f;
};

// Expected bytes for a default Host. Start and stop carry six decimals and the bandwidth is
// bandwidths[1]. Each point line is tab separated: grid frequency, then real and imaginary parts
// with six decimals, so -0.012345f is written as -0.012345.
const QByteArray GOLDEN = "!Start (Hz):      1000000.000000\n"
                          "!Stop (Hz):       3000000.000000\n"
                          "!Points:          3\n"
                          "!Bandwidth (Hz):  10000\n"
                          "!Data:\n"
                          "# Hz S RI R 50\n"
                          "1000000\t0.500000\t-0.250000\n"
                          "2000000\t0.125000\t0.062500\n"
                          "3000000\t-0.012345\t1.000000\n";

// A file of the reader's layout with the given value lines 1 to 4 and data lines.
QByteArray file(const QByteArray& points_line, const QByteArray& data)
{
    // points_line goes in verbatim as the third line, so rows can put a malformed count there,
    // such as "5" with no colon or "Start=5".
    return "!Start (Hz):      1000000.000000\n"
           "!Stop (Hz):       3000000.000000\n" +
           points_line +
           "\n"
           "!Bandwidth (Hz):  10000\n"
           "!Data:\n"
           "# Hz S RI R 50\n" +
           data;
}

// Four points, with 2500000 Hz between the header's 1 and 3 MHz. Rows that accept this data keep
// that frequency as written.
const QByteArray FOUR_LINES = "1000000\t0.1\t0.2\n2000000\t0.3\t0.4\n2500000\t0.5\t0.6\n3000000\t0.7\t0.8\n";

// A file of the reader's layout over start..stop (Hz) with the given point count and data lines.
QByteArray sweep(const QByteArray& start, const QByteArray& stop, const QByteArray& points,
                 const QByteArray& data)
{
    // Uses one space after each colon, unlike the writer's aligned columns, so rows built with it
    // show that the reader does not depend on that alignment.
    return "!Start (Hz): " + start + "\n!Stop (Hz): " + stop + "\n!Points: " + points +
           "\n!Bandwidth (Hz): 10000\n!Data:\n# Hz S RI R 50\n" + data;
}

} // namespace

class TestTQTracesFormatter : public QObject {
    Q_OBJECT

private:
    // One temporary folder for the whole test case; each test uses its own file names inside it.
    QTemporaryDir _dir;
    // Counts the message boxes shown to the user; init clears it, so every test counts its boxes
    // from zero.
    RecordingBoxPresenter* _boxes = nullptr;

    QString path(const QString& name) const { return _dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _boxes = RecordingBoxPresenter::install();
    }

    void init() { _boxes->clear(); }

    // The sweep is written byte for byte, LF line ends, each point on the range's grid; the suffix
    // does not choose the format.
    void writesGoldenFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("s1p") << "golden.s1p";
        QTest::newRow("other suffix") << "golden.txt";
    }

    // The same bytes are expected for both suffixes, and the info message names the full target
    // path.
    void writesGoldenFile()
    {
        QFETCH(QString, name);
        Host host;
        TQTracesFormatter formatter(&host);
        LogCapture log;
        QVERIFY(formatter.saveScanToFile(path(name)));
        QCOMPARE(TqsTest::readFileBytes(path(name)), GOLDEN);
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("TQTracesFormatter >> saving trace data to: ") + path(name)));
        // A successful save shows no message box.
        QCOMPARE(_boxes->count(), 0);
    }

    void readsBackWhatItWrote()
    {
        const QString golden = path(QStringLiteral("readback.s1p"));
        QVERIFY(TqsTest::writeFileBytes(golden, GOLDEN));
        Host host;
        TQTracesFormatter formatter(&host);
        LogCapture log;
        std::unique_ptr<TQTraceData> trace = formatter.loadTraceFile(golden);
        QVERIFY(trace);
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("TQTracesFormatter >> loading trace data from: ") + golden));
        // The header's six-decimal values come back exactly as 1e6 and 3e6 Hz.
        QCOMPARE(trace->getStart().hz(), 1e6);
        QCOMPARE(trace->getStop().hz(), 3e6);
        QCOMPARE(trace->getPoints(), 3u);
        QCOMPARE(trace->getBandwidth(), 10000u);
        // The option line's resistance is not read back.
        QCOMPARE(trace->getRefResist(), quint16(0));
        QCOMPARE(trace->getData().size(), 3);
        const QVector<TScanPoint> expected = {
            {1000000, {0.5f, -0.25f}}, {2000000, {0.125f, 0.0625f}}, {3000000, {-0.012345f, 1.0f}}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(trace->getData()[i].frequency, expected[i].frequency);
            // Values are compared within 1e-6 because the file holds only six decimals.
            QVERIFY(std::abs(trace->getData()[i].value - expected[i].value) < 1e-6f);
        }
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(trace->getFilePath(), QFileInfo(golden).absoluteFilePath());
        // A loaded trace has no name until updateNameFromFile is called, which takes the file's
        // base name without its suffix.
        QVERIFY(trace->getName().isEmpty());
        trace->updateNameFromFile();
        QCOMPARE(trace->getName(), QStringLiteral("readback"));
    }

    void readerTable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("start");
        QTest::addColumn<quint32>("bandwidth");
        // The warning column is empty for accepted rows and holds the tail of the refusal message
        // for refused ones.
        QTest::addColumn<QList<quint64>>("frequencies"); // of every point, in order
        QTest::addColumn<QString>("warning");
        const QList<quint64> four{1000000, 2000000, 2500000, 3000000};

        QTest::newRow("as written") << file("!Points:          4", FOUR_LINES) << true << 1e6 << 10000u
                                    << four << QString();
        QTest::newRow("fewer points declared than lines")
            << file("!Points:          2", FOUR_LINES) << true << 1e6 << 10000u
            << QList<quint64>{1000000, 2000000} << QString();
        // The count 4.9 is read as 4, so all four lines are taken.
        QTest::newRow("fractional count truncated")
            << file("!Points:          4.9", FOUR_LINES) << true << 1e6 << 10000u << four << QString();
        QTest::newRow("blank lines between points")
            << file("!Points: 4", QByteArray(FOUR_LINES).replace("\n2", "\n\n \n2")) << true << 1e6 << 10000u
            << four << QString();
        // A start that does not parse becomes 0 Hz, but the file is still read.
        QTest::newRow("start that is no number")
            << QByteArray("!Start (Hz): abc\n!Stop (Hz): 10\n!Points: 1\n!Bandwidth (Hz): 7\n!Data:\n"
                          "# Hz S RI R 50\n9 0.5 0.5\n")
            << true << 0.0 << 7u << QList<quint64>{9} << QString();
        QTest::newRow("CR LF line ends")
            << QByteArray("!Start (Hz): 5\r\n!Stop (Hz): 6\r\n!Points: 2\r\n!Bandwidth (Hz): 7\r\n!Data:\r\n"
                          "# Hz S RI R 50\r\n5\t0.1\t0.2\r\n6\t0.3\t0.4\r\n")
            << true << 5.0 << 7u << QList<quint64>{5, 6} << QString();
        // A zero span (the CW case) and a grid finer than a Hz put several points at one written
        // frequency; a start with a fraction of a Hz has its first point on the whole Hz below.
        QTest::newRow("zero span") << sweep("2000000", "2000000", "3",
                                            "2000000 1 1\n2000000 2 2\n2000000 3 3\n")
                                   << true << 2e6 << 10000u << QList<quint64>{2000000, 2000000, 2000000}
                                   << QString();
        QTest::newRow("grid finer than a Hz")
            << sweep("2000000", "2000001", "3", "2000000 1 1\n2000000 2 2\n2000001 3 3\n") << true << 2e6
            << 10000u << QList<quint64>{2000000, 2000000, 2000001} << QString();
        QTest::newRow("start with a fraction of a Hz")
            << sweep("2000000.5", "2000010.5", "2", "2000000 1 1\n2000010 2 2\n") << true << 2000000.5
            << 10000u << QList<quint64>{2000000, 2000010} << QString();
        // The header declares the trace; the points' frequencies are taken as the file holds them.
        QTest::newRow("start above stop")
            << sweep("3000000", "1000000", "2", "1000000 1 1\n3000000 2 2\n") << true << 3e6 << 10000u
            << QList<quint64>{1000000, 3000000} << QString();
        QTest::newRow("frequencies falling")
            << file("!Points: 3", "1000000 1 1\n3000000 2 2\n2000000 3 3\n") << true << 1e6 << 10000u
            << QList<quint64>{1000000, 3000000, 2000000} << QString();
        QTest::newRow("frequency repeated")
            << file("!Points: 3", "1000000 1 1\n2000000 2 2\n2000000 3 3\n") << true << 1e6 << 10000u
            << QList<quint64>{1000000, 2000000, 2000000} << QString();
        QTest::newRow("point below start") << file("!Points: 2", "999998 1 1\n3000000 2 2\n") << true << 1e6
                                           << 10000u << QList<quint64>{999998, 3000000} << QString();
        QTest::newRow("point beyond stop") << file("!Points: 2", "1000000 1 1\n3000002 2 2\n") << true << 1e6
                                           << 10000u << QList<quint64>{1000000, 3000002} << QString();
        // A count of 0 is an empty trace; so is a header line that is missing or holds no number.
        QTest::newRow("no points") << file("!Points: 0", FOUR_LINES) << true << 1e6 << 10000u
                                   << QList<quint64>{} << QString();
        // The third line "Start=5" yields no count, so the trace is empty even though four data
        // lines follow.
        QTest::newRow("count that is no number")
            << file("Start=5", FOUR_LINES) << true << 1e6 << 10000u << QList<quint64>{} << QString();
        // With no bandwidth line the bandwidth is 0, while the start of 1 Hz is still read.
        QTest::newRow("header of two lines only")
            << QByteArray("!Start: 1\n!Stop: 2\n") << true << 1.0 << 0u << QList<quint64>{} << QString();
        // An empty file is accepted as an empty trace with zero start and bandwidth.
        QTest::newRow("empty file") << QByteArray() << true << 0.0 << 0u << QList<quint64>{} << QString();

        // Missing points are not made up as zeros.
        QTest::newRow("more points declared than lines")
            << file("!Points:          5", FOUR_LINES) << false << 0.0 << 0u << QList<quint64>{}
            << "5 points declared, 4 data lines held";
        // The count line is read by position, so a bare "5" still declares five points and the
        // file is refused for holding only four.
        QTest::newRow("count line without a colon")
            << file("5", FOUR_LINES) << false << 0.0 << 0u << QList<quint64>{}
            << "5 points declared, 4 data lines held";
        // The last line has no line end, and no data line follows it.
        QTest::newRow("header of four lines only")
            << QByteArray("!Start: 1\n!Stop: 2\n!Points: 1\n!Bandwidth: 3") << false << 0.0 << 0u
            << QList<quint64>{} << "1 points declared, 0 data lines held";
        // Points are counted from 0, so "point 1" is the second data line, here with only two
        // fields.
        QTest::newRow("data line of two fields")
            << file("!Points: 3", "1000000 0.1 0.2\n0.5 0.6\n3000000 0.5 0.6\n") << false << 0.0 << 0u
            << QList<quint64>{} << "data line of point 1 is damaged: \"0.5 0.6\"";
        QTest::newRow("value that is no number")
            << file("!Points: 2", "1000000\t0.1\t0.2\n2000000\tabc\t0.4\n") << false << 0.0 << 0u
            << QList<quint64>{} << "data line of point 1 is damaged: \"2000000\tabc\t0.4\"";
        QTest::newRow("negative frequency")
            << file("!Points: 2", "1000000\t0.1\t0.2\n-2000000\t0.3\t0.4\n") << false << 0.0 << 0u
            << QList<quint64>{} << "data line of point 1 is damaged: \"-2000000\t0.3\t0.4\"";
        QTest::newRow("value not finite")
            << file("!Points: 2", "1000000 0.1 0.2\n2000000 nan 0.4\n") << false << 0.0 << 0u
            << QList<quint64>{} << "value of point 1 is not a finite number";
        // 4294967295 fits 32 bits but exceeds the bound shown in the message.
        QTest::newRow("count beyond 32 bits")
            << file("!Points:          4294967295", FOUR_LINES) << false << 0.0 << 0u << QList<quint64>{}
            << "declared point count 4294967295 is outside 0 .. 65536";
        QTest::newRow("count one above the limit")
            << file("!Points: 65537", FOUR_LINES) << false << 0.0 << 0u << QList<quint64>{}
            << "declared point count 65537 is outside 0 .. 65536";
        QTest::newRow("negative count")
            << file("!Points: -3", FOUR_LINES) << false << 0.0 << 0u << QList<quint64>{}
            << "declared point count -3 is outside 0 .. 65536";
        QTest::newRow("header ends early")
            << QByteArray("!Start: 1\n!Stop: 2\n!Points: 1\n") << false << 0.0 << 0u << QList<quint64>{}
            << "1 points declared, 0 data lines held";
        QTest::newRow("stop not finite")
            << QByteArray("!Start: 1\n!Stop: inf\n!Points: 0\n!Bandwidth: 3\n") << false << 0.0 << 0u
            << QList<quint64>{} << "start 1 Hz or stop inf Hz is no frequency";
        // 4294967296 is one above the largest 32-bit value.
        QTest::newRow("bandwidth beyond 32 bits")
            << QByteArray("!Start: 1\n!Stop: 2\n!Points: 0\n!Bandwidth: 4294967296\n") << false << 0.0 << 0u
            << QList<quint64>{} << "bandwidth 4294967296 Hz does not fit 32 bits";
    }

    // Lines 1 to 4 are read by position; one data line per declared point follows. A refusal is logged
    // and told to the user.
    void readerTable()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, read);
        QFETCH(double, start);
        QFETCH(quint32, bandwidth);
        QFETCH(QList<quint64>, frequencies);
        QFETCH(QString, warning);
        const QString name = path(QStringLiteral("table.s1p"));
        QVERIFY(TqsTest::writeFileBytes(name, content));
        Host host;
        TQTracesFormatter formatter(&host);
        LogCapture log;
        std::unique_ptr<TQTraceData> trace = formatter.loadTraceFile(name);
        // An accepted file yields a trace and a refused one yields null.
        QCOMPARE(trace != nullptr, read);
        if (!read) {
            // On failure, prints every captured warning to show which refusal text was logged
            // instead.
            QVERIFY2(
                log.contains(QtWarningMsg,
                             QStringLiteral("TQTracesFormatStratS11Text >> refused trace file: ") + warning),
                qPrintable(log.texts(QtWarningMsg).join('\n')));
            // A refusal shows exactly one box, and its text ends with the file's path.
            QCOMPARE(_boxes->count(), 1);
            QVERIFY(_boxes->last().text.endsWith(name));
            // The next good file loads.
            QVERIFY(TqsTest::writeFileBytes(name, GOLDEN));
            QVERIFY(formatter.loadTraceFile(name));
            return;
        }
        // An accepted file, even a partly unreadable one, logs no warning.
        QCOMPARE(log.count(QtWarningMsg), 0);
        QCOMPARE(trace->getStart().hz(), start);
        QCOMPARE(trace->getBandwidth(), bandwidth);
        // The point count follows the points actually held, e.g. 2 in the row that declares 2 over
        // four lines.
        QCOMPARE(trace->getPoints(), quint32(frequencies.size()));
        QCOMPARE(trace->getData().size(), frequencies.size());
        for (int i = 0; i < frequencies.size(); ++i) {
            const TScanPoint& point = trace->getData()[i];
            QCOMPARE(point.frequency, frequencies[i]);
            // Every table row holds nonzero values, so a zero here would mean a point that was
            // made up rather than read.
            QVERIFY(point.value != std::complex<float>());
        }
    }

    // The largest count a file may declare is read when every line is there.
    void readsTheLargestCount()
    {
        // Builds a file that declares MAX_POINTS points, one per line at 1 Hz steps from 1 MHz,
        // with the stop at the last step.
        const quint32 count = Formats::TQTracesFormatStratS11Text::MAX_POINTS;
        QByteArray lines;
        for (quint32 i = 0; i < count; ++i)
            lines += QByteArray::number(1000000 + i) + "\t0.5\t0.5\n";
        const QString name = path(QStringLiteral("largest.s1p"));
        QVERIFY(TqsTest::writeFileBytes(name, sweep("1000000", QByteArray::number(1000000 + count - 1),
                                                    QByteArray::number(count), lines)));
        Host host;
        TQTracesFormatter formatter(&host);
        std::unique_ptr<TQTraceData> trace = formatter.loadTraceFile(name);
        QVERIFY(trace);
        QCOMPARE(trace->getData().size(), int(count));
        QCOMPARE(trace->getData().first().frequency, 1000000ULL);
        QCOMPARE(trace->getData().last().frequency, quint64(1000000 + count - 1));
    }

    void refusesToLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("boxes");
        QTest::newRow("missing file") << "missing.s1p"
                                      << "TQTracesFormatter >> tried to open missing trace file: " << 0;
        QTest::newRow("folder") << "folder"
                                << "TQTracesFormatter >> tried to open missing trace file: " << 0;
    }

    void refusesToLoad()
    {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        QFETCH(int, boxes);
        // Creates "folder" so that the second row passes a directory path. That row gets the same
        // warning as a missing file and shows no box.
        QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("folder")));
        Host host;
        TQTracesFormatter formatter(&host);
        LogCapture log;
        QVERIFY(!formatter.loadTraceFile(path(name)));
        QVERIFY(log.contains(QtWarningMsg, warning + path(name)));
        QCOMPARE(_boxes->count(), boxes);
    }

    // A trace is made only of a complete sweep: it holds exactly the points its range counts, each on
    // the range's grid.
    void createsTracesOfCompleteSweepsOnly_data()
    {
        QTest::addColumn<int>("processed");
        QTest::addColumn<bool>("made");
        QTest::newRow("complete") << 3 << true;
        QTest::newRow("sweep not through") << 2 << false;
        QTest::newRow("no data") << 0 << false;
    }

    void createsTracesOfCompleteSweepsOnly()
    {
        QFETCH(int, processed);
        QFETCH(bool, made);
        Host host;
        // Truncates the Host's three points to the row's count, so copyScanData hands back fewer
        // points than the range's 3.
        host.data.resize(processed);
        TQTracesFormatter formatter(&host);
        LogCapture log;
        std::unique_ptr<TQTraceData> trace = formatter.createTraceData();
        QCOMPARE(trace != nullptr, made);
        // Logged in every row, before the sweep is checked.
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("TQTracesFormatter >> creating new trace data..")));
        const QString partial =
            QStringLiteral("TQTracesFormatter >> sweep holds %1 of the 3 points of its range; "
                           "no trace made")
                .arg(processed);
        QCOMPARE(log.contains(QtWarningMsg, partial), !made);
        if (made) {
            QCOMPARE(trace->getPoints(), 3u);
            QCOMPARE(trace->getData().size(), 3);
            // The first and last frequencies are the grid's, not the stored 1000123 and 2999999
            // Hz.
            QCOMPARE(trace->getData()[0].frequency, 1000000ULL);
            QCOMPARE(trace->getData()[2].frequency, 3000000ULL);
            QCOMPARE(trace->getData()[1].value, host.data[1].value);
            // A created trace carries no bandwidth or resistance until a save stamps them.
            QCOMPARE(trace->getBandwidth(), 0u);
            QCOMPARE(trace->getRefResist(), quint16(0));
            QVERIFY(!trace->isLoadedFromFile());
            return;
        }
        // Nothing is written of such a sweep.
        const QString name = path(QStringLiteral("partial.s1p"));
        // The file is written first, so the unchanged "kept\n" shows that saveScanToFile touched
        // nothing for an incomplete sweep.
        QVERIFY(TqsTest::writeFileBytes(name, "kept\n"));
        QVERIFY(!formatter.saveScanToFile(name));
        QCOMPARE(TqsTest::readFileBytes(name), QByteArray("kept\n"));
    }

    void refusedSaveKeepsFileAndTrace_data()
    {
        QTest::addColumn<int>("case_id");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("warning");
        // An empty bandwidth list is refused with a warning but no box; the full-disk row shows a
        // box instead.
        QTest::newRow("no bandwidths") << 0 << 0 << "TQTracesFormatter >> failed to get BW values";
        QTest::newRow("full disk") << 1 << 1 << QString();
    }

    // The checks come before the file is touched; a failed write replaces nothing.
    void refusedSaveKeepsFileAndTrace()
    {
        QFETCH(int, case_id);
        QFETCH(int, boxes);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("old.s1p"));
        const QByteArray old = "old content that must stay\n";
        QVERIFY(TqsTest::writeFileBytes(name, old));
        Host host;
        TQTracesFormatter formatter(&host);
        std::unique_ptr<TQTraceData> trace = formatter.createTraceData();
        QVERIFY(trace);
        trace->setBandwidth(7);
        trace->setRefResist(75);
        LogCapture log;
        bool saved = true;
        if (case_id == 0) {
            host.bandwidths.clear();
            saved = formatter.saveTraceData(trace.get(), name);
        } else {
            // The limit is in force only inside this block, for this one save.
            FileSizeLimit full(16);
            saved = formatter.saveTraceData(trace.get(), name);
        }
        QVERIFY(!saved);
        QCOMPARE(TqsTest::readFileBytes(name), old);
        QCOMPARE(_boxes->count(), boxes);
        if (!warning.isEmpty())
            QVERIFY(log.contains(QtWarningMsg, warning));
        QCOMPARE(trace->getBandwidth(), 7u);
        QCOMPARE(trace->getRefResist(), quint16(75));
        QVERIFY(!trace->isLoadedFromFile());
        // Hidden files are listed too, so a leftover temporary or partial file next to old.s1p
        // would fail the check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.s1p"});
    }

    void saveIntoMissingFolderFails()
    {
        Host host;
        TQTracesFormatter formatter(&host);
        const QString name = path(QStringLiteral("no/such/folder/x.s1p"));
        QVERIFY(!formatter.saveScanToFile(name));
        // One box is shown, and no file appears at the path.
        QCOMPARE(_boxes->count(), 1);
        QVERIFY(!QFile::exists(name));
    }

    // Each save stamps the bandwidth and resistance in effect then, also over a file's own values;
    // an index beyond the list takes its last entry.
    void savesStampTheValuesInEffect()
    {
        const QString source = path(QStringLiteral("stamp_source.s1p"));
        QVERIFY(TqsTest::writeFileBytes(source, GOLDEN));
        Host host;
        TQTracesFormatter formatter(&host);
        std::unique_ptr<TQTraceData> trace = formatter.loadTraceFile(source);
        QVERIFY(trace);
        const QString target = path(QStringLiteral("stamp_target.s1p"));
        host.bandwidth_idx = 0;
        // 75.9 is stored as 75, as the next checks show.
        host.ref_resistance = 75.9f;
        QVERIFY(formatter.saveTraceData(trace.get(), target));
        QCOMPARE(trace->getBandwidth(), 1000u);
        QCOMPARE(trace->getRefResist(), quint16(75));
        QVERIFY(TqsTest::readFileBytes(target).contains("!Bandwidth (Hz):  1000\n!Data:\n# Hz S RI R 75\n"));
        // A save also points the trace at the file it was written to.
        QCOMPARE(trace->getFilePath(), QFileInfo(target).absoluteFilePath());

        // Index 9 is beyond the three entries, so the last one, 100000, is stamped and a warning
        // is logged.
        host.bandwidth_idx = 9;
        host.ref_resistance = 50.0f;
        LogCapture log;
        QVERIFY(formatter.saveTraceData(trace.get(), target));
        QCOMPARE(trace->getBandwidth(), 100000u);
        QVERIFY(
            TqsTest::readFileBytes(target).contains("!Bandwidth (Hz):  100000\n!Data:\n# Hz S RI R 50\n"));
        QVERIFY(log.contains(
            QtWarningMsg,
            QStringLiteral("TQTracesFormatter >> bandwidth index 9 is beyond the device's list of 3")));
        // A null trace is refused.
        QVERIFY(!formatter.saveTraceData(nullptr, target));
    }
};

QTEST_GUILESS_MAIN(TestTQTracesFormatter)
#include "tst_tqtracesformatter.moc"
