/*
 * Qt Test cases for the services repository and the AppConfigurator singleton, which loads one
 * preset of services per device class. The repository is built once and the configurator is
 * initialised, and later functions rely on the state earlier ones leave: Qt Test runs slots in
 * declaration order, loadPreset rows chain from the class the previous row made active, and
 * several functions end by loading DEFAULT again. Each device class maps to a row of five services
 * (calibration, data scan, device params, settings upgrader, traces), and a preset holds those
 * same five pointers. An ASConnector over the data scan list is checked for one connection per
 * list entry.
 */
#include "support/LogCapture.h"

#include "core/configurator/ASConnector.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/SHXSettingsUpgrader.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/STQSettingsUpgrader.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/default/SDefSettingsUpgrader.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/SKMOSettingsUpgrader.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/null/SNullCalibration.h"
#include "core/services/null/SNullDataScan.h"
#include "core/services/null/SNullDeviceParams.h"
#include "core/services/null/SNullSettingsUpgrader.h"
#include "core/services/null/SNullTraces.h"
#include "core/services/qftest/SQFTDataScan.h"

#include <QSignalSpy>
#include <QTest>

using ZCore::AppConfigPreset;
using ZCore::AppConfigurator;
using ZCore::Default::SDefSettingsUpgrader;
using ZCore::NullImpl::SNullSettingsUpgrader;
using ZData::EDeviceClasses;
using ZData::QFT::SQFTDataScan;
using namespace ZData::NullImpl;

namespace {

// Records the configurator's announcements in the order they arrive.
class Announcements : public QObject {
public:
    // One entry per announcement: "changing", "changed N" with N as the class int, or "post".
    QStringList seen;

    // The connections use this object as context, so they end when it is destroyed at the end of
    // each row and announcements never pile up across rows.
    Announcements()
    {
        AppConfigurator& configurator = AppConfigurator::instance();
        connect(&configurator, &AppConfigurator::signalChangingPreset, this, [this] { seen << "changing"; });
        connect(&configurator, &AppConfigurator::signalChangedPreset, this,
                [this](EDeviceClasses device_class) {
                    seen << QStringLiteral("changed %1").arg(int(device_class));
                });
        connect(&configurator, &AppConfigurator::signalPostChangedPreset, this, [this] { seen << "post"; });
    }
};

class PauseReceiver : public QObject {
public:
    // Each call of the slot appends its argument, so the list size counts deliveries.
    QList<bool> received;
    void slotScanPause(bool is_paused) { received << is_paused; }
};

} // namespace

class TestAppConfigurator : public QObject {
    Q_OBJECT

    static AppConfigurator& configurator() { return AppConfigurator::instance(); }

private slots:
    // Runs first: repository and configurator initialised, no preset loaded yet.
    void beforeFirstLoad()
    {
        LogCapture log;
        ServicesRepo::init();
        // The first debug message must be the repository's init message, logged before any service
        // is built.
        QCOMPARE(log.texts(QtDebugMsg).first(),
                 QStringLiteral("ServicesRepo >> initializing services repo.."));
        // Each upgrader logs its unload as it is built: role by role, and within the role in class
        // order, the null upgrader taking its place in the QFT column.
        QStringList upgraders;
        // The owner is the text before the first " >> "; only upgraders logging an unloadResources
        // step count, each once at its first appearance, so the list keeps the build order.
        for (const QString& text : log.texts(QtDebugMsg)) {
            const QString owner = text.section(QStringLiteral(" >> "), 0, 0);
            if (owner.endsWith(QStringLiteral("SettingsUpgrader")) && text.contains("unloadResources") &&
                !upgraders.contains(owner))
                upgraders << owner;
        }
        QCOMPARE(upgraders, (QStringList{"SDefSettingsUpgrader", "STQSettingsUpgrader", "SHXSettingsUpgrader",
                                         "SNullSettingsUpgrader", "SKMOSettingsUpgrader"}));

        QSignalSpy initialized(&configurator(), &AppConfigurator::signalInitialized);
        // init must succeed and emit signalInitialized exactly once.
        QVERIFY(configurator().init());
        QCOMPARE(initialized.count(), 1);
        QVERIFY(log.contains(QtDebugMsg, "AppConfigurator >> ZCore::AppConfigurator::init.."));

        // -1 marks that no class is active before the first loadPreset.
        QCOMPARE(int(configurator().activeDeviceClass()), -1);
        // Clearing the log isolates the warning that current() raises while no class is active.
        log.clear();
        QCOMPARE(configurator().current(), nullptr);
        QCOMPARE(
            log.count(QtWarningMsg, "failed expression: _active_device_class != ZData::EDeviceClasses(-1)"),
            1);
        // Services find their siblings before any preset is loaded.
        QVERIFY(configurator().presetFor(EDeviceClasses::VNA_HX));
        // Class 9 lies outside the table, and presetFor gives the DEFAULT preset for it instead of
        // null.
        QCOMPARE(configurator().presetFor(EDeviceClasses(9)),
                 configurator().presetFor(EDeviceClasses::DEFAULT));
        // init alone loads no upgrader; the default one stays unloaded until a preset using it is
        // loaded.
        QVERIFY(!SDefSettingsUpgrader::instance().isLoaded());
    }

