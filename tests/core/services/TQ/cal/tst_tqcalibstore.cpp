/*
 * Tests TQCalibStore against a data folder that init() recreates for each test, so no table or
 * device folder carries over from one test to the next. The store's constructor creates the root
 * folder. openTable() then loads or creates calib_table.yaml and rewrites its "desc" entry.
 * setDevice() makes the per-instrument folder and its autosave path, and
 * setLastUsedCalibFile()/getLastUsedCalibFile() write and read one entry per instrument. The tests
 * also show the order these calls need: before openTable() there is no table, so writes are
 * refused and nothing is stored.
 */
#include "core/services/TQ/cal/TQCalibStore.h"

#include "core/managers/MLocalization.h"

#include "support/CalibTestHelpers.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <yaml-cpp/yaml.h>

using namespace ZData::TQ::CAL;

namespace {

// Reads a table file back as "key=value" texts in file order, as DESC shows, so whole tables
// compare as one QStringList.
const auto tableOf = TqsTest::calibTableOf;

// Truncates so the test's text replaces anything the store wrote there; the size check makes sure
// every byte reached the file.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

// The "desc" entry as openTable() writes it; a freshly created table holds only this, and a user's
// own "desc" is rewritten to it.
const QString DESC = QStringLiteral("desc=device_id = path of last used calib file");

} // namespace

class TestTQCalibStore : public QObject {
    Q_OBJECT

private:
    // Replaced in init(), which destroys the previous directory and its files, so every test
    // starts from an empty data path.
    std::unique_ptr<QTemporaryDir> m_data;

