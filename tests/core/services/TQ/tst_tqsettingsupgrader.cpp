/*
 * Checks the settings upgrader that serves the VNA_TQ device class. initTestCase loads that preset
 * and expects it to register the upgrader singleton with two transforms, one from 2.6.208 and one
 * from 2.7.293 onward. Each row of upgrade parses a profile written by an older version, runs
 * upgradeSettings and compares the return value, the transform steps read back from the captured
 * log, the Z_ASSERT warnings, the resulting profile values and the number of recorded message
 * boxes. The singleton and its transforms persist across rows, so only the recorded boxes are
 * cleared before each one.
 */
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UpgradeProbe.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/services/TQ/STQSettingsUpgrader.h"

#include <QTest>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::TQ::STQSettingsUpgrader;
using ZData::EDeviceClasses;

namespace {

// Built on each call from the current app version and the active device class name, so it reflects
// the preset chosen in initTestCase.
ZCore::Abstract::SU::TUpgradeContext context()
{
    return {MSettings::appVersion(), EnumPrinter::toString(AppConfigurator::instance().activeDeviceClass())};
}

// Log lines are matched as TAG followed by a message, hence the trailing space before the ">>"
// that every message starts with.
const QString TAG = QStringLiteral("STQSettingsUpgrader ");
// Expected log line of each transform as it runs; the second names 2.11.10 as its target, where
// its tag in initTestCase ends in "latest".
const QString STEP_2_6_208 =
    QStringLiteral("StTransform-2.6.208-2.7.293 >> ZCore::TQ::SU::TQStTransform_2_6_208::transform..");
const QString STEP_2_7_293 =
    QStringLiteral("StTransform-2.7.293-2.11.10 >> ZCore::TQ::SU::TQStTransform_2_7_293::transform..");
const QString UPGRADED = QStringLiteral(">> successfully upgraded given settings object to version: 2.11.10");
// Text of the one box that every failing row except "too old" expects.
const QString MISMATCH_TEXT = QStringLiteral("you were trying to upgrade settings of another app module. "
                                             "You must load settings of the same app module");

// A reflectometer profile as an older version wrote it; parts can be left out or replaced.
QString profileText(const QString& app_ver, const QString& scan, const QString& charts)
{
    // The Scan and Charts groups are inserted verbatim with no separator, so each must end in a
    // newline; passing an empty scan, as the "no Scan" row does, gives a profile with only General
    // and Charts.
    return QStringLiteral("General:\n  app_ver: \"%1\"\n  app_module: KMO\n  language: ru\n%2%3")
        .arg(app_ver, scan, charts);
}

// Has no ref_resist keys, so an upgrade from 2.6.208 must add them.
const QString SCAN = QStringLiteral("Scan:\n  start_hz: 1000000000\n  points_amount: 201\n");
const QString CHARTS = QStringLiteral("Charts:\n  UL:\n    type: 1\n");

} // namespace

class TestTQSettingsUpgrader : public QObject {
    Q_OBJECT

    RecordingBoxPresenter* _boxes = nullptr;

