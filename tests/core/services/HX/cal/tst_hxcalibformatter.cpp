/*
 * Tests HXCalibFormatter and its two strategies: .cbinx files are written and read, old .cbin
 * files only read. Host plays the calibration service through IHXCalibFileHost, handing the
 * formatter its record, adjust object and device ID. CalibFileFixture supplies the formatter,
 * host, temp folder, message-box record and log used by every slot. Files are compared with
 * fixtures built outside the application, whose values fixtureTerm and the two VCO helpers
 * reproduce. A refusal shows up as a null read or false write plus one message box, which appears
 * only once the event loop runs.
 */
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibFormatStratBin.h"
#include "core/services/HX/cal/HXCalibFormatStratOldBin.h"
#include "core/services/HX/cal/HXCalibFormatter.h"

#include "support/CalibFileFixture.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QTest>
#include <limits>

using namespace ZData::HX::CAL;

namespace {

// Gives a text as it is stored in a file, so its size can be added to expected file lengths.
const auto fileText = TqsTest::calibFileText;

QString fixture(const QString& name)
{
    // Fixtures live in the test data folder's calibs subfolder; tests write their own files with
    // path() instead.
    return QStringLiteral(TQS_TEST_DATA_DIR "/calibs/") + name;
}

// The values the fixture script puts into every file.
HXCalibData::Complex fixtureTerm(int i, int a)
{
    // Point i of array a; e.g. i = 2, a = 1 gives (9.25, -2), so every slot holds a distinct
    // value.
    return {float(i * 4 + a) + 0.25f, -float(i) * 0.5f - float(a)};
}
qint8 fixtureSecondVco(int i)
{
    // Cycles -125..125 with period 251, within qint8.
    return qint8((i % 251) - 125);
}
qint8 fixtureFirstVco(int i)
{
    // Counts down from 100 to -100 with period 201, within qint8.
    return qint8(100 - (i % 201));
}

// Fills a calibration with the values of the fixture "full.cbinx".
void fillLikeFullFixture(HXCalibData& data)
{
    // Mirrors full.cbinx: version 1.2.3, bandwidth 5, FULL, range 0 1 MHz..8.8 GHz with 1000
    // points, range 1 with 501 points.
    data.setVersion(ZCore::TVersion{1, 2, 3});
    data.setBandwidthIdx(5);
    data.setCalibrationType(FULL);
    data.getRange(0).setRange(1000000, 8800000000ULL, 1000);
    data.getRange(1).setRange(2000000, 3000000000ULL, 501);
    // Every slot is filled even beyond range 1's 501 points, because the file holds whole arrays.
    for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
        for (int i = 0; i < HXCalibData::POINTS_CAPACITY; ++i)
            data.getTermArray(a)[i] = fixtureTerm(i, a);
    for (size_t i = 0; i < HXCalibVCO::POINTS_CAPACITY; ++i) {
        data.getVCO().secondTable()[i] = fixtureSecondVco(int(i));
        data.getVCO().firstTable()[i] = fixtureFirstVco(int(i));
    }
}

// The calibration service as far as the formatter sees it.
class Host : public IHXCalibFileHost {
public:
    // The adjust object is built from the calibration root the fixture passes in.
    explicit Host(const QString& calib_root) : adjust(calib_root) {}

    // The formatter works on this member directly, so a write can change host state, such as the
    // kit name.
    HXCalibData* getCalibData() override { return &data; }
    HXCalibAdjust* getCalibAdjust() override { return &adjust; }
    QString getConnectedDeviceId() const override { return device_id; }

    HXCalibData data;
    HXCalibAdjust adjust;
    // Matches the device ID stored in the fixtures; tests change it to provoke a mismatch.
    QString device_id = QStringLiteral("1-2-3");
};

// Bytes between the header texts and the kit name: 2 for bandwidth and type, 2 * (8+8+2) = 36 for
// the ranges, 4 * 1000 * 8 = 32000 for the terms and 2 * 3257 = 6514 for the VCO tables.
constexpr int FIXED_PART = 38552;

} // namespace

