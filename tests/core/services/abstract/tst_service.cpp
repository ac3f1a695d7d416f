/*
 * Tests the AService load and unload life cycle and the ASwitchable on/off switch through two
 * fakes whose hooks log or record each call and return results set per row. lifeCycle runs a
 * space-separated series of load and unload operations and compares the returned flags, the
 * captured log and isLoaded. switching does the same with setEnabled requests made through an
 * ASwitchable reference. The expected logs fix the order: load builds resources before
 * connections, and unload tears down connections before resources.
 */
#include "core/services/abstract/AService.h"
#include "core/services/abstract/ASwitchable.h"

#include "support/LogCapture.h"

#include <QTest>

namespace {

// Logs every life-cycle step the way concrete services do.
class StepService : public ZCore::Abstract::AService {
public:
    QString tag() const override { return QStringLiteral("StepService"); }

    // logStep prefixes the tag and appends "..", at debug level unless another level is given, as
    // the k constants below spell out.
    bool loadConnections() override
    {
        logStep("Test::StepService::loadConnections");
        return load_connections_ok;
    }
    bool unloadConnections() override
    {
        logStep("Test::StepService::unloadConnections");
        return unload_connections_ok;
    }
    void loadResources() override { logStep("Test::StepService::loadResources"); }
    void unloadResources() override { logStep("Test::StepService::unloadResources"); }

    // Returned by the connection hooks, so rows can make loading or unloading fail.
    bool load_connections_ok = true;
    bool unload_connections_ok = true;
};

class Switch : public ZCore::Abstract::ASwitchable {
public:
    QString tag() const override { return QStringLiteral("Switch"); }

    bool loadActiveConnections() override
    {
        calls << QStringLiteral("loadActiveConnections");
        return load_ok;
    }
    bool unloadActiveConnections() override
    {
        calls << QStringLiteral("unloadActiveConnections");
        return unload_ok;
    }

    QStringList calls;
    bool load_ok = true;
    bool unload_ok = true;
};

// Expected log lines in the form level, tag, ">>", step name, "..", one per hook.
const QString kLoadRes = QStringLiteral("debug: StepService >> Test::StepService::loadResources..");
const QString kLoadCon = QStringLiteral("debug: StepService >> Test::StepService::loadConnections..");
const QString kUnloadCon = QStringLiteral("debug: StepService >> Test::StepService::unloadConnections..");
const QString kUnloadRes = QStringLiteral("debug: StepService >> Test::StepService::unloadResources..");

} // namespace

class TestService : public QObject {
    Q_OBJECT

private slots:
    void lifeCycle_data()
    {
        QTest::addColumn<QString>("operations");
        QTest::addColumn<bool>("loadConnectionsOk");
        QTest::addColumn<bool>("unloadConnectionsOk");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("loaded");

        QTest::newRow("load") << "load" << true << true << "1" << QStringList{kLoadRes, kLoadCon} << true;
        // A second load returns true without repeating any step and only warns.
        QTest::newRow("double load")
            << "load load" << true << true << "1 1"
            << QStringList{kLoadRes, kLoadCon,
                           "warning: StepService >> trying to load connections, but connections had been "
                           "already loaded"}
            << true;
        QTest::newRow("load unload") << "load unload" << true << true << "1 1"
                                     << QStringList{kLoadRes, kLoadCon, kUnloadCon, kUnloadRes} << false;
        // unload needs no prior load: both steps run and it returns true, and a repeat does the
        // same.
        QTest::newRow("unload never loaded")
            << "unload" << true << true << "1" << QStringList{kUnloadCon, kUnloadRes} << false;
        QTest::newRow("double unload")
            << "load unload unload" << true << true << "1 1 1"
            << QStringList{kLoadRes, kLoadCon, kUnloadCon, kUnloadRes, kUnloadCon, kUnloadRes} << false;
        // A failed loadConnections returns false and leaves the service unloaded, yet its
        // resources are not unloaded, and the next load builds them again.
        QTest::newRow("failing loadConnections")
            << "load" << false << true << "0"
            << QStringList{kLoadRes, kLoadCon, "warning: StepService >> failed to load connections"} << false;
        QTest::newRow("failed load builds resources again")
            << "load load" << false << true << "0 0"
            << QStringList{kLoadRes, kLoadCon, "warning: StepService >> failed to load connections",
                           kLoadRes, kLoadCon, "warning: StepService >> failed to load connections"}
            << false;
        // If unloadConnections fails, unloadResources is skipped, unload returns false and the
        // service stays loaded.
        QTest::newRow("failing unloadConnections keeps resources")
            << "load unload" << true << false << "1 0"
            << QStringList{kLoadRes, kLoadCon, kUnloadCon,
                           "warning: StepService >> failed to unload connections"}
            << true;
    }

