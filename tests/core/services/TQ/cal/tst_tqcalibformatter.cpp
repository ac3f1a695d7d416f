/*
 * Checks TQCalibFormatter, which saves and loads calibration files through a strategy picked by
 * the file suffix. TQCalibFormatStratBin handles ".cbinx", and TQCalibFormatStratOldBin handles
 * ".cbin", which is read but refused for saving. Host plays the calibration service and supplies
 * the record to save, the device id that loading checks, and the TQCalibAdjust holding the kit.
 * CalibFileFixture provides the formatter, the host, a temporary folder through path(), kit
 * loading, and the list of message boxes shown. Tests compare written bytes with the fixture files
 * and patch or cut those files to provoke each refusal: a refused load returns null and shows a
 * box, and a refused save leaves the old file's bytes.
 */
#include "core/services/TQ/cal/TQCalibAdjust.h"
#include "core/services/TQ/cal/TQCalibFormatStratBin.h"
#include "core/services/TQ/cal/TQCalibFormatStratOldBin.h"
#include "core/services/TQ/cal/TQCalibFormatter.h"

#include "support/CalibFileFixture.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <limits>

using namespace ZData::TQ::CAL;

namespace {

// Encodes a text the way the files store it, as a 4-byte little-endian byte count and then UTF-16
// characters; "CBINX" takes 4 + 10 bytes and "VNA_TQ" 4 + 12.
const auto fileText = TqsTest::calibFileText;

// Path of a file in the test data folder for TQ calibrations.
QString fixture(const QString& name)
{
    return QStringLiteral(TQS_TEST_DATA_DIR "/calibs/TQ/") + name;
}

// The values the fixture script puts into every file.
TQCalibData::Complex fixtureTerm(int i, int a)
{
    // Point i of standard a (0 OPEN, 1 SHORT, 2 LOAD) is (3i + a + 0.25) - (0.5i + a)j; point 1 of
    // LOAD is 5.25 - 2.5j.
    return {float(i * 3 + a) + 0.25f, -float(i) * 0.5f - float(a)};
}
// Table 0 cycles through -125..125 and table 1 runs from 100 down to -100; both ranges fit qint8.
qint8 fixtureVco(int table, int i)
{
    return table == 0 ? qint8((i % 251) - 125) : qint8(100 - (i % 201));
}

// The order in which the loops index standards, matching a = 0, 1, 2 of fixtureTerm.
constexpr quint8 STANDARDS[] = {OPEN, SHORT, LOAD};

// Fills a calibration with the values of the fixture "full.cbinx".
void fillLikeFullFixture(TQCalibData& data)
{
    // Bandwidth index 2, FULL, and 1 MHz to 6.2 GHz in 1000 points, the header that
    // readsTheFixtures expects of full.cbinx.
    data.setBandwidthIdx(2);
    data.setCalibrationType(FULL);
    data.getRange().setRange(1000000, 6200000000ULL, 1000);
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < TQCalibData::POINTS_CAPACITY; ++i)
            data.getTermArray(STANDARDS[a])[i] = fixtureTerm(i, a);
    for (int table = 0; table < 2; ++table)
        for (int i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i)
            (*data.getVCO().getTable(table))[size_t(i)] = fixtureVco(table, i);
}

// Stands for the calibration service the kit holder belongs to; only its address is kept.
ZData::TQ::STQCalibration* service()
{
    return reinterpret_cast<ZData::TQ::STQCalibration*>(quintptr(0x1000));
}

// The calibration service as far as the formatter sees it.
class Host : public ITQCalibHost {
public:
    explicit Host(const QString& calib_root) : adjust(service(), calib_root) {}

    TQCalibData* getCalibData() override { return &data; }
    TQCalibData* getFactoryCalibData() override { return &factory; }
    TQCalibAdjust* getCalibAdjust() override { return &adjust; }
    // Always 0; the bandwidth stored in a file comes from the record, as roundTripOf201Points
    // reads back its 3.
    quint8 getBandwidthIdx() const override { return 0; }
    QString getConnectedDeviceId() const override { return device_id; }

    TQCalibData data;
    TQCalibData factory;
    TQCalibAdjust adjust;
    // Matches the device id written in the fixtures; refusesFiles changes it to provoke a
    // mismatch.
    QString device_id = QStringLiteral("1-2-3");
};