    void repositoryRows_data()
    {
        // Classes are ints in enum order, 0 to 5; services are stored as QObject pointers so rows
        // of different service types compare by identity.
        QTest::addColumn<int>("device_class");
        QTest::addColumn<QObject*>("calibration");
        QTest::addColumn<QObject*>("data_scan");
        QTest::addColumn<QObject*>("device_params");
        QTest::addColumn<QObject*>("upgrader");
        QTest::addColumn<QObject*>("traces");
        QObject* def = &SDefSettingsUpgrader::instance();
        QObject* null = &SNullSettingsUpgrader::instance();
        QObject* null_cb = &SNullCalibration::instance();
        QObject* null_ds = &SNullDataScan::instance();
        QObject* null_dp = &SNullDeviceParams::instance();
        QObject* null_tr = &SNullTraces::instance();
        // DEFAULT and BEX share the null services plus the default upgrader; VNA_QF_TEST has only
        // its own data scan and takes the null upgrader; VNA_TQ, VNA_HX and KMO have five services
        // of their own.
        QTest::newRow("DEFAULT") << 0 << null_cb << null_ds << null_dp << def << null_tr;
        QTest::newRow("VNA_TQ") << 1 << static_cast<QObject*>(&ZData::TQ::STQCalibration::instance())
                                << static_cast<QObject*>(&ZData::TQ::STQDataScan::instance())
                                << static_cast<QObject*>(&ZData::TQ::STQDeviceParams::instance())
                                << static_cast<QObject*>(&ZCore::TQ::STQSettingsUpgrader::instance())
                                << static_cast<QObject*>(&ZData::TQ::STQTraces::instance());
        QTest::newRow("VNA_HX") << 2 << static_cast<QObject*>(&ZData::HX::SHXCalibration::instance())
                                << static_cast<QObject*>(&ZData::HX::SHXDataScan::instance())
                                << static_cast<QObject*>(&ZData::HX::SHXDeviceParams::instance())
                                << static_cast<QObject*>(&ZCore::HX::SHXSettingsUpgrader::instance())
                                << static_cast<QObject*>(&ZData::HX::SHXTraces::instance());
        QTest::newRow("VNA_QF_TEST") << 3 << null_cb << static_cast<QObject*>(&SQFTDataScan::instance())
                                     << null_dp << null << null_tr;
        QTest::newRow("KMO") << 4 << static_cast<QObject*>(&ZData::KMO::SKMOCalibration::instance())
                             << static_cast<QObject*>(&ZData::KMO::SKMODataScan::instance())
                             << static_cast<QObject*>(&ZData::KMO::SKMODeviceParams::instance())
                             << static_cast<QObject*>(&ZCore::KMO::SKMOSettingsUpgrader::instance())
                             << static_cast<QObject*>(&ZData::KMO::SKMOTraces::instance());
        QTest::newRow("BEX") << 5 << null_cb << null_ds << null_dp << def << null_tr;
    }

    // Until a mode's own services are built its row holds the null services.
    void repositoryRows()
    {
        QFETCH(int, device_class);
        QFETCH(QObject*, calibration);
        QFETCH(QObject*, data_scan);
        QFETCH(QObject*, device_params);
        QFETCH(QObject*, upgrader);
        QFETCH(QObject*, traces);
        const auto c = EDeviceClasses(device_class);
        // Each lookup is cast to QObject* so QCOMPARE sees one pointer type on both sides.
        QCOMPARE(static_cast<QObject*>(ServicesRepo::calibration(c)), calibration);
        QCOMPARE(static_cast<QObject*>(ServicesRepo::dataScan(c)), data_scan);
        QCOMPARE(static_cast<QObject*>(ServicesRepo::deviceParams(c)), device_params);
        QCOMPARE(static_cast<QObject*>(ServicesRepo::settingsUpgrader(c)), upgrader);
        QCOMPARE(static_cast<QObject*>(ServicesRepo::traces(c)), traces);

        // The preset for a class must hold exactly the repository's five services for that class,
        // each in the same role.
        const AppConfigPreset* preset = configurator().presetFor(c);
        QVERIFY(preset);
        QCOMPARE(preset->cb(), ServicesRepo::calibration(c));
        QCOMPARE(preset->ds(), ServicesRepo::dataScan(c));
        QCOMPARE(preset->dp(), ServicesRepo::deviceParams(c));
        QCOMPARE(preset->su(), ServicesRepo::settingsUpgrader(c));
        QCOMPARE(preset->tr(), ServicesRepo::traces(c));
    }

