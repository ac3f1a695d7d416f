/*
 * Checks HXCalibAdjust, which creates a "standards" folder under its root and loads or creates
 * calibration-kit YAML files there or at a given path, and THXCalibStandards, the kit those files
 * hold. Values are stored in the units their keys name and read back in base units. Entries that
 * are missing or unreadable read as zero, while a value that is not finite refuses the whole file.
 * Any failed load, including a kit name that leaves the folder, drops the kit loaded before. All
 * tests share one temporary root, so files left by one test are still there in the next.
 */
#include "core/services/HX/cal/HXCalibAdjust.h"

#include "support/CalibTestHelpers.h"
#include "support/LogCapture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <yaml-cpp/yaml.h>

using namespace ZData::HX::CAL;

namespace {

// Shorthands for the shared helpers: fixture turns a file name into a kit path, near compares
// doubles, and layoutOf renders a file's sections as one line each, as the list at 491 shows.
const auto fixture = TqsTest::kitFixture;
const auto near = TqsTest::nearRelative;
const auto layoutOf = TqsTest::kitLayoutOf;

} // namespace

class TestHXCalibAdjust : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so tests that copy into it remove the target first, since
    // QFile::copy refuses to overwrite.
    QTemporaryDir m_root;

    QString standardsDir() const { return m_root.path() + "/standards"; }

