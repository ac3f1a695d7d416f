// The spectrum settings upgrader: its one transform from 2.9.82, which raises the version and keeps every
// other key, and the profiles it leaves or refuses.
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMOSettingsUpgrader.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QRegularExpression>
#include <QTest>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZCore::KMO::SKMOSettingsUpgrader;
using ZData::EDeviceClasses;

namespace {

// Builds the context from the application's own version and the name of the active device class,
// so every upgrade here aims at the running application.
ZCore::Abstract::SU::TUpgradeContext context()
{
    return {MSettings::appVersion(), EnumPrinter::toString(AppConfigurator::instance().activeDeviceClass())};
}

SKMOSettingsUpgrader& upgrader()
{
    return SKMOSettingsUpgrader::instance();
}

// The trailing space matters: warnings are matched as this tag directly followed by ">> ...".
const QString TAG = QStringLiteral("SKMOSettingsUpgrader ");
// The logged step names its concrete target, 2.11.10, unlike the transform's tag checked in
// chain().
const QString STEP =
    QStringLiteral("StTransform-2.9.82-2.11.10 >> ZCore::KMO::SU::KMOStTransform_2_9_82::transform..");

// A spectrum profile as the given version wrote it.
QString profile(const QString& app_ver)
{
    // Values are nested three levels deep (Scan/ranges/0/...), so the key comparison also covers
    // maps inside maps. Only app_ver varies between rows.
    return QStringLiteral("General:\n  app_ver: \"%1\"\n  app_module: KMO\n  language: ru\n"
                          "Scan:\n  generator:\n    mode: 2\n    target_freq: 2000000000\n"
                          "  ranges:\n    0:\n      start_hz: 24000000\n      stop_hz: 1000000000\n"
                          "      rfi_index: 1\n"
                          "Calibration:\n  bandwidth_idx: 3\n")
        .arg(app_ver);
}

// Every scalar of the document as "path=value" lines, in document order.
void flatten(const YAML::Node& node, const QString& path, QStringList& out)
{
    // Only maps recurse and only scalars yield lines; sequences and nulls are skipped. For
    // example, the range start gives "Scan/ranges/0/start_hz=24000000".
    if (node.IsMap()) {
        for (const auto& item : node)
            flatten(item.second, path + "/" + QString::fromStdString(item.first.as<std::string>()), out);
    } else if (node.IsScalar()) {
        out << path + "=" + QString::fromStdString(node.as<std::string>());
    }
}

QStringList keys(ZSettings& settings)
{
    // Closes any open group so that value(group) reads from the root.
    settings.endAllGroups();
    QStringList out;
    // Only these three groups are compared, so keys added under another group would go unseen.
    for (const char* group : {"General", "Scan", "Calibration"})
        flatten(settings.value(group), group, out);
    return out;
}

QStringList transformSteps(const LogCapture& log)
{
    // Only debug lines beginning with "StTransform-" count as steps, so other upgrader messages do
    // not affect the comparison.
    return log.textsStartingWith(QtDebugMsg, QStringLiteral("StTransform-"));
}

} // namespace

class TestKMOSettingsUpgrader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        // The chain stays empty until the KMO preset is loaded, which must log loadResources.
        QVERIFY(upgrader().transforms().empty());
        LogCapture log;
        AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(log.contains(QtDebugMsg, TAG + ">> ZCore::KMO::SKMOSettingsUpgrader::loadResources.."));
    }

    void chain()
    {
        QCOMPARE(ServicesRepo::settingsUpgrader(EDeviceClasses::KMO), &upgrader());
        QCOMPARE(static_cast<ZCore::Abstract::AService&>(upgrader()).tag(),
                 QStringLiteral("SKMOSettingsUpgrader"));
        QCOMPARE(int(upgrader().transforms().size()), 1);
        QCOMPARE(upgrader().transforms()[0]->tag(), QStringLiteral("StTransform-2.9.82-latest"));
        // A second loadResources must not append another copy of the transform.
        upgrader().loadResources();
        QCOMPARE(int(upgrader().transforms().size()), 1);
    }

    void upgrade_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("warning");
        // Each row holds the profile version, the expected return, the expected step lines and a
        // warning; "" skips the warning check.
        QTest::newRow("2.9.82") << "2.9.82" << true << QStringList{STEP} << "";
        QTest::newRow("2.10.0") << "2.10.0" << true << QStringList{STEP} << "";
        // Already at the application's version: the upgrade succeeds without running any
        // transform.
        QTest::newRow("2.11.10 untouched") << "2.11.10" << true << QStringList() << "";
        QTest::newRow("2.8.209 refused")
            << "2.8.209" << false << QStringList()
            << ">> could not find appropriate start transform for given target version: 2.11.10";
        QTest::newRow("newer refused") << "2.12.0" << false << QStringList()
                                       << ">> it is not possible to upgrade settings from newer version";
    }

    void upgrade()
    {
        QFETCH(QString, version);
        QFETCH(bool, result);
        QFETCH(QStringList, steps);
        QFETCH(QString, warning);
        ZSettings settings;
        // Two identical parses: one is upgraded in place, the other is the baseline.
        settings.parseRaw(profile(version));
        ZSettings original;
        original.parseRaw(profile(version));
        LogCapture log;
        // The rows expect the application's version to be 2.11.10.
        QCOMPARE(upgrader().upgradeSettings(&settings, MSettings::appVersion(), context()), result);
        QCOMPARE(transformSteps(log), steps);
        if (!warning.isEmpty())
            QCOMPARE(log.count(QtWarningMsg, TAG + warning), 1);
        // Only the version may change, and only to the application's.
        QStringList expected = keys(original);
        // On refusal the baseline is used unchanged, so every key, app_ver included, must be left
        // as read. On success only app_ver is rewritten: for the 2.10.0 row,
        // "General/app_ver=2.10.0" becomes "General/app_ver=2.11.10".
        if (result)
            expected.replaceInStrings(QRegularExpression("^General/app_ver=.*$"), "General/app_ver=2.11.10");
        QCOMPARE(keys(settings), expected);
    }

    void unloadDropsChain()
    {
        // DEFAULT unloads the upgrader and empties its chain. Loading KMO again rebuilds exactly
        // one transform and leaves the KMO preset active.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!upgrader().isLoaded());
        QVERIFY(upgrader().transforms().empty());
        AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QCOMPARE(int(upgrader().transforms().size()), 1);
    }
};

QTEST_GUILESS_MAIN(TestKMOSettingsUpgrader)
#include "tst_kmosettingsupgrader.moc"