class TestHXCalibFormatter : public QObject, public TqsTest::CalibFileFixture<Host, HXCalibFormatter> {
    Q_OBJECT

private slots:
    // The message-box record is set up once for the whole test case.
    void initTestCase() { setUpBoxes(); }

    // Each test gets a fresh host, formatter and folder, removed again in cleanup.
    void init() { setUpFixture(); }

    void cleanup() { tearDownFixture(); }

    void roundTripKeepsEveryField()
    {
        fillLikeFullFixture(m_host->data);
        loadKit("ref.v2.yaml");
        const QString file = path("round.cbinx");
        LogCapture log;
        QVERIFY(m_formatter->write(file));
        QVERIFY(log.contains(QtInfoMsg, "HXCalibFormatter >> saving calibration data to: " + file));
        // Lets queued message boxes show, so the zero count below proves no box was raised.
        QTest::qWait(0);
        QCOMPARE(m_boxes->count(), 0);
        // The kit's base name, dots and all, so the same kit is found again.
        QCOMPARE(m_host->data.getStandardsFilePath(), QStringLiteral("ref.v2"));

        // The header texts are the format tag, module, version and device ID.
        const qint64 texts = fileText("CBINX").size() + fileText("VNA_HX").size() + fileText("1.2.3").size() +
                             fileText("1-2-3").size();
        // Size = header texts + fixed block + kit name text, so nothing else is written.
        QCOMPARE(QFileInfo(file).size(), texts + FIXED_PART + fileText("ref.v2").size());

        const std::unique_ptr<HXCalibData> back = m_formatter->read(file);
        QVERIFY(back != nullptr);
        QVERIFY(log.contains(QtInfoMsg, "HXCalibFormatter >> loading calibration data from: " + file));
        QCOMPARE(back->getVersion().toString(), QStringLiteral("1.2.3"));
        QCOMPARE(back->getBandwidthIdx(), quint8(5));
        QCOMPARE(back->getCalibrationType(), quint8(FULL));
        QCOMPARE(back->getTermCounter().count(), 4);
        for (quint8 channel = 0; channel < 2; ++channel) {
            const ZData::TScanRange& range = m_host->data.getRange(channel);
            QCOMPARE(back->getRange(channel).getStart(), range.getStart());
            QCOMPARE(back->getRange(channel).getStop(), range.getStop());
            QCOMPARE(back->getRange(channel).getPoints(), range.getPoints());
        }
        for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a)
            for (int i = 0; i < HXCalibData::POINTS_CAPACITY; ++i)
                QCOMPARE(back->getTermArray(a)[i], fixtureTerm(i, a));
        // Whole VCO tables compared at once.
        QVERIFY(back->getVCO().getFirstTable() == m_host->data.getVCO().getFirstTable());
        QVERIFY(back->getVCO().getSecondTable() == m_host->data.getVCO().getSecondTable());
        QCOMPARE(back->getStandardsFilePath(), QStringLiteral("ref.v2"));
        // A loaded file reports its file name as source and no preset slot.
        QCOMPARE(back->getSourceText(), QStringLiteral("round.cbinx"));
        QCOMPARE(back->getPresetSlot(), -1);
    }

    // The writer's bytes against a file built without the application.
    void writesTheFixtureLayout()
    {
        fillLikeFullFixture(m_host->data);
        loadKit("ref.yaml");
        QVERIFY(m_formatter->write(path("layout.cbinx")));
        // Byte-for-byte equality with the fixture pins down the layout, byte order and kit text.
        QCOMPARE(TqsTest::readFileBytes(path("layout.cbinx")), TqsTest::readFileBytes(fixture("full.cbinx")));
    }

    void readsTheFixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<int>("type");
        QTest::addColumn<qulonglong>("stop0");
        QTest::addColumn<int>("points0");
        QTest::addColumn<int>("points1");
        QTest::addColumn<QString>("kit");
        // Bytes appended to the fixture: every field has its fixed place, what follows is not read.
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("cbinx") << "full.cbinx"
                               << "1.2.3" << 5 << 15 << 8800000000ULL << 1000 << 501 << "ref" << QByteArray();
        // The old format has no version and no kit name.
        QTest::newRow("cbin") << "old.cbin"
                              << "1.0.0" << 3 << 7 << 100000000ULL << 11 << 0 << "" << QByteArray();
        // Trailing bytes after the last field are ignored, even a whole second kit name text.
        QTest::newRow("cbinx, a byte after the kit name")
            << "full.cbinx"
            << "1.2.3" << 5 << 15 << 8800000000ULL << 1000 << 501 << "ref" << QByteArray(1, '\0');
        QTest::newRow("cbinx, a second kit name after the first")
            << "full.cbinx"
            << "1.2.3" << 5 << 15 << 8800000000ULL << 1000 << 501 << "ref" << fileText("other");
        QTest::newRow("cbin, 4 KiB after the tables")
            << "old.cbin"
            << "1.0.0" << 3 << 7 << 100000000ULL << 11 << 0 << "" << QByteArray(4096, '\xff');
    }

    void readsTheFixtures()
    {
        QFETCH(QString, file);
        QFETCH(QString, version);
        QFETCH(int, bandwidth);
        QFETCH(int, type);
        QFETCH(qulonglong, stop0);
        QFETCH(int, points0);
        QFETCH(int, points1);
        QFETCH(QString, kit);
        QFETCH(QByteArray, after);
        QString source = fixture(file);
        if (!after.isEmpty()) {
            // Rows with trailing bytes read a temp copy with those bytes appended; the others read
            // the fixture itself.
            source = path(file);
            QVERIFY(TqsTest::writeFileBytes(source, TqsTest::readFileBytes(fixture(file)) + after));
        }
        LogCapture log;
        const std::unique_ptr<HXCalibData> data = m_formatter->read(source);
        QVERIFY(data != nullptr);
        QTest::qWait(0);
        QCOMPARE(m_boxes->count(), 0);
        QCOMPARE(data->getVersion().toString(), version);
        QCOMPARE(int(data->getBandwidthIdx()), bandwidth);
        QCOMPARE(int(data->getCalibrationType()), type);
        QCOMPARE(data->getRange(0).getStart(), quint64(1000000));
        QCOMPARE(data->getRange(0).getStop(), quint64(stop0));
        QCOMPARE(int(data->getRange(0).getPoints()), points0);
        QCOMPARE(int(data->getRange(1).getPoints()), points1);
        // The first and last points of each array and the last VCO point together bound the whole
        // terms and tables blocks.
        for (int a = 0; a < HXCalibData::TERM_ARRAYS; ++a) {
            QCOMPARE(data->getTermArray(a)[0], fixtureTerm(0, a));
            QCOMPARE(data->getTermArray(a)[999], fixtureTerm(999, a));
        }
        QCOMPARE(data->getVCO().getSecondTable()[3256], fixtureSecondVco(3256));
        QCOMPARE(data->getVCO().getFirstTable()[3256], fixtureFirstVco(3256));
        QCOMPARE(data->getVCO().getFirstTable()[7], fixtureFirstVco(7));
        QCOMPARE(data->getStandardsFilePath(), kit);
        QCOMPARE(data->getSourceText(), file);
        // The strategy is chosen by the suffix, seen here by whether the name ends in x.
        const QString strat = file.endsWith("x") ? "HXCalibFormatStratBin" : "HXCalibFormatStratOldBin";
        // The strategy logs the header it read using the record's toString.
        QVERIFY(log.contains(QtInfoMsg, strat + " >> got calib header: " + data->toString()));
    }

    void refusesFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("box");
        // The format tag is compared case-sensitively against CBINX.
        QTest::newRow("format tag in lower case")
            << fixture("lower_format.cbinx") << "1-2-3"
            << "HXCalibFormatStratBin >> wrong file format. This calib file cannot be loaded:\n"
               "Target format: CBINX\nFile format: cbinx";
        QTest::newRow("another module")
            << fixture("wrong_module.cbinx") << "1-2-3"
            << "HXCalibFormatStratBin >> wrong file module. This calib file cannot be loaded:\n"
               "Target module: VNA_HX\nFile module: VNA_TQ";
        QTest::newRow("another device's cbinx")
            << fixture("full.cbinx") << "1-2-4"
            << "HXCalibFormatStratBin >> given calibration file cannot be loaded because it was saved for "
               "another device (device ID mismatch):\nDevice ID: 1-2-4\nFile device ID: 1-2-3";
        QTest::newRow("another device's cbin")
            << fixture("old.cbin") << "abc"
            << "HXCalibFormatStratOldBin >> given calibration file cannot be loaded because it was saved for "
               "another device (device ID mismatch):\nDevice ID: abc\nFile device ID: 1-2-3";
        QTest::newRow("ends inside the terms")
            << fixture("truncated.cbinx") << "1-2-3"
            << "HXCalibFormatStratBin >> the calibration file is damaged or "
               "incomplete and cannot be loaded";
        QTest::newRow("start above stop")
            << fixture("start_above_stop.cbinx") << "1-2-3"
            << "HXCalibFormatStratBin >> the calibration holds an invalid frequency range and cannot be "
               "stored "
               "or loaded:\nstart: 3000000 Hz, stop: 2000000 Hz, points: 10 (at most 1000)";
        // 1001 points exceed the 1000 the arrays hold, so the range is refused as invalid.
        QTest::newRow("1001 points")
            << fixture("too_many_points.cbinx") << "1-2-3"
            << "HXCalibFormatStratBin >> the calibration holds an invalid frequency range and cannot be "
               "stored "
               "or loaded:\nstart: 1000000 Hz, stop: 2000000 Hz, points: 1001 (at most 1000)";
        // A missing file is refused by the formatter before any strategy runs.
        QTest::newRow("missing") << fixture("missing.cbinx") << "1-2-3"
                                 << "HXCalibFormatter >> cannot open given file to load calibration data: " +
                                        fixture("missing.cbinx") + ".\nPlease, check its path and try again.";
    }

    void refusesFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, device);
        QFETCH(QString, box);
        // The device ID must be set before reading, as both formats compare it with the one stored
        // in the file.
        m_host->device_id = device;
        QVERIFY(m_formatter->read(file) == nullptr);
        expectBox(box);
    }

    void theFileOfTheConnectedDeviceLoadsAgain()
    {
        m_host->device_id = "1-2-4";
        // A refused read leaves nothing behind that blocks the next read once the IDs match.
        QVERIFY(m_formatter->read(fixture("full.cbinx")) == nullptr);
        m_host->device_id = "1-2-3";
        QVERIFY(m_formatter->read(fixture("full.cbinx")) != nullptr);
    }

    void everyCutOfAFileIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cut");
        // Cut 70 falls in the ranges, which start at byte 60 after 58 header bytes and two
        // one-byte fields.
        QTest::newRow("cbinx, in the ranges") << "full.cbinx" << 70;
        QTest::newRow("cbinx, in the VCO tables") << "full.cbinx" << 58 + FIXED_PART - 100;
        // 58 + FIXED_PART is where the kit name text starts, so 6 bytes further is inside it.
        QTest::newRow("cbinx, in the kit name") << "full.cbinx" << 58 + FIXED_PART + 6;
        QTest::newRow("cbin, in the terms") << "old.cbin" << 20000;
        QTest::newRow("cbin, last byte") << "old.cbin" << 38565;
    }

    void everyCutOfAFileIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(int, cut);
        QVERIFY(TqsTest::writeFileBytes(path(file), TqsTest::readFileBytes(fixture(file)).left(cut)));
        QVERIFY(m_formatter->read(path(file)) == nullptr);
        // Not while the reading code runs: it also runs inside reply and timer handlers.
        QCOMPARE(m_boxes->count(), 0);
        // The box is expected within 2 seconds, after the event loop has run.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count(), 1, 2000);
        QVERIFY(m_boxes->last().text.contains("damaged or incomplete"));
    }

    void termsThatAreNoNumbers_data()
    {
        QTest::addColumn<int>("array");
        QTest::addColumn<int>("point");
        QTest::addColumn<bool>("imaginary");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("loads");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("NaN open, first point") << 0 << 0 << false << nan << false;
        QTest::newRow("infinite load, last point") << 2 << 999 << true << inf << false;
        // Point 500 is the last of the through range's 501 points, so it still counts.
        QTest::newRow("-inf through, last point of its range") << 3 << 500 << false << -inf << false;
        // The through range holds 501 points: a term beyond them is never used.
        QTest::newRow("NaN through, beyond its range") << 3 << 501 << true << nan << true;
    }

    // A NaN or infinite term the ranges use makes the file damaged; the service keeps what it has.
    void termsThatAreNoNumbers()
    {
        QFETCH(int, array);
        QFETCH(int, point);
        QFETCH(bool, imaginary);
        QFETCH(float, value);
        QFETCH(bool, loads);
        QByteArray bytes = TqsTest::readFileBytes(fixture("full.cbinx"));
        // Format, module, version and device texts (58 bytes), bandwidth index and type, two ranges.
        const int terms = 58 + 2 + 2 * (8 + 8 + 2);
        // Terms are stored point by point, four arrays per point, real then imaginary float: point
        // 999, array 2, imaginary lands at 96 + 7997 * 4 = 32084.
        const int at = terms + ((point * HXCalibData::TERM_ARRAYS + array) * 2 + (imaginary ? 1 : 0)) * 4;
        const HXCalibData::Complex expected = fixtureTerm(point, array);
        const float old_value = imaginary ? expected.imag() : expected.real();
        // Confirms the offset hits the expected float before overwriting it, so a wrong offset
        // fails here, not later.
        QCOMPARE(bytes.mid(at, 4), QByteArray(reinterpret_cast<const char*>(&old_value), 4));
        bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
        QVERIFY(TqsTest::writeFileBytes(path("terms.cbinx"), bytes));
        const bool loaded = m_formatter->read(path("terms.cbinx")) != nullptr;
        QCOMPARE(loaded, loads);
        if (!loads)
            expectBox("HXCalibFormatStratBin >> the calibration file is damaged or incomplete and cannot be "
                      "loaded");
    }

    void suffixIsCaseSensitive()
    {
        QFile::remove(path("MyCal.CBINX"));
        QVERIFY(QFile::copy(fixture("full.cbinx"), path("MyCal.CBINX")));
        // An upper-case suffix finds no strategy at all.
        QCOMPARE(m_formatter->getFormatStrat(path("MyCal.CBINX")), nullptr);
        QVERIFY(m_formatter->read(path("MyCal.CBINX")) == nullptr);
        expectBox("HXCalibFormatter >> cannot load calib data using unsupported file format: CBINX");

        // Box and log records are reset so the write's own box is checked alone.
        m_boxes->clear();
        m_log->clear();
        QVERIFY(!m_formatter->write(path("Saved.CBINX")));
        expectBox("HXCalibFormatter >> cannot save calib data using unsupported file format: CBINX");
        // The refused save creates no file.
        QVERIFY(!QFile::exists(path("Saved.CBINX")));
    }

    void kitNameThatLeavesTheFolderIsDropped()
    {
        // full.cbinx with its kit name "ref" replaced.
        QByteArray bytes = TqsTest::readFileBytes(fixture("full.cbinx"));
        // The kit name text is the file's last field, so chopping its size removes exactly "ref".
        bytes.chop(fileText("ref").size());
        bytes += fileText("../../x");
        QVERIFY(TqsTest::writeFileBytes(path("evil.cbinx"), bytes));
        LogCapture log;
        const std::unique_ptr<HXCalibData> data = m_formatter->read(path("evil.cbinx"));
        // A kit name that leaves the standards folder does not refuse the file; only the name is
        // dropped, with a warning.
        QVERIFY(data != nullptr);
        QCOMPARE(data->getStandardsFilePath(), QString());
        QVERIFY(log.contains(
            QtWarningMsg, "HXCalibFormatStratBin >> ignored calib kit name that leaves the standards folder: "
                          "../../x"));
    }

    void withoutKitTheNameIsEmpty()
    {
        m_host->data.getRange(0).setRange(1000000, 2000000, 3);
        // A stale kit name on the record is not written when no kit is loaded; the file ends with
        // an empty text.
        m_host->data.setStandardsFilePath("stale");
        QVERIFY(m_formatter->write(path("nokit.cbinx")));
        QVERIFY(TqsTest::readFileBytes(path("nokit.cbinx")).endsWith(fileText(QString())));
        const std::unique_ptr<HXCalibData> data = m_formatter->read(path("nokit.cbinx"));
        QVERIFY(data != nullptr);
        QCOMPARE(data->getStandardsFilePath(), QString());
    }

    // A refused or failed save leaves what was there.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        // The old format can be read but never saved.
        QTest::newRow("old format")
            << "keep.cbin"
            << "HXCalibFormatStratOldBin >> cannot save calib data using unsupported file "
               "format: cbin";
        // 1500 points exceed the 1000 the arrays hold, so the save is refused before writing.
        QTest::newRow("range beyond the arrays")
            << "keep.cbinx"
            << "HXCalibFormatStratBin >> the calibration holds an invalid frequency range and cannot be "
               "stored or "
               "loaded:\nstart: 1000000 Hz, stop: 2000000 Hz, points: 1500 (at most 1000)";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, box);
        const QByteArray before("what was there");
        // Marker bytes in the target let the test see whether anything overwrote it.
        QVERIFY(TqsTest::writeFileBytes(path(name), before));
        // Only the .cbinx row needs the bad range; the .cbin row is refused for its format alone.
        if (name.endsWith("x"))
            m_host->data.getRange(1).setRange(1000000, 2000000, 1500);
        QVERIFY(!m_formatter->write(path(name)));
        expectBox(box);
        QCOMPARE(TqsTest::readFileBytes(path(name)), before);
    }

    void fullDiskKeepsTheOldFile()
    {
        fillLikeFullFixture(m_host->data);
        const QByteArray before = TqsTest::readFileBytes(fixture("old.cbin"));
        QVERIFY(TqsTest::writeFileBytes(path("disk.cbinx"), before));
        {
            // The full file is far larger than 4096 bytes, so the write fails while this limit is
            // in scope.
            FileSizeLimit full(4096);
            QVERIFY(!m_formatter->write(path("disk.cbinx")));
        }
        expectBox("HXCalibFormatter >> failed to create calib file at: " + path("disk.cbinx") +
                  ".\nPlease, check its path and try again.");
        QCOMPARE(TqsTest::readFileBytes(path("disk.cbinx")), before);
        // No other file starting with disk.cbinx, hidden or not, is left in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList({"disk.cbinx*"}, QDir::Files | QDir::Hidden),
                 QStringList{"disk.cbinx"});
    }

    void missingFolderIsReported()
    {
        const QString file = path("no/such/folder/cal.cbinx");
        // Missing folders are not created, and the write fails with the path in the box.
        QVERIFY(!m_formatter->write(file));
        expectBox("HXCalibFormatter >> failed to create calib file at: " + file +
                  ".\nPlease, check its path and try again.");
    }

    void stratsRefuseWithTheirOwnTag()
    {
        Formats::HXCalibFormatStratOldBin old_bin;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // A strategy used directly refuses with its own class tag and writes no byte to the
        // buffer.
        QVERIFY(!old_bin.write(buffer, m_host->data, "1-2-3"));
        QCOMPARE(buffer.size(), 0);
        expectBox("HXCalibFormatStratOldBin >> cannot save calib data using unsupported file format: cbin");
    }
};

// Runs without a GUI application; the moc include follows because the Q_OBJECT class lives in this
// .cpp.
QTEST_GUILESS_MAIN(TestHXCalibFormatter)
#include "tst_hxcalibformatter.moc"