    void repositoryOutsideTable_data()
    {
        QTest::addColumn<int>("device_class");
        // 6 equals _COUNT, one past the last class, and 9 lies further out.
        QTest::newRow("none") << -1;
        QTest::newRow("count") << 6;
        QTest::newRow("far") << 9;
    }

    void repositoryOutsideTable()
    {
        QFETCH(int, device_class);
        LogCapture log;
        // Each lookup returns null and logs one bound warning. The class is compared as quint32,
        // so -1 becomes 4294967295 and fails the same "< _COUNT" test as 6 and 9; two lookups give
        // the count of 2.
        QCOMPARE(ServicesRepo::dataScan(EDeviceClasses(device_class)), nullptr);
        QCOMPARE(ServicesRepo::settingsUpgrader(EDeviceClasses(device_class)), nullptr);
        QCOMPARE(log.count(QtWarningMsg, "quint32(device_class) < quint32(ZData::EDeviceClasses::_COUNT)"),
                 2);
    }

    void loadPreset_data()
    {
        QTest::addColumn<int>("device_class");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("fallback");

        // Rows run in order, each from the class the row before left active.
        QTest::newRow("DEFAULT first") << 0 << QStringList{"changing", "changed 0", "post"} << 0 << false;
        // Loading the class already active still announces changing and post but emits no change.
        QTest::newRow("DEFAULT again") << 0 << QStringList{"changing", "post"} << 0 << false;
        // Class 9 falls back to DEFAULT, which is already active, so no change is announced even
        // though the fallback warning is logged.
        QTest::newRow("unknown while DEFAULT") << 9 << QStringList{"changing", "post"} << 0 << true;
        QTest::newRow("BEX from DEFAULT") << 5 << QStringList{"changing", "changed 5", "post"} << 5 << false;
        // From BEX the fallback to DEFAULT is a real switch, so "changed 0" is announced.
        QTest::newRow("unknown from BEX") << 9 << QStringList{"changing", "changed 0", "post"} << 0 << true;
        QTest::newRow("VNA_TQ from DEFAULT")
            << 1 << QStringList{"changing", "changed 1", "post"} << 1 << false;
        QTest::newRow("DEFAULT from VNA_TQ")
            << 0 << QStringList{"changing", "changed 0", "post"} << 0 << false;
    }

    void loadPreset()
    {
        QFETCH(int, device_class);
        QFETCH(QStringList, announced);
        QFETCH(int, active);
        QFETCH(bool, fallback);

        // Built inside the row after the previous row's object is gone, so seen holds only this
        // row's announcements.
        Announcements announcements;
        QSignalSpy changed(&configurator(), &AppConfigurator::signalChangedPreset);
        LogCapture log;
        configurator().loadPreset(EDeviceClasses(device_class));

        QCOMPARE(announcements.seen, announced);
        // The signal argument is checked only on rows where a change was emitted.
        if (changed.count() == 1)
            QCOMPARE(changed.at(0).at(0).value<EDeviceClasses>(), EDeviceClasses(active));
        QCOMPARE(int(configurator().activeDeviceClass()), active);
        // After loading, current() must be the very preset object that presetFor gives for the
        // active class.
        QCOMPARE(configurator().current(), configurator().presetFor(EDeviceClasses(active)));
        QCOMPARE(log.contains(QtWarningMsg, "AppConfigurator >> there's no known app config preset for this "
                                            "device class, thus the default one'll be used"),
                 fallback);
        // A row counts as unchanged when it announces no change to the class that ends up active,
        // and only then is the already-loaded info message expected. For "unknown while DEFAULT",
        // active is 0 and "changed 0" is absent, so same is true.
        const bool same = !announced.contains(QStringLiteral("changed %1").arg(active));
        QCOMPARE(log.contains(QtInfoMsg, "AppConfigurator >> target app config preset's been already loaded, "
                                         "no changes needed"),
                 same);

        // Exactly the upgrader of the active preset is loaded.
        const bool mode_less = active == 0 || active == 5;
        // DEFAULT and BEX use the default upgrader, VNA_TQ, VNA_HX and KMO their own, and the
        // remaining class the null one; a switch also unloads the upgrader left behind, so after
        // VNA_TQ to DEFAULT only the default upgrader reads as loaded.
        const bool own = active == 1 || active == 2 || active == 4;
        QCOMPARE(SDefSettingsUpgrader::instance().isLoaded(), mode_less);
        QCOMPARE(ZCore::TQ::STQSettingsUpgrader::instance().isLoaded(), active == 1);
        QCOMPARE(ZCore::HX::SHXSettingsUpgrader::instance().isLoaded(), active == 2);
        QCOMPARE(ZCore::KMO::SKMOSettingsUpgrader::instance().isLoaded(), active == 4);
        QCOMPARE(SNullSettingsUpgrader::instance().isLoaded(), !mode_less && !own);
    }

