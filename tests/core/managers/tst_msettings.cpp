/*
 * Tests the MSettings profile manager end to end against real files: creating the per-module
 * profile folder, generating default.yaml and deriving current.yaml, checking, upgrading or moving
 * aside a current profile found at start, manual loads of user files, save-as, unloading and the
 * stored language. Each test calls startIn, which points the singleton at a fresh run folder and
 * loads the DEFAULT preset through AppConfigurator, since the manager and configurator persist
 * between test functions. Results are read back from disk through generalValue or from a copy of
 * the live store through liveValue. RecordingBoxPresenter collects message boxes, LogCapture
 * collects log lines, and a scoped FileSizeLimit makes larger writes fail. initTestCase must set
 * up localization, services and the configurator before any test, and firstStart relies on running
 * first, while no device class is active.
 */
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZCore::AppConfigurator;
using ZCore::MLocalization;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;

namespace {

// Prefix of every MSettings log line; firstStart keeps only lines starting with it, so messages of
// other components cannot change the compared list.
const QString TAG = QStringLiteral("MSettings ");
// Expected text of General/language_NOTE, written next to the language key in both the default and
// the current profile.
const QString LANGUAGE_NOTE = QStringLiteral("application currently supports following languages: ru, en");

// A file that cannot be opened reads as the text "<unreadable>", so a failed QCOMPARE prints that
// marker rather than empty bytes.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Truncates first and succeeds only when every byte was written, so a short write counts as
// failure inside QVERIFY.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// "<missing>" for a key that is not there.
QString generalValue(const QString& path, const QString& key)
{
    ZSettings settings(path);
    settings.resetFileName();
    settings.beginGroup(QStringLiteral("General"));
    const YAML::Node node = settings.value(key);
    // An absent key and a key holding null both give "<missing>", which tests compare against to
    // prove a key was not carried over.
    if (!node.IsDefined() || node.IsNull())
        return QStringLiteral("<missing>");
    // A value that cannot be converted to text, such as a sequence, yields "<not text>" instead of
    // throwing.
    return node.as<QString>(QStringLiteral("<not text>"));
}

} // namespace

// The Qt test object. Private slots run in declaration order, which firstStart depends on, and
// every other test re-points the manager through startIn because the singletons keep their state
// between tests.
class TestMSettings : public QObject {
    Q_OBJECT

    QTemporaryDir _root;
    // Installed once in initTestCase and cleared before every test by init(), so box counts belong
    // to the current test only.
    RecordingBoxPresenter* _boxes = nullptr;
    // Only ever incremented, so each startIn or moduleFolderCannotBeCreated call gets a folder no
    // earlier test has touched.
    int _runs = 0;
    // Data folder of the current run; every path helper below derives from it.
    QString _data;

    static MSettings& manager() { return MSettings::instance(); }
    // The folder of the DEFAULT module under profiles; after the preset load the manager must
    // report it as its profiles dir.
    QString moduleDir() const { return _data + QStringLiteral("/profiles/DEFAULT"); }
    // current.yaml holds the live profile; default.yaml, from the next helper, is the generated
    // one it is copied from when unusable.
    QString currentPath() const { return moduleDir() + QStringLiteral("/current.yaml"); }
    QString defaultPath() const { return moduleDir() + QStringLiteral("/default.yaml"); }
    // User files sit directly in the data folder, outside the module folder, so the entry lists of
    // moduleDir never include them.
    QString userPath(const QString& name) const { return _data + QLatin1Char('/') + name; }