    static STQSettingsUpgrader& upgrader() { return STQSettingsUpgrader::instance(); }

private slots:
    // Order matters: the box recorder goes in before anything can show a box, and the log capture
    // must exist before loadPreset so it catches loadResources.
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        // No transforms exist before the preset is loaded, so the two checked below come from
        // loadPreset.
        QVERIFY(upgrader().transforms().empty());
        LogCapture log;
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(log.contains(QtDebugMsg, TAG + ">> ZCore::TQ::STQSettingsUpgrader::loadResources.."));
        QCOMPARE(ServicesRepo::settingsUpgrader(EDeviceClasses::VNA_TQ), &upgrader());
        const auto& transforms = upgrader().transforms();
        QCOMPARE(int(transforms.size()), 2);
        QCOMPARE(transforms[0]->tag(), QStringLiteral("StTransform-2.6.208-2.7.293"));
        QCOMPARE(transforms[1]->tag(), QStringLiteral("StTransform-2.7.293-latest"));
    }

    void init() { _boxes->clear(); }

    void upgrade_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("ref_resist_value");
        QTest::addColumn<QString>("ref_resist_enabled");
        QTest::addColumn<QString>("app_module");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("asserts");

        const QStringList both{STEP_2_6_208, STEP_2_7_293};
        const QStringList last{STEP_2_7_293};
        // From 2.6.208 both transforms run; the missing keys get 50 and false, and app_module is
        // rewritten from KMO to VNA_TQ.
        QTest::newRow("2.6.208 without resistance keys")
            << profileText("2.6.208", SCAN, CHARTS) << true << both << "50"
            << "false"
            << "VNA_TQ" << 0 << 0;
        // 2.9.0 lies past 2.7.293, so only the last transform runs, and the existing values 30 and
        // true are kept.
        QTest::newRow("between, keys kept")
            << profileText("2.9.0", SCAN + "  ref_resist_value: 30\n  ref_resist_enabled: true\n", CHARTS)
            << true << last << "30"
            << "true"
            << "VNA_TQ" << 0 << 0;
        // A two-port profile: the first chart has a scan channel.
        QTest::newRow("scan channel") << profileText("2.7.293", SCAN, "Charts:\n  UL:\n    scan_channel: 2\n")
                                      << false << last << "<missing>"
                                      << "<missing>"
                                      << "KMO" << 1 << 0;
        // A missing UL chart fails like the scan channel row but also raises one Z_ASSERT; in
        // both, the profile keeps KMO and gains no keys.
        QTest::newRow("no UL") << profileText("2.7.293", SCAN, "Charts:\n  UR:\n    type: 1\n") << false
                               << last << "<missing>"
                               << "<missing>"
                               << "KMO" << 1 << 1;
        // Both steps are logged yet the upgrade fails, and no Scan group is created; "<no group>"
        // marks an absent group where "<missing>" marks an absent key.
        QTest::newRow("no Scan") << profileText("2.6.208", "", CHARTS) << false << both << "<no group>"
                                 << "<no group>"
                                 << "KMO" << 1 << 0;
        // 2.5.0 is older than the first transform's 2.6.208, so nothing runs, no box is shown and
        // the call returns false.
        QTest::newRow("too old") << profileText("2.5.0", SCAN, CHARTS) << false << QStringList()
                                 << "<missing>"
                                 << "<missing>"
                                 << "KMO" << 0 << 0;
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
        QFETCH(int, asserts);

        auto settings = TqsTest::parseProfile(profile);
        // Capture starts after parsing, so only the upgrade's own output is counted.
        LogCapture log;
        QCOMPARE(upgrader().upgradeSettings(settings.get(), MSettings::appVersion(), context()), result);
        QCOMPARE(TqsTest::transformSteps(log), steps);
        QCOMPARE(log.contains(QtInfoMsg, TAG + UPGRADED), result);
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), asserts);
        QCOMPARE(TqsTest::profileValue(*settings, "Scan", "ref_resist_value"), ref_resist_value);
        QCOMPARE(TqsTest::profileValue(*settings, "Scan", "ref_resist_enabled"), ref_resist_enabled);
        QCOMPARE(TqsTest::profileValue(*settings, "General", "app_module"), app_module);
        QCOMPARE(TqsTest::profileValue(*settings, "General", "language"), QStringLiteral("ru"));
        if (result)
            QCOMPARE(TqsTest::profileValue(*settings, "General", "app_ver"), QStringLiteral("2.11.10"));
        // Pending events run first, and the box count is then polled for up to 2000 ms, so a box
        // shown through the event loop after upgradeSettings returns is still counted.
        QTest::qWait(0);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), boxes, 2000);
        if (boxes == 1)
            QCOMPARE(_boxes->last().text, MISMATCH_TEXT);
    }
};

QTEST_GUILESS_MAIN(TestTQSettingsUpgrader)
#include "tst_tqsettingsupgrader.moc"
