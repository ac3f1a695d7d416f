#pragma once

#include "core/common/TSingleton.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class LaunchOptions;
class MainWindow;
class QLocalServer;
class QLockFile;
class TstAppInitializer;

namespace ZApp {

class ZSplashScreen;

// Runs the whole life of the process: creates the application object, keeps one instance per
// user, initialises every manager in order, shows the main window, runs the event loop and
// deletes what it owns when the loop ends.
class AppInitializer : public QObject, public ZCore::TSingleton<AppInitializer> {
    Q_OBJECT
    friend class ZCore::TSingleton<AppInitializer>;
    friend class ::TstAppInitializer;

public:
    ~AppInitializer() override;

    QString tag() const override;

    // Start-up, event loop and clean-up; 1 for a secondary instance, else the event loop's result.
    int init(int& argc, char** argv);

    void setUseSplashScreen(bool use_splash_screen);

    // Valid from the parsing of the command line until the clean-up.
    LaunchOptions* launchOptions() const;
    // Valid from its creation until the clean-up; the parent of dialogs.
    MainWindow* mainWindow() const;
    QString tempDirPath() const;

    void showSplashLoading(const QString& name, bool with_version = true);
    void showSplashMessage(const QString& text, bool with_version = true);

private:
    // One component of an ordered initialisation: its name on the splash and its init.
    struct InitStep {
        std::function<QString()> name;
        std::function<bool()> init;
    };

    template <typename T> static InitStep initStep()
    {
        return {[] { return T::instance().tag(); }, [] { return T::instance().init(); }};
    }

    AppInitializer();

    void parseLaunchOptions();
    void initLogger();
    void logLaunchOptions();
    void initPaths();
    void initDirs();
    void initSingleInstance();
    void initIPC();
    void startLocalServer();
    void signalPrimaryInstance();
    void takeWakeUpConnections();
    void initStyle();
    void initSplashScreen();
    // The splash variant from the live profile, when one is loaded.
    void readSplashVariant();
    void initManagers();
    void initChartRepos();
    void loadDefaultLanguage();
    void initMainWindow();
    void initUI();
    void loadDefaultPreset();
    void initUpdater();
    int exec();
    // Writes every open store (calibration tables) after the event loop.
    void saveStores();
    void cleanup();

    QList<InitStep> managerSteps() const;
    // Shows each step's name on the splash and runs its init; a failure is reported and the
    // next step runs all the same.
    void runInitSteps(const QList<InitStep>& steps);
    static QString failedInitText(const QString& translated, const QString& name);
    static void reportFailedInit(const QString& name);

    void logInfo(const QString& text) const;
    void logWarning(const QString& text) const;

    QString _lock_file_ext = QStringLiteral("lock");
    QString _temp_dir_name = QStringLiteral("tmp");
    QString _temp_dir_path;
    std::unique_ptr<QLockFile> _lock_file;
    QString _instance_name;
    QString _lock_file_path;
    std::unique_ptr<QLocalServer> _local_server;
    QString _local_server_name;
    bool _is_primary_instance = false;
    std::unique_ptr<ZSplashScreen> _splash_screen;
    bool _use_splash_screen = false;
    int _splash_screen_dark = 0;
    std::unique_ptr<MainWindow> _main_window;
    std::unique_ptr<LaunchOptions> _launch_options;

    // "\n\n<name> ver. <version>", built on first use.
    QString _splash_version_suffix;
};

} // namespace ZApp
