// The application as a user runs it, in a process of its own: the real start-up, an instrument emulated on
// a pseudo-terminal, sweeps, then the window closed. The same program is the child: started with the
// emulators' paths in TQS_CHILD_PTY it runs the application's start-up and a small driver that connects the
// instruments as the device connector does, waits for sweeps with a view selected, and closes the window.
#include "app/AppInitializer.h"
#include "charts/abstract/AChartView.h"
#include "core/common/IBoxPresenter.h"
#include "core/common/Logger.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/abstract/ASDataScan.h"
#include "ui/forms/MainWindow.h"

#include "support/AppFolders.h"
#include "support/EmuCommands.h"
#include "support/EmuFault.h"
#include "support/InstrumentEmulator.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The instruments' paths and their device classes, in connection order, separated by ';'.
const char* const CHILD_PTY = "TQS_CHILD_PTY";
const char* const CHILD_CLASSES = "TQS_CHILD_CLASSES";
const int RUN_TIMEOUT_MS = 90000;

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Boxes answer at once and are written out, so that the parent sees every text the user would have seen.
class PrintingBoxPresenter : public ZCore::IBoxPresenter {
public:
    QMessageBox::StandardButton present(const Box& box) override
    {
        say(QStringLiteral("box: %1 | %2").arg(box.title, box.text));
        return box.modal ? QMessageBox::Ok : QMessageBox::NoButton;
    }
};

// Plays the user: connects the instruments one after another once the window is up, lets each sweep with a
// view selected, and closes the window through its close event after the last. Before the next instrument the
// class changes to the next one's while a sweep request of the current one is in flight, as when another
// instrument answers on the link; the port closes after that.
class AppDriver : public QObject {
public:
    explicit AppDriver(QObject* parent) : QObject(parent)
    {
        _ports = qEnvironmentVariable(CHILD_PTY).split(QLatin1Char(';'));
        for (const QString& code : qEnvironmentVariable(CHILD_CLASSES).split(QLatin1Char(';')))
            _classes.append(ZData::EDeviceClasses(code.toInt()));
        connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
                [this] { ++_started; });
        connect(&_tick, &QTimer::timeout, this, &AppDriver::step);
        _tick.start(20);
        QTimer::singleShot(RUN_TIMEOUT_MS - 30000, this, [this] {
            MainWindow* window = ZApp::AppInitializer::instance().mainWindow();
            say(QStringLiteral(
                    "timeout in step %1 of instrument %2: %3 started, %4 sweeps, class %5, view %6")
                    .arg(int(_step))
                    .arg(_port)
                    .arg(_started)
                    .arg(_sweeps)
                    .arg(int(ZCore::AppConfigurator::instance().activeDeviceClass()))
                    .arg(window && window->getSelectedChartView() ? "selected" : "none"));
            QCoreApplication::exit(3);
        });
    }