private slots:
    void createsTheStandardsFolder()
    {
        // Construction alone creates the standards folder and loads nothing, so getStandards is
        // null until a load succeeds.
        HXCalibAdjust adjust(m_root.path());
        QCOMPARE(adjust.getStandardsDir(), standardsDir());
        QVERIFY(QFileInfo(standardsDir()).isDir());
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(adjust.getStandards(), nullptr);
    }

    void reportsAFolderThatCannotBeCreated()
    {
        // A plain file at the root means root/standards cannot be created beneath it. The
        // constructor then logs a critical message that carries the intended folder path.
        const QString blocker = m_root.path() + "/blocker";
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        LogCapture log;
        HXCalibAdjust adjust(blocker);
        QVERIFY(log.contains(QtCriticalMsg, "HXCalibAdjust >> wb_err_calib_cant_create_standards_dirs" +
                                                blocker + "/standards"));
    }

    void loadsScaledValues()
    {
        HXCalibAdjust adjust(m_root.path());
        QSignalSpy loaded(&adjust, &HXCalibAdjust::signalLoadedNewStandards);
        QVERIFY(adjust.loadStandardsFile(fixture("scaled.yaml")));
        // A successful load emits signalLoadedNewStandards once.
        QCOMPARE(loaded.count(), 1);
        const THXCalibStandards* kit = adjust.getStandards();
        QVERIFY(kit != nullptr);
        QCOMPARE(kit->file_path, fixture("scaled.yaml"));
        // Values come back in base units. As the round trip at 466 shows, an entry keyed in E-12
        // units stores the number times 1e12.
        QVERIFY(near(kit->short_l0, 1.5e-12));
        QVERIFY(near(kit->short_l1, 2.5e-24));
        QVERIFY(near(kit->short_l2, 3.5e-33));
        QVERIFY(near(kit->short_l3, 4.5e-42));
        QVERIFY(near(kit->short_delay, 7e-12));
        QVERIFY(near(kit->open_c0, 1e-15));
        QVERIFY(near(kit->open_c1, 2e-27));
        QVERIFY(near(kit->open_c2, 3e-36));
        QVERIFY(near(kit->open_c3, 4e-45));
        QVERIFY(near(kit->open_delay, 12e-12));
        QVERIFY(near(kit->load_resistance, 51.0));
        QVERIFY(near(kit->load_inductance, 20e-12));
        QVERIFY(near(kit->load_delay, 3e-12));
        QVERIFY(near(kit->through_delay, 3e-11));
    }

    void missingAndMalformedEntriesReadAsZero()
    {
        HXCalibAdjust adjust(m_root.path());
        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        QCOMPARE(adjust.getStandards()->load_resistance, 50.0);
        QCOMPARE(adjust.getStandards()->short_l0, 0.0);
        QCOMPARE(adjust.getStandards()->through_delay, 0.0);

        // Malformed entries read as 0 while readable ones, such as a load resistance of 75, still
        // load, so one bad entry does not refuse the file.
        QVERIFY(adjust.loadStandardsFile(fixture("malformed.yaml")));
        QCOMPARE(adjust.getStandards()->short_l0, 0.0);
        QCOMPARE(adjust.getStandards()->short_l1, 0.0);
        QCOMPARE(adjust.getStandards()->load_resistance, 75.0);
        QCOMPARE(adjust.getStandards()->through_delay, 0.0);
    }

    void aFailedLoadDropsTheKit_data()
    {
        QTest::addColumn<QString>("path");
        // Four ways to fail: text that is not YAML, a file that does not exist, an empty path, and
        // a folder.
        QTest::newRow("not YAML") << fixture("broken.yaml");
        QTest::newRow("missing") << fixture("missing.yaml");
        QTest::newRow("empty path") << QString();
        QTest::newRow("a folder") << QStringLiteral(TQS_TEST_DATA_DIR "/kits");
    }

    void aFailedLoadDropsTheKit()
    {
        QFETCH(QString, path);
        HXCalibAdjust adjust(m_root.path());
        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        // The spy starts after the good load, so the count of 1 at 410 means the failed load also
        // emits the signal, after which getStandards is null.
        QSignalSpy loaded(&adjust, &HXCalibAdjust::signalLoadedNewStandards);
        LogCapture log;
        QVERIFY(!adjust.loadStandardsFile(path));
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(adjust.getStandards(), nullptr);
        QCOMPARE(loaded.count(), 1);
        // The path is logged at info level before the attempt, even when it is empty.
        QVERIFY(log.contains(QtInfoMsg, "HXCalibAdjust >> loading calib kit file from: " + path));
        QVERIFY(log.contains(QtWarningMsg, "HXCalibAdjust >> failed to load calib kit file"));
    }

    void refusesValuesThatAreNoNumbers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("entry");
        // .nan, .NaN, .inf and -.inf are valid YAML floats. The refusal comes from the kit's
        // finite-number check, whose message joins section and key with " / ".
        QTest::newRow("NaN short") << QByteArray("Short:\n  L0 (E-12) H: .nan\n") << "Short / L0 (E-12) H";
        QTest::newRow("NaN, capitals") << QByteArray("Open:\n  C0 (E-15) F: .NaN\n") << "Open / C0 (E-15) F";
        QTest::newRow("infinite load")
            << QByteArray("Load:\n  Resistance (Ohm): .inf\n") << "Load / Resistance (Ohm)";
        // A valid load entry comes before the bad value, so earlier good entries do not save the
        // file.
        QTest::newRow("minus infinite through delay")
            << QByteArray("Load:\n  Resistance (Ohm): 50\nThrough:\n  Offset delay (ps): -.inf\n")
            << "Through / Offset delay (ps)";
    }

    // Such a kit is refused whole: the kit loaded before is dropped, none of its values half-replaced.
    void refusesValuesThatAreNoNumbers()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, entry);
        // Written in the root rather than the standards folder, so the kit is loaded by its full
        // path.
        const QString path = m_root.path() + "/nan.yaml";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), qint64(text.size()));
        file.close();
        HXCalibAdjust adjust(m_root.path());
        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        LogCapture log;
        QVERIFY(!adjust.loadStandardsFile(path));
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(adjust.getStandards(), nullptr);
        QVERIFY(log.contains(QtWarningMsg, "TCalibKit >> refused calib kit file " + path + ": " + entry +
                                               " is not a finite number"));
        QVERIFY(log.contains(QtWarningMsg, "HXCalibAdjust >> failed to load calib kit file"));
    }

    void roundTripThroughYaml()
    {
        THXCalibStandards kit;
        kit.short_l0 = 1.5e-12;
        kit.short_l3 = 4.5e-42;
        kit.open_c0 = 60e-15;
        kit.open_c2 = 3e-36;
        kit.open_delay = 12e-12;
        kit.load_resistance = 49.5;
        kit.load_inductance = 20e-12;
        kit.through_delay = 30e-12;
        const QString path = m_root.path() + "/round.yaml";
        // writeFile sets file_path only when the write succeeds, as 513 shows for a failure.
        QVERIFY(kit.writeFile(path));
        QCOMPARE(kit.file_path, path);

        // The file holds the numbers in the units its keys name.
        const YAML::Node root = YAML::LoadFile(path.toStdString());
        // 1.5e-12 H under an E-12 key is written as 1.5, and 30e-12 s under a ps key as 30.
        QVERIFY(near(root["Short"]["L0 (E-12) H"].as<double>(), 1.5));
        QVERIFY(near(root["Open"]["C0 (E-15) F"].as<double>(), 60.0));
        QVERIFY(near(root["Through"]["Offset delay (ps)"].as<double>(), 30.0));

        THXCalibStandards back;
        QVERIFY(back.readFile(path));
        QVERIFY(near(back.short_l0, kit.short_l0));
        QVERIFY(near(back.short_l3, kit.short_l3));
        QVERIFY(near(back.open_c0, kit.open_c0));
        QVERIFY(near(back.open_c2, kit.open_c2));
        QVERIFY(near(back.open_delay, kit.open_delay));
        QVERIFY(near(back.load_resistance, kit.load_resistance));
        QVERIFY(near(back.load_inductance, kit.load_inductance));
        QVERIFY(near(back.through_delay, kit.through_delay));
        // Fields never set stay 0 through the write and read.
        QCOMPARE(back.short_l1, 0.0);
    }

    void createsAnEmptyKitInLayoutOrder()
    {
        HXCalibAdjust adjust(m_root.path());
        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        const QString path = standardsDir() + "/new.yaml";
        // Writes all four sections with every entry at 0, in a fixed order, without replacing the
        // kit already loaded.
        QVERIFY(adjust.createStandardsFile(path));
        // The loaded kit stays.
        QCOMPARE(adjust.getStandards()->load_resistance, 50.0);
        QCOMPARE(
            layoutOf(path),
            QStringList(
                {"Short: L0 (E-12) H=0, L1 (E-24) H=0, L2 (E-33) H=0, L3 (E-42) H=0, Offset delay (ps)=0",
                 "Open: C0 (E-15) F=0, C1 (E-27) F=0, C2 (E-36) F=0, C3 (E-45) F=0, Offset delay (ps)=0",
                 "Load: Resistance (Ohm)=0, Inductance (E-12) H=0, Offset delay (ps)=0",
                 "Through: Offset delay (ps)=0"}));
        // A bare name resolves inside the standards folder with ".yaml" appended, as 524 shows for
        // "ref".
        QVERIFY(adjust.loadLocalStandardsFile("new"));
        QCOMPARE(adjust.getStandards()->load_resistance, 0.0);
    }

    void writeReportsItsRealResult()
    {
        HXCalibAdjust adjust(m_root.path());
        const QString path = m_root.path() + "/no/such/folder/kit.yaml";
        // Missing parent folders are not created: the call fails and leaves no file. An empty path
        // fails as well.
        QVERIFY(!adjust.createStandardsFile(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!adjust.createStandardsFile(QString()));

        THXCalibStandards kit;
        kit.file_path = "before";
        QVERIFY(!kit.writeFile(path));
        QCOMPARE(kit.file_path, QStringLiteral("before"));
    }

    void loadsALocalKitByName()
    {
        HXCalibAdjust adjust(m_root.path());
        // Removed first because the shared root may still hold the copy from an earlier run of
        // this test.
        QFile::remove(standardsDir() + "/ref.yaml");
        QVERIFY(QFile::copy(fixture("load50.yaml"), standardsDir() + "/ref.yaml"));
        LogCapture log;
        QVERIFY(adjust.loadLocalStandardsFile("ref"));
        // Local loads are logged at warning level, not info.
        QVERIFY(log.contains(QtWarningMsg, "HXCalibAdjust >> loading local calib kit file: ref"));
        QCOMPARE(adjust.getStandards()->file_path, standardsDir() + "/ref.yaml");

        // No name: no kit, also when one was loaded.
        QVERIFY(!adjust.loadLocalStandardsFile(QString()));
        QVERIFY(!adjust.isStandardsLoaded());
    }

    void refusesNamesThatLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        // Names that climb out with / or \, descend into a sub folder, are absolute, are bare
        // "..", or climb after a normal part.
        QTest::newRow("parent") << "../x";
        QTest::newRow("parent, backslash") << "..\\x";
        QTest::newRow("sub folder") << "sub/x";
        QTest::newRow("absolute") << m_root.path() + "/x";
        QTest::newRow("dots only") << "..";
        QTest::newRow("inner parent") << "a/../../x";
    }

    void refusesNamesThatLeaveTheFolder()
    {
        QFETCH(QString, name);
        HXCalibAdjust adjust(m_root.path());
        // Kits where the names would lead, were they joined as they are.
        QFile::remove(m_root.path() + "/x.yaml");
        QVERIFY(QFile::copy(fixture("scaled.yaml"), m_root.path() + "/x.yaml"));
        QDir(standardsDir()).mkpath("sub");
        QFile::remove(standardsDir() + "/sub/x.yaml");
        QVERIFY(QFile::copy(fixture("scaled.yaml"), standardsDir() + "/sub/x.yaml"));

        QVERIFY(adjust.loadStandardsFile(fixture("load50.yaml")));
        QSignalSpy loaded(&adjust, &HXCalibAdjust::signalLoadedNewStandards);
        LogCapture log;
        QVERIFY(!adjust.loadLocalStandardsFile(name));
        QVERIFY(!adjust.isStandardsLoaded());
        QCOMPARE(adjust.getStandards(), nullptr);
        // A refused name also drops the previous kit and emits the signal once.
        QCOMPARE(loaded.count(), 1);
        QVERIFY(log.contains(QtWarningMsg,
                             "HXCalibAdjust >> refused calib kit name that leaves the standards folder: " +
                                 name));
        // The refusal happens before any open is attempted, so no "loading calib kit file from"
        // line is logged.
        QCOMPARE(log.count(QtInfoMsg, "loading calib kit file from"), 0);
    }
};

QTEST_GUILESS_MAIN(TestHXCalibAdjust)
#include "tst_hxcalibadjust.moc"
