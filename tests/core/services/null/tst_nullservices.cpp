/*
 * Checks the null services for calibration, data scan, device params and traces: their Qt meta
 * identity, a repeatable silent load and unload cycle, and that they stay inert. parts() maps a
 * class name to its singleton seen through three bases, so data-driven rows can compare the
 * pointers qt_metacast returns for each. The singletons live across tests, so dataScanPauseButton
 * depends on running before anything else changes the pause flag.
 */
#include "core/services/null/SNullCalibration.h"
#include "core/services/null/SNullDataScan.h"
#include "core/services/null/SNullDeviceParams.h"
#include "core/services/null/SNullTraces.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace ZData::NullImpl;
using ZCore::Abstract::AService;

namespace {

// The three faces of a null service singleton.
struct Parts {
    // Three views of one object. Under multiple inheritance their addresses can differ, so each is
    // compared with the cast of its own name.
    QObject* object;
    AService* service;
    ZCore::ITaggable* singleton;
};

template <typename S> Parts partsOf()
{
    S& service = S::instance();
    // The TSingleton pointer then converts to ITaggable, which gives the third view.
    return {&service, &service, static_cast<ZCore::TSingleton<S>*>(&service)};
}

Parts parts(const QString& name)
{
    if (name == QLatin1String("SNullCalibration"))
        return partsOf<SNullCalibration>();
    if (name == QLatin1String("SNullDataScan"))
        return partsOf<SNullDataScan>();
    if (name == QLatin1String("SNullDeviceParams"))
        return partsOf<SNullDeviceParams>();
    // Any other name falls through to SNullTraces, so row names must match exactly.
    return partsOf<SNullTraces>();
}

} // namespace

class TestNullServices : public QObject {
    Q_OBJECT

private slots:
    void identity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");

        QTest::newRow("calibration") << "SNullCalibration"
                                     << "ZData::Abstract::ASCalibration";
        QTest::newRow("data scan") << "SNullDataScan"
                                   << "ZData::Abstract::ASDataScan";
        QTest::newRow("device params") << "SNullDeviceParams"
                                       << "ZData::Abstract::ASDeviceParams";
        QTest::newRow("traces") << "SNullTraces"
                                << "ZData::Abstract::ASTraces";
    }

    // Pages and charts reach the services only through these names.
    void identity()
    {
        QFETCH(QString, name);
        QFETCH(QString, role);

        const auto [object, service, singleton] = parts(name);

        const QByteArray own = "ZData::NullImpl::" + name.toLatin1();
        QCOMPARE(object->metaObject()->className(), own.constData());
        QCOMPARE(object->metaObject()->superClass()->className(), role.toLatin1().constData());
        // qt_metacast by class name returns the pointer adjusted to that base, and null for an
        // unknown name.
        QCOMPARE(object->qt_metacast(own.constData()), static_cast<void*>(object));
        QCOMPARE(object->qt_metacast(role.toLatin1().constData()), static_cast<void*>(object));
        QCOMPARE(object->qt_metacast("ZCore::Abstract::AService"), static_cast<void*>(service));
        const QByteArray singletonName = "ZCore::TSingleton<" + name.toLatin1() + ">";
        QCOMPARE(object->qt_metacast(singletonName.constData()), static_cast<void*>(singleton));
        QCOMPARE(object->qt_metacast("QObject"), static_cast<void*>(object));
        QCOMPARE(object->qt_metacast("ZData::NullImpl::Other"), nullptr);

        // no meta methods beyond those of the role interface
        QCOMPARE(object->metaObject()->methodCount(), object->metaObject()->superClass()->methodCount());

        // Both tags are the bare class name, without the namespace.
        QCOMPARE(service->tag(), name);
        QCOMPARE(singleton->tag(), name);
    }

    // Reuses the identity rows, so the cycle runs for all four services.
    void lifeCycleIsSilentAndRepeatable_data() { identity_data(); }

    void lifeCycleIsSilentAndRepeatable()
    {
        QFETCH(QString, name);

        AService* service = parts(name).service;
        LogCapture captured;
        // Loading and unloading twice must succeed each time. An extra unload when already
        // unloaded still returns true.
        service->initDependencies();
        for (int i = 0; i < 2; ++i) {
            QVERIFY(service->load());
            QVERIFY(service->isLoaded());
            QVERIFY(service->unload());
            QVERIFY(!service->isLoaded());
        }
        QVERIFY(service->unload());
        // No captured lines means the whole cycle logs nothing at any level.
        QCOMPARE(captured.lines(), QStringList{});
    }

    void calibrationNeverAnnounces()
    {
        SNullCalibration& calibration = SNullCalibration::instance();
        QSignalSpy started(&calibration, &ZData::Abstract::ASCalibration::signalStartedCalibration);
        QSignalSpy finished(&calibration, &ZData::Abstract::ASCalibration::signalFinishedCalibration);
        QVERIFY(calibration.load());
        QVERIFY(calibration.unload());
        QCOMPARE(started.count(), 0);
        QCOMPARE(finished.count(), 0);
    }

    // Runs before any other test touches the pause flag of the singleton.
    void dataScanPauseButton()
    {
        SNullDataScan& scan = SNullDataScan::instance();
        // The singleton starts paused.
        QVERIFY(scan.isPaused());
        QSignalSpy user(&scan, &ZData::Abstract::ASDataScan::signalUserScanPause);
        QSignalSpy system(&scan, &ZData::Abstract::ASDataScan::signalScanPause);

        scan.setUserScanPause(false);
        QVERIFY(!scan.isPaused());
        scan.setUserScanPause(true);
        QVERIFY(scan.isPaused());
        // The system pause emits its own signal. The counts below show that slotResetScan emits
        // neither pause signal.
        scan.setScanPause(false, true);
        QVERIFY(!scan.isPaused());
        scan.slotResetScan();
        scan.setScanPause(true, true);

        QCOMPARE(user.count(), 2);
        QCOMPARE(user.at(0).at(0).toBool(), false);
        QCOMPARE(user.at(1).at(0).toBool(), true);
        QCOMPARE(system.count(), 2);
        QCOMPARE(system.at(0).at(0).toBool(), false);
        QCOMPARE(system.at(1).at(0).toBool(), true);
        QVERIFY(scan.isPaused());
    }

    void everyOptionFails_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("bandwidth") << "BW=10,100,1000";
        QTest::newRow("scan range") << "SR=1000000,8800000000";
        QTest::newRow("presets") << "PR=4";
        QTest::newRow("empty values") << "PC=";
        QTest::newRow("unknown") << "XYZ=1";
    }

    void everyOptionFails()
    {
        QFETCH(QString, entry);

        // "KEY=v1,v2" is split at the first "="; "PC=" gives one empty value.
        const int separator = entry.indexOf('=');
        const QStringRef key = entry.leftRef(separator);
        const QVector<QStringRef> values = entry.midRef(separator + 1).split(',');
        SNullDeviceParams& params = SNullDeviceParams::instance();
        // Clears earlier data so each row parses from the same empty state.
        params.clearData();
        // Every entry, known key or not, must be refused.
        QVERIFY(!params.parseDeviceParam(key, values).ok);
    }
};

QTEST_GUILESS_MAIN(TestNullServices)
#include "tst_nullservices.moc"
