/*
 * Tests SDefSettingsUpgrader, a singleton that upgrades an in-memory ZSettings profile from its
 * General/app_ver to a target version by running a chain of transforms built when a device-class
 * preset is loaded. Each test builds a profile, captures the log, calls upgradeSettings and then
 * checks the result, the StTransform debug lines that show which transforms ran, the tagged
 * messages, the General keys left behind and the message boxes recorded. The slots depend on their
 * order: the first one runs before any preset has been loaded. The expected messages put the
 * application version at 2.11.10.
 */
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include "core/common/EDeviceClasses.h"
#include "core/common/EnumPrinter.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/su/AStTransform.h"
#include "core/services/abstract/su/StVersions.h"
#include "core/services/default/SDefSettingsUpgrader.h"

#include <QTest>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::TVersion;
using ZCore::ZSettings;
using ZCore::Abstract::SU::TUpgradeContext;
using ZCore::Default::SDefSettingsUpgrader;
using ZData::EDeviceClasses;

namespace {

// What the settings manager hands in: the application version and the active class.
TUpgradeContext context()
{
    // The module name comes from EnumPrinter on the active device class, so it follows the last
    // loadPreset call.
    return {MSettings::appVersion(), EnumPrinter::toString(AppConfigurator::instance().activeDeviceClass())};
}

// Every upgrader message starts with this tag; the space separates it from the ">>" that follows.
const QString TAG = QStringLiteral("SDefSettingsUpgrader ");
// These are the debug lines logged as each transform runs; the second one has a closed tag ending
// at 2.11.10.
const QString STEP_2_6_208 =
    QStringLiteral("StTransform-2.6.208-2.7.293 >> ZCore::Default::SU::DefStTransform_2_6_208::transform..");
const QString STEP_2_7_293 =
    QStringLiteral("StTransform-2.7.293-2.11.10 >> ZCore::Default::SU::DefStTransform_2_7_293::transform..");

// A profile in memory; "app_ver" only when given.
std::unique_ptr<ZSettings> profile(const QString& app_ver, bool with_scan)
{
    // "language" is always written and is checked later as untouched; a null app_ver writes no
    // key, while "" writes an empty one.
    auto settings = std::make_unique<ZSettings>();
    settings->beginGroup(QStringLiteral("General"));
    if (!app_ver.isNull())
        settings->setValue(QStringLiteral("app_ver"), app_ver);
    settings->setValue(QStringLiteral("language"), QStringLiteral("ru"));
    settings->endGroup();
    // A Scan group makes the 2.7.293 transform fail (see scanGroupIsAnotherModule).
    if (with_scan) {
        settings->beginGroup(QStringLiteral("Scan"));
        settings->setValue(QStringLiteral("points"), 201);
        settings->endGroup();
    }
    return settings;
}

QString generalText(ZSettings& settings, const QString& key)
{
    // All groups are ended first, so General is read from the root whatever group stack the
    // upgrader left behind.
    settings.endAllGroups();
    settings.beginGroup(QStringLiteral("General"));
    const YAML::Node node = settings.value(key);
    settings.endGroup();
    // An absent or null key reads "<missing>"; a value that does not convert to text reads "<not
    // text>".
    if (!node.IsDefined() || node.IsNull())
        return QStringLiteral("<missing>");
    return node.as<QString>(QStringLiteral("<not text>"));
}

QStringList transformSteps(const LogCapture& log)
{
    // Returns the transform lines in the order they were logged, so the comparisons also check the
    // order in which transforms ran.
    return log.textsStartingWith(QtDebugMsg, QStringLiteral("StTransform-"));
}

} // namespace

class TestDefSettingsUpgrader : public QObject {
    Q_OBJECT

    RecordingBoxPresenter* _boxes = nullptr;

    static SDefSettingsUpgrader& upgrader() { return SDefSettingsUpgrader::instance(); }

private slots:
    void initTestCase()
    {
        // The recorder is installed before the services start, so warning boxes are recorded
        // instead of shown.
        _boxes = RecordingBoxPresenter::install();
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
    }

    // The boxes are cleared before each slot because several slots compare the box count.
    void init() { _boxes->clear(); }