// Texts "CBINX", "VNA_TQ", "1.0.0" and "1-2-3", then bandwidth index, type and the range.
constexpr int HEAD_BYTES = 58;
// The bandwidth index and type bytes follow the four texts, so the range starts at 60 and the type
// byte sits at 59.
constexpr int RANGE_AT = HEAD_BYTES + 2;
// Start and stop take 8 bytes each and the point count 2, so the 24-byte point records start at
// 78.
constexpr int TERMS_AT = RANGE_AT + 8 + 8 + 2;
// Bandwidth, type, range, 1000 records of 24 bytes and 3257 VCO pairs of 2 bytes make 30534 bytes;
// with the 58-byte head, 30592 bytes come before the kit name.
constexpr int FIXED_PART = 2 + 8 + 8 + 2 + 1000 * 24 + 3257 * 2;

} // namespace

class TestTQCalibFormatter : public QObject, public TqsTest::CalibFileFixture<Host, TQCalibFormatter> {
    Q_OBJECT

private:
    // full.cbinx with the bytes at `at` replaced.
    QString patchedFull(const QString& name, int at, const QByteArray& old_bytes, const QByteArray& new_bytes)
    {
        // Returns empty if the bytes at `at` are not old_bytes or the copy cannot be written, so
        // the caller's check stops the test instead of patching the wrong place.
        QByteArray bytes = TqsTest::readFileBytes(fixture("full.cbinx"));
        if (bytes.mid(at, old_bytes.size()) != old_bytes)
            return QString();
        bytes.replace(at, old_bytes.size(), new_bytes);
        return TqsTest::writeFileBytes(path(name), bytes) ? path(name) : QString();
    }

private slots:
    // Qt Test runs this once before the first test, and runs init and cleanup around every test
    // function.
    void initTestCase() { setUpBoxes(); }

    void init() { setUpFixture(); }

    void cleanup() { tearDownFixture(); }

    // 201 points still write all 1000 records; everything comes back.
    void roundTripOf201Points()
    {
        // 100..300 MHz in 201 points gives the 1 MHz step read back below.
        TQCalibData& data = m_host->data;
        data.setBandwidthIdx(3);
        data.setCalibrationType(FULL);
        data.getRange().setRange(100000000, 300000000, 201);
        for (int a = 0; a < 3; ++a)
            for (int i = 0; i < TQCalibData::POINTS_CAPACITY; ++i)
                data.getTermArray(STANDARDS[a])[i] = fixtureTerm(i, a);
        for (int table = 0; table < 2; ++table)
            for (int i = 0; i < TQCalibVCO::POINTS_CAPACITY; ++i)
                (*data.getVCO().getTable(table))[size_t(i)] = fixtureVco(table, i);
        const QString file = path("round.cbinx");
        LogCapture log;
        QVERIFY(m_formatter->writeCalibData(file));
        QVERIFY(log.contains(QtInfoMsg, "TQCalibFormatter >> saving calibration data to: " + file));
        // Lets deferred events run, so a box raised after the call would be counted.
        QTest::qWait(0);
        QCOMPARE(m_boxes->count(), 0);

        const QByteArray bytes = TqsTest::readFileBytes(file);
        // The 30592 bytes of texts and fixed part, then 4 bytes where the kit name goes, since no
        // kit is loaded here.
        QCOMPARE(bytes.size(), 30596);
        // The first text starts with its byte count, 10 for the five UTF-16 characters of "CBINX".
        QCOMPARE(bytes.mid(0, 4), QByteArray::fromHex("0a000000"));
        QCOMPARE(bytes.mid(4, 10), QByteArray("C\0B\0I\0N\0X\0", 10));
        QCOMPARE(bytes.mid(14, 16), fileText("VNA_TQ"));
        QCOMPARE(bytes.mid(30, 14), fileText("1.0.0"));
        QCOMPARE(bytes.mid(44, 14), fileText("1-2-3"));
        // The points beyond the range are written as they are.
        QCOMPARE(bytes.mid(TERMS_AT + 999 * 24, 24).size(), 24);

        const std::unique_ptr<TQCalibData> back = m_formatter->readCalibData(file);
        QVERIFY(back != nullptr);
        QVERIFY(log.contains(QtInfoMsg, "TQCalibFormatter >> loading calibration data from: " + file));
        QVERIFY(log.contains(QtInfoMsg, "TQCalibFormatStratBin >> got calib header: " + back->toString()));
        QCOMPARE(back->getBandwidthIdx(), quint8(3));
        QCOMPARE(back->getCalibrationType(), quint8(FULL));
        QCOMPARE(back->getRange().getStart(), quint64(100000000));
        QCOMPARE(back->getRange().getStop(), quint64(300000000));
        QCOMPARE(back->getRange().getPoints(), quint16(201));
        QCOMPARE(back->getRange().getStep(), quint64(1000000));
        // All 1000 records come back, including the 799 beyond the 201-point range.
        for (int a = 0; a < 3; ++a)
            for (int i = 0; i < TQCalibData::POINTS_CAPACITY; ++i)
                QCOMPARE(back->getTermArray(STANDARDS[a])[i], fixtureTerm(i, a));
        for (int table = 0; table < 2; ++table)
            QVERIFY(*back->getVCO().getTable(table) == *data.getVCO().getTable(table));
        QCOMPARE(back->getStandardsFilePath(), QString());
        // The source text is the file name without its folder, and no preset slot is set.
        QCOMPARE(back->getSourceText(), QStringLiteral("round.cbinx"));
        QCOMPARE(back->getPresetSlot(), -1);
    }

