/*
 * Checks that HXTracesFormatter writes the current scan and individual traces as s1p, s21p or s2p
 * text, and reads such files back. A fake host supplies a real 3-point range from 1 to 3 GHz,
 * fixed points for each channel, a bandwidth list with a selected index, and a reference
 * resistance. Saves are compared byte for byte with golden texts. Loads cover the formatter's own
 * header, option lines of several units and value formats, junk and damaged lines, and empty
 * files. Each refusal is expected to log a warning and/or record a message box, and to leave any
 * old file untouched. The message boxes are captured by a presenter installed once and cleared
 * before every test.
 */
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTracesFormatter.h"
#include "core/services/HX/trm/IHXTracesHost.h"

#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace ZData::HX;
using namespace ZData::HX::TrM;
using ZData::TScanPoint;

// Needed so QTest data columns can hold std::complex<float> values.
Q_DECLARE_METATYPE(std::complex<float>)

namespace {

using Complex = std::complex<float>;

// The traces service as far as the formatter sees it: a real slicer and the corrected points of
// both channels.
class Host : public IHXTracesHost {
public:
    // Every point carries frequency 0, yet the golden files show 1, 2 and 3 GHz, so the written
    // frequencies come from the range and not from the points.
    Host()
    {
        range.setStart(1e9, false);
        range.setStop(3e9, false);
        range.setPoints(3, false);
        data[0] = {{0, {0.5f, -0.25f}}, {0, {0.125f, 0.0625f}}, {0, {-0.012345f, 1.0f}}};
        data[1] = {{0, {0.75f, 0.5f}}, {0, {-0.5f, 0.25f}}, {0, {0.001f, -0.002f}}};
    }

    const ZData::DS::ARangeSliced* getScanRange() const override { return &range; }
    void copyScanData(EHXScanChannels channel, quint32 count, QVector<TScanPoint>& out) const override
    {
        // Any channel other than S21 reads the S11 data.
        const QVector<TScanPoint>& source = data[channel == EHXScanChannels::S21 ? 1 : 0];
        // The result is capped at the points the channel holds, so a shortened channel yields a
        // shorter copy than the count asked for.
        out = source.mid(0, int(std::min<quint32>(count, quint32(source.size()))));
    }
    EHXScanChannels getActiveScanChannel() const override { return channel; }
    QVector<float> getBandwidths() const override { return bandwidths; }
    int getBandwidthIdx() const override { return bandwidth_idx; }
    float getRefResistance() const override { return ref_resistance; }

    DS::HXRangeSliced range;
    QVector<TScanPoint> data[2];
    EHXScanChannels channel = EHXScanChannels::BOTH;
    QVector<float> bandwidths{10.0f, 100.0f, 1000.0f};
    // Index 2 selects 1000 Hz, the bandwidth in HEADER.
    int bandwidth_idx = 2;
    float ref_resistance = 50.0f;
};

// The saved header: the range with six decimals, the point count, the selected bandwidth, and then
// an option line whose R value is the host's 50.
const QByteArray HEADER = "!Start (Hz):      1000000000.000000\n"
                          "!Stop (Hz):       3000000000.000000\n"
                          "!Points:          3\n"
                          "!Bandwidth (Hz):  1000\n"
                          "!Data:\n"
                          "# Hz S RI R 50\n";

const QByteArray GOLDEN_S1P = HEADER + "1000000000\t0.500000\t-0.250000\n"
                                       "2000000000\t0.125000\t0.062500\n"
                                       "3000000000\t-0.012345\t1.000000\n";

const QByteArray GOLDEN_S21P = HEADER + "1000000000\t0.750000\t0.500000\n"
                                        "2000000000\t-0.500000\t0.250000\n"
                                        "3000000000\t0.001000\t-0.002000\n";

// Each s2p line holds S11 and S21 as real/imaginary pairs, then four zero columns for the two
// parameters this device does not measure.
const QByteArray GOLDEN_S2P =
    HEADER + "1000000000\t0.500000\t-0.250000\t0.750000\t0.500000\t0.000000\t0.000000\t0.000000\t0.000000\n"
             "2000000000\t0.125000\t0.062500\t-0.500000\t0.250000\t0.000000\t0.000000\t0.000000\t0.000000\n"
             "3000000000\t-0.012345\t1.000000\t0.001000\t-0.002000\t0.000000\t0.000000\t0.000000\t0.000000\n";

// The system's own header over start..stop (Hz) with the point count.
QByteArray own(const QByteArray& start, const QByteArray& stop, const QByteArray& points)
{
    // The single spaces, unlike the padded HEADER, show that the reader does not depend on the
    // padding.
    return "!Start (Hz): " + start + "\n!Stop (Hz): " + stop + "\n!Points: " + points +
           "\n!Bandwidth (Hz): 1000\n!Data:\n# Hz S RI R 50\n";
}

// Converts magnitude and degrees to a complex value, which is the expected result for DB and MA
// lines.
Complex polar(float magnitude, double degrees)
{
    const double angle = degrees * M_PI / 180.0;
    return {float(magnitude * std::cos(angle)), float(magnitude * std::sin(angle))};
}

bool near(const Complex& a, const Complex& b)
{
    // A tolerance of 1e-6 per part absorbs the rounding from six-decimal text and from float
    // parsing.
    return std::abs(a.real() - b.real()) < 1e-6f && std::abs(a.imag() - b.imag()) < 1e-6f;
}

} // namespace