    // Runs first: the preset of no class has been loaded yet.
    void refusedWithoutTransforms()
    {
        QVERIFY(!upgrader().isLoaded());
        QVERIFY(upgrader().transforms().empty());
        LogCapture log;
        auto settings = profile(QStringLiteral("2.6.208"), false);
        // The call is refused and app_ver is left as it was.
        QVERIFY(!upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()));
        QVERIFY(log.contains(
            QtWarningMsg, TAG + ">> transforms list is empty, thus can not transform given settings at all"));
        QCOMPARE(generalText(*settings, "app_ver"), QStringLiteral("2.6.208"));
    }

    void chainClosesAtApplicationVersion()
    {
        // Loading the DEFAULT preset is what loads the upgrader and its two transforms.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(upgrader().isLoaded());
        const auto& transforms = upgrader().transforms();
        QCOMPARE(int(transforms.size()), 2);
        QCOMPARE(transforms[0]->tag(), QStringLiteral("StTransform-2.6.208-2.7.293"));
        // Open until an upgrade closes it at the application version it is handed.
        QCOMPARE(transforms[1]->tag(), QStringLiteral("StTransform-2.7.293-latest"));
        auto settings = profile(QStringLiteral("2.7.293"), false);
        QVERIFY(upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()));
        // The upgrade closed the open transform at the version it was handed, which changes its
        // tag from "latest" to 2.11.10.
        QCOMPARE(transforms[1]->tag(), QStringLiteral("StTransform-2.7.293-2.11.10"));
        QCOMPARE(transforms[1]->targetVersion(), MSettings::appVersion());

        // An unload drops the chain and the next load builds it again.
        QVERIFY(upgrader().unload());
        QVERIFY(upgrader().transforms().empty());
        QVERIFY(upgrader().load());
        QCOMPARE(int(upgrader().transforms().size()), 2);
        // The rebuilt chain is open again: its last target is the failed "latest" version.
        QVERIFY(upgrader().transforms()[1]->targetVersion().isFailed());
    }

    // The module written into the profile is the one the caller hands in.
    void moduleComesFromTheCaller()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        auto settings = profile(QStringLiteral("2.7.293"), false);
        // The context names BEX while the active class is DEFAULT; the profile gets BEX.
        QVERIFY(upgrader().upgradeSettings(settings.get(), MSettings::appVersion(),
                                           {MSettings::appVersion(), QStringLiteral("BEX")}));
        QCOMPARE(generalText(*settings, "app_module"), QStringLiteral("BEX"));
    }

    void upgrade_data()
    {
        QTest::addColumn<QString>("app_ver"); // null: no key
        QTest::addColumn<bool>("with_scan");
        // The value is cast to EDeviceClasses; rows with 0 expect module DEFAULT and the row with
        // 5 expects BEX.
        QTest::addColumn<int>("device_class");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("line"); // a line the upgrader must write
        QTest::addColumn<QString>("final_ver");
        QTest::addColumn<QString>("final_module");

        const QStringList both{STEP_2_6_208, STEP_2_7_293};
        const QString upgraded = ">> successfully upgraded given settings object to version: 2.11.10";
        const QString newer =
            ">> it is not possible to upgrade settings from newer version of software using "
            "older software.\nApp version: 2.11.10\nVersion of given settings object: ";

        // 2.6.208 is the first base, so both transforms run in order.
        QTest::newRow("2.6.208") << "2.6.208" << false << 0 << true << both << upgraded << "2.11.10"
                                 << "DEFAULT";
        // 2.7.100 lies between the two bases; the chain starts at the first transform and both
        // run.
        QTest::newRow("2.7.100 starts below 2.7.293")
            << "2.7.100" << false << 0 << true << both << upgraded << "2.11.10"
            << "DEFAULT";
        // From 2.8.0 only the transform based at 2.7.293 runs.
        QTest::newRow("2.8.0") << "2.8.0" << false << 0 << true << QStringList{STEP_2_7_293} << upgraded
                               << "2.11.10"
                               << "DEFAULT";
        QTest::newRow("2.7.293 in BEX")
            << "2.7.293" << false << 5 << true << QStringList{STEP_2_7_293} << upgraded << "2.11.10"
            << "BEX";
        // A profile already at the target succeeds without running anything, and app_module is not
        // written.
        QTest::newRow("at target") << "2.11.10" << false << 0 << true << QStringList{}
                                   << ">> data of given settings object is already at target version, no "
                                      "upgrade required"
                                   << "2.11.10"
                                   << "<missing>";
        // A version below the first base has no start transform: refused, and the profile stays at
        // 2.5.0.
        QTest::newRow("2.5.0 has no start")
            << "2.5.0" << false << 0 << false << QStringList{}
            << ">> could not find appropriate start transform for given target version: 2.11.10"
            << "2.5.0"
            << "<missing>";
        // The refusal message ends with the profile's own version.
        QTest::newRow("3.0.0 is newer") << "3.0.0" << false << 0 << false << QStringList{} << newer + "3.0.0"
                                        << "3.0.0"
                                        << "<missing>";
        // An unreadable version sorts above every real one: refused as newer.
        QTest::newRow("malformed is refused as newer")
            << "2.x" << false << 0 << false << QStringList{} << newer + "-1.-1.-1"
            << "2.x"
            << "<missing>";
        // A part that does not convert reads 0: 2.8.x is 2.8.0.
        QTest::newRow("2.8.x is 2.8.0")
            << "2.8.x" << false << 0 << true << QStringList{STEP_2_7_293} << upgraded << "2.11.10"
            << "DEFAULT";
        // A missing key and an empty value are refused with the same message; the empty row keeps
        // "" in place.
        QTest::newRow("no app_ver") << QString() << false << 0 << false << QStringList{}
                                    << ">> could not find app ver in given settings object, thus it is not "
                                       "possible to upgrade its data"
                                    << "<missing>"
                                    << "<missing>";
        QTest::newRow("empty app_ver") << "" << false << 0 << false << QStringList{}
                                       << ">> could not find app ver in given settings object, thus it is "
                                          "not possible to upgrade its data"
                                       << ""
                                       << "<missing>";
    }

    void upgrade()
    {
        QFETCH(QString, app_ver);
        QFETCH(bool, with_scan);
        QFETCH(int, device_class);
        QFETCH(bool, result);
        QFETCH(QStringList, steps);
        QFETCH(QString, line);
        QFETCH(QString, final_ver);
        QFETCH(QString, final_module);

        // The preset is loaded for each row, so context() picks up the row's class.
        AppConfigurator::instance().loadPreset(EDeviceClasses(device_class));
        auto settings = profile(app_ver, with_scan);
        // The capture starts after the preset load, so only messages from upgradeSettings are
        // seen.
        LogCapture log;
        QCOMPARE(upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()), result);

        QCOMPARE(transformSteps(log), steps);
        QVERIFY2(log.contains(TAG + line), qPrintable(log.texts().join('\n')));
        QCOMPARE(generalText(*settings, "app_ver"), final_ver);
        QCOMPARE(generalText(*settings, "app_module"), final_module);
        // No transform touches "language", whatever the outcome.
        QCOMPARE(generalText(*settings, "language"), QStringLiteral("ru"));
        // No row has a Scan group, so no box is expected.
        QCOMPARE(_boxes->count(), 0);
    }

    void extractedVersionIsLogged_data()
    {
        QTest::addColumn<QString>("app_ver");
        QTest::addColumn<QString>("shown");
        QTest::newRow("real") << "2.8.0"
                              << "2.8.0";
        // A version with four parts is logged as the failed version -1.-1.-1.
        QTest::newRow("malformed") << "2.8.0.1"
                                   << "-1.-1.-1";
    }

    void extractedVersionIsLogged()
    {
        QFETCH(QString, app_ver);
        QFETCH(QString, shown);
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        auto settings = profile(app_ver, false);
        LogCapture log;
        upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context());
        QVERIFY(
            log.contains(QtDebugMsg, TAG + ">> extracted app version from given settings object: " + shown));
    }

    // A profile with scan settings belongs to a device module.
    void scanGroupIsAnotherModule()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        auto settings = profile(QStringLiteral("2.7.293"), true);
        LogCapture log;
        // The 2.7.293 transform runs and fails on the Scan group, so the call returns false.
        QVERIFY(!upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()));

        QCOMPARE(transformSteps(log), QStringList{STEP_2_7_293});
        QVERIFY(log.contains(QtWarningMsg, TAG + ">> transform failed for given settings object.\n"
                                                 "Base version: 2.7.293\nTarget version: 2.11.10"));
        // The box may arrive after the call returns, so the count is polled for up to 2 s.
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, 2000);
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
        QVERIFY(_boxes->last().modal);
        const QString text = QStringLiteral("you were trying to upgrade settings of another app module. "
                                            "You must load settings of the same app module");
        QCOMPARE(_boxes->last().text, text);
        // The box carries the message alone, without the upgrader's tag.
        QVERIFY2(log.contains(QtWarningMsg, "[ Warning ] " + text), qPrintable(log.texts().join('\n')));
        // After a failed upgrade, app_module is not written.
        QCOMPARE(generalText(*settings, "app_module"), QStringLiteral("<missing>"));
    }

    // A failing transform stops the chain: the one after it never runs.
    void failureStopsChain()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // From 2.6.208 with a Scan group, the first transform passes and the second one fails.
        auto settings = profile(QStringLiteral("2.6.208"), true);
        LogCapture log;
        QVERIFY(!upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()));
        QCOMPARE(transformSteps(log), QStringList({STEP_2_6_208, STEP_2_7_293}));
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, 2000);
        // No success line appears once a transform has failed.
        QVERIFY(!log.contains(TAG + ">> successfully upgraded given settings object to version: 2.11.10"));
    }

    void targetWithoutEndTransform()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        auto settings = profile(QStringLiteral("2.6.208"), false);
        LogCapture log;
        // No transform ends at 2.9.0, so the call is refused and app_ver stays as it was.
        QVERIFY(!upgrader().upgradeSettings(settings.get(), TVersion{2, 9, 0}, context()));
        QVERIFY(log.contains(
            QtWarningMsg,
            TAG + ">> could not find appropriate end transform for given target version: 2.9.0"));
        QCOMPARE(generalText(*settings, "app_ver"), QStringLiteral("2.6.208"));
    }

    // A version that is not a plain value counts as missing.
    void groupAsVersion()
    {
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZSettings settings;
        settings.beginGroup(QStringLiteral("General"));
        // Here app_ver is a group holding a child key instead of a plain value.
        settings.beginGroup(QStringLiteral("app_ver"));
        settings.setValue(QStringLiteral("major"), 2);
        settings.endAllGroups();
        LogCapture log;
        QVERIFY(!upgrader().upgradeSettings(&settings, MSettings::appVersion(), context()));
        QVERIFY(log.contains(QtWarningMsg, TAG +
                                               ">> could not find app ver in given settings object, thus it "
                                               "is not possible to upgrade its data"));
        QCOMPARE(transformSteps(log), QStringList{});
    }

    void nullSettings()
    {
        LogCapture log;
        QVERIFY(!upgrader().upgradeSettings(nullptr, MSettings::appVersion(), context()));
        // A null settings pointer only gets a warning.
        QVERIFY(log.contains(QtWarningMsg, TAG + ">> target settings is null"));
    }

    void transformTags()
    {
        using ZCore::Abstract::SU::AStTransform;
        namespace V = ZCore::Abstract::SU::StVersions;
        // A tag reads "StTransform-<base>-<target>", and the open "latest" target is the failed
        // version.
        QCOMPARE(AStTransform(V::v2_9_82(), V::latest()).tag(), QStringLiteral("StTransform-2.9.82-latest"));
        QVERIFY(V::latest().isFailed());
        QVERIFY(V::v2_8_209() > V::v2_7_293());

        LogCapture log;
        // A "latest" base trips the base check with exactly one warning, and the object is still
        // built.
        AStTransform open_base(V::latest(), V::latest());
        QCOMPARE(log.count(QtWarningMsg, "failed expression: !_base_version.isFailed()"), 1);
    }

    void identity()
    {
        QObject* object = &upgrader();
        // The meta-object names the class and its abstract base, and qt_metacast accepts both the
        // AService and the TSingleton views.
        QCOMPARE(object->metaObject()->className(), "ZCore::Default::SDefSettingsUpgrader");
        QCOMPARE(object->metaObject()->superClass()->className(), "ZCore::Abstract::ASSettingsUpgrader");
        QVERIFY(object->qt_metacast("ZCore::Abstract::AService"));
        QVERIFY(object->qt_metacast("ZCore::TSingleton<SDefSettingsUpgrader>"));
        // Both base views report the same tag, the class name.
        QCOMPARE(static_cast<ZCore::Abstract::AService&>(upgrader()).tag(),
                 QStringLiteral("SDefSettingsUpgrader"));
        QCOMPARE(static_cast<ZCore::TSingleton<SDefSettingsUpgrader>&>(upgrader()).tag(),
                 QStringLiteral("SDefSettingsUpgrader"));
    }
};

QTEST_GUILESS_MAIN(TestDefSettingsUpgrader)
#include "tst_defsettingsupgrader.moc"