    // A fresh data folder, optionally holding a current profile already, and the DEFAULT preset
    // loaded there.
    void startIn(const QByteArray& current_profile = QByteArray())
    {
        // For example, the third call yields "<root>/run3".
        _data = _root.filePath(QStringLiteral("run%1").arg(++_runs));
        QVERIFY(QDir().mkpath(_data));
        // Null and empty differ here: the default QByteArray() is null and writes nothing, while
        // QByteArray("") would plant an empty current.yaml.
        if (!current_profile.isNull()) {
            QVERIFY(QDir().mkpath(moduleDir()));
            QVERIFY(writeAll(currentPath(), current_profile));
        }
        // The data dir must be set before init, and init must succeed before the preset load,
        // which creates the module folder and profiles.
        manager().setDataDir(_data);
        QVERIFY(manager().init());
        // Loading the preset runs the manager's module initialisation, as the log sequence checked
        // in firstStart shows.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // A key of "General" in a copy of the live store, as components read it.
    static QString liveValue(const QString& key)
    {
        // Reading a copy leaves the live store's open group untouched; copySettingsTo fails once
        // settings were unloaded, which unloadTwice checks.
        ZSettings copy;
        if (!manager().copySettingsTo(&copy))
            return QStringLiteral("<no live store>");
        copy.beginGroup(QStringLiteral("General"));
        // A missing key becomes "<missing>" through the conversion fallback.
        return copy.value(key).as<QString>(QStringLiteral("<missing>"));
    }

    // Changes only the live store; the file follows only on a save, such as requestImmediateSave
    // or the save done by a preset load.
    void setMarker(const QString& value)
    {
        ZSettings* settings = manager().settings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("General"));
        settings->setValue(QStringLiteral("marker"), value);
        // Closing the group leaves the store at its root for later readers such as the manager's
        // own save.
        settings->endGroup();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_root.isValid());
        // Installed before anything can raise a box, so no dialog ever opens during the run.
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(MLocalization::instance().init());
        // The default language is loaded here so that the first generated default profile stores
        // "en".
        MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        // The configurator must be ready before any test calls loadPreset.
        QVERIFY(AppConfigurator::instance().init());
    }

    // Runs before every test function.
    void init() { _boxes->clear(); }

    // Runs first, while no class is active.
    void firstStart()
    {
        // The default profile's app_ver must equal this version; every upgraded profile below ends
        // at 2.11.10 as well.
        QCOMPARE(MSettings::appVersion().toString(), QStringLiteral("2.11.10"));
        QCOMPARE(MSettings::frameworkVersion(), QStringLiteral("5.15.0"));
        // No class active yet, so the preset load in startIn counts as a new module and runs the
        // full initialisation.
        QCOMPARE(int(AppConfigurator::instance().activeDeviceClass()), -1);

        // Spies exist before startIn, so they catch the signals emitted during init and the preset
        // load.
        QSignalSpy generated(&manager(), &MSettings::signalGenerateDefaultSettings);
        QSignalSpy saved(&manager(), &MSettings::signalSaveCurrentSettings);
        QSignalSpy restored(&manager(), &MSettings::signalRestoreCurrentSettings);
        LogCapture log;
        startIn();

        // With no current.yaml the default is generated once and restored once, and nothing is
        // saved because no live profile existed.
        QCOMPARE(generated.count(), 1);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(restored.count(), 1);
        QCOMPARE(generalValue(defaultPath(), "app_ver"), QStringLiteral("2.11.10"));
        QCOMPARE(generalValue(defaultPath(), "app_module"), QStringLiteral("DEFAULT"));
        QCOMPARE(generalValue(defaultPath(), "language"), QStringLiteral("en"));
        QCOMPARE(generalValue(defaultPath(), "language_NOTE"), LANGUAGE_NOTE);
        // The missing current profile is copied byte for byte from the generated default.
        QCOMPARE(readAll(currentPath()), readAll(defaultPath()));

        const QStringList expected = {
            TAG + ">> ZCore::MSettings::init..",
            TAG + ">> ZCore::MSettings::initDirs..",
            TAG + ">> init for the new module: DEFAULT",
            TAG + ">> ZCore::MSettings::initModulePaths..",
            TAG + ">> ZCore::MSettings::initModuleDirs..",
            TAG + ">> ZCore::MSettings::initModuleFiles..",
            TAG + ">> ZCore::MSettings::initModuleDefaultProfile..",
            TAG + ">> generating default settings..",
            TAG + ">> trying to load current settings..",
            TAG + ">> given file is missing: " + currentPath(),
            TAG + ">> copying current settings from default..",
            TAG + ">> restoring current settings..",
        };
        // Only MSettings lines are compared, in order, against the expected initialisation
        // sequence.
        QStringList own;
        for (const QString& line : log.texts())
            if (line.startsWith(TAG))
                own << line;
        QCOMPARE(own, expected);

        QCOMPARE(manager().getProfilesDir(), moduleDir());
        QCOMPARE(manager().getProfileExtension(), QStringLiteral("yaml"));
        QCOMPARE(liveValue("app_module"), QStringLiteral("DEFAULT"));
        // A clean first start raises no box.
        QCOMPARE(_boxes->count(), 0);
    }

    // A repeated preset load saves the current profile, regenerates the default one and restores.
    void samePresetAgain()
    {
        startIn();
        setMarker(QStringLiteral("kept"));
        // Spies start after startIn, so only the repeated preset load below is counted.
        QSignalSpy saved(&manager(), &MSettings::signalSaveCurrentSettings);
        QSignalSpy restored(&manager(), &MSettings::signalRestoreCurrentSettings);

        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);

        QCOMPARE(saved.count(), 1);
        QCOMPARE(restored.count(), 1);
        // The save ran before the default was regenerated, so the marker reached current.yaml.
        QCOMPARE(generalValue(currentPath(), "marker"), QStringLiteral("kept"));
        // The regenerated default carries no user change.
        QCOMPARE(generalValue(defaultPath(), "marker"), QStringLiteral("<missing>"));
        // The restore reloaded the live store from current.yaml, marker included.
        QCOMPARE(liveValue("marker"), QStringLiteral("kept"));
    }

    // A current profile this module cannot use gives way to the default only after it was moved
    // aside byte for byte ("current.yaml.refused-<stamp>"), and the box says where it went.
    void currentProfileAtStart_data()
    {
        // Each row plants a current profile; kept says whether its marker survives or the file is
        // replaced by the default.
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("boxes"); // the box texts before the one naming the moved file

        const QStringList none;
        // Rows with kept true expect no box and nothing moved aside; the profile is used as it is
        // or upgraded in place.
        QTest::newRow("same module")
            << QByteArray("General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\n  marker: mine\n") << true
            << none;
        QTest::newRow("older without module is upgraded")
            << QByteArray("General:\n  app_ver: 2.6.208\n  marker: mine\n") << true << none;
        // A sequence under app_module is treated like an absent key, so this 2.6.208 profile is
        // upgraded just like the row above.
        QTest::newRow("module that is not a plain value counts as missing")
            << QByteArray("General:\n  app_ver: 2.6.208\n  app_module: [VNA_HX]\n  marker: mine\n") << true
            << none;
        QTest::newRow("another module")
            << QByteArray("General:\n  app_ver: 2.11.10\n  app_module: VNA_HX\n  marker: mine\n") << false
            << QStringList{"you were trying to load settings of another app module. You must load settings "
                           "of the same app module.\nCurrent app module: DEFAULT\nLoaded app module: VNA_HX"};
        // A newer version, a version of two numbers, a non-numeric one, one older than every
        // transform and a missing one are all refused without a box of their own.
        QTest::newRow("newer") << QByteArray(
                                      "General:\n  app_ver: 3.0.0\n  app_module: DEFAULT\n  marker: mine\n")
                               << false << none;
        QTest::newRow("two numbers")
            << QByteArray("General:\n  app_ver: \"2.11\"\n  app_module: DEFAULT\n  marker: mine\n") << false
            << none;
        QTest::newRow("malformed version")
            << QByteArray("General:\n  app_ver: two.eleven\n  app_module: DEFAULT\n  marker: mine\n") << false
            << none;
        QTest::newRow("older than every transform")
            << QByteArray("General:\n  app_ver: 2.5.0\n  marker: mine\n") << false << none;
        QTest::newRow("no version") << QByteArray("General:\n  app_module: DEFAULT\n  marker: mine\n")
                                    << false << none;
        // A 2.7.293 profile with a Scan group is refused by the upgrader, which raises its own box
        // before the one naming the moved file.
        QTest::newRow("scan settings of a device module")
            << QByteArray("General:\n  app_ver: 2.7.293\n  marker: mine\nScan:\n  points: 201\n") << false
            << QStringList{"you were trying to upgrade settings of another app module. You must load "
                           "settings of the same app module"};
    }

    void currentProfileAtStart()
    {
        QFETCH(QByteArray, profile);
        QFETCH(bool, kept);
        QFETCH(QStringList, boxes);

        // Created before startIn so that the restore during start-up is counted.
        QSignalSpy restored(&manager(), &MSettings::signalRestoreCurrentSettings);
        startIn(profile);

        // Each row restores exactly once, whether the profile was kept or replaced.
        QCOMPARE(restored.count(), 1);
        QCOMPARE(generalValue(currentPath(), "marker"),
                 kept ? QStringLiteral("mine") : QStringLiteral("<missing>"));
        // Kept or replaced, current.yaml ends stamped with this version and the DEFAULT module.
        QCOMPARE(generalValue(currentPath(), "app_ver"), QStringLiteral("2.11.10"));
        QCOMPARE(generalValue(currentPath(), "app_module"), QStringLiteral("DEFAULT"));
        // Hidden files are listed too, so a moved-aside copy is found whatever its name starts
        // with.
        const QStringList aside =
            QDir(moduleDir()).entryList({QStringLiteral("current.yaml.*")}, QDir::Files | QDir::Hidden);
        if (kept) {
            QCOMPARE(aside, QStringList());
            QCOMPARE(_boxes->count(), 0);
        } else {
            // A refused profile is replaced by a byte-for-byte copy of the default.
            QCOMPARE(readAll(currentPath()), readAll(defaultPath()));
            QCOMPARE(aside.size(), 1);
            // The stamp is a four-digit year, two-digit month and day, an underscore, then hours,
            // minutes and seconds joined by dots.
            QVERIFY2(QRegularExpression(R"(^current\.yaml\.refused-\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d$)")
                         .match(aside.first())
                         .hasMatch(),
                     qPrintable(aside.first()));
            const QString moved = moduleDir() + QLatin1Char('/') + aside.first();
            // The moved copy holds exactly the planted bytes.
            QCOMPARE(readAll(moved), profile);
            // For example, the "another module" row expects one box, its text plus a newline and
            // where; the "scan settings" row expects two boxes, the upgrader's then where; rows
            // with none expect one box holding only where.
            QStringList texts = boxes;
            const QString where =
                "The unusable profile was moved aside to: " + moved + ". Default settings are used instead.";
            // The module check's box names the moved file itself; after the upgrader a box of its own does.
            if (texts.size() == 1 && texts.first().startsWith("you were trying to load"))
                texts.last() += '\n' + where;
            else
                texts.append(where);
            // The upgrader's box opens once the load has returned.
            QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), texts.size(), 2000);
            // Box texts are compared in the order they were raised.
            QStringList shown;
            for (const RecordingBoxPresenter::Record& record : _boxes->records())
                shown.append(record.box.text);
            QCOMPARE(shown, texts);
        }
        // The live store is the current profile.
        setMarker(QStringLiteral("live"));
        manager().requestImmediateSave();
        QCOMPARE(generalValue(currentPath(), "marker"), QStringLiteral("live"));
    }

    // A current profile that cannot be parsed gives way to the default only after it was moved
    // aside, byte for byte, and the critical message says where it went.
    void unusableCurrentProfileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("profile");
        // An unclosed flow sequence, which cannot be parsed.
        QTest::newRow("not YAML") << QByteArray("General: [unclosed\n");
        // An anchor whose alias sits inside the very node it names.
        QTest::newRow("group holds itself") << QByteArray("General: &a\n  app_ver: *a\n");
    }

    void unusableCurrentProfileIsMovedAside()
    {
        QFETCH(QByteArray, profile);
        LogCapture log;
        startIn(profile);

        // A parse failure moves the file aside with a "broken-" name, unlike the "refused-" name
        // used for profiles that parse but cannot be used.
        const QStringList aside =
            QDir(moduleDir()).entryList({QStringLiteral("current.yaml.broken-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        const QString moved = moduleDir() + QLatin1Char('/') + aside.first();
        QCOMPARE(readAll(moved), profile);
        QCOMPARE(readAll(currentPath()), readAll(defaultPath()));
        // Exactly one critical message is logged; it names the exception, the file being read and
        // where the file went.
        QCOMPARE(log.count(QtCriticalMsg), 1);
        const QString message = log.texts(QtCriticalMsg).first();
        QVERIFY2(message.startsWith(TAG + ">> got an exception '"), qPrintable(message));
        QVERIFY2(message.contains("reading given profile: " + currentPath()), qPrintable(message));
        QVERIFY2(message.endsWith("The unusable profile was moved aside to: " + moved +
                                  ". Default settings are used instead."),
                 qPrintable(message));
        // The restored default is live afterwards.
        QCOMPARE(liveValue("app_module"), QStringLiteral("DEFAULT"));
    }

    // An upgraded profile that cannot be written back stays as it was, and its version is not
    // stamped by later saves, so the upgrade runs again.
    void failedUpgradeWriteBackKeepsTheOldFile()
    {
        startIn();
        const QString path = userPath(QStringLiteral("old.yaml"));
        // At 2.6.208 the file must be upgraded and written back before it is copied over
        // current.yaml.
        const QByteArray old("General:\n  app_ver: 2.6.208\n  marker: user\n");
        QVERIFY(writeAll(path, old));
        LogCapture log;
        {
            // The old file can be copied, its longer upgraded form cannot be written.
            FileSizeLimit full(rlim_t(old.size() + 4));
            manager().loadSettingsManually(path);
        }
        // The failed write-back leaves the user's file unchanged.
        QCOMPARE(readAll(path), old);
        QVERIFY2(log.contains(QtCriticalMsg, "ZSettings >> failed to write settings to given file: " + path +
                                                 ".\nPlease, check its directory and try again."),
                 qPrintable(log.texts().join('\n')));
        QVERIFY(log.contains(QtWarningMsg, TAG +
                                               ">> upgraded settings cannot be written back, the file is "
                                               "kept as it was: " +
                                               path));
        // The load still went ahead with the old content.
        QCOMPARE(liveValue("marker"), QStringLiteral("user"));

        manager().requestImmediateSave();
        // Later saves keep the old app_ver, so the file still counts as needing the upgrade.
        QCOMPARE(generalValue(currentPath(), "app_ver"), QStringLiteral("2.6.208"));
        QCOMPARE(generalValue(currentPath(), "marker"), QStringLiteral("user"));

        // The next module initialisation upgrades it after all.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QCOMPARE(generalValue(currentPath(), "app_ver"), QStringLiteral("2.11.10"));
        QCOMPARE(generalValue(currentPath(), "app_module"), QStringLiteral("DEFAULT"));
        QCOMPARE(generalValue(currentPath(), "marker"), QStringLiteral("user"));
    }

    // The extension check ignores case and accepts both yaml and yml.
    void loadManually_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("yaml") << "mine.yaml" << true;
        QTest::newRow("YML") << "MINE.YML" << true;
        QTest::newRow("Yaml") << "mine.Yaml" << true;
        QTest::newRow("txt") << "mine.txt" << false;
        QTest::newRow("no suffix") << "mine" << false;
    }

    // A user profile at an older version is rewritten upgraded, then copied over the current one.
    void loadManually()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);

        startIn();
        const QString path = userPath(name);
        const QByteArray user("General:\n  app_ver: 2.6.208\n  marker: user\n");
        QVERIFY(writeAll(path, user));
        // Snapshot for the refused rows, which must leave current.yaml unchanged.
        const QByteArray current = readAll(currentPath());
        QSignalSpy restored(&manager(), &MSettings::signalRestoreCurrentSettings);
        LogCapture log;

        manager().loadSettingsManually(path);

        if (accepted) {
            QCOMPARE(restored.count(), 1);
            // An accepted file is itself rewritten upgraded, and current.yaml then equals it byte
            // for byte.
            QCOMPARE(generalValue(path, "app_ver"), QStringLiteral("2.11.10"));
            QCOMPARE(generalValue(path, "app_module"), QStringLiteral("DEFAULT"));
            QCOMPARE(readAll(currentPath()), readAll(path));
            QVERIFY(log.contains(QtInfoMsg, TAG + ">> loading settings from: " + path));
            QCOMPARE(liveValue("marker"), QStringLiteral("user"));
        } else {
            QCOMPARE(restored.count(), 0);
            // A wrong extension is the single line logged: nothing is read, restored or written.
            QCOMPARE(log.texts(), QStringList{TAG + ">> given file has wrong extension: " + path});
            QCOMPARE(readAll(path), user);
            QCOMPARE(readAll(currentPath()), current);
        }
        QCOMPARE(_boxes->count(), 0);
    }

    void refusedUserProfileIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<int>("boxes");
        // Another module raises one box; a newer version raises none.
        QTest::newRow("another module")
            << QByteArray("General:\n  app_ver: 2.11.10\n  app_module: VNA_HX\n  marker: user\n") << 1;
        QTest::newRow("newer") << QByteArray("General:\n  app_ver: 3.0.0\n  marker: user\n") << 0;
    }

    // With a live profile nothing is replaced: neither the user's file nor the current profile moves.
    void refusedUserProfileIsLeftAlone()
    {
        QFETCH(QByteArray, profile);
        QFETCH(int, boxes);
        startIn();
        setMarker(QStringLiteral("mine"));
        // Saved so that current.yaml holds a recognisable profile to compare against.
        manager().requestImmediateSave();
        const QByteArray current = readAll(currentPath());
        const QString path = userPath(QStringLiteral("user.yaml"));
        QVERIFY(writeAll(path, profile));

        manager().loadSettingsManually(path);

        QCOMPARE(readAll(path), profile);
        QCOMPARE(readAll(currentPath()), current);
        // Nothing is moved aside in either folder when a manual load is refused.
        QCOMPARE(QDir(moduleDir()).entryList({QStringLiteral("current.yaml.*")}, QDir::Files), QStringList());
        QCOMPARE(QDir(_data).entryList({QStringLiteral("user.yaml.*")}, QDir::Files), QStringList());
        // The refusal's box opens once the load has returned.
        QCOMPARE(_boxes->count(), 0);
        // One pass of the event loop first, then the expected count is awaited.
        QTest::qWait(0);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), boxes, 2000);
        // The live store keeps its marker after the refusal.
        QCOMPARE(liveValue("marker"), QStringLiteral("mine"));
    }

    void loadManuallyRefusesOwnProfiles()
    {
        startIn();
        QSignalSpy restored(&manager(), &MSettings::signalRestoreCurrentSettings);
        for (const QString& path : {currentPath(), defaultPath()}) {
            // Cleared on each pass so count and last() refer to this call only.
            _boxes->clear();
            manager().loadSettingsManually(path);
            QCOMPARE(_boxes->count(), 1);
            QCOMPARE(_boxes->last().text, "given file cannot be loaded manually: " + path);
        }
        // Neither of the manager's own profiles is restored.
        QCOMPARE(restored.count(), 0);
    }

    // A user profile whose write-back and copy fail leaves the current profile as it was.
    void failedCopyKeepsCurrentProfile()
    {
        startIn();
        setMarker(QStringLiteral("mine"));
        manager().requestImmediateSave();
        const QByteArray current = readAll(currentPath());
        const QString path = userPath(QStringLiteral("user.yaml"));
        // Already at the current version and module, so no upgrade runs; only the copy over
        // current.yaml is attempted.
        QVERIFY(writeAll(path, "General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\n  marker: user\n"));
        LogCapture log;
        {
            // The user file is far longer than 16 bytes, so its copy cannot be written.
            FileSizeLimit full(16);
            manager().loadSettingsManually(path);
        }
        QVERIFY(
            log.contains(QtWarningMsg, TAG + ">> given file cannot be copied as current settings: " + path));
        // The current profile keeps its earlier bytes and marker.
        QCOMPARE(readAll(currentPath()), current);
        QCOMPARE(generalValue(currentPath(), "marker"), QStringLiteral("mine"));
    }

    void saveAs_data()
    {
        // upper puts the upper-cased name, such as CURRENT.YAML, in the module folder; an empty
        // box means success is expected.
        QTest::addColumn<QString>("target"); // "current", "default" or a file name
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("box");
        const QString current =
            "you were trying to rewrite 'current' preset, which is forbidden.\nPlease, try "
            "again and choose different name of the file.";
        const QString def = "you were trying to rewrite 'default' preset, which is forbidden.\nPlease, try "
                            "again and choose different name of the file.";
        QTest::newRow("current") << "current" << false << current;
        QTest::newRow("current in other case") << "current" << true << current;
        QTest::newRow("default") << "default" << false << def;
        QTest::newRow("default in other case") << "default" << true << def;
        QTest::newRow("new file") << "saved.yaml" << false << "";
        QTest::newRow("existing file") << "existing.yaml" << false << "";
    }

    void saveAs()
    {
        QFETCH(QString, target);
        QFETCH(bool, upper);
        QFETCH(QString, box);

        startIn();
        setMarker(QStringLiteral("saved"));
        // Maps the row's target to the manager's own profiles or a user file.
        QString path = target == QLatin1String("current")   ? currentPath()
                       : target == QLatin1String("default") ? defaultPath()
                                                            : userPath(target);
        if (upper)
            path = moduleDir() + QLatin1Char('/') + QFileInfo(path).fileName().toUpper();
        // Pre-filled so the row shows an existing file is overwritten.
        if (target == QLatin1String("existing.yaml"))
            QVERIFY(writeAll(path, "old"));
        const QByteArray current_before = readAll(currentPath());
        QSignalSpy saved(&manager(), &MSettings::signalSaveCurrentSettings);

        const bool result = manager().saveSettingsAs(path);

        // The result is true exactly when no box is expected.
        QCOMPARE(result, box.isEmpty());
        if (box.isEmpty()) {
            QCOMPARE(saved.count(), 1);
            QCOMPARE(generalValue(path, "marker"), QStringLiteral("saved"));
            // The saved file equals current.yaml byte for byte: the live profile was saved once
            // and copied to the target.
            QCOMPARE(readAll(path), readAll(currentPath()));
            QCOMPARE(_boxes->count(), 0);
        } else {
            QCOMPARE(saved.count(), 0);
            QCOMPARE(readAll(currentPath()), current_before);
            QCOMPARE(_boxes->count(), 1);
            QCOMPARE(_boxes->last().text, box);
            // The refused upper-case name creates no file, so the name check ignores case.
            if (upper)
                QVERIFY(!QFile::exists(path));
        }
    }

    void failedSaveAsKeepsTarget()
    {
        startIn();
        const QString path = userPath(QStringLiteral("existing.yaml"));
        QVERIFY(writeAll(path, "General:\n  marker: old\n"));
        bool result = true;
        {
            // The target's old 23 bytes exceed the cap, so the save cannot write it.
            FileSizeLimit full(16);
            result = manager().saveSettingsAs(path);
        }
        QVERIFY(!result);
        // A failed save leaves the existing target as it was.
        QCOMPARE(readAll(path), QByteArray("General:\n  marker: old\n"));
    }

    void saveAsWhenTheLiveProfileCannotBeWritten_data()
    {
        QTest::addColumn<QByteArray>("target"); // null: no file there before
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("existing file") << QByteArray("General:\n  marker: old\n");
    }

    // The user's change cannot reach the current profile, though its old form could still be
    // copied: the save fails and no file claims to hold the saved profile.
    void saveAsWhenTheLiveProfileCannotBeWritten()
    {
        QFETCH(QByteArray, target);
        startIn();
        const QByteArray before = readAll(currentPath());
        // A 64-character marker makes the live profile far longer than the file, so with the cap
        // at the file's size plus 8 it cannot be rewritten while the old form could still be
        // copied.
        setMarker(QString(64, QLatin1Char('x')));
        const QString path = userPath(QStringLiteral("saved.yaml"));
        if (!target.isNull())
            QVERIFY(writeAll(path, target));
        LogCapture log;
        bool result = true;
        {
            FileSizeLimit full(rlim_t(before.size() + 8));
            result = manager().saveSettingsAs(path);
        }
        QVERIFY(!result);
        // current.yaml keeps its old bytes, and the target is neither created nor changed.
        QCOMPARE(readAll(currentPath()), before);
        if (target.isNull())
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(readAll(path), target);
        // Both the store's write failure and the manager's refusal to copy are logged.
        QVERIFY2(log.contains(QtCriticalMsg,
                              "ZSettings >> failed to write settings to given file: " + currentPath() +
                                  ".\nPlease, check its directory and try again."),
                 qPrintable(log.texts().join('\n')));
        QVERIFY(log.contains(QtWarningMsg,
                             TAG + ">> current settings cannot be written, nothing saved to: " + path));

        // Once the profile can be written, the same save succeeds with the change.
        QVERIFY(manager().saveSettingsAs(path));
        QCOMPARE(generalValue(path, "marker"), QString(64, QLatin1Char('x')));
    }

    void unloadTwice()
    {
        startIn();
        QSignalSpy saved(&manager(), &MSettings::signalSaveCurrentSettings);
        // The first unload saves once and stamps the version.
        manager().unloadSettings();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(generalValue(currentPath(), "app_ver"), QStringLiteral("2.11.10"));
        const QByteArray written = readAll(currentPath());

        LogCapture log;
        // The second unload and a later save are skipped, each with its own log line, and the file
        // keeps its bytes.
        manager().unloadSettings();
        manager().requestImmediateSave();
        QCOMPARE(log.texts(), QStringList({TAG + ">> unloading current settings..",
                                           TAG + ">> unloadSettings skipped (already unloaded once)",
                                           TAG + ">> requestImmediateSave skipped (already unloaded)"}));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(readAll(currentPath()), written);
        // After unloading there is no live store to copy.
        QCOMPARE(liveValue("app_ver"), QStringLiteral("<no live store>"));

        // The next module initialisation clears the mark.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        manager().requestImmediateSave();
        // The preset load cleared the mark, so the save runs again and the count reaches 2.
        QCOMPARE(saved.count(), 2);
    }

    void languageFollowsProfile()
    {
        MLocalization& localization = MLocalization::instance();
        startIn();
        // Loading ru and saving writes the language into current.yaml only; default.yaml keeps en.
        localization.loadLanguage(localization.trFilePath("ru"));
        manager().requestImmediateSave();
        QCOMPARE(generalValue(currentPath(), "language"), QStringLiteral("ru"));
        QCOMPARE(generalValue(currentPath(), "language_NOTE"), LANGUAGE_NOTE);
        QCOMPARE(generalValue(defaultPath(), "language"), QStringLiteral("en"));

        localization.loadLanguage(localization.trFilePath("en"));
        // The restore reapplies ru from the live store, overriding the en just loaded.
        manager().requestImmediateRestore();
        QCOMPARE(localization.currentTrFile(), localization.trFilePath("ru"));

        // A preset change saves the language and restores it again.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QCOMPARE(localization.currentTrFile(), localization.trFilePath("ru"));

        // Without a stored language the default one is loaded.
        ZSettings* settings = manager().settings();
        settings->beginGroup(QStringLiteral("General"));
        // The key existed, so remove returns true; the restore that follows falls back to the
        // default language.
        QVERIFY(settings->remove(QStringLiteral("language")));
        settings->endGroup();
        manager().requestImmediateRestore();
        QCOMPARE(localization.currentTrFile(), localization.trFilePath("en"));
    }

    void profilesRootCannotBeCreated()
    {
        const QString file = _root.filePath(QStringLiteral("plain-file"));
        QVERIFY(writeAll(file, "x"));
        manager().setDataDir(file);
        LogCapture log;
        QVERIFY(!manager().init());
        QVERIFY(log.contains(
            QtWarningMsg, TAG + ">> failed to create dir used to store profiles at: " + file + "/profiles"));
    }

    void moduleFolderCannotBeCreated()
    {
        // Built by hand instead of through startIn, because profiles must exist and DEFAULT must
        // be a file before init.
        _data = _root.filePath(QStringLiteral("run%1").arg(++_runs));
        QVERIFY(QDir().mkpath(_data + QStringLiteral("/profiles")));
        QVERIFY(writeAll(moduleDir(), "not a folder"));
        manager().setDataDir(_data);
        // Init still succeeds, as the profiles root exists.
        QVERIFY(manager().init());
        QSignalSpy restored(&manager(), &MSettings::signalRestoreCurrentSettings);
        LogCapture log;
        // The preset load logs the folder failure and the unusable default path, yet still
        // restores once.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(log.contains(QtCriticalMsg,
                             TAG + ">> failed to create dirs used to save profiles at: " + moduleDir() +
                                 ".\nPlease, check this directory and try again."));
        QVERIFY(log.contains(
            QtWarningMsg, TAG + ">> given file cannot be used to setup current settings: " + defaultPath()));
        QCOMPARE(restored.count(), 1);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMSettings)
#include "tst_msettings.moc"