class TestHXTracesFormatter : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;
    // Set once in initTestCase; init clears it, so each test counts only the boxes it raised
    // itself.
    RecordingBoxPresenter* _boxes = nullptr;

    // All tests share one temporary directory, and rows that reuse a name overwrite the previous
    // file.
    QString path(const QString& name) const { return _dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _boxes = RecordingBoxPresenter::install();
    }

    void init() { _boxes->clear(); }

    void writesGoldenFiles_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<EHXScanChannels>("channels");
        QTest::newRow("s1p") << "s1p" << GOLDEN_S1P << EHXScanChannels::S11;
        QTest::newRow("s21p") << "s21p" << GOLDEN_S21P << EHXScanChannels::S21;
        QTest::newRow("s2p") << "s2p" << GOLDEN_S2P << EHXScanChannels::BOTH;
    }

    void writesGoldenFiles()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, expected);
        QFETCH(EHXScanChannels, channels);
        Host host;
        HXTracesFormatter formatter(&host);
        const QString file = path(QStringLiteral("golden.") + suffix);
        QVERIFY(formatter.saveScanToFile(file));
        QCOMPARE(TqsTest::readFileBytes(file), expected);
        // A successful save shows no message box.
        QCOMPARE(_boxes->count(), 0);

        // Read back: the same range, count, bandwidth and values; the resistance is not read.
        std::unique_ptr<HXTraceData> trace = formatter.loadTraceFile(file);
        QVERIFY(trace);
        QCOMPARE(trace->getScanChannels(), channels);
        QCOMPARE(trace->getStart().hz(), 1e9);
        QCOMPARE(trace->getStop().hz(), 3e9);
        QCOMPARE(trace->getPoints(), 3u);
        QCOMPARE(trace->getBandwidth(), 1000u);
        // The reference resistance reads back as 0 whatever the option line says.
        QCOMPARE(trace->getRefResist(), quint16(0));
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(trace->getFilePath(), QFileInfo(file).absoluteFilePath());
        // Channel 1 is S11 and channel 2 is S21, matching host.data[channel - 1]; a channel the
        // file does not hold is skipped.
        for (quint16 channel : {1, 2}) {
            if (trace->isChannelEmpty(channel))
                continue;
            const QVector<TScanPoint>& points = trace->getChannelData(channel);
            QCOMPARE(points.size(), 3);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(points[i].frequency, quint64(1000000000) * quint64(i + 1));
                QVERIFY(near(points[i].value, host.data[channel - 1][i].value));
            }
        }
    }

    void keepsTheWrittenChannelOnly_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<EHXScanChannels>("left");
        QTest::newRow("s1p") << "s1p" << EHXScanChannels::S11;
        QTest::newRow("s21p") << "s21p" << EHXScanChannels::S21;
        QTest::newRow("s2p") << "s2p" << EHXScanChannels::BOTH;
    }

    // A trace of both channels saved in a one-channel format keeps the saved channel only.
    void keepsTheWrittenChannelOnly()
    {
        QFETCH(QString, suffix);
        QFETCH(EHXScanChannels, left);
        Host host;
        HXTracesFormatter formatter(&host);
        std::unique_ptr<HXTraceData> trace = formatter.createChannelTraceData(EHXScanChannels::BOTH);
        QVERIFY(trace);
        QCOMPARE(trace->getScanChannels(), EHXScanChannels::BOTH);
        // saveTrace narrows the trace's channels to those the suffix can hold.
        QVERIFY(formatter.saveTrace(trace.get(), path(QStringLiteral("kept.") + suffix)));
        QCOMPARE(trace->getScanChannels(), left);
        trace->updateNameFromFile();
        // The name is the file's base name, followed by the saved channel's printed name in
        // brackets.
        QCOMPARE(trace->getName(), QStringLiteral("kept [ %1 ]").arg(EnumPrinter::toString(left)));
    }

    void readsFiles_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("count");
        QTest::addColumn<quint64>("first_hz");
        QTest::addColumn<quint64>("last_hz");
        QTest::addColumn<Complex>("first_value");
        QTest::addColumn<Complex>("last_value");
        QTest::addColumn<quint32>("bandwidth");

        const quint64 g = 1000000000;
        QTest::newRow("own s1p") << "s1p" << GOLDEN_S1P << 1 << 3 << g << 3 * g << Complex(0.5f, -0.25f)
                                 << Complex(-0.012345f, 1.0f) << 1000u;
        QTest::newRow("own s2p, S21") << "s2p" << GOLDEN_S2P << 2 << 3 << g << 3 * g << Complex(0.75f, 0.5f)
                                      << Complex(0.001f, -0.002f) << 1000u;
        QByteArray crlf = GOLDEN_S1P;
        crlf.replace("\n", "\r\n");
        QTest::newRow("CRLF") << "s1p" << crlf << 1 << 3 << g << 3 * g << Complex(0.5f, -0.25f)
                              << Complex(-0.012345f, 1.0f) << 1000u;
        QTest::newRow("CRLF s2p") << "s2p" << QByteArray(GOLDEN_S2P).replace("\n", "\r\n") << 1 << 3 << g
                                  << 3 * g << Complex(0.5f, -0.25f) << Complex(-0.012345f, 1.0f) << 1000u;
        // 100 MHz becomes 1e8 Hz, and a DB value has magnitude 10^(dB/20): -3 dB is about 0.708 at
        // 45 degrees. Without a bandwidth line the trace reports 1000 here, the host's selected
        // bandwidth.
        QTest::newRow("Touchstone MHz DB")
            << "s1p" << QByteArray("! plain file\n# MHz S DB R 50\n100 -3 45\n200 -6 90\n") << 1 << 2
            << quint64(100000000) << quint64(200000000) << polar(float(std::pow(10.0, -3.0 / 20.0)), 45)
            << polar(float(std::pow(10.0, -6.0 / 20.0)), 90) << 1000u;
        QTest::newRow("Touchstone MA")
            << "s1p" << QByteArray("# MHz S MA R 50\n100 3 45\n200 6 90\n") << 1 << 2 << quint64(100000000)
            << quint64(200000000) << polar(3, 45) << polar(6, 90) << 1000u;
        // Units and keywords are matched regardless of case: 1.5 in GHz is 1500000000 Hz.
        QTest::newRow("GHz and kHz lines")
            << "s1p" << QByteArray("# ghz s ri r 50\n1.5 0.1 0.2\n2 0.3 0.4\n") << 1 << 2
            << quint64(1500000000) << 2 * g << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        // A comma works as the decimal point and a tab as a separator: 1,5 kHz is 1500 Hz.
        QTest::newRow("decimal comma")
            << "s1p" << QByteArray("# KHz S RI R 50\n1,5 0,5 -0,25\n2,5\t0,75 1,0\n") << 1 << 2
            << quint64(1500) << quint64(2500) << Complex(0.5f, -0.25f) << Complex(0.75f, 1.0f) << 1000u;
        // The same comma in the header's bandwidth gives a bandwidth of 0, while the values are
        // still read.
        QTest::newRow("decimal comma in the header")
            << "s1p" << QByteArray("!Start (Hz): 100\n!Bandwidth (Hz): 1,5\n# Hz S RI R 50\n100 0.1 0.2\n")
            << 1 << 1 << quint64(100) << quint64(100) << Complex(0.1f, 0.2f) << Complex(0.1f, 0.2f) << 0u;
        const QByteArray two_port = "# Hz S RI R 50\n"
                                    "100 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8\n"
                                    "200 0.9 1.0 1.1 1.2 0 0 0 0\n";
        // From nine columns, s21p and s2p take columns 4–5 as S21 into channel 2, and s1p takes
        // columns 2–3 as S11 into channel 1.
        QTest::newRow("9 columns as s21p") << "s21p" << two_port << 2 << 2 << quint64(100) << quint64(200)
                                           << Complex(0.3f, 0.4f) << Complex(1.1f, 1.2f) << 1000u;
        QTest::newRow("9 columns as s1p") << "s1p" << two_port << 1 << 2 << quint64(100) << quint64(200)
                                          << Complex(0.1f, 0.2f) << Complex(0.9f, 1.0f) << 1000u;
        QTest::newRow("9 columns as s2p") << "s2p" << two_port << 2 << 2 << quint64(100) << quint64(200)
                                          << Complex(0.3f, 0.4f) << Complex(1.1f, 1.2f) << 1000u;
        // In an s21p file the single pair goes to channel 2.
        QTest::newRow("3 columns as s21p")
            << "s21p" << QByteArray("100 0.1 0.2\n200 0.3 0.4\n") << 2 << 2 << quint64(100) << quint64(200)
            << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QByteArray indented = GOLDEN_S1P;
        indented.replace("!", "  !").replace("#", "  #");
        QTest::newRow("indented header") << "s1p" << indented << 1 << 3 << g << 3 * g << Complex(0.5f, -0.25f)
                                         << Complex(-0.012345f, 1.0f) << 1000u;
        QTest::newRow("indented Touchstone option line")
            << "s1p" << QByteArray("  ! comment\n  # MHz S RI R 50\n100 0.1 0.2\n200 0.3 0.4\n") << 1 << 2
            << quint64(100000000) << quint64(200000000) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f)
            << 1000u;
        // Lines that are no points are passed over.
        QTest::newRow("junk lines")
            << "s1p"
            << QByteArray("!Bandwidth (Hz): 250\n# Hz S RI R 50\njunk\n100 0.1 0.2\n"
                          "1 2\nabc 0.1 0.2\n150 x 0.2\n\n   \n! late comment\n200 0.3 0.4\n")
            << 1 << 2 << quint64(100) << quint64(200) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 250u;
        // "100 1 2 3 4" has too few columns for s2p and the line with x is damaged, so only one
        // point remains.
        QTest::newRow("junk lines s2p")
            << "s2p"
            << QByteArray("!Bandwidth (Hz): 250\n# Hz S RI R 50\n!Data:\njunk\n100 1 2 3 4\n"
                          "100 0.1 0.2 0.3 0.4 0 0 0 0\n150 0.1 0.2 0.3 0.4 0 0 x 0\n")
            << 1 << 1 << quint64(100) << quint64(100) << Complex(0.1f, 0.2f) << Complex(0.1f, 0.2f) << 250u;
        // A zero span (the CW case) puts every point at one frequency.
        QTest::newRow("own zero span")
            << "s1p" << own("100", "100", "3") + "100 0.1 0.2\n100 0.2 0.3\n100 0.3 0.4\n"
            << 1 << 3 << quint64(100) << quint64(100) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("own zero span s2p")
            << "s2p" << own("100", "100", "2") + "100 1 2 3 4 0 0 0 0\n100 5 6 7 8 0 0 0 0\n"
            << 2 << 2 << quint64(100) << quint64(100) << Complex(3.0f, 4.0f) << Complex(7.0f, 8.0f) << 1000u;
        QTest::newRow("header without option line")
            << "s1p" << QByteArray("!Start (Hz): 100\n!Stop (Hz): 200\n100 0.1 0.2\n200 0.3 0.4\n") << 1 << 2
            << quint64(100) << quint64(200) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("no option line")
            << "s1p" << QByteArray("100 0.1 0.2\n200 0.3 0.4\n") << 1 << 2 << quint64(100) << quint64(200)
            << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        // Negative, NaN, infinite and beyond 64 bits are no frequencies; from 2^63 on they still are.
        const QByteArray bad_frequencies = "-100 0.1 0.2\nnan 0.1 0.2\ninf 0.1 0.2\n-inf 0.1 0.2\n"
                                           "1e20 0.1 0.2\n18446744073709551616 0.1 0.2\n"
                                           "100 0.5 0.6\n1e19 0.7 0.8\n";
        // 1e20 and 2^64 do not fit 64 bits and are skipped, while 1e19 lies between 2^63 and 2^64
        // and is kept.
        QTest::newRow("bad frequencies s1p")
            << "s1p" << bad_frequencies << 1 << 2 << quint64(100) << quint64(10000000000000000000ULL)
            << Complex(0.5f, 0.6f) << Complex(0.7f, 0.8f) << 1000u;
        QByteArray bad_two_port = bad_frequencies;
        // Each line gains the S21 pair and four zeros, so the same frequencies are tested in nine
        // columns.
        bad_two_port.replace("\n", " 0.3 0.4 0 0 0 0\n");
        QTest::newRow("bad frequencies s2p")
            << "s2p" << bad_two_port << 1 << 2 << quint64(100) << quint64(10000000000000000000ULL)
            << Complex(0.5f, 0.6f) << Complex(0.7f, 0.8f) << 1000u;
        // The declared count does not size the trace; one line gives one point.
        QTest::newRow("absurd point count")
            << "s1p"
            << QByteArray("!Start (Hz): 100\n!Points: 99999999999999999999\n"
                          "# Hz S RI R 50\n100 0.1 0.2\n")
            << 1 << 1 << quint64(100) << quint64(100) << Complex(0.1f, 0.2f) << Complex(0.1f, 0.2f) << 1000u;
        QTest::newRow("absurd point count s2p")
            << "s2p" << QByteArray("!Points: 4294967295\n100 0.1 0.2 0.3 0.4 0 0 0 0\n") << 2 << 1
            << quint64(100) << quint64(100) << Complex(0.3f, 0.4f) << Complex(0.3f, 0.4f) << 1000u;
        // The trace is that of the points read: a header's start, stop and count do not bind them, and a
        // line that holds no point is passed over, in the own layout too.
        const QByteArray option = "# Hz S RI R 50\n";
        QTest::newRow("falling s1p") << "s1p" << option + "200 0.1 0.2\n100 0.3 0.4\n"
                                     << 1 << 2 << quint64(200) << quint64(100) << Complex(0.1f, 0.2f)
                                     << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("falling with header")
            << "s21p" << own("100", "200", "2") + "200 0.1 0.2\n100 0.3 0.4\n"
            << 2 << 2 << quint64(200) << quint64(100) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("falling s2p") << "s2p" << option + "200 1 2 3 4 0 0 0 0\n100 5 6 7 8 0 0 0 0\n"
                                     << 2 << 2 << quint64(200) << quint64(100) << Complex(3.0f, 4.0f)
                                     << Complex(7.0f, 8.0f) << 1000u;
        QTest::newRow("repeated s1p")
            << "s1p" << option + "100 0.1 0.2\n100 0.3 0.4\n200 0.5 0.6\n"
            << 1 << 3 << quint64(100) << quint64(200) << Complex(0.1f, 0.2f) << Complex(0.5f, 0.6f) << 1000u;
        QTest::newRow("repeated s2p")
            << "s2p"
            << own("100", "200", "3") + "100 1 2 3 4 0 0 0 0\n100 1 2 3 4 0 0 0 0\n200 1 2 5 6 0 0 0 0\n"
            << 2 << 3 << quint64(100) << quint64(200) << Complex(3.0f, 4.0f) << Complex(5.0f, 6.0f) << 1000u;
        QTest::newRow("more points declared than lines")
            << "s1p" << own("100", "300", "3") + "100 0.1 0.2\n200 0.3 0.4\n"
            << 1 << 2 << quint64(100) << quint64(200) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("more points declared than lines s2p")
            << "s2p" << own("100", "300", "3") + "100 1 2 3 4 0 0 0 0\n200 1 2 5 6 0 0 0 0\n"
            << 2 << 2 << quint64(100) << quint64(200) << Complex(3.0f, 4.0f) << Complex(5.0f, 6.0f) << 1000u;
        QTest::newRow("absurd declared count")
            << "s1p" << own("100", "100", "4294967295") + "100 0.1 0.2\n"
            << 1 << 1 << quint64(100) << quint64(100) << Complex(0.1f, 0.2f) << Complex(0.1f, 0.2f) << 1000u;
        // The header's reversed range is ignored; start and stop come from the first and last
        // points, 100 and 200.
        QTest::newRow("start above stop")
            << "s21p" << own("300", "100", "2") + "100 0.1 0.2\n200 0.3 0.4\n"
            << 2 << 2 << quint64(100) << quint64(200) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("negative header start")
            << "s1p" << own("-100", "200", "2") + "100 0.1 0.2\n200 0.3 0.4\n"
            << 1 << 2 << quint64(100) << quint64(200) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("point beyond stop")
            << "s1p" << own("100", "200", "2") + "100 0.1 0.2\n300 0.3 0.4\n"
            << 1 << 2 << quint64(100) << quint64(300) << Complex(0.1f, 0.2f) << Complex(0.3f, 0.4f) << 1000u;
        QTest::newRow("point below start s2p")
            << "s2p" << own("100", "200", "2") + "50 1 2 3 4 0 0 0 0\n200 1 2 5 6 0 0 0 0\n"
            << 2 << 2 << quint64(50) << quint64(200) << Complex(3.0f, 4.0f) << Complex(5.0f, 6.0f) << 1000u;
        QTest::newRow("damaged line")
            << "s1p" << own("100", "300", "3") + "100 0.1 0.2\n200 x 0.4\n300 0.5 0.6\n"
            << 1 << 2 << quint64(100) << quint64(300) << Complex(0.1f, 0.2f) << Complex(0.5f, 0.6f) << 1000u;
        QTest::newRow("short line") << "s21p"
                                    << own("100", "300", "3") + "100 0.1 0.2\n200 0.3\n300 0.5 0.6\n"
                                    << 2 << 2 << quint64(100) << quint64(300) << Complex(0.1f, 0.2f)
                                    << Complex(0.5f, 0.6f) << 1000u;
        // The second line has only seven columns, so s2p drops it and keeps one point.
        QTest::newRow("damaged line s2p")
            << "s2p" << own("100", "200", "2") + "100 1 2 3 4 0 0 0 0\n200 1 2 3 4 0 0\n"
            << 2 << 1 << quint64(100) << quint64(100) << Complex(3.0f, 4.0f) << Complex(3.0f, 4.0f) << 1000u;
    }

    void readsFiles()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, text);
        QFETCH(int, channel);
        QFETCH(int, count);
        QFETCH(quint64, first_hz);
        QFETCH(quint64, last_hz);
        QFETCH(Complex, first_value);
        QFETCH(Complex, last_value);
        QFETCH(quint32, bandwidth);
        const QString file = path(QStringLiteral("read.") + suffix);
        QVERIFY(TqsTest::writeFileBytes(file, text));
        Host host;
        HXTracesFormatter formatter(&host);
        std::unique_ptr<HXTraceData> trace = formatter.loadTraceFile(file);
        QVERIFY(trace);
        QVERIFY(!trace->isChannelEmpty(quint16(channel)));
        const QVector<TScanPoint>& points = trace->getChannelData(quint16(channel));
        QCOMPARE(points.size(), count);
        QCOMPARE(trace->getPoints(), quint32(count));
        QCOMPARE(points.first().frequency, first_hz);
        QCOMPARE(points.last().frequency, last_hz);
        // Start and stop follow the first and last points read, so a falling file gives a start
        // above its stop.
        QCOMPARE(trace->getStart().hz(), double(first_hz));
        QCOMPARE(trace->getStop().hz(), double(last_hz));
        QVERIFY2(near(points.first().value, first_value), "first value");
        QVERIFY2(near(points.last().value, last_value), "last value");
        QCOMPARE(trace->getBandwidth(), bandwidth);
        QCOMPARE(trace->getRefResist(), quint16(0));
        QCOMPARE(_boxes->count(), 0);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray option = "# Hz S RI R 50\n";
        // The reason names the frequency of the offending line.
        const QString not_finite = QStringLiteral("value at 100 Hz is not a finite number");
        QTest::newRow("nan real") << "s1p" << option + "100 nan 0.2\n" << not_finite;
        QTest::newRow("inf imaginary") << "s21p" << HEADER + "100 0.1 inf\n" << not_finite;
        // 1e30 dB is 10^(1.5e27) in magnitude, far beyond float.
        QTest::newRow("dB beyond float") << "s1p" << QByteArray("# Hz S DB R 50\n100 1e30 0\n") << not_finite;
        QTest::newRow("nan S21 in s2p") << "s2p" << option + "100 0.1 0.2 nan 0.4 0 0 0 0\n" << not_finite;
        QTest::newRow("-inf S11 in s2p") << "s2p" << option + "100 -inf 0.2 0.3 0.4 0 0 0 0\n" << not_finite;
        // A trace without points keeps the range its file names, which must be one.
        QTest::newRow("negative start, no points") << "s1p" << QByteArray("!Start (Hz): -5\n!Stop (Hz): 10\n")
                                                   << "start -5 Hz or stop 10 Hz is no frequency";
        QTest::newRow("infinite stop, no points")
            << "s21p" << QByteArray("!Start (Hz): 5\n!Stop (Hz): inf\n# Hz S RI R 50\njunk\n")
            << "start 5 Hz or stop inf Hz is no frequency";
        // "-5 x" holds no point, but its first number still names both start and stop of the empty
        // trace, and that range is refused.
        QTest::newRow("negative first number, no points")
            << "s1p" << QByteArray("-5 x\n") << "start -5 Hz or stop -5 Hz is no frequency";
    }

    void readsEmptyTraces_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<quint32>("bandwidth");
        const QByteArray option = "# Hz S RI R 50\n";
        QTest::newRow("empty s1p") << "s1p" << QByteArray() << 0.0 << 0.0 << 1000u;
        QTest::newRow("empty s2p") << "s2p" << QByteArray() << 0.0 << 0.0 << 1000u;
        QTest::newRow("option line only") << "s1p" << option << 0.0 << 0.0 << 1000u;
        QTest::newRow("option line only s2p") << "s2p" << option << 0.0 << 0.0 << 1000u;
        QTest::newRow("junk only s21p") << "s21p" << QByteArray("junk\nmore junk\n") << 0.0 << 0.0 << 1000u;
        // Without a header the first number of the first and the last line, in the option line's unit.
        QTest::newRow("lines of two numbers")
            << "s1p" << QByteArray("# MHz S RI R 50\n1 2\n3 4\n") << 1e6 << 3e6 << 1000u;
        // The own header names the range of a trace without points; "s2p" takes no range from it.
        QTest::newRow("header and junk")
            << "s1p" << QByteArray("!Start (Hz): 5\n# Hz S RI R 50\njunk\n") << 5.0 << 0.0 << 1000u;
        QTest::newRow("header and junk s2p")
            << "s2p" << QByteArray("!Start (Hz): 5\n# Hz S RI R 50\njunk\n") << 0.0 << 0.0 << 1000u;
        QTest::newRow("header and no data") << "s21p" << own("100", "200", "2") << 100.0 << 200.0 << 1000u;
        QTest::newRow("header and no data s2p") << "s2p" << own("100", "200", "2") << 0.0 << 0.0 << 1000u;
        QTest::newRow("header of 0 points")
            << "s1p" << QByteArray(HEADER).replace("!Points:          3", "!Points:          0") << 1e9 << 3e9
            << 1000u;
    }

    // A file without any good data line gives a trace without points.
    void readsEmptyTraces()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, text);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(quint32, bandwidth);
        const QString file = path(QStringLiteral("empty.") + suffix);
        QVERIFY(TqsTest::writeFileBytes(file, text));
        Host host;
        HXTracesFormatter formatter(&host);
        LogCapture log;
        std::unique_ptr<HXTraceData> trace = formatter.loadTraceFile(file);
        // On failure the captured warnings are printed so the reason shows.
        QVERIFY2(trace, qPrintable(log.texts(QtWarningMsg).join('\n')));
        QCOMPARE(trace->getPoints(), 0u);
        // s1p loads one channel, while s21p and s2p load two.
        QCOMPARE(trace->getChannelCount(), quint16(suffix == "s1p" ? 1 : 2));
        QVERIFY(trace->isChannelEmpty(1));
        QVERIFY(trace->isChannelEmpty(2));
        QCOMPARE(trace->getStart().hz(), start);
        QCOMPARE(trace->getStop().hz(), stop);
        QCOMPARE(trace->getBandwidth(), bandwidth);
        QVERIFY(trace->isLoadedFromFile());
        // An empty trace is accepted without any warning.
        QCOMPARE(log.count(QtWarningMsg), 0);
        QCOMPARE(_boxes->count(), 0);
    }

    // The reader logs why; the user is told the file cannot be loaded.
    void refusesDamagedFiles()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const QString file = path(QStringLiteral("damaged.") + suffix);
        QVERIFY(TqsTest::writeFileBytes(file, text));
        Host host;
        HXTracesFormatter formatter(&host);
        LogCapture log;
        QVERIFY(!formatter.loadTraceFile(file));
        QVERIFY(log.contains(QtWarningMsg,
                             QStringLiteral("HXTracesFormatStratText >> refused trace file: ") + reason));
        // Exactly one box, whose text is the translated message followed by the file path.
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().text, qtTrId("wb_err_trace_open_unsupported_file_format") + file);
        // The next good file of the format loads: nothing of the refused one stays with the reader.
        const QByteArray good = suffix == "s2p" ? GOLDEN_S2P : suffix == "s21p" ? GOLDEN_S21P : GOLDEN_S1P;
        QVERIFY(TqsTest::writeFileBytes(file, good));
        QVERIFY(formatter.loadTraceFile(file));
    }

    void refusesToLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("warning");
        // A missing file only logs a warning and shows no box.
        QTest::newRow("missing") << "missing.s1p" << false << QString()
                                 << QStringLiteral("HXTracesFormatter >> tried to open missing trace file: ");
        // Suffixes are matched with case, so S1P is refused like txt.
        QTest::newRow("upper-case suffix")
            << "upper.S1P" << true << QStringLiteral("wb_err_trace_open_unsupported_file_format")
            << QString();
        QTest::newRow("txt") << "trace.txt" << true
                             << QStringLiteral("wb_err_trace_open_unsupported_file_format") << QString();
    }

    void refusesToLoad()
    {
        QFETCH(QString, name);
        QFETCH(bool, create);
        QFETCH(QString, box);
        QFETCH(QString, warning);
        const QString file = path(name);
        if (create)
            QVERIFY(TqsTest::writeFileBytes(file, GOLDEN_S1P));
        Host host;
        HXTracesFormatter formatter(&host);
        LogCapture log;
        QVERIFY(!formatter.loadTraceFile(file));
        if (box.isEmpty()) {
            QCOMPARE(_boxes->count(), 0);
            QVERIFY(log.contains(QtWarningMsg, warning + file));
        } else {
            QCOMPARE(_boxes->count(), 1);
            QCOMPARE(_boxes->last().text, qtTrId(box.toLatin1().constData()) + file);
        }
    }

    void refusedSaveKeepsTheFile_data()
    {
        QTest::addColumn<QString>("name");
        // 0 saves the scan as it is, 1 clears the bandwidth list, 2 saves with a FileSizeLimit of
        // 16 in scope, and 3 saves an S11-only trace under a suffix that needs S21.
        QTest::addColumn<int>("case_id");
        QTest::addColumn<int>("boxes");
        QTest::newRow("unsupported suffix") << "old.txt" << 0 << 1;
        QTest::newRow("upper-case suffix") << "old.S1P" << 0 << 1;
        // A missing bandwidth list only logs a warning; no box is shown.
        QTest::newRow("no bandwidths") << "old.s1p" << 1 << 0;
        QTest::newRow("full disk") << "old.s2p" << 2 << 1;
        QTest::newRow("S21 of an S11 trace") << "old.s21p" << 3 << 1;
        QTest::newRow("two channels of an S11 trace") << "old.s2p" << 3 << 1;
    }

    void refusedSaveKeepsTheFile()
    {
        QFETCH(QString, name);
        QFETCH(int, case_id);
        QFETCH(int, boxes);
        // A directory per row keeps the final listing to this row's file.
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        const QByteArray old = "old content that must stay\n";
        QVERIFY(TqsTest::writeFileBytes(file, old));
        Host host;
        HXTracesFormatter formatter(&host);
        LogCapture log;
        bool saved = true;
        switch (case_id) {
        case 0:
            saved = formatter.saveScanToFile(file);
            break;
        case 1:
            host.bandwidths.clear();
            saved = formatter.saveScanToFile(file);
            QVERIFY(
                log.contains(QtWarningMsg, QStringLiteral("HXTracesFormatter >> failed to get BW values")));
            break;
        case 2: {
            FileSizeLimit full(16);
            saved = formatter.saveScanToFile(file);
            break;
        }
        case 3: {
            std::unique_ptr<HXTraceData> trace = formatter.createChannelTraceData(EHXScanChannels::S11);
            QVERIFY(trace);
            saved = formatter.saveTrace(trace.get(), file);
            // A refused saveTrace neither marks the trace as loaded from a file nor sets its
            // bandwidth.
            QVERIFY(!trace->isLoadedFromFile());
            QCOMPARE(trace->getBandwidth(), 0u);
            break;
        }
        }
        QVERIFY(!saved);
        QCOMPARE(TqsTest::readFileBytes(file), old);
        QCOMPARE(_boxes->count(), boxes);
        // No temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void unsupportedSaveCreatesNoFile()
    {
        Host host;
        HXTracesFormatter formatter(&host);
        const QString file = path(QStringLiteral("new.txt"));
        QVERIFY(!formatter.saveScanToFile(file));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(_boxes->count(), 1);
        // Saving uses its own message id, different from the one used when opening.
        QCOMPARE(_boxes->last().text, qtTrId("wb_err_trace_save_unsupported_file_format") + file);
    }

    void bandwidthIndexIsBoundedByTheList_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<quint32>("bandwidth");
        QTest::addColumn<bool>("warned");
        QTest::newRow("first") << 0 << 10u << false;
        QTest::newRow("last") << 2 << 1000u << false;
        // An index outside the three-entry list is clamped with a warning: 7 gives the last
        // bandwidth, 1000, and -1 the first, 10.
        QTest::newRow("beyond") << 7 << 1000u << true;
        QTest::newRow("negative") << -1 << 10u << true;
    }

    void bandwidthIndexIsBoundedByTheList()
    {
        QFETCH(int, index);
        QFETCH(quint32, bandwidth);
        QFETCH(bool, warned);
        Host host;
        host.bandwidth_idx = index;
        host.ref_resistance = 75.9f;
        HXTracesFormatter formatter(&host);
        std::unique_ptr<HXTraceData> trace = formatter.createChannelTraceData(EHXScanChannels::S11);
        LogCapture log;
        QVERIFY(formatter.saveTrace(trace.get(), path(QStringLiteral("bw.s1p"))));
        QCOMPARE(trace->getBandwidth(), bandwidth);
        // 75.9 is truncated to 75, not rounded.
        QCOMPARE(trace->getRefResist(), quint16(75));
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("beyond the device's list")) == 1, warned);
    }

    void bandwidthWithoutA32BitValue_data()
    {
        QTest::addColumn<float>("hz");
        // 2^32 is one past the largest quint32, the smallest value that cannot be stored.
        QTest::newRow("2^32 Hz") << 4294967296.0f;
        QTest::newRow("1e15 Hz") << 1e15f;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
    }

    // Such a bandwidth is never converted into the file: the save is refused and the old file stays.
    void bandwidthWithoutA32BitValue()
    {
        QFETCH(float, hz);
        const QString file = path(QStringLiteral("bw_refused.s1p"));
        const QByteArray old = "old content that must stay\n";
        QVERIFY(TqsTest::writeFileBytes(file, old));
        Host host;
        host.bandwidths = {hz};
        host.bandwidth_idx = 0;
        HXTracesFormatter formatter(&host);
        std::unique_ptr<HXTraceData> trace = formatter.createChannelTraceData(EHXScanChannels::S11);
        LogCapture log;
        QVERIFY(!formatter.saveTrace(trace.get(), file));
        QCOMPARE(TqsTest::readFileBytes(file), old);
        // Exactly one warning, and the old file stays byte for byte.
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("Hz does not fit the file")), 1);
    }

    // A trace taken before the sweep has delivered every point writes the points it holds.
    void partialTraceWritesWhatItHolds()
    {
        Host host;
        host.data[0].resize(2);
        HXTracesFormatter formatter(&host);
        std::unique_ptr<HXTraceData> trace = formatter.createChannelTraceData(EHXScanChannels::S11);
        QVERIFY(trace);
        // The trace keeps the range's 3 points as its count but holds only the 2 points copied.
        QCOMPARE(trace->getPoints(), 3u);
        QCOMPARE(trace->getChannelData(1).size(), 2);
        const QString file = path(QStringLiteral("partial.s1p"));
        QVERIFY(formatter.saveTrace(trace.get(), file));
        const QList<QByteArray> lines = TqsTest::readFileBytes(file).split('\n');
        // The written header counts the points held, so the third line reads 2.
        QCOMPARE(lines.at(2), QByteArray("!Points:          2"));
        // Six header lines, two points, and an empty last element after the final newline give 9.
        QCOMPARE(lines.size(), 6 + 2 + 1);
    }

    void createsTracesFromTheScan_data()
    {
        QTest::addColumn<EHXScanChannels>("channel");
        QTest::addColumn<quint16>("count");
        QTest::addColumn<bool>("s11_empty");
        QTest::addColumn<bool>("s21_empty");
        QTest::newRow("both") << EHXScanChannels::BOTH << quint16(2) << false << false;
        QTest::newRow("S11") << EHXScanChannels::S11 << quint16(1) << false << true;
        QTest::newRow("S21") << EHXScanChannels::S21 << quint16(2) << true << false;
    }

    void createsTracesFromTheScan()
    {
        QFETCH(EHXScanChannels, channel);
        QFETCH(quint16, count);
        QFETCH(bool, s11_empty);
        QFETCH(bool, s21_empty);
        Host host;
        HXTracesFormatter formatter(&host);
        LogCapture log;
        std::unique_ptr<HXTraceData> trace = formatter.createChannelTraceData(channel);
        QVERIFY(trace);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("HXTracesFormatter >> creating new trace data..")));
        // An S21-only trace still has two channels, with channel 1 empty; only S11 gives one.
        QCOMPARE(trace->getChannelCount(), count);
        QCOMPARE(trace->isChannelEmpty(1), s11_empty);
        QCOMPARE(trace->isChannelEmpty(2), s21_empty);
        QCOMPARE(trace->getScanChannels(), channel);
        QCOMPARE(trace->getStart().hz(), 1e9);
        // The span is stop minus start, 3e9 - 1e9 = 2e9.
        QCOMPARE(trace->getSpan().hz(), 2e9);
        trace->setMemoryName();
        // The memory name is mem_ followed by three dot-separated two-digit groups and the channel
        // in brackets.
        QVERIFY(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d \\[ %1 \\]$")
                                       .arg(QRegularExpression::escape(EnumPrinter::toString(channel))))
                    .match(trace->getName())
                    .hasMatch());
        // An unsupported suffix yields no trace data.
        QVERIFY(!formatter.createTraceData(QStringLiteral("txt")));
    }

    // Saving a 1001-point S11 scan of 1 GHz to 3 GHz: six header lines, then one line per point
    // from start to stop.
    void writesLongScan()
    {
        Host host;
        // 1001 points over 2 GHz gives a step of 2e9 / 1000 = 2 MHz, with the last point exactly
        // at 3 GHz.
        host.range.setPoints(1001, false);
        host.data[0].fill(TScanPoint{0, {0.25f, -0.5f}}, 1001);
        HXTracesFormatter formatter(&host);
        const QString file = path(QStringLiteral("long.s1p"));
        QVERIFY(formatter.saveScanToFile(file));
        const QList<QByteArray> lines = TqsTest::readFileBytes(file).split('\n');
        QCOMPARE(lines.size(), 6 + 1001 + 1);
        QVERIFY(lines.at(6).startsWith("1000000000\t"));
        QVERIFY(lines.at(6 + 1000).startsWith("3000000000\t"));
        QVERIFY(lines.last().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHXTracesFormatter)
#include "tst_hxtracesformatter.moc"