private:
    enum class EStep { WINDOW, STARTED, SWEPT, DONE };

    void step()
    {
        MainWindow* window = ZApp::AppInitializer::instance().mainWindow();
        switch (_step) {
        case EStep::WINDOW:
            if (QThread::currentThread()->loopLevel() == 0 || !window)
                return;
            connectInstrument();
            return;
        case EStep::STARTED:
            if (_started <= _port || !watchSweeps())
                return;
            _step = EStep::SWEPT;
            return;
        case EStep::SWEPT:
            if (_sweeps < 2 || !window->getSelectedChartView())
                return;
            say(QStringLiteral("swept: %1")
                    .arg(QLatin1String(window->getSelectedChartView()->metaObject()->className())));
            if (_port + 1 < _ports.size()) {
                switchInstrument();
                return;
            }
            _step = EStep::DONE;
            window->close();
            return;
        case EStep::DONE:
            return;
        }
    }

    void connectInstrument()
    {
        ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
        port.config().port_name = _ports.value(_port);
        port.openWhenFree(QString());
        _step = EStep::STARTED;
    }

    // Waits for a sweep request in flight, then changes the class and connects the next instrument.
    void switchInstrument()
    {
        if (!ZData::DM::CommandQueue::instance().currentProcess())
            return;
        ++_port;
        say(QStringLiteral("switch with a request in flight"));
        disconnect(_sweep_watch);
        _sweeps = 0;
        ZCore::AppConfigurator::instance().loadPreset(_classes.value(_port));
        ZData::DM::SerialPort::instance().close(true);
        connectInstrument();
    }

    // Counts the sweeps of the class the instrument brought; false until its scan service is there.
    bool watchSweeps()
    {
        const ZCore::AppConfigurator& configurator = ZCore::AppConfigurator::instance();
        if (configurator.activeDeviceClass() != _classes.value(_port) || !configurator.current())
            return false;
        ZData::Abstract::ASDataScan* scan = configurator.current()->ds();
        if (!scan)
            return false;
        _sweep_watch = connect(scan, &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                               [this] { ++_sweeps; });
        return true;
    }

    QStringList _ports;
    QList<ZData::EDeviceClasses> _classes;
    int _port = 0;
    QTimer _tick;
    EStep _step = EStep::WINDOW;
    int _started = 0;
    int _sweeps = 0;
    QMetaObject::Connection _sweep_watch;
};

// Called while the application object is being built: the driver itself is made once events flow.
void startDriver()
{
    QCoreApplication* app = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        app, [app] { new AppDriver(app); }, Qt::QueuedConnection);
}

int runApplication(int argc, char** argv)
{
    // In the start-up's order: the settings manager, then the log (which owns the box presenter).
    ZCore::MSettings::instance();
    ZCore::Logger::instance().setBoxPresenter(std::make_unique<PrintingBoxPresenter>());
    qAddPreRoutine(startDriver);
    ZApp::AppInitializer& initializer = ZApp::AppInitializer::instance();
    initializer.setUseSplashScreen(true);
    const int exit_code = initializer.init(argc, argv);
    say(QStringLiteral("exit: %1").arg(exit_code));
    return exit_code;
}

// One run of the application in a process of its own, with data, home and temporary folders of its own.
struct AppRun {
    QString out;
    QString err;
    QString report;
    bool ended = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
};

// Runs the application on the emulators, which it connects in their order as the given classes.
AppRun runApplicationOn(const QList<TqsTest::InstrumentEmulator*>& emulators,
                        const QList<ZData::EDeviceClasses>& classes)
{
    AppRun run;
    QStringList ports;
    QStringList codes;
    for (TqsTest::InstrumentEmulator* emulator : emulators)
        ports << emulator->openPty();
    for (ZData::EDeviceClasses device_class : classes)
        codes << QString::number(int(device_class));
    AppFolders folders;
    if (ports.contains(QString()) || !folders.isValid())
        return run;
    QProcessEnvironment env = folders.environment();
    env.insert(QString::fromLatin1(CHILD_PTY), ports.join(QLatin1Char(';')));
    env.insert(QString::fromLatin1(CHILD_CLASSES), codes.join(QLatin1Char(';')));

    QProcess app;
    app.setProcessEnvironment(env);
    app.start(QCoreApplication::applicationFilePath(), QStringList());
    run.ended = app.waitForStarted() && app.waitForFinished(RUN_TIMEOUT_MS);
    if (!run.ended)
        app.kill();
    run.out = QString::fromUtf8(app.readAllStandardOutput());
    run.err = QString::fromUtf8(app.readAllStandardError());
    run.report = QStringLiteral("stdout:\n%1\nstderr (end):\n%2").arg(run.out, run.err.right(8000));
    run.status = app.exitStatus();
    run.code = app.exitCode();
    return run;
}