    void loadPresetLogsDisplayName()
    {
        LogCapture log;
        configurator().loadPreset(EDeviceClasses::BEX);
        // The info line names the class by its display name rather than its enum value.
        QVERIFY(log.contains(QtInfoMsg, "AppConfigurator >> loading app config preset for: Tovrek BEX"));
        // Loading DEFAULT again lets the functions that follow start from DEFAULT.
        configurator().loadPreset(EDeviceClasses::DEFAULT);
    }

    void presetForTestClass()
    {
        const AppConfigPreset* preset = configurator().presetFor(EDeviceClasses::VNA_QF_TEST);
        QVERIFY(preset);
        QCOMPARE(preset->ds(), &SQFTDataScan::instance());
        QCOMPARE(preset->cb(), &SNullCalibration::instance());
        QCOMPARE(preset->dp(), &SNullDeviceParams::instance());
        QCOMPARE(preset->su(), &SNullSettingsUpgrader::instance());
        QCOMPARE(preset->tr(), &SNullTraces::instance());
    }

    // A preset with a missing service reports it and still handles the others.
    void presetWithMissingService()
    {
        LogCapture log;
        // A null data scan is reported once at construction, and the preset is still built.
        AppConfigPreset preset(&SNullCalibration::instance(), nullptr, &SNullDeviceParams::instance(),
                               &SNullSettingsUpgrader::instance(), &SNullTraces::instance());
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_ds) != nullptr"), 1);
        preset.load();
        QVERIFY(SNullTraces::instance().isLoaded());
        preset.unload();
        QVERIFY(!SNullTraces::instance().isLoaded());
        // load and unload each report the null data scan once more, giving 3, while the other
        // services are still loaded and unloaded.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_ds) != nullptr"), 3);
        // DEFAULT is already active, so loading it directly would count as no change; switching to
        // VNA_TQ first makes the configurator load DEFAULT's services again after the standalone
        // preset unloaded null services they share.
        configurator().loadPreset(EDeviceClasses::VNA_TQ);
        configurator().loadPreset(EDeviceClasses::DEFAULT);
    }

    void connectorReachesEveryDataScan()
    {
        // The list has one entry per device class, so a service standing in for several classes
        // appears more than once.
        const QList<ZData::Abstract::ASDataScan*> list = ServicesRepo::dataScanList();
        QCOMPARE(list.size(), int(EDeviceClasses::_COUNT));
        ZCore::Connector::ASConnector<ZData::Abstract::ASDataScan> connector(list);

        PauseReceiver receiver;
        // The connector connects the signal of each list entry to the receiver, duplicate entries
        // included.
        connector.connect(&ZData::Abstract::ASDataScan::signalScanPause, &receiver,
                          &PauseReceiver::slotScanPause);
        // One emission from the null data scan reaches the receiver once per connection made to
        // it.
        SNullDataScan::instance().setScanPause(true, true);
        // One connection per row the null data scan stands in.
        QCOMPARE(receiver.received.size(), int(list.count(&SNullDataScan::instance())));

        LogCapture log;
        // A null receiver is rejected with one warning for the whole call, not one per list entry.
        connector.connect(&ZData::Abstract::ASDataScan::signalScanPause, static_cast<PauseReceiver*>(nullptr),
                          &PauseReceiver::slotScanPause);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (receiver) != nullptr"), 1);
    }
};

QTEST_GUILESS_MAIN(TestAppConfigurator)
#include "tst_appconfigurator.moc"