    // The writer's bytes against a file built without the application; the kit is named by its file
    // name up to the first dot.
    void writesTheFixtureLayout_data()
    {
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("name");
        // The name is cut at the first dot, so ".v2" and a second ".yaml" fall away with the
        // suffix, while spaces stay.
        QTest::newRow("ref.yaml") << "ref.yaml"
                                  << "ref";
        QTest::newRow("ref.v2.yaml") << "ref.v2.yaml"
                                     << "ref";
        QTest::newRow("ref.yaml.yaml") << "ref.yaml.yaml"
                                       << "ref";
        QTest::newRow("kit 50 ohm.v1.2.yaml") << "kit 50 ohm.v1.2.yaml"
                                              << "kit 50 ohm";
    }

    void writesTheFixtureLayout()
    {
        QFETCH(QString, kit);
        QFETCH(QString, name);
        fillLikeFullFixture(m_host->data);
        loadKit(kit);
        QVERIFY(m_formatter->writeCalibData(path("layout.cbinx")));
        // Writing also stores the cut name in the active record.
        QCOMPARE(m_host->data.getStandardsFilePath(), name);
        QByteArray expected = TqsTest::readFileBytes(fixture("full.cbinx"));
        // The fixture ends with the name "ref"; swapping that for this row's name gives the
        // expected bytes.
        expected.chop(fileText("ref").size());
        QCOMPARE(TqsTest::readFileBytes(path("layout.cbinx")), expected + fileText(name));
    }