    void lifeCycle()
    {
        QFETCH(QString, operations);
        QFETCH(bool, loadConnectionsOk);
        QFETCH(bool, unloadConnectionsOk);
        QFETCH(QString, results);
        QFETCH(QStringList, log);
        QFETCH(bool, loaded);

        StepService service;
        service.load_connections_ok = loadConnectionsOk;
        service.unload_connections_ok = unloadConnectionsOk;
        QVERIFY(!service.isLoaded());

        LogCapture captured;
        QStringList got;
        // Any word other than load counts as unload, and each result is recorded as 0 or 1.
        for (const QString& operation : operations.split(' ')) {
            const bool ok = operation == QLatin1String("load") ? service.load() : service.unload();
            got << QString::number(ok);
        }
        QCOMPARE(got.join(' '), results);
        QCOMPARE(captured.lines(), log);
        QCOMPARE(service.isLoaded(), loaded);
    }

    void baseTags()
    {
        // Both bases can be constructed directly and tag themselves with their class names.
        QCOMPARE(ZCore::Abstract::AService().tag(), QStringLiteral("AService"));
        QCOMPARE(ZCore::Abstract::ASwitchable().tag(), QStringLiteral("ASwitchable"));
    }

    void settingsStepIsInfo()
    {
        // A local subclass reaches logStep to pass an explicit level; QtInfoMsg prints as info.
        struct Restoring : StepService {
            void restore() const { logStep("Test::StepService::restoreSettings", QtInfoMsg); }
        } service;
        LogCapture captured;
        service.restore();
        QCOMPARE(captured.lines(),
                 QStringList{QStringLiteral("info: StepService >> Test::StepService::restoreSettings..")});
    }

    void switching_data()
    {
        QTest::addColumn<QString>("requests");
        QTest::addColumn<bool>("loadOk");
        QTest::addColumn<bool>("unloadOk");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("active");

        // Turning off a component that is not active returns false and calls no hook.
        QTest::newRow("off while inactive")
            << "0" << true << true << "0" << QStringList{} << QStringList{} << false;
        QTest::newRow("on") << "1" << true << true << "1" << QStringList{"loadActiveConnections"}
                            << QStringList{} << true;
        // A second on request returns true without calling the hook again.
        QTest::newRow("on twice") << "1 1" << true << true << "1 1" << QStringList{"loadActiveConnections"}
                                  << QStringList{} << true;
        QTest::newRow("on off") << "1 0" << true << true << "1 1"
                                << QStringList{"loadActiveConnections", "unloadActiveConnections"}
                                << QStringList{} << false;
        // A failed on leaves the component inactive with a warning, so the next request calls the
        // hook again.
        QTest::newRow("failing on") << "1" << false << true << "0" << QStringList{"loadActiveConnections"}
                                    << QStringList{"warning: Switch >> failed to load active connections"}
                                    << false;
        QTest::newRow("failing on is retried")
            << "1 1" << false << true << "0 0"
            << QStringList{"loadActiveConnections", "loadActiveConnections"}
            << QStringList{"warning: Switch >> failed to load active connections",
                           "warning: Switch >> failed to load active connections"}
            << false;
        // A failed off returns false and keeps the component active.
        QTest::newRow("failing off") << "1 0" << true << false << "1 0"
                                     << QStringList{"loadActiveConnections", "unloadActiveConnections"}
                                     << QStringList{"warning: Switch >> failed to unload active connections"}
                                     << true;
    }

    void switching()
    {
        QFETCH(QString, requests);
        QFETCH(bool, loadOk);
        QFETCH(bool, unloadOk);
        QFETCH(QString, results);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, log);
        QFETCH(bool, active);

        Switch component;
        component.load_ok = loadOk;
        component.unload_ok = unloadOk;
        // A new component starts disabled.
        QVERIFY(!component.isEnabled());

        LogCapture captured;
        // Requests go through the base reference, so the base class's setEnabled decides when the
        // overridden hooks are called.
        ZCore::Abstract::ASwitchable& base = component;
        QStringList got;
        // "1" asks to enable; anything else asks to disable.
        for (const QString& request : requests.split(' '))
            got << QString::number(base.setEnabled(request == QLatin1String("1")));
        QCOMPARE(got.join(' '), results);
        QCOMPARE(component.calls, calls);
        QCOMPARE(captured.lines(), log);
        QCOMPARE(base.isEnabled(), active);
    }
};

QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
