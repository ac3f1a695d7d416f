/*
 * Tests the start-up object in the same process: the order of manager init steps, how a failed
 * step is reported, the splash screen's picture, variants and messages, the command-line options,
 * the local server's wake-ups, the saving of stores and the order in which cleanup releases what
 * it owns. initTestCase prepares the logger, a recording box presenter, the language catalogue and
 * the configurator once for all tests. cleanup after each test resets the initializer so that no
 * splash, server, window or flag carries into the next. The tests read and set the initializer's
 * underscore members directly and build only the pieces each one needs.
 */
#include "app/AppInitializer.h"
#include "app/LaunchOptions.h"
#include "app/ZSplashScreen.h"
#include "core/common/ASavedStore.h"
#include "core/common/IInitializable.h"
#include "core/common/ITaggable.h"
#include "core/common/Logger.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "ui/forms/MainWindow.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QCommandLineParser>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using ZApp::AppInitializer;

namespace {

// showSplashMessage appends this by default; passing false as its second argument leaves it off,
// as the splashScreen test shows.
const QString VERSION_SUFFIX = QStringLiteral("\n\nTovrekQS ver. 2.11.10");
// The initializer logs this info line once per connection to its local server;
// wakeUpsRaiseTheWindow counts it.
const QString WAKE_UP_LINE =
    QStringLiteral("AppInitializer >> a secondary instance asked to raise the main window");

// A manager whose init gives a chosen result.
class StandInManager : public ZCore::ITaggable, public ZCore::IInitializable {
public:
    // The tag and the init result are fixed at construction; calls lets a test prove that each
    // step ran exactly once, including the steps after a failing one.
    StandInManager(const QString& tag, bool result) : _tag(tag), _result(result) {}
    QString tag() const override { return _tag; }
    bool init() override
    {
        ++calls;
        return _result;
    }
    int calls = 0;

private:
    QString _tag;
    bool _result;
};

// A store that counts its saves and answers with a chosen result.
class StandInStore : public ZCore::ASavedStore {
public:
    explicit StandInStore(bool result) : _result(result) {}
    // saveStores is never handed these objects, yet the test expects all three created on the
    // stack to be saved, failing one included.
    bool saveStore() override
    {
        ++saves;
        return _result;
    }
    int saves = 0;

private:
    bool _result;
};

} // namespace

