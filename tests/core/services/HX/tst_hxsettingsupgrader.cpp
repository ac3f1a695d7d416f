/*
 * Exercises the two-port settings upgrader. Its chain of transforms is built when the two-port
 * preset loads and is emptied when another preset loads. Each row parses a profile text, upgrades
 * it in place to the running version and reads keys back. The upgrader's log lines show which
 * steps ran and whether the upgrade succeeded, and the recording presenter counts the
 * module-mismatch warning, which opens only after upgradeSettings has returned. initTestCase must
 * load the two-port preset first, because the chain is empty until then.
 */
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UpgradeProbe.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXSettingsUpgrader.h"

#include <QTest>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZCore::HX::SHXSettingsUpgrader;
using ZData::EDeviceClasses;

namespace {

// What the settings manager hands in: the application version and the active class.
ZCore::Abstract::SU::TUpgradeContext context()
{
    // Built at each call, so it carries whichever device class is active at that moment, printed
    // as text.
    return {MSettings::appVersion(), EnumPrinter::toString(AppConfigurator::instance().activeDeviceClass())};
}

// Prefix of the upgrader's log lines that the checks look for; the trailing space is part of it.
const QString TAG = QStringLiteral("SHXSettingsUpgrader ");
// Debug lines logged as each step runs. The second step's log line names 2.11.10, while
// transforms()[1]->tag() ends in "latest".
const QString STEP_2_6_208 =
    QStringLiteral("StTransform-2.6.208-2.7.293 >> ZCore::HX::SU::HXStTransform_2_6_208::transform..");
const QString STEP_2_7_293 =
    QStringLiteral("StTransform-2.7.293-2.11.10 >> ZCore::HX::SU::HXStTransform_2_7_293::transform..");
// The target version; a successful upgrade also writes it into General/app_ver.
const QString UPGRADED = QStringLiteral(">> successfully upgraded given settings object to version: 2.11.10");
const QString MISMATCH_TEXT = QStringLiteral("you were trying to upgrade settings of another app module. "
                                             "You must load settings of the same app module");

// A two-port profile as an older version wrote it; parts can be left out or replaced.
QString profileText(const QString& app_ver, const QString& scan, const QString& charts,
                    const QString& module = QStringLiteral("KMO"))
{
    // %1 is the version, %2 the module, %3 the Scan group, %4 the Charts group; an empty string
    // leaves that group out. For example, profileText("2.6.208", SCAN, CHARTS) gives a General
    // group with app_ver "2.6.208", app_module KMO and language ru, followed by Scan and Charts.
    return QStringLiteral("General:\n  app_ver: \"%1\"\n  app_module: %2\n  language: ru\n%3%4")
        .arg(app_ver, module, scan, charts);
}

// A Scan group without ref_resist_value or ref_resist_enabled, so the rows show what the upgrade
// does when those keys are absent.
const QString SCAN = QStringLiteral("Scan:\n  start_hz: 1000000000\n  points_amount: 201\n");
// A scan channel on the UL chart; the rows without one, or without UL or Charts, are refused.
const QString CHARTS = QStringLiteral("Charts:\n  UL:\n    scan_channel: 2\n");

} // namespace

class TestHXSettingsUpgrader : public QObject {
    Q_OBJECT

    RecordingBoxPresenter* _boxes = nullptr;

