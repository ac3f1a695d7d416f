/*
 * Drives the whole process, from creating the QApplication to destroying it last. init parses the
 * flags, starts the logger, builds paths and the temp directory, and uses a lock file to decide
 * whether this process is the primary instance. A secondary instance only connects to the
 * primary's local server and returns 1 without showing a window. The primary shows the splash and
 * runs the start-up steps in a fixed order: managers, chart repositories, language, main window,
 * UI, preset and updater. It then runs the event loop, saves the stores and releases what it owns.
 * Each start-up component is a name and init pair, run by runInitSteps with its name shown on the
 * splash.
 */
#include "app/AppInitializer.h"

#include "app/LaunchOptions.h"
#include "app/ZSplashScreen.h"
#include "app/updater/AppUpdater.h"
#include "core/common/ASavedStore.h"
#include "core/common/Formats.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Generics.h"
#include "core/common/modules/Path.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MNotify.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "ui/configurator/ChartsRepo.h"
#include "ui/configurator/PFCharts.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/controllers/shared/PCShDevice.h"
#include "ui/forms/MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QFont>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimer>

namespace ZApp {

namespace Generics = ZCore::UtilityModules::Generics;

AppInitializer::AppInitializer() = default;

AppInitializer::~AppInitializer() = default;

QString AppInitializer::tag() const
{
    return QStringLiteral("AppInitializer");
}

// Each step depends on the ones before it. The QApplication must exist before the arguments are
// parsed, and the names must be set before the paths are built. The lock must be decided before
// IPC starts. Later steps take what earlier ones built, so the start-up order must be kept.
int AppInitializer::init(int& argc, char** argv)
{
    // These attributes are read when the QApplication is constructed, so they must be set before
    // the next line.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton, true);
    // Held locally so that init controls when it ends: it is reset only after cleanup has
    // destroyed the windows and sockets that need it.
    auto app = std::make_unique<QApplication>(argc, argv);

    // Needs the QApplication, because the parser reads QCoreApplication::arguments. For --help or
    // an unknown option, QCommandLineParser::process ends the process here, before any logging.
    parseLaunchOptions();

    QFont box_font = QApplication::font();
    box_font.setPointSize(10);
    // The 10-point font applies only to QMessageBox widgets; all other widgets keep the default
    // font.
    QApplication::setFont(box_font, "QMessageBox");

    QApplication::setApplicationName(QStringLiteral("TovrekQS"));
    // Built before the log, so that it is destroyed after it.
    ZCore::MSettings::instance();
    QApplication::setApplicationVersion(ZCore::MSettings::appVersion().toString());
    // The organization and application names feed QStandardPaths::AppDataLocation, so both must be
    // set before initPaths runs.
    QApplication::setOrganizationName(QStringLiteral("Plumo"));

    // Launch options are logged only after the logger is ready.
    initLogger();
    logLaunchOptions();
    initPaths();
    initDirs();
    // Decides _is_primary_instance, which initIPC then reads to choose between serving and
    // signalling.
    initSingleInstance();
    initIPC();

    // Stays 1 when this process gives way to a primary instance, so the caller sees a non-zero
    // exit code.
    int exit_code = 1;
    // With ignore_single_instance set, initSingleInstance has already made _is_primary_instance
    // true, so every such process takes the start-up branch.
    if (!_launch_options->ignore_single_instance && !_is_primary_instance) {
        logWarning(QStringLiteral(">> closing this secondary instance.."));
    } else {
        initStyle();
        initSplashScreen();
        // The language load and the default preset call MLocalization and AppConfigurator, so
        // their manager steps must run first. A failed manager is logged and start-up continues.
        initManagers();
        initChartRepos();
        loadDefaultLanguage();
        // Must come before initUI and initUpdater, which take this window, and after initIPC,
        // whose local server it connects to.
        initMainWindow();
        initUI();
        loadDefaultPreset();
        initUpdater();
        // The profile is restored as the first thing the event loop does.
        QTimer::singleShot(0, [] { ZCore::MSettings::instance().requestImmediateRestore(); });
        // On quit, the settings are asked to save while the application object still exists.
        connect(app.get(), &QCoreApplication::aboutToQuit, &ZCore::MSettings::instance(),
                &ZCore::MSettings::requestImmediateSave);
        // Closes the splash, then blocks in the event loop until the application quits.
        exit_code = exec();
        saveStores();
    }

    // Runs on both branches, so a secondary instance also releases its lock file object and its
    // options.
    cleanup();
    // The QApplication is destroyed last, after every widget is gone.
    app.reset();
    return exit_code;
}

void AppInitializer::setUseSplashScreen(bool use_splash_screen)
{
    _use_splash_screen = use_splash_screen;
}

LaunchOptions* AppInitializer::launchOptions() const
{
    return _launch_options.get();
}

MainWindow* AppInitializer::mainWindow() const
{
    return _main_window.get();
}

QString AppInitializer::tempDirPath() const
{
    return _temp_dir_path;
}

void AppInitializer::showSplashLoading(const QString& name, bool with_version)
{
    showSplashMessage(QStringLiteral("Loading %1...").arg(name), with_version);
}

// Does nothing when the splash is disabled or was not built. For example,
// showSplashLoading("MDevice") shows "Loading MDevice..." followed by the cached "\n\n<name> ver.
// <version>" suffix.
void AppInitializer::showSplashMessage(const QString& text, bool with_version)
{
    if (!_use_splash_screen)
        return;
    Z_ASSERT((_splash_screen) != nullptr);
    if (!_splash_screen)
        return;
    // Built on the first message, after init has set the application name and version, and reused
    // for every later message.
    if (_splash_version_suffix.isEmpty())
        _splash_version_suffix =
            QStringLiteral("\n\n%1 ver. %2")
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    _splash_screen->showMessage(with_version ? text + _splash_version_suffix : text, Qt::AlignLeft,
                                Qt::black);
}

void AppInitializer::parseLaunchOptions()
{
    QCommandLineParser parser;
    parser.addHelpOption();
    LaunchOptions::addOptions(parser);
    parser.process(QCoreApplication::arguments());
    // Created only after process succeeds, so launchOptions returns null until this point.
    _launch_options = std::make_unique<LaunchOptions>();
    _launch_options->readFrom(parser);
}

void AppInitializer::initLogger()
{
    ZCore::Logger& logger = ZCore::Logger::instance();
    // A failed logger init is reported but does not stop the start-up.
    if (!logger.init())
        reportFailedInit(logger.tag());
    // Registered once, before any manager starts, so that the type can travel through queued
    // signal connections.
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    logInfo(QStringLiteral(">> Qt build: ") + QStringLiteral(QT_VERSION_STR));
    logInfo(
        QStringLiteral(">> initializing application ver. %1..").arg(QCoreApplication::applicationVersion()));
}

void AppInitializer::logLaunchOptions()
{
    logWarning(QStringLiteral(">> parsed launch parameters: [ ") +
               QCoreApplication::arguments().join(QLatin1Char(' ')) + QStringLiteral(" ]"));
    logInfo(QStringLiteral(">> launch options configuration:\n") + _launch_options->toString());
}

void AppInitializer::initPaths()
{
    // AppDataLocation is a per-user directory. From it, every process of this application under
    // one user derives the same lock-file path, and from the application name the same server
    // name; this is how the instances find each other.
    const QString data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString app_name = QCoreApplication::applicationName();
    _instance_name = app_name + QStringLiteral("_instance");
    _lock_file_path = FMT_FILE_PATH.arg(data_dir, _instance_name, _lock_file_ext);
    _local_server_name = app_name + QStringLiteral("_local_server");
    // This temporary directory is handed to the updater, which downloads the installer into it.
    _temp_dir_path = FMT_PATH_2.arg(data_dir, _temp_dir_name);
}

void AppInitializer::initDirs()
{
    ZCore::Utility::logStep(tag(), "ZApp::AppInitializer::initDirs");
    ZCore::UtilityModules::Path::makeDir(_temp_dir_path, QStringLiteral("TEMP_DIR"));
}

void AppInitializer::initSingleInstance()
{
    // With this flag no lock file is created, and the process counts as primary.
    if (_launch_options->ignore_single_instance) {
        logWarning(QStringLiteral(">> single instance is ignored"));
        _is_primary_instance = true;
        return;
    }

    logInfo(QStringLiteral(">> target lockfile is located at: ") + _lock_file_path);
    _lock_file = std::make_unique<QLockFile>(_lock_file_path);
    // Never stale by age; a lock whose process is gone is still taken over.
    _lock_file->setStaleLockTime(0);
    // tryLock(0) does not wait: the lock is taken now or not at all.
    if (_lock_file->tryLock(0)) {
        logInfo(QStringLiteral(">> locked successfully lockfile, thus it is the primary instance"));
        _is_primary_instance = true;
        return;
    }

    // If the existing lock cannot be removed, _is_primary_instance stays false and init takes the
    // secondary path.
    if (!_lock_file->removeStaleLockFile()) {
        logWarning(QStringLiteral(
            "[ WIN ] >> failed to remove stale lockfile, thus it is not the primary instance"));
        return;
    }
    // Only the holder of the lock is the primary: without it the next instance would be one too,
    // and another instance may have taken the lock since the file was removed.
    if (_lock_file->tryLock(0)) {
        logInfo(QStringLiteral(
            "[ WIN ] >> successfully removed stale lockfile, thus it is the primary instance"));
        _is_primary_instance = true;
    } else {
        logWarning(QStringLiteral(">> failed to lock lockfile after removing a stale one, thus it is not the "
                                  "primary instance"));
    }
}

void AppInitializer::initIPC()
{
    // With this flag there is neither server nor client, so _local_server stays null and
    // initMainWindow skips its wake-up wiring.
    if (_launch_options->ignore_single_instance) {
        logWarning(QStringLiteral(">> IPC is ignored"));
        return;
    }
    // The logger is told which kind of instance this is before either side of the IPC starts.
    ZCore::Logger::instance().setPrimaryInstance(_is_primary_instance);
    if (_is_primary_instance)
        startLocalServer();
    else
        signalPrimaryInstance();
}

void AppInitializer::startLocalServer()
{
    const QString launched = QStringLiteral(">> the primary instance successfully launched local server: ");
    _local_server = std::make_unique<QLocalServer>();
    // Every connection is a wake-up call. Taking it keeps the queue of pending connections empty,
    // so that the server never stops listening however often it is called.
    connect(_local_server.get(), &QLocalServer::newConnection, this, &AppInitializer::takeWakeUpConnections);

    // The handler is connected before listening starts, so no early connection is missed.
    if (_local_server->listen(_local_server_name)) {
        logInfo(launched + _local_server_name);
        return;
    }
    // Only an address already in use is retried. Any other error leaves the server object in place
    // but not listening.
    if (_local_server->serverError() != QAbstractSocket::AddressInUseError) {
        logWarning(QStringLiteral(">> failed to launch local server.\nGot error: ") +
                   _local_server->errorString());
        return;
    }

    logWarning(
        QStringLiteral(">> target address for local server cannot be used: %1.\nRemoving server and trying "
                       "to launch it one more time..")
            .arg(_local_server_name));
    // QLocalServer::removeServer clears a leftover entry under that name, such as one left by a
    // process that ended without closing its server.
    if (!QLocalServer::removeServer(_local_server_name)) {
        logWarning(QStringLiteral(">> failed to remove local server. Something is wrong.."));
        return;
    }
    logInfo(QStringLiteral(">> successfully removed local server. Launching it one more time.."));
    // A second failure is only logged, and start-up continues without a wake-up channel.
    if (_local_server->listen(_local_server_name))
        logInfo(launched + _local_server_name);
    else
        logWarning(QStringLiteral(">> again failed to launch local server.\nGot error: ") +
                   _local_server->errorString());
}

void AppInitializer::signalPrimaryInstance()
{
    // Nothing is written: the connection itself is the message.
    QLocalSocket socket;
    // Success is judged by isOpen right after connectToServer, without waiting. The socket closes
    // when it goes out of scope at the end of this function.
    socket.connectToServer(_local_server_name, QIODevice::ReadWrite);
    if (socket.isOpen())
        logInfo(QStringLiteral(">> signaled the primary instance of running this secondary one"));
    else
        logWarning(
            QStringLiteral(">> failed to connect to the primary instance from this secondary one. Something "
                           "is wrong.."));
}

void AppInitializer::takeWakeUpConnections()
{
    // Drains every pending connection, since a single newConnection signal can stand for several.
    while (QLocalSocket* socket = _local_server->nextPendingConnection()) {
        logInfo(QStringLiteral(">> a secondary instance asked to raise the main window"));
        // abort drops the link at once. deleteLater frees the socket, which the server created,
        // once control is back in the event loop.
        socket->abort();
        socket->deleteLater();
    }
}

void AppInitializer::initStyle()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Loaded from the Qt resource system after the Fusion style is set, so the sheet applies on
    // top of that style.
    ZCore::UtilityModules::UI::loadStyleSheet(QStringLiteral(":/styles/default.qss"));
}

