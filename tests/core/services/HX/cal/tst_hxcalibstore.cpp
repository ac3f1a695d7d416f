/*
 * Checks the calibration store of one device class, each test on a fresh temporary data folder. It
 * covers the class root under calibs, the YAML table that maps each device id to its last used
 * calibration file, and the device folder and autosave path that setDevice sets. Tests build
 * stores on m_data and change the table through getCalibTable. They read the file back with
 * tableOf and the logged messages with LogCapture. In these tests the table reaches disk through
 * flush, a reload, saveStore or ASavedStore::saveAllStores, but not when the store is destroyed,
 * and a table that fails to parse keeps its bytes.
 */
#include "core/services/HX/cal/HXCalibStore.h"

#include "core/common/ASavedStore.h"

#include "support/CalibTestHelpers.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <yaml-cpp/yaml.h>

using namespace ZData::HX::CAL;

namespace {

// Reads a table file back as one key=value string per entry, in file order, so a test can compare
// a whole table with one list.
const auto tableOf = TqsTest::calibTableOf;

// The description entry that a table created by the store holds; every table compared below starts
// with it.
const QString DESC = QStringLiteral("desc=device_id = path of last used calib file");

} // namespace

class TestHXCalibStore : public QObject {
    Q_OBJECT

private:
    // Rebuilt before each test, so no test sees another's folders, and the stores are rooted here
    // rather than in the application data location.
    std::unique_ptr<QTemporaryDir> m_data;

    // The class root that every VNA_HX store on m_data is expected to use; the folder names come
    // from the data path and the device class.
    QString root() const { return m_data->path() + "/calibs/VNA_HX"; }

private slots:
    // Runs before each test slot; replacing the pointer deletes the previous temporary folder.
    void init() { m_data = std::make_unique<QTemporaryDir>(); }

    // Construction creates the class root and logs it. The device paths stay empty until setDevice
    // creates the device folder, and the autosave path is a file name inside that folder.
    void pathsOfADevice()
    {
        LogCapture log;
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        QVERIFY(log.contains(QtDebugMsg, "HXCalibStore >> ZData::HX::CAL::HXCalibStore::HXCalibStore.."));
        QVERIFY(log.contains(QtDebugMsg, "HXCalibStore >> ZData::HX::CAL::HXCalibStore::initDirs.."));
        QVERIFY(log.contains(QtInfoMsg, "Utility::Path >> created dir [ CALIB_HX_DIR ] at: " + root()));
        QCOMPARE(store.getRootDir(), root());
        QVERIFY(QFileInfo(root()).isDir());
        QCOMPARE(store.getTablePath(), root() + "/calib_table.yaml");
        QCOMPARE(store.getDeviceDir(), QString());
        QCOMPARE(store.getAutosaveDir(), QString());

        QVERIFY(store.setDevice("1-2-3"));
        QCOMPARE(store.getDeviceDir(), root() + "/1-2-3");
        QCOMPARE(store.getAutosaveDir(), root() + "/1-2-3/autosave.cbinx");
        QVERIFY(QFileInfo(root() + "/1-2-3").isDir());
        QVERIFY(
            log.contains(QtInfoMsg, "Utility::Path >> created dir [ CALIB_1-2-3 ] at: " + root() + "/1-2-3"));

        // The next instrument moves both paths.
        QVERIFY(store.setDevice("ABC"));
        QCOMPARE(store.getAutosaveDir(), root() + "/ABC/autosave.cbinx");
    }