// Ended by itself with exit code 0 and no report of the sanitizers.
void verifyCleanEnd(const AppRun& run)
{
    QVERIFY2(run.ended, qPrintable(run.report));
    QVERIFY2(run.status == QProcess::NormalExit, qPrintable(run.report));
    QVERIFY2(!run.err.contains(QLatin1String("AddressSanitizer")), qPrintable(run.report));
    QVERIFY2(!run.err.contains(QLatin1String("runtime error:")), qPrintable(run.report));
    // Nothing failed on the way, the teardown included.
    QVERIFY2(!run.err.contains(QLatin1String(" CRITICAL ]")), qPrintable(run.report));
    QVERIFY2(run.out.contains(QStringLiteral("exit: 0")), qPrintable(run.report));
    QCOMPARE(run.code, 0);
}

} // namespace

class TestAppClose : public QObject {
    Q_OBJECT

private slots:
    // Closing the window while an instrument of any class sweeps ends the process cleanly: exit code 0, and
    // under the sanitizer build no invalid access (which would end it with an error and a report).
    void closeWhileSweeping_data()
    {
        QTest::addColumn<quint16>("type_code");
        QTest::addColumn<ZData::EDeviceClasses>("device_class");
        QTest::addColumn<QString>("view_class");
        QTest::newRow("two-port") << quint16(100) << ZData::EDeviceClasses::VNA_HX
                                  << QStringLiteral("ZChart::HX::ZHXChartView");
        QTest::newRow("reflectometer")
            << quint16(8) << ZData::EDeviceClasses::VNA_TQ << QStringLiteral("ZChart::TQ::ZTQChartView");
        QTest::newRow("spectrum analyzer")
            << quint16(104) << ZData::EDeviceClasses::KMO << QStringLiteral("ZChart::KMO::ZKMOChartView");
    }

    void closeWhileSweeping()
    {
        QFETCH(quint16, type_code);
        QFETCH(ZData::EDeviceClasses, device_class);
        QFETCH(QString, view_class);
        TqsTest::InstrumentEmulator emulator(type_code);
        const AppRun run = runApplicationOn({&emulator}, {device_class});
        verifyCleanEnd(run);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(run.out.contains(QStringLiteral("swept: ") + view_class), qPrintable(run.report));
        QVERIFY(emulator.requestCount() > 0);
        // A normal session asks the user nothing.
        QVERIFY2(!run.out.contains(QLatin1String("box: ")), qPrintable(run.report));
    }

    // Two-port, reflectometer, spectrum analyzer and two-port again, each class changing while a sweep
    // request of the one before is in flight: every class's pages are built and unloaded under requests,
    // and the window still closes cleanly.
    void classSwitchesWithRequestsInFlight()
    {
        const QList<quint16> types{100, 8, 104, 100};
        const QList<ZData::EDeviceClasses> classes{ZData::EDeviceClasses::VNA_HX,
                                                   ZData::EDeviceClasses::VNA_TQ, ZData::EDeviceClasses::KMO,
                                                   ZData::EDeviceClasses::VNA_HX};
        std::vector<std::unique_ptr<TqsTest::InstrumentEmulator>> owned;
        QList<TqsTest::InstrumentEmulator*> emulators;
        for (quint16 type : types) {
            owned.push_back(std::make_unique<TqsTest::InstrumentEmulator>(type));
            // Sweep replies take their time, so that one is in flight when the class changes.
            owned.back()->lock()->addFault(
                TqsTest::EmuFault::late(150).forCommand(TqsTest::EmuCmd::GET_SCAN_DATA).repeat(-1));
            emulators << owned.back().get();
        }
        const AppRun run = runApplicationOn(emulators, classes);
        verifyCleanEnd(run);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(run.out.count(QStringLiteral("switch with a request in flight")), 3);
        const QStringList swept{QStringLiteral("swept: ZChart::HX::ZHXChartView"),
                                QStringLiteral("swept: ZChart::TQ::ZTQChartView"),
                                QStringLiteral("swept: ZChart::KMO::ZKMOChartView"),
                                QStringLiteral("swept: ZChart::HX::ZHXChartView")};
        QStringList seen;
        for (const QString& line : run.out.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("swept: ")))
                seen << line;
        QVERIFY2(seen == swept, qPrintable(run.report));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(CHILD_PTY))
        return runApplication(argc, argv);
    QApplication app(argc, argv);
    TestAppClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appclose.moc"