void AppInitializer::initSplashScreen()
{
    if (!_use_splash_screen)
        return;
    // Reads _splash_screen_dark from the profile; the default of 0 holds when no profile can be
    // copied.
    readSplashVariant();
    // Only 0 (white background) and 1 (black background) build a splash. Any other value, such as
    // 2, leaves _splash_screen null.
    if (_splash_screen_dark != 0 && _splash_screen_dark != 1)
        return;

    const QSize size(500, 300);
    // A 500x300 pixmap with the logo centred on the chosen background, framed by a 2-pixel black
    // border.
    QPixmap pixmap = Generics::pixmapWithCentredImage(QStringLiteral(":/logo_pic"), size,
                                                      _splash_screen_dark == 1 ? Qt::black : Qt::white);
    Generics::drawFrame(pixmap, 2, Qt::black, Qt::MiterJoin);
    _splash_screen = std::make_unique<ZSplashScreen>(pixmap);
    _splash_screen->show();
}

void AppInitializer::readSplashVariant()
{
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copySettingsTo(&settings))
        return;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    bool is_integer = false;
    // The value is stored as text and parsed. "1" gives 1 (dark) and "abc" fails to parse and
    // gives 0 (light). "2" is kept as 2, which suppresses the splash.
    const int variant =
        settings.value(QStringLiteral("use_splash_screen_dark")).as<QString>(QString()).toInt(&is_integer);
    _splash_screen_dark = is_integer ? variant : 0;
}