    // The root is the data path plus calibs plus the class name, so another class gets a sibling
    // folder. The default constructor falls back to the writable AppDataLocation and the VNA_HX
    // class.
    void rootFollowsTheClassAndTheDataLocation()
    {
        HXCalibStore other(ZData::EDeviceClasses::VNA_TQ, m_data->path());
        QCOMPARE(other.getRootDir(), m_data->path() + "/calibs/VNA_TQ");

        HXCalibStore standard;
        QCOMPARE(standard.getRootDir(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/calibs/VNA_HX");
    }

    // No table exists until loadCalibTable, which creates the file holding only the description
    // entry.
    void missingTableIsCreatedWithItsDescription()
    {
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        QCOMPARE(store.getCalibTable(), nullptr);
        QVERIFY(!QFile::exists(store.getTablePath()));
        store.loadCalibTable();
        QVERIFY(store.getCalibTable() != nullptr);
        QCOMPARE(tableOf(store.getTablePath()), QStringList{DESC});
    }

    // Both loads run on the same store. The second load rereads the flushed file, so the first
    // device's entry survives beside the second's.
    void twoDevicesShareOneTable()
    {
        {
            HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
            store.loadCalibTable();
            store.getCalibTable()->setValue("1-2-3", root() + "/1-2-3/autosave.cbinx");
            QVERIFY(store.getCalibTable()->flush());
            // The next instrument's start-up loads the table again.
            store.loadCalibTable();
            store.getCalibTable()->setValue("ABC", root() + "/ABC/mine.cbinx");
            QVERIFY(store.getCalibTable()->flush());
        }
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        store.loadCalibTable();
        QCOMPARE(tableOf(store.getTablePath()),
                 QStringList({DESC, "1-2-3=" + root() + "/1-2-3/autosave.cbinx",
                              "ABC=" + root() + "/ABC/mine.cbinx"}));
        // The value comes back as a yaml-cpp scalar, converted through std::string.
        QCOMPARE(QString::fromStdString(store.getCalibTable()->value("ABC").as<std::string>()),
                 root() + "/ABC/mine.cbinx");
    }

    // The table is written by its flushes and by the shutdown sequence's save step; a store
    // destroyed after a change without that step leaves the file as it was.
    void tableIsSavedByTheShutdownStepNotByTheDestructor()
    {
        const QString table = root() + "/calib_table.yaml";
        {
            HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
            store.loadCalibTable();
            store.getCalibTable()->setValue("ABC", QStringLiteral("lost.cbinx"));
        }
        // The file exists because loadCalibTable created it, but the unsaved entry set before
        // destruction is not in it.
        QCOMPARE(tableOf(table), QStringList{DESC});

        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        store.loadCalibTable();
        store.getCalibTable()->setValue("ABC", QStringLiteral("first.cbinx"));
        // Loading the table again (the next instrument) saves the one it replaces.
        store.loadCalibTable();
        QCOMPARE(tableOf(table), QStringList({DESC, "ABC=first.cbinx"}));

        store.getCalibTable()->setValue("1-2-3", QStringLiteral("second.cbinx"));
        // saveAllStores reaches this store as well, so the store takes part in the registry of
        // saved stores; it returns true when every save succeeds.
        QVERIFY(ZCore::ASavedStore::saveAllStores());
        QCOMPARE(tableOf(table), QStringList({DESC, "ABC=first.cbinx", "1-2-3=second.cbinx"}));
    }

    // A store without a table has nothing to write and writes nothing.
    void storeWithoutTableSavesNothing()
    {
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        // With no table loaded, saving reports success and still creates no file.
        QVERIFY(store.saveStore());
        QVERIFY(!QFile::exists(store.getTablePath()));
    }

    // A table that is not valid YAML still loads as a table object flagged with a parse error. No
    // creation error is logged, and the original bytes are left on disk.
    void brokenTableIsNotOverwritten()
    {
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        QFile file(store.getTablePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a: [unclosed\n");
        file.close();
        LogCapture log;
        store.loadCalibTable();
        QVERIFY(store.getCalibTable() != nullptr);
        QVERIFY(store.getCalibTable()->hasParseError());
        QCOMPARE(log.count(QtCriticalMsg, "wb_err_calib_cant_create_table_file"), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a: [unclosed\n"));
    }

    // Each id would step out of the class root: a parent step, a forward slash or a backslash.
    void deviceIdsThatLeaveTheRootAreRefused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("parent") << "..";
        QTest::newRow("parent path") << "../x";
        QTest::newRow("separator") << "a/b";
        QTest::newRow("backslash") << "a\\b";
    }

    // A refused id also clears the paths set by the earlier good id. The error message joins the
    // root and the raw id, and no folder is made outside or under the root.
    void deviceIdsThatLeaveTheRootAreRefused()
    {
        QFETCH(QString, id);
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        QVERIFY(store.setDevice("1-2-3"));
        LogCapture log;
        QVERIFY(!store.setDevice(id));
        QCOMPARE(store.getDeviceDir(), QString());
        QCOMPARE(store.getAutosaveDir(), QString());
        QVERIFY(log.contains(QtCriticalMsg,
                             "HXCalibStore >> wb_err_calib_cant_create_device_dir" + root() + "/" + id));
        QVERIFY(!QFileInfo::exists(m_data->path() + "/calibs/x"));
        QVERIFY(!QFileInfo::exists(root() + "/a"));
    }

    // A plain file where the class folder should be makes every folder creation fail; each failure
    // is logged, but the paths are still set.
    void foldersThatCannotBeMadeAreReported()
    {
        // A file where the class folder should be.
        QVERIFY(QDir(m_data->path()).mkpath("calibs"));
        QFile blocker(root());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        LogCapture log;
        HXCalibStore store(ZData::EDeviceClasses::VNA_HX, m_data->path());
        QVERIFY(log.contains(QtCriticalMsg, "HXCalibStore >> wb_err_calib_cant_create_dirs" + root()));
        // The paths stay set.
        QCOMPARE(store.getTablePath(), root() + "/calib_table.yaml");

        QVERIFY(!store.setDevice("1-2-3"));
        QVERIFY(log.contains(QtCriticalMsg,
                             "HXCalibStore >> wb_err_calib_cant_create_device_dir" + root() + "/1-2-3"));
        // Unlike a refused id, a device folder that cannot be made still leaves its autosave path
        // set.
        QCOMPARE(store.getAutosaveDir(), root() + "/1-2-3/autosave.cbinx");

        store.loadCalibTable();
        QVERIFY(log.contains(QtCriticalMsg, "HXCalibStore >> wb_err_calib_cant_create_table_file" + root() +
                                                "/calib_table.yaml"));
    }
};

QTEST_GUILESS_MAIN(TestHXCalibStore)
#include "tst_hxcalibstore.moc"