    // The root the store derives from the data path for VNA_TQ, e.g. "<tmp>/calibs/VNA_TQ".
    QString root() const { return m_data->path() + "/calibs/VNA_TQ"; }

private slots:
    // English texts are loaded so logged and shown messages compare against the English strings
    // used below.
    void initTestCase()
    {
        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath("en"));
        RecordingBoxPresenter::install();
    }

    void init() { m_data = std::make_unique<QTemporaryDir>(); }

    // First start: the root, then the table holding only "desc", then the instrument's folder.
    void firstStartCreatesFoldersAndTable()
    {
        // Created before the store so the constructor's own debug and info messages are captured
        // too.
        LogCapture log;
        TQCalibStore store(ZData::EDeviceClasses::VNA_TQ, m_data->path());
        QVERIFY(log.contains(QtDebugMsg, "TQCalibStore >> ZData::TQ::CAL::TQCalibStore::TQCalibStore.."));
        QVERIFY(log.contains(QtDebugMsg, "TQCalibStore >> ZData::TQ::CAL::TQCalibStore::initDirs.."));
        QVERIFY(log.contains(QtInfoMsg, "Utility::Path >> created dir [ CALIB_TQ_DIR ] at: " + root()));
        QCOMPARE(store.getRootDir(), root());
        QVERIFY(QFileInfo(root()).isDir());
        // Before openTable() and setDevice() there is no table, no device folder and no autosave
        // path, only the root.
        QCOMPARE(store.getTable(), nullptr);
        QCOMPARE(store.getDeviceDir(), QString());
        QCOMPARE(store.getAutosavePath(), QString());

        // The table does not exist yet, so opening creates it with the "desc" entry alone.
        store.openTable();
        QVERIFY(store.getTable() != nullptr);
        QCOMPARE(store.getTablePath(), root() + "/calib_table.yaml");
        QCOMPARE(tableOf(store.getTablePath()), QStringList{DESC});

        // The device folder is root + "/" + id, and its autosave file sits inside it, e.g. root +
        // "/1-2-3/autosave.cbinx".
        QVERIFY(store.setDevice("1-2-3"));
        QCOMPARE(store.getDeviceDir(), root() + "/1-2-3");
        QCOMPARE(store.getAutosavePath(), root() + "/1-2-3/autosave.cbinx");
        QVERIFY(QFileInfo(root() + "/1-2-3").isDir());
        QVERIFY(
            log.contains(QtInfoMsg, "Utility::Path >> created dir [ CALIB_1-2-3 ] at: " + root() + "/1-2-3"));
        QCOMPARE(log.count(QtCriticalMsg), 0);
    }

    // Two instruments keep their entries; opening rewrites only "desc", a load only its own entry.
    void twoDevicesShareOneTable()
    {
        {
            // Scoped so this store is destroyed and a second store has to read back what was
            // written; the second openTable() shows that reopening keeps the first instrument's
            // entry.
            TQCalibStore store(ZData::EDeviceClasses::VNA_TQ, m_data->path());
            store.openTable();
            QVERIFY(store.setLastUsedCalibFile("1-2-3", root() + "/1-2-3/autosave.cbinx"));
            store.openTable();
            QVERIFY(store.setLastUsedCalibFile("ABC", root() + "/ABC/mine.cbinx"));
        }
        TQCalibStore store(ZData::EDeviceClasses::VNA_TQ, m_data->path());
        store.openTable();
        QCOMPARE(tableOf(store.getTablePath()),
                 QStringList({DESC, "1-2-3=" + root() + "/1-2-3/autosave.cbinx",
                              "ABC=" + root() + "/ABC/mine.cbinx"}));
        // Overwriting one instrument's entry leaves the other instrument's entry and "desc"
        // exactly as they were.
        QVERIFY(store.setLastUsedCalibFile("ABC", root() + "/ABC/other.cbinx"));
        QCOMPARE(tableOf(store.getTablePath()),
                 QStringList({DESC, "1-2-3=" + root() + "/1-2-3/autosave.cbinx",
                              "ABC=" + root() + "/ABC/other.cbinx"}));
        QCOMPARE(store.getLastUsedCalibFile("1-2-3"), root() + "/1-2-3/autosave.cbinx");
        // A reset leaves an empty text, from which nothing is restored.
        QVERIFY(store.setLastUsedCalibFile("1-2-3", QString()));
        QCOMPARE(store.getLastUsedCalibFile("1-2-3"), QString());
    }

    // Only a text names a file; whatever else a user wrote there reads as no file.
    void entriesThatAreNoTextReadAsEmpty_data()
    {
        // Rows: a map value, a list value, and a table that only names another instrument, so
        // "1-2-3" has no entry at all.
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("map") << QByteArray("1-2-3:\n  path: /x/y.cbinx\n");
        QTest::newRow("list") << QByteArray("1-2-3: [/x/y.cbinx]\n");
        QTest::newRow("missing") << QByteArray("ABC: /x/y.cbinx\n");
    }

    void entriesThatAreNoTextReadAsEmpty()
    {
        QFETCH(QByteArray, entry);
        TQCalibStore store(ZData::EDeviceClasses::VNA_TQ, m_data->path());
        // The table path is known before openTable(), so the user's file is written first and is
        // what the store opens.
        writeText(store.getTablePath(), "desc: old\n" + entry);
        store.openTable();
        QCOMPARE(store.getLastUsedCalibFile("1-2-3"), QString());
        // The old "desc: old" is replaced even when the table is otherwise left as the user wrote
        // it.
        QCOMPARE(tableOf(store.getTablePath()).first(), DESC);
    }

    // Without a table nothing is remembered.
    void withoutTableNothingIsRemembered()
    {
        TQCalibStore store(ZData::EDeviceClasses::VNA_TQ, m_data->path());
        // openTable() is never called, so the write is refused and no table file appears.
        QVERIFY(!store.setLastUsedCalibFile("1-2-3", "/x.cbinx"));
        QCOMPARE(store.getLastUsedCalibFile("1-2-3"), QString());
        QVERIFY(!QFile::exists(store.getTablePath()));
    }

    // The identifier comes from the instrument: one that would leave the root is refused.
    void deviceIdThatLeavesTheRootIsRefused()
    {
        TQCalibStore store(ZData::EDeviceClasses::VNA_TQ, m_data->path());
        // Created after the constructor so only the messages from setDevice() are counted.
        LogCapture log;
        // "../x" resolves to calibs/x, outside the root; the refusal logs one critical message
        // with the unresolved path and creates no folder at the resolved place.
        QVERIFY(!store.setDevice("../x"));
        QCOMPARE(store.getDeviceDir(), QString());
        QCOMPARE(store.getAutosavePath(), QString());
        QCOMPARE(log.count(QtCriticalMsg, "TQCalibStore >> failed to create dir used to store calibration "
                                          "files for this device at: " +
                                              root() + "/../x"),
                 1);
        QVERIFY(!QFileInfo::exists(m_data->path() + "/calibs/x"));
    }
};

QTEST_GUILESS_MAIN(TestTQCalibStore)
#include "tst_tqcalibstore.moc"