QList<AppInitializer::InitStep> AppInitializer::managerSteps() const
{
    // The steps run in this order. Each initStep resolves its singleton only when runInitSteps
    // asks for its name, so a manager not created earlier is created at its own step.
    return {
        initStep<ZCore::LM::TranslateRegistry>(),
        initStep<ZCore::MLocalization>(),
        initStep<ZCore::MNotify>(),
        initStep<ZData::DM::CommandQueue>(),
        {[] { return ServicesRepo::tag(); },
         [] {
             // ServicesRepo's init reports no result, so this step always counts as a success.
             ServicesRepo::init();
             return true;
         }},
        initStep<ZCore::AppConfigurator>(),
        initStep<ZCore::MSettings>(),
        initStep<ZData::MDeviceMessage>(),
        initStep<ZData::DM::SerialPort>(),
        initStep<ZData::MConnection>(),
        initStep<ZData::MDevice>(),
        initStep<ZData::MDeviceID>(),
        {[] { return ZData::MServer::instance().tag(); },
         [this] {
             // The server client lives below the application layer; it gets the one option it reads.
             Z_ASSERT((_launch_options) != nullptr);
             ZData::MServer& server = ZData::MServer::instance();
             // Missing options count as HTTP not forced.
             server.setForceHttp(_launch_options && _launch_options->force_http);
             return server.init();
         }},
    };
}