    void readsTheFixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<qulonglong>("stop");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("kit");
        // Bytes appended to the fixture: every field has its fixed place, what follows is not read.
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("cbinx") << "full.cbinx" << 2 << 6200000000ULL << 1000 << "ref" << QByteArray();
        // The old format has no kit name.
        QTest::newRow("cbin") << "old.cbin" << 1 << 101000000ULL << 11 << "" << QByteArray();
        QTest::newRow("cbinx, a byte after the kit name")
            << "full.cbinx" << 2 << 6200000000ULL << 1000 << "ref" << QByteArray(1, '\0');
        QTest::newRow("cbinx, a second kit name after the first")
            << "full.cbinx" << 2 << 6200000000ULL << 1000 << "ref" << fileText("other");
        QTest::newRow("cbin, 4 KiB after the tables")
            << "old.cbin" << 1 << 101000000ULL << 11 << "" << QByteArray(4096, '\xff');
    }

    void readsTheFixtures()
    {
        QFETCH(QString, file);
        QFETCH(int, bandwidth);
        QFETCH(qulonglong, stop);
        QFETCH(int, points);
        QFETCH(QString, kit);
        QFETCH(QByteArray, after);
        // Reads the fixture in place, or a copy in the temporary folder with `after` appended.
        QString source = fixture(file);
        if (!after.isEmpty()) {
            source = path(file);
            QVERIFY(TqsTest::writeFileBytes(source, TqsTest::readFileBytes(fixture(file)) + after));
        }
        LogCapture log;
        const std::unique_ptr<TQCalibData> data = m_formatter->readCalibData(source);
        QVERIFY(data != nullptr);
        // Lets deferred events run, so a late box would be counted.
        QTest::qWait(0);
        QCOMPARE(m_boxes->count(), 0);
        QCOMPARE(int(data->getBandwidthIdx()), bandwidth);
        QCOMPARE(data->getCalibrationType(), quint8(FULL));
        QCOMPARE(data->getRange().getStart(), quint64(1000000));
        QCOMPARE(data->getRange().getStop(), quint64(stop));
        QCOMPARE(int(data->getRange().getPoints()), points);
        for (int a = 0; a < 3; ++a) {
            // Index 999 is read even from the 11-point old file: each record of the fixed part is
            // loaded whatever the range.
            for (int i : {0, 1, 10, 999})
                QCOMPARE(data->getTermArray(STANDARDS[a])[i], fixtureTerm(i, a));
        }
        for (int table = 0; table < 2; ++table) {
            for (int i : {0, 7, 3256})
                QCOMPARE((*data->getVCO().getTable(table))[size_t(i)], fixtureVco(table, i));
        }
        QCOMPARE(data->getStandardsFilePath(), kit);
        QCOMPARE(data->getSourceText(), file);
        // The suffix picks the strategy, and that strategy logs the header it read.
        const QString strat = file.endsWith("x") ? "TQCalibFormatStratBin" : "TQCalibFormatStratOldBin";
        QVERIFY(log.contains(QtInfoMsg, strat + " >> got calib header: " + data->toString()));
    }

    void refusesFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("box");
        // %1 is the host's device id; every fixture holds 1-2-3.
        const QString device_mismatch =
            " >> given calibration file cannot be loaded because it was saved for another device (device ID "
            "mismatch):\nDevice ID: %1\nFile device ID: 1-2-3";
        const QString bad_range =
            "TQCalibFormatStratBin >> the calibration holds an invalid frequency range "
            "and cannot be stored or loaded:\nstart: %1 Hz, stop: %2 Hz, points: %3 (at "
            "most 1000)";
        // Rows that name a word are patched copies of full.cbinx built in refusesFiles; the others
        // read fixture files as they are.
        QTest::newRow("format tag in lower case")
            << "lower"
            << "1-2-3"
            << "TQCalibFormatStratBin >> wrong file format. This calib file cannot be loaded:\n"
               "Target format: CBINX\nFile format: cbinx";
        QTest::newRow("two-port module")
            << "module"
            << "1-2-3"
            << "TQCalibFormatStratBin >> wrong file module. This calib file cannot be loaded:\n"
               "Target module: VNA_TQ\nFile module: VNA_HX";
        QTest::newRow("another device's cbinx") << fixture("full.cbinx") << "1-2-4"
                                                << "TQCalibFormatStratBin" + device_mismatch.arg("1-2-4");
        QTest::newRow("another device's cbin") << fixture("old.cbin") << "abc"
                                               << "TQCalibFormatStratOldBin" + device_mismatch.arg("abc");
        QTest::newRow("ends inside the standards")
            << fixture("truncated.cbinx") << "1-2-3"
            << "TQCalibFormatStratBin >> the calibration file is damaged or incomplete and cannot be loaded";
        QTest::newRow("start above stop")
            << fixture("start_above_stop.cbinx") << "1-2-3" << bad_range.arg(3000000).arg(2000000).arg(10);
        QTest::newRow("1001 points") << fixture("too_many_points.cbinx") << "1-2-3"
                                     << bad_range.arg(1000000).arg(2000000).arg(1001);
        QTest::newRow("missing") << fixture("missing.cbinx") << "1-2-3"
                                 << "TQCalibFormatter >> cannot open given file to load calibration data: " +
                                        fixture("missing.cbinx") + ".\nPlease, check its path and try again.";
        const QString damaged =
            "TQCalibFormatStratBin >> the calibration file is damaged or incomplete and cannot be loaded";
        // The point count becomes 0 while start and stop stay.
        QTest::newRow("no points") << "no points"
                                   << "1-2-3" << bad_range.arg(1000000).arg(6200000000).arg(0);
        // 8 is the bit just above FULL's 7.
        QTest::newRow("type with the bit above load") << "type 8"
                                                      << "1-2-3" << damaged;
        // The number -1 becomes the byte 0xff, every bit set.
        QTest::newRow("type with every bit") << "type -1"
                                             << "1-2-3" << damaged;
        // Controls: what a calibration can be, also at one frequency (a zero span).
        QTest::newRow("201 points at one frequency") << "one frequency"
                                                     << "1-2-3" << QString();
        QTest::newRow("one point at one frequency") << "one point"
                                                    << "1-2-3" << QString();
        // A type with OPEN and LOAD but no SHORT still loads.
        QTest::newRow("open and load only") << "type 5"
                                            << "1-2-3" << QString();
    }

    void refusesFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, device);
        QFETCH(QString, box);
        // The range of full.cbinx: 1 MHz to 6.2 GHz, 1000 points.
        const QByteArray range = QByteArray::fromHex("40420f0000000000"
                                                     "007e8c7101000000"
                                                     "e803");
        // The word rows are patched copies of full.cbinx. "lower" puts CBINX in lower case at 0,
        // and "module" puts VNA_HX in place of the module text at 14. "no points" zeroes the point
        // count and keeps start and stop. "one frequency" and "one point" set start equal to stop
        // with 201 points or one point. A "type" row swaps the 7 held in the type byte just before
        // the range for the number after "type ".
        if (file == "lower")
            file = patchedFull("lower.cbinx", 0, fileText("CBINX"), fileText("cbinx"));
        else if (file == "module")
            file = patchedFull("module.cbinx", 14, fileText("VNA_TQ"), fileText("VNA_HX"));
        else if (file == "no points")
            file = patchedFull("zero.cbinx", RANGE_AT, range, range.left(16) + QByteArray(2, '\0'));
        else if (file == "one frequency")
            file = patchedFull("cw.cbinx", RANGE_AT, range,
                               QByteArray::fromHex("40420f0000000000"
                                                   "40420f0000000000"
                                                   "c900"));
        else if (file == "one point")
            file = patchedFull("one.cbinx", RANGE_AT, range,
                               QByteArray::fromHex("40420f0000000000"
                                                   "40420f0000000000"
                                                   "0100"));
        else if (file.startsWith("type "))
            file = patchedFull("type.cbinx", RANGE_AT - 1, "\x07", QByteArray(1, char(file.mid(5).toInt())));
        // Empty when patchedFull found other bytes than expected or could not write its copy.
        QVERIFY(!file.isEmpty());
        m_host->device_id = device;
        const std::unique_ptr<TQCalibData> data = m_formatter->readCalibData(file);
        // An empty box marks the controls: the file must load and raise no box.
        if (box.isEmpty()) {
            QVERIFY(data != nullptr);
            QTest::qWait(0);
            QCOMPARE(m_boxes->count(), 0);
            return;
        }
        QVERIFY(data == nullptr);
        expectBox(box);
        // The formatter goes on reading good files.
        m_host->device_id = QStringLiteral("1-2-3");
        QVERIFY(m_formatter->readCalibData(fixture("full.cbinx")) != nullptr);
    }

    // Every cut is refused, never read as zeros; the box waits until the reading code has returned.
    void everyCutOfAFileIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cut");
        // 50 lies inside the device id text at bytes 44..57.
        QTest::newRow("cbinx, in the device id") << "full.cbinx" << 50;
        // 68 lies in the range's stop field at bytes 68..75.
        QTest::newRow("cbinx, in the range") << "full.cbinx" << HEAD_BYTES + 10;
        // 100 bytes before the end of the fixed part, inside the 6514 bytes of VCO pairs.
        QTest::newRow("cbinx, in the VCO tables") << "full.cbinx" << HEAD_BYTES + FIXED_PART - 100;
        // 6 bytes into the kit name text: past its 4-byte count but before the end of "ref".
        QTest::newRow("cbinx, in the kit name") << "full.cbinx" << HEAD_BYTES + FIXED_PART + 6;
        // Old files start the records at byte 34, so 20000 lies among them.
        QTest::newRow("cbin, in the standards") << "old.cbin" << 20000;
        // The old file is 14 + 30534 bytes long with no kit name; this drops only its last VCO
        // byte.
        QTest::newRow("cbin, last byte") << "old.cbin" << 14 + FIXED_PART - 1;
    }

    void everyCutOfAFileIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(int, cut);
        QVERIFY(TqsTest::writeFileBytes(path(file), TqsTest::readFileBytes(fixture(file)).left(cut)));
        QVERIFY(m_formatter->readCalibData(path(file)) == nullptr);
        // No box yet right after the call; one must appear within 2 s.
        QCOMPARE(m_boxes->count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count(), 1, 2000);
        QVERIFY(m_boxes->last().text.contains("damaged or incomplete"));
    }

    // A NaN or infinite value the range uses makes the file damaged; one beyond the range is never used.
    void valuesThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("loads");
        QTest::newRow("open, first point") << "full.cbinx" << 0 << 0 << false;
        QTest::newRow("load, last point") << "full.cbinx" << 2 << 999 << false;
        QTest::newRow("short, last point of 11") << "old.cbin" << 1 << 10 << false;
        QTest::newRow("short, beyond 11 points") << "old.cbin" << 1 << 11 << true;
    }

    void valuesThatAreNoNumbers()
    {
        QFETCH(QString, file);
        QFETCH(int, standard);
        QFETCH(int, point);
        QFETCH(bool, loads);
        QByteArray bytes = TqsTest::readFileBytes(fixture(file));
        // Old files hold 14 bytes of header text before the 20 bytes of bandwidth, type and range.
        const int terms = file.endsWith("x") ? TERMS_AT : 14 + 20;
        // Records interleave the standards at 8 bytes each; LOAD at point 999 of full.cbinx starts
        // at 78 + (999·3 + 2)·8 = 24070.
        const int at = terms + (point * 3 + standard) * 8;
        const float old_value = fixtureTerm(point, standard).real();
        // Confirms the offset holds the expected real part before overwriting it, so a layout
        // change fails here instead of patching the wrong bytes.
        QCOMPARE(bytes.mid(at, 4), QByteArray(reinterpret_cast<const char*>(&old_value), 4));
        const float nan = std::numeric_limits<float>::quiet_NaN();
        bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&nan), 4));
        QVERIFY(TqsTest::writeFileBytes(path(file), bytes));
        // Point 11 of the 11-point old file lies outside its range, so a NaN there still loads.
        QCOMPARE(m_formatter->readCalibData(path(file)) != nullptr, loads);
        if (!loads)
            QTRY_VERIFY_WITH_TIMEOUT(m_boxes->count() == 1 && m_boxes->last().text.contains("damaged"), 2000);
    }

    void suffixIsCaseSensitive()
    {
        // QFile::copy does not overwrite an existing file, so a leftover copy is removed first.
        QFile::remove(path("MyCal.CBINX"));
        QVERIFY(QFile::copy(fixture("full.cbinx"), path("MyCal.CBINX")));
        // No strategy matches ".CBINX"; the suffix match is case-sensitive.
        QCOMPARE(m_formatter->getFormatStrat(path("MyCal.CBINX")), nullptr);
        QVERIFY(m_formatter->readCalibData(path("MyCal.CBINX")) == nullptr);
        expectBox("TQCalibFormatter >> cannot load calib data using unsupported file format: " +
                  path("MyCal.CBINX"));
    }

    // A refused or failed save leaves what was there, and says it failed.
    void refusedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("box");
        // .cbin files are read but refused for saving by their own strategy.
        QTest::newRow("old format") << "keep.cbin" << 11
                                    << "TQCalibFormatStratOldBin >> cannot save calib data using unsupported "
                                       "file format: cbin";
        // The formatter's own refusals name the whole path ({path}); the old format's strategy its suffix.
        QTest::newRow("suffix in upper case")
            << "keep.CBINX" << 11
            << "TQCalibFormatter >> cannot save calib data using unsupported file format: {path}";
        QTest::newRow("another suffix")
            << "keep.s1p" << 11
            << "TQCalibFormatter >> cannot save calib data using unsupported file format: {path}";
        QTest::newRow("no suffix")
            << "keep" << 11
            << "TQCalibFormatter >> cannot save calib data using unsupported file format: {path}";
        QTest::newRow("no points")
            << "keep.cbinx" << 0
            << "TQCalibFormatStratBin >> the calibration holds an invalid frequency range "
               "and cannot be stored or loaded:\nstart: 1000000 Hz, stop: 2000000 Hz, "
               "points: 0 (at most 1000)";
        // 1500 points is more than the arrays' 1000.
        QTest::newRow("range beyond the arrays")
            << "keep.cbinx" << 1500
            << "TQCalibFormatStratBin >> the calibration holds an invalid frequency range and cannot be "
               "stored or "
               "loaded:\nstart: 1000000 Hz, stop: 2000000 Hz, points: 1500 (at most 1000)";
    }

    void refusedSaveKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(int, points);
        QFETCH(QString, box);
        box.replace("{path}", path(name));
        // Known bytes are written first, so the test can see whether the refused save touched the
        // file.
        const QByteArray before("what was there");
        QVERIFY(TqsTest::writeFileBytes(path(name), before));
        m_host->data.getRange().setRange(1000000, 2000000, quint16(points));
        QVERIFY(!m_formatter->writeCalibData(path(name)));
        expectBox(box);
        QCOMPARE(TqsTest::readFileBytes(path(name)), before);
    }

    void fullDiskKeepsTheOldFile()
    {
        fillLikeFullFixture(m_host->data);
        const QByteArray before = TqsTest::readFileBytes(fixture("old.cbin"));
        QVERIFY(TqsTest::writeFileBytes(path("disk.cbinx"), before));
        {
            // The save of about 30 KB runs while a FileSizeLimit of 4096 is in scope and must
            // fail; the limit ends with the block.
            FileSizeLimit full(4096);
            QVERIFY(!m_formatter->writeCalibData(path("disk.cbinx")));
        }
        expectBox("TQCalibFormatter >> failed to create calib file at: " + path("disk.cbinx") +
                  ".\nPlease, check its path and try again.");
        QCOMPARE(TqsTest::readFileBytes(path("disk.cbinx")), before);
        // Only the old file matches the name pattern, hidden files included, so the failed save
        // leaves no second file behind.
        QCOMPARE(QDir(m_dir.path()).entryList({"disk.cbinx*"}, QDir::Files | QDir::Hidden),
                 QStringList{"disk.cbinx"});
    }

    // Saving without a kit stores no kit name and clears the stale one of the active calibration.
    void withoutKitTheNameIsEmpty()
    {
        m_host->data.getRange().setRange(1000000, 2000000, 3);
        m_host->data.setStandardsFilePath("stale");
        QVERIFY(m_formatter->writeCalibData(path("nokit.cbinx")));
        // The write clears the stale name in the record itself, not only in the file.
        QCOMPARE(m_host->data.getStandardsFilePath(), QString());
        // The file ends with the encoding of an empty name.
        QVERIFY(TqsTest::readFileBytes(path("nokit.cbinx")).endsWith(fileText(QString())));
        const std::unique_ptr<TQCalibData> data = m_formatter->readCalibData(path("nokit.cbinx"));
        QVERIFY(data != nullptr);
        QCOMPARE(data->getStandardsFilePath(), QString());
    }

    void kitNameThatLeavesTheFolderIsDropped()
    {
        QByteArray bytes = TqsTest::readFileBytes(fixture("full.cbinx"));
        // Swaps the fixture's "ref" name for a path that climbs out of the standards folder.
        bytes.chop(fileText("ref").size());
        bytes += fileText("../../x");
        QVERIFY(TqsTest::writeFileBytes(path("evil.cbinx"), bytes));
        const std::unique_ptr<TQCalibData> data = m_formatter->readCalibData(path("evil.cbinx"));
        QVERIFY(data != nullptr);
        // The file still loads, with no kit name and a warning.
        QCOMPARE(data->getStandardsFilePath(), QString());
        QVERIFY(m_log->contains(QtWarningMsg,
                                "TQCalibFormatStratBin >> ignored calib kit name that leaves the "
                                "standards folder: ../../x"));
    }
};

QTEST_GUILESS_MAIN(TestTQCalibFormatter)
#include "tst_tqcalibformatter.moc"