class TstAppInitializer : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_logs;
    // Made only when the system temporary path is longer than 40 characters, and kept for the
    // whole run because TMPDIR points into it.
    std::unique_ptr<QTemporaryDir> m_short_tmp;
    // Parent of the per-row data folders of splashVariantFromTheProfile; it outlives
    // cleanupTestCase, which writes the last profile into it.
    QTemporaryDir m_profiles;
    // Records every box the log presents instead of showing it; emptied after each test.
    RecordingBoxPresenter* m_boxes = nullptr;

    static AppInitializer& initializer() { return AppInitializer::instance(); }

    // The two callables capture the manager by reference, so the manager must outlive the step
    // list; each test runs the steps in the scope that owns the managers.
    static AppInitializer::InitStep stepOf(StandInManager& manager)
    {
        return {[&manager] { return manager.tag(); }, [&manager] { return manager.init(); }};
    }

    static QStringList stepNames(const QList<AppInitializer::InitStep>& steps)
    {
        QStringList names;
        for (const AppInitializer::InitStep& step : steps)
            names.append(step.name());
        return names;
    }

    // Paths and folders come before the single-instance check, and default launch options leave
    // single instance on, so the process should become primary with a listening server.
    static void startAsPrimary()
    {
        initializer().initPaths();
        initializer().initDirs();
        initializer()._launch_options = std::make_unique<LaunchOptions>();
        initializer().initSingleInstance();
        initializer().initIPC();
        QVERIFY(initializer()._is_primary_instance);
        QVERIFY(initializer()._local_server);
        QVERIFY(initializer()._local_server->isListening());
    }

    // Reports whether the socket is open right after the connect attempt, without waiting for the
    // connection.
    static bool connectToPrimary()
    {
        QLocalSocket socket;
        socket.connectToServer(QStringLiteral("TovrekQS_local_server"));
        return socket.isOpen();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("TovrekQS"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2.11.10"));
        QCoreApplication::setOrganizationName(QStringLiteral("Plumo"));
        // The local server is a socket file in the temporary folder, and a socket path holds at
        // most 107 bytes: keep the folder short even when the build folder is deep.
        if (QDir::tempPath().size() > 40) {
            m_short_tmp = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tqs-XXXXXX"));
            QVERIFY(m_short_tmp->isValid());
            qputenv("TMPDIR", QFile::encodeName(m_short_tmp->path()));
        }
        m_logs = std::make_unique<QTemporaryDir>();
        QVERIFY(m_logs->isValid());
        // Log files go to a temporary folder, and the logger is initialised before the box
        // recorder is installed on it.
        ZCore::Logger::instance().setDataDir(m_logs->path());
        QVERIFY(ZCore::Logger::instance().init());
        m_boxes = RecordingBoxPresenter::install();
        // The failure texts are read from the catalogue.
        ZCore::MLocalization::instance().loadDefaultLanguage();
        // Initialised once here; splashVariantFromTheProfile later calls loadPreset on the
        // configurator.
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
    }

    // The last profile is written while its folder still exists.
    void cleanupTestCase() { ZCore::MSettings::instance().unloadSettings(); }

    void cleanup()
    {
        // Releases options, window, server and lock file, resets the splash settings and the
        // primary flag so the next startAsPrimary starts afresh, then processes events so that
        // late boxes land before the recorder is cleared.
        initializer().cleanup();
        initializer().setUseSplashScreen(false);
        initializer()._splash_screen_dark = 0;
        initializer()._is_primary_instance = false;
        QCoreApplication::processEvents();
        m_boxes->clear();
    }

    void managersInOrder()
    {
        // Pins the exact order of the manager steps; any change to managerSteps must change this
        // list too.
        QCOMPARE(stepNames(initializer().managerSteps()),
                 QStringList({"TranslateRegistry", "MLocalization", "MNotify", "CommandQueue", "ServicesRepo",
                              "AppConfigurator", "MSettings", "MDeviceMessage", "SerialPort", "MConnection",
                              "MDevice", "MDeviceID", "MServer"}));
    }

    void failedInitIsReportedAndStartUpGoesOn()
    {
        StandInManager first(QStringLiteral("FirstManager"), true);
        StandInManager failing(QStringLiteral("FailingManager"), false);
        StandInManager last(QStringLiteral("LastManager"), true);
        initializer().setUseSplashScreen(true);
        initializer().initSplashScreen();
        QVERIFY(initializer()._splash_screen);
        QSignalSpy messages(initializer()._splash_screen.get(), &QSplashScreen::messageChanged);

        LogCapture log;
        // The failing step neither stops the run nor repeats: all three managers are called once,
        // and the failure is logged as critical under the "Utility::Generics >> " prefix.
        initializer().runInitSteps({stepOf(first), stepOf(failing), stepOf(last)});

        QCOMPARE(first.calls, 1);
        QCOMPARE(failing.calls, 1);
        QCOMPARE(last.calls, 1);
        const QString text = QStringLiteral("failed to init: FailingManager.\nPlease, contact support.");
        QCOMPARE(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Utility::Generics >> ") + text});
        // The box can arrive after the log line, so its count is polled until it reaches 1.
        QTRY_COMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
        QCOMPARE(m_boxes->last().text, text);

        // One splash message per step, in step order, each with the version suffix, the failing
        // step included.
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Loading FirstManager...") + VERSION_SUFFIX);
        QCOMPARE(messages.at(1).at(0).toString(),
                 QStringLiteral("Loading FailingManager...") + VERSION_SUFFIX);
        QCOMPARE(messages.at(2).at(0).toString(), QStringLiteral("Loading LastManager...") + VERSION_SUFFIX);
    }

    // Before the language is loaded qtTrId gives back the ID itself.
    void failedInitTextWithoutLanguage_data()
    {
        QTest::addColumn<QString>("translated");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no language yet") << "wb_err_failed_manager_init"
                                         << "failed to init: MNotify.\nPlease, contact support.";
        // A translated text with a %1 placeholder gets the manager's name put in its place; the
        // first row shows that when the ID comes back untranslated the English text is used
        // instead.
        QTest::newRow("russian") << QStringLiteral("\u043e\u0448\u0438\u0431\u043a\u0430: %1.")
                                 << QStringLiteral("\u043e\u0448\u0438\u0431\u043a\u0430: MNotify.");
    }

    void failedInitTextWithoutLanguage()
    {
        QFETCH(QString, translated);
        QFETCH(QString, expected);
        QCOMPARE(ZApp::AppInitializer::failedInitText(translated, QStringLiteral("MNotify")), expected);
    }

    void splashScreen_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("light") << 0 << QColor(Qt::white);
        QTest::newRow("dark") << 1 << QColor(Qt::black);
    }

    void splashScreen()
    {
        QFETCH(int, variant);
        QFETCH(QColor, fill);
        initializer().setUseSplashScreen(true);
        initializer()._splash_screen_dark = variant;
        initializer().initSplashScreen();
        ZApp::ZSplashScreen* splash = initializer()._splash_screen.get();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());

        const QImage image = splash->pixmap().toImage();
        // The picture is 500 by 300, and pixel (10, 10), inside the frame, has the variant's fill
        // colour.
        QCOMPARE(image.size(), QSize(500, 300));
        QCOMPARE(image.pixelColor(10, 10), fill);
        // The frame: a 2-pixel black pen on the rectangle (1, 1, 498, 298).
        for (const QPoint& edge : {QPoint(0, 0), QPoint(1, 1), QPoint(499, 299), QPoint(498, 298),
                                   QPoint(250, 0), QPoint(250, 299), QPoint(0, 150), QPoint(499, 150)})
            QCOMPARE(image.pixelColor(edge), QColor(Qt::black));
        // Just inside the 2-pixel pen the fill shows again, so the frame covers only rows and
        // columns 0 to 1 and 498 to 499.
        QCOMPARE(image.pixelColor(2, 2), fill);
        QCOMPARE(image.pixelColor(497, 297), fill);
        // The 240 x 52 logo is centred.
        const QRect logo((500 - 240) / 2, (300 - 52) / 2, 240, 52);
        int drawn = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (image.pixelColor(x, y) != fill) {
                    QVERIFY2(logo.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    ++drawn;
                }
        // More than 500 drawn pixels proves the logo was painted and not merely left blank.
        QVERIFY(drawn > 500);

        initializer().showSplashMessage(QStringLiteral("Setting default application preset..."));
        QCOMPARE(splash->message(), QStringLiteral("Setting default application preset...") + VERSION_SUFFIX);
        initializer().showSplashMessage(QStringLiteral("plain"), false);
        QCOMPARE(splash->message(), QStringLiteral("plain"));

        // A plain QSplashScreen hides on a mouse press; this one stays visible after a click.
        QTest::mouseClick(splash, Qt::LeftButton);
        QVERIFY(splash->isVisible());
    }

    // The event loop runs without the splash screen: closed and destroyed, its picture and surface freed.
    void splashGoneOnceTheLoopRuns()
    {
        initializer().setUseSplashScreen(true);
        initializer()._splash_screen_dark = 0;
        initializer().initSplashScreen();
        // The QPointer becomes null once the splash is destroyed; the single-shot timer fires on
        // the loop's first pass, so the splash must already be gone by then.
        const QPointer<QSplashScreen> splash = initializer()._splash_screen.get();
        QVERIFY(splash && splash->isVisible());
        bool gone_in_loop = false;
        QTimer::singleShot(0, qApp, [&] {
            gone_in_loop = !splash;
            QCoreApplication::quit();
        });
        QCOMPARE(initializer().exec(), 0);
        QVERIFY(gone_in_loop);
    }

    void noSplashForOtherVariants_data()
    {
        QTest::addColumn<int>("variant");
        QTest::newRow("2") << 2;
        QTest::newRow("-1") << -1;
    }

    // Variants other than 0 and 1 give no splash, and a later showSplashLoading logs a Z_ASSERT
    // warning about the missing splash instead of stopping.
    void noSplashForOtherVariants()
    {
        QFETCH(int, variant);
        initializer().setUseSplashScreen(true);
        initializer()._splash_screen_dark = variant;
        initializer().initSplashScreen();
        QVERIFY(!initializer()._splash_screen);

        LogCapture log;
        initializer().showSplashLoading(QStringLiteral("MNotify"));
        const QStringList warnings = log.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().startsWith(QLatin1String("Z_ASSERT ")));
        QVERIFY(warnings.first().endsWith(QLatin1String("\nfailed expression: (_splash_screen) != nullptr")));
    }

    // The variant is read from the live profile when one is loaded; only 0 and 1 give a splash.
    void splashVariantFromTheProfile_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("shown");
        QTest::newRow("dark") << QByteArray("use_splash_screen_dark: 1") << 1 << true;
        QTest::newRow("light") << QByteArray("use_splash_screen_dark: 0") << 0 << true;
        QTest::newRow("2: none") << QByteArray("use_splash_screen_dark: 2") << 2 << false;
        QTest::newRow("negative: none") << QByteArray("use_splash_screen_dark: -3") << -3 << false;
        // Text, a fraction, a sequence or a missing key all fall back to 0 and show the light
        // splash, while integers such as 2 and -3 are kept as read and give none.
        QTest::newRow("text: light") << QByteArray("use_splash_screen_dark: dark") << 0 << true;
        QTest::newRow("fraction: light") << QByteArray("use_splash_screen_dark: 1.0") << 0 << true;
        QTest::newRow("sequence: light") << QByteArray("use_splash_screen_dark: [1]") << 0 << true;
        QTest::newRow("missing: light") << QByteArray("other: 1") << 0 << true;
    }

    void splashVariantFromTheProfile()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, variant);
        QFETCH(bool, shown);
        // A data folder per row: the switch to the next row's folder writes this row's profile back.
        const QString data = m_profiles.filePath(QString::fromLatin1(QTest::currentDataTag()));
        const QString module_dir = data + QStringLiteral("/profiles/DEFAULT");
        QVERIFY(QDir().mkpath(module_dir));
        QFile profile(module_dir + QStringLiteral("/current.yaml"));
        QVERIFY(profile.open(QIODevice::WriteOnly));
        profile.write("General:\n  app_ver: 2.11.10\n  " + entry + "\n");
        profile.close();
        ZCore::MSettings::instance().setDataDir(data);
        QVERIFY(ZCore::MSettings::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QVERIFY(ZCore::MSettings::instance().settings());

        // Set to 7 first so that the comparison proves the variant was read from the profile and
        // not left over.
        initializer()._splash_screen_dark = 7;
        initializer().setUseSplashScreen(true);
        initializer().initSplashScreen();
        QCOMPARE(initializer()._splash_screen_dark, variant);
        QCOMPARE(bool(initializer()._splash_screen), shown);
    }

    // cleanup left the splash unwanted; showSplashLoading then stays silent, unlike the case where
    // a splash was wanted but not made.
    void noSplashWhenNotWanted()
    {
        initializer().initSplashScreen();
        QVERIFY(!initializer()._splash_screen);
        LogCapture log;
        initializer().showSplashLoading(QStringLiteral("MNotify"));
        QVERIFY(log.texts().isEmpty());
    }

    void launchOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // Every option defaults to false, and toString lists all four in a fixed order whatever
        // order the arguments come in, as the "all" row shows.
        QTest::newRow("none") << QStringList{}
                              << "force_http: false\nignore_single_instance: false\n"
                                 "force_firmware_update: false\nuse_dev_updates: false";
        QTest::newRow("force_http only") << QStringList{"--force_http"}
                                         << "force_http: true\nignore_single_instance: "
                                            "false\nforce_firmware_update: false\nuse_dev_updates: false";
        QTest::newRow("two") << QStringList{"--use_dev_updates", "--ignore_single_instance"}
                             << "force_http: false\nignore_single_instance: true\n"
                                "force_firmware_update: false\nuse_dev_updates: true";
        QTest::newRow("all") << QStringList{"--force_firmware_update", "--force_http", "--use_dev_updates",
                                            "--ignore_single_instance"}
                             << "force_http: true\nignore_single_instance: true\n"
                                "force_firmware_update: true\nuse_dev_updates: true";
    }

    void launchOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCommandLineParser parser;
        LaunchOptions::addOptions(parser);
        // The program name goes first, in the place of argv[0].
        QVERIFY(parser.parse(QStringList{QStringLiteral("TovrekQS")} + arguments));
        LaunchOptions options;
        options.readFrom(parser);
        QCOMPARE(options.toString(), expected);
    }

    // Every connection to the primary's server raises the main window, however many arrive.
    void wakeUpsRaiseTheWindow()
    {
        startAsPrimary();
        initializer().initMainWindow();
        MainWindow* window = initializer().mainWindow();
        QVERIFY(window);

        LogCapture log;
        // Forty rounds, each minimising the window, connecting, and waiting for the window to be
        // restored and for the i-th wake-up line.
        for (int i = 1; i <= 40; ++i) {
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            QVERIFY(connectToPrimary());
            QTRY_VERIFY(!(window->windowState() & Qt::WindowMinimized));
            QTRY_COMPARE(log.count(QtInfoMsg, WAKE_UP_LINE), i);
        }
        // The connections taken are not kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Sockets handed to deleteLater are destroyed only when deferred deletions are processed,
        // so these are flushed before the server's children are counted.
        QCOMPARE(initializer()._local_server->findChildren<QLocalSocket*>().size(), 0);
    }

    // Without a local server the main window still comes; only a process that should have one says so.
    void mainWindowWithoutLocalServer_data()
    {
        QTest::addColumn<bool>("ignore_single_instance");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("single instance ignored") << true << QStringList{};
        QTest::newRow("primary whose server is missing")
            << false << QStringList{QStringLiteral("failed expression: (_local_server) != nullptr")};
    }

    void mainWindowWithoutLocalServer()
    {
        QFETCH(bool, ignore_single_instance);
        QFETCH(QStringList, warnings);
        // No startAsPrimary here, so there is no local server; only the ignore flag decides
        // whether its absence counts as a fault.
        initializer()._launch_options = std::make_unique<LaunchOptions>();
        initializer()._launch_options->ignore_single_instance = ignore_single_instance;

        LogCapture log;
        initializer().initMainWindow();
        QVERIFY(initializer().mainWindow());
        QStringList asserted;
        for (const QString& text : log.texts(QtWarningMsg))
            asserted.append(text.section(QLatin1Char('\n'), 1));
        QCOMPARE(asserted, warnings);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("AppInitializer >> loading Main Window..")));
    }

    // After the event loop every living store is written; one that cannot be is reported and
    // the others are written all the same.
    void storesAreSavedAfterTheEventLoop()
    {
        StandInStore first(true);
        StandInStore failing(false);
        StandInStore last(true);
        LogCapture log;
        // One store failing gives a single warning, and the other two are still saved once each.
        initializer().saveStores();
        QCOMPARE(first.saves, 1);
        QCOMPARE(failing.saves, 1);
        QCOMPARE(last.saves, 1);
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{"AppInitializer >> not every store could be saved before exit"});
    }

    void cleanupReleasesWhatItOwns()
    {
        startAsPrimary();
        initializer().initMainWindow();
        // The primary holds the lock, so another QLockFile on the same path cannot take it with a
        // zero timeout.
        const QString lock_path = initializer()._lock_file_path;
        QVERIFY(QFile::exists(lock_path));
        QLockFile other(lock_path);
        QVERIFY(!other.tryLock(0));

        // Afterwards the options and window are gone, the server no longer accepts connections,
        // and the lock file is removed and free to take.
        initializer().cleanup();
        QVERIFY(!initializer().launchOptions());
        QVERIFY(!initializer().mainWindow());
        QVERIFY(!initializer()._local_server);
        QVERIFY(!QFile::exists(lock_path));
        QVERIFY(!connectToPrimary());
        QVERIFY(other.tryLock(0));
    }

    // Launch options, splash screen, lock file, local server, main window: each object sees the
    // earlier ones gone and the later ones still there when it is deleted.
    void cleanupOrder()
    {
        initializer().setUseSplashScreen(true);
        initializer().initSplashScreen();
        QVERIFY(initializer()._splash_screen);
        startAsPrimary();
        initializer().initMainWindow();
        QVERIFY(initializer().mainWindow());
        const QString lock_path = initializer()._lock_file_path;

        QStringList order;
        // Each destroyed signal takes a snapshot of which owned objects are still reachable at
        // that moment.
        const auto record = [&](const QString& name) {
            order.append(QStringLiteral("%1: options %2, lock file %3, server %4, window %5")
                             .arg(name)
                             .arg(initializer().launchOptions() ? "kept" : "gone")
                             .arg(QFile::exists(lock_path) ? "kept" : "gone")
                             .arg(initializer()._local_server ? "kept" : "gone")
                             .arg(initializer().mainWindow() ? "kept" : "gone"));
        };
        connect(initializer()._splash_screen.get(), &QObject::destroyed, this, [&] { record("splash"); });
        connect(initializer()._local_server.get(), &QObject::destroyed, this, [&] { record("server"); });
        connect(initializer().mainWindow(), &QObject::destroyed, this, [&] { record("window"); });

        initializer().cleanup();
        // Options go first and the window last; the lock file is removed before the server is
        // deleted. During its own deletion each object already reads as gone, since
        // std::unique_ptr::reset stores the new pointer before deleting the old one.
        QCOMPARE(order, QStringList({"splash: options gone, lock file kept, server kept, window kept",
                                     "server: options gone, lock file gone, server gone, window kept",
                                     "window: options gone, lock file gone, server gone, window gone"}));
    }
};

QTEST_MAIN(TstAppInitializer)
#include "tst_appinitializer.moc"