    static SHXSettingsUpgrader& upgrader() { return SHXSettingsUpgrader::instance(); }

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        // Before any preset has loaded, the chain holds no transforms.
        QVERIFY(upgrader().transforms().empty());
        LogCapture log;
        // Loading the two-port preset runs loadResources, which is seen here by its debug line.
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        QVERIFY(log.contains(QtDebugMsg, TAG + ">> ZCore::HX::SHXSettingsUpgrader::loadResources.."));
    }

    void init() { _boxes->clear(); }

    void chainOfTwo()
    {
        QVERIFY(upgrader().isLoaded());
        const auto& transforms = upgrader().transforms();
        // One transform runs from 2.6.208 to 2.7.293, the other from 2.7.293 onwards.
        QCOMPARE(int(transforms.size()), 2);
        QCOMPARE(transforms[0]->tag(), QStringLiteral("StTransform-2.6.208-2.7.293"));
        QCOMPARE(transforms[1]->tag(), QStringLiteral("StTransform-2.7.293-latest"));
        // A second load replaces the chain instead of adding to it.
        upgrader().loadResources();
        QCOMPARE(int(upgrader().transforms().size()), 2);
    }

    void upgrade_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("ref_resist_value");
        QTest::addColumn<QString>("ref_resist_enabled");
        QTest::addColumn<QString>("app_module");
        QTest::addColumn<int>("boxes");

        // A 2.6.208 profile passes through both steps; 2.7.293 and later versions (2.8.0 here)
        // pass only through the last.
        const QStringList both{STEP_2_6_208, STEP_2_7_293};
        const QStringList last{STEP_2_7_293};
        // With the keys absent, the upgrade leaves 50 and false; keys already present keep their
        // values (75, or 30 and true). On success the module becomes VNA_HX and no box opens.
        QTest::newRow("2.6.208 runs both") << profileText("2.6.208", SCAN, CHARTS) << true << both << "50"
                                           << "false"
                                           << "VNA_HX" << 0;
        QTest::newRow("2.7.293 keeps a set value")
            << profileText("2.7.293", SCAN + "  ref_resist_value: 75\n", CHARTS) << true << last << "75"
            << "false"
            << "VNA_HX" << 0;
        QTest::newRow("both keys kept")
            << profileText("2.8.0", SCAN + "  ref_resist_value: 30\n  ref_resist_enabled: true\n", CHARTS)
            << true << last << "30"
            << "true"
            << "VNA_HX" << 0;
        // A reflectometer profile: no scan channel on the first chart.
        QTest::newRow("no scan channel")
            << profileText("2.7.293", SCAN, "Charts:\n  UL:\n    type: 1\n") << false << last << "<missing>"
            << "<missing>"
            << "KMO" << 1;
        // Without UL, or without Charts, the upgrade fails like the row above: the ref_resist keys
        // stay missing, the module stays KMO and one mismatch box opens.
        QTest::newRow("no UL") << profileText("2.7.293", SCAN, "Charts:\n  UR:\n    scan_channel: 1\n")
                               << false << last << "<missing>"
                               << "<missing>"
                               << "KMO" << 1;
        QTest::newRow("no Charts") << profileText("2.7.293", SCAN, "") << false << last << "<missing>"
                                   << "<missing>"
                                   << "KMO" << 1;
        // Both steps are logged, but with no Scan group the keys read back as "<no group>".
        QTest::newRow("no Scan") << profileText("2.6.208", "", CHARTS) << false << both << "<no group>"
                                 << "<no group>"
                                 << "KMO" << 1;
        // Malformed groups end the upgrade without a fault and without the module box.
        QTest::newRow("Scan is a value")
            << profileText("2.7.293", "Scan: 5\n", CHARTS) << false << last << "<no group>"
            << "<no group>"
            << "KMO" << 0;
        QTest::newRow("UL is a value")
            << profileText("2.7.293", SCAN, "Charts:\n  UL: 3\n") << false << last << "<missing>"
            << "<missing>"
            << "KMO" << 0;
    }

    void upgrade()
    {
        QFETCH(QString, profile);
        QFETCH(bool, result);
        QFETCH(QStringList, steps);
        QFETCH(QString, ref_resist_value);
        QFETCH(QString, ref_resist_enabled);
        QFETCH(QString, app_module);
        QFETCH(int, boxes);

        // The parsed profile is edited in place by upgradeSettings and then read back by
        // profileValue.
        auto settings = TqsTest::parseProfile(profile);
        LogCapture log;
        QCOMPARE(upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()), result);
        // The step lines taken from the log, in the order they were written, must match the row's
        // list.
        QCOMPARE(TqsTest::transformSteps(log), steps);
        // The success message is logged exactly when the upgrade returns true.
        QCOMPARE(log.contains(QtInfoMsg, TAG + UPGRADED), result);
        QCOMPARE(TqsTest::profileValue(*settings, "Scan", "ref_resist_value"), ref_resist_value);
        QCOMPARE(TqsTest::profileValue(*settings, "Scan", "ref_resist_enabled"), ref_resist_enabled);
        // The module name is overwritten, never compared.
        QCOMPARE(TqsTest::profileValue(*settings, "General", "app_module"), app_module);
        QCOMPARE(TqsTest::profileValue(*settings, "General", "language"), QStringLiteral("ru"));
        // Only a successful upgrade rewrites app_ver, and the chart's scan channel survives it.
        if (result) {
            QCOMPARE(TqsTest::profileValue(*settings, "General", "app_ver"), QStringLiteral("2.11.10"));
            QCOMPARE(TqsTest::profileValue(*settings, "Charts/UL", "scan_channel"), QStringLiteral("2"));
        }
        // The box opens once the upgrade has returned.
        QTest::qWait(0);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), boxes, 2000);
        if (boxes == 1)
            QCOMPARE(_boxes->last().text, MISMATCH_TEXT);
    }

    // The profile of another module ends in the module box and is left unupgraded by the manager.
    void otherModuleRefused()
    {
        auto settings =
            TqsTest::parseProfile(profileText("2.7.293", "", "Charts:\n  UL:\n    scan_channel: 1\n"));
        LogCapture log;
        QVERIFY(!upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()));
        // The failure warning names the base and target versions on separate lines.
        QVERIFY(log.contains(QtWarningMsg, TAG + ">> transform failed for given settings object.\n"
                                                 "Base version: 2.7.293\nTarget version: 2.11.10"));
        // The box opens once the upgrade has returned.
        QCOMPARE(_boxes->count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, 2000);
        // The deferred box is a warning.
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
    }

    void identity()
    {
        QObject* object = &upgrader();
        // The upgrader's meta-object carries its own class name, and the singleton base is found
        // through qt_metacast. ServicesRepo maps VNA_HX to this same instance.
        QCOMPARE(object->metaObject()->className(), "ZCore::HX::SHXSettingsUpgrader");
        QVERIFY(object->qt_metacast("ZCore::TSingleton<SHXSettingsUpgrader>"));
        QCOMPARE(static_cast<ZCore::Abstract::AService&>(upgrader()).tag(),
                 QStringLiteral("SHXSettingsUpgrader"));
        QCOMPARE(ServicesRepo::settingsUpgrader(EDeviceClasses::VNA_HX), &upgrader());
    }

    void unloadDropsChain()
    {
        // The DEFAULT preset unloads the upgrader and empties its chain; loading VNA_HX again
        // rebuilds exactly two transforms.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!upgrader().isLoaded());
        QVERIFY(upgrader().transforms().empty());
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        QCOMPARE(int(upgrader().transforms().size()), 2);
    }
};

QTEST_GUILESS_MAIN(TestHXSettingsUpgrader)
#include "tst_hxsettingsupgrader.moc"