void AppInitializer::runInitSteps(const QList<InitStep>& steps)
{
    for (const InitStep& step : steps) {
        // The name is fetched and shown before init runs, so the splash names the component being
        // started. A false result is logged and the loop moves on to the next step.
        const QString name = step.name();
        showSplashLoading(name);
        if (!step.init())
            reportFailedInit(name);
    }
}

// qtTrId returns the ID itself when no translation is found, and that is the value compared here.
// With the name "MDevice" and no language loaded, the result is "failed to init: MDevice.\nPlease,
// contact support."; a translated text must contain %1 for the name.
QString AppInitializer::failedInitText(const QString& translated, const QString& name)
{
    // A manager can fail before any language is loaded; the user then gets the English text, not the ID.
    const QString text = translated == QLatin1String("wb_err_failed_manager_init")
                             ? QStringLiteral("failed to init: %1.\nPlease, contact support.")
                             : translated;
    return text.arg(name);
}

void AppInitializer::reportFailedInit(const QString& name)
{
    // Logged at critical level under the Generics tag rather than this class's tag.
    ZCore::Utility::logLine(Generics::tag(), QtCriticalMsg,
                            QStringLiteral(">> ") +
                                failedInitText(qtTrId("wb_err_failed_manager_init"), name));
}

void AppInitializer::initManagers()
{
    runInitSteps(managerSteps());
}

void AppInitializer::initChartRepos()
{
    // Runs after the managers and before the main window, with the same splash and failure
    // handling.
    runInitSteps({initStep<UI::UIConfig::PFCharts>(), initStep<UI::UIConfig::ChartsRepo>()});
}

void AppInitializer::loadDefaultLanguage()
{
    showSplashLoading(QStringLiteral("application's default language"));
    // Needs MLocalization, whose init ran among the manager steps.
    ZCore::MLocalization::instance().loadDefaultLanguage();
}

void AppInitializer::initMainWindow()
{
    showSplashLoading(QStringLiteral("MainWindow"));
    logInfo(QStringLiteral(">> loading Main Window.."));
    _main_window = std::make_unique<MainWindow>();
    // With this flag there is no local server to wire to the window.
    if (_launch_options->ignore_single_instance)
        return;
    Z_ASSERT((_local_server) != nullptr);
    // This is the second receiver of newConnection. takeWakeUpConnections was connected first, so
    // it drains the sockets before the window is raised.
    if (_local_server)
        connect(_local_server.get(), &QLocalServer::newConnection, _main_window.get(),
                &MainWindow::slotActivateWindow);
}

void AppInitializer::initUI()
{
    Z_ASSERT((_main_window) != nullptr);
    UI::UIConfig::PgControllersRepo& controllers = UI::UIConfig::PgControllersRepo::instance();
    showSplashLoading(controllers.tag());
    // The device page lives above the launch options; it gets the one option it reads.
    Controller::Shared::PCShDevice::setForceFirmwareUpdate(_launch_options &&
                                                           _launch_options->force_firmware_update);
    // Populates the controller lists with the main window built by initMainWindow.
    controllers.populateLists(_main_window.get());
    runInitSteps({initStep<UI::UIConfigurator>()});
}

void AppInitializer::loadDefaultPreset()
{
    showSplashMessage(QStringLiteral("Setting default application preset..."));
    // Needs AppConfigurator, which was initialised among the manager steps.
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
}

void AppInitializer::initUpdater()
{
    Updater::AppUpdater& updater = Updater::AppUpdater::instance();
    // All three setters run before init, which builds the installer path and the dialogs from the
    // temp path and window set here.
    updater.setUseDevUpdates(_launch_options && _launch_options->use_dev_updates);
    updater.setMainWindow(_main_window.get());
    updater.setTempDirPath(_temp_dir_path);
    // A false init is reported and start-up continues.
    if (!updater.init())
        reportFailedInit(updater.tag());
}

int AppInitializer::exec()
{
    // The splash closes only now, after every start-up step has shown its message.
    if (_use_splash_screen) {
        Z_ASSERT((_splash_screen) != nullptr);
        if (_splash_screen)
            _splash_screen->close();
        // Its picture and window surface would otherwise stay resident for the whole session.
        _splash_screen.reset();
    }
    return QApplication::exec();
}

void AppInitializer::saveStores()
{
    // Here, while everything a write needs still exists; the stores' owners are destroyed after
    // main returns and write nothing then.
    if (!ZCore::ASavedStore::saveAllStores())
        logWarning(QStringLiteral(">> not every store could be saved before exit"));
}

void AppInitializer::cleanup()
{
    _launch_options.reset();
    _splash_screen.reset();
    // Releasing the lock file object unlocks the file, so a process started after this point can
    // become primary.
    _lock_file.reset();
    _local_server.reset();
    // The main window goes last among these, and the QApplication outlives them all.
    _main_window.reset();
}

void AppInitializer::logInfo(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, text);
}

void AppInitializer::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

} // namespace ZApp
