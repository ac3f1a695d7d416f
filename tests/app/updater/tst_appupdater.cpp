/*
 * Tests the AppUpdater singleton against a local HTTP stub: manifests come from the stub, question
 * and warning boxes go to a recording presenter with a preset answer, and installer launches go to
 * a handler that records the program and arguments and returns a chosen result. initTestCase wires
 * all this once and runs the updater's own start-up; init then gives every test a fresh stub,
 * cleared records, a shown window and no installer file. Most tests call runManifest, which serves
 * one manifest and waits for the check step, and then assert on boxes, requests, files, launches
 * and log lines. The updater is one instance for all tests, so a setting a test changes stays
 * unless init or the test restores it.
 */
#include "support/EventWait.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/PatternBytes.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"

#include "app/updater/AppUpdater.h"
#include "app/updater/InstallerLauncher.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZApp::Updater::AppUpdater;
using ZApp::Updater::InstallerLauncher;
using ZApp::Updater::TUpdateInfo;

// Needed because HttpAnswer is the type of a QTest data column (addColumn and QFETCH).
Q_DECLARE_METATYPE(TqsTest::HttpAnswer)

namespace {

// Upper bound for the polls; the updater's reply timeout, set to 300 ms in initTestCase, lies well
// within it.
constexpr int WAIT_MS = 5000;
// initTestCase checks that the updater's manifest URL is the stub's URL with this path.
const QByteArray MANIFEST_PATH = "/tovrek_qs/manifest_v1.yaml";
const QByteArray INSTALLER_PATH = "/files/setup.exe";
// runManifest takes a log record that mentions this name as the sign that the check has run.
const QString STEP_CHECK = QStringLiteral("ZApp::Updater::AppUpdater::checkUpdate");
// Box texts are compared in full, so any change of wording fails the tests.
const QString CONNECTION_ERROR =
    QStringLiteral("failed to download app installer due to some server connection "
                   "error.\nPlease, try again later or contact tech. support");
const QString MISMATCH =
    QStringLiteral("the downloaded app installer did not match the expected file, so it was "
                   "not started.\nPlease, try again later or contact tech. support");

QByteArray sha256(const QByteArray& bytes)
{
    // Lower-case hex of 64 characters; refusedSection shows that a 63-character or upper-case
    // digest is refused.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The updater's texts follow the loaded language, so a test that loads "ru" loads "en" again
// before its checks can fail.
void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

QByteArray section(const QByteArray& name, const QByteArray& version, const QByteArray& url,
                   const QByteArray& hash)
{
    // Builds one channel section whose windows/x86 entry holds the quoted version, url and hash;
    // section("release", "9.9.9", "{url}", h) gives "release:" and, four levels down, version:
    // "9.9.9".
    return name + ":\n  title: Tovrek QS\n  desc: fixes\n  windows:\n    x86:\n      version: \"" + version +
           "\"\n      url: \"" + url + "\"\n      hash: \"" + hash + "\"\n";
}

// What the installer seam was asked to start.
struct LaunchRecord {
    QString program;
    QStringList arguments;
};

} // namespace

// The recording presenter and the launch handler replace the real boxes and process start, so
// nothing is shown or run.
class TstAppUpdater : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerStub> _stub;
    std::unique_ptr<QTemporaryDir> _tmp;
    std::unique_ptr<QWidget> _window;
    RecordingBoxPresenter* _boxes = nullptr;
    QList<LaunchRecord> _launches;
    // What the launch handler returns; false acts as an installer that does not start.
    bool _launch_result = true;

    AppUpdater& updater() { return AppUpdater::instance(); }
    QString installerPath() const { return _tmp->filePath(AppUpdater::INSTALLER_FILE_NAME); }
    // Carries the current stub's port, so it is valid only after init has made the stub.
    QByteArray installerUrl() const { return _stub->url(QString::fromLatin1(INSTALLER_PATH)).toEncoded(); }

    // Counts the stub's requests whose target equals the path exactly.
    int requestsFor(const QByteArray& path) const
    {
        int count = 0;
        for (const HttpRequestRecord& request : _stub->requests())
            count += request.target == path ? 1 : 0;
        return count;
    }

    // Only question boxes count, so the warnings shown after a Yes do not.
    int questions() const
    {
        int count = 0;
        for (const RecordingBoxPresenter::Record& record : _boxes->records())
            count += record.box.icon == QMessageBox::Question ? 1 : 0;
        return count;
    }

    // Downloads the manifest and waits for the end of its check (which runs from the event loop).
    void runManifest(const QByteArray& manifest, bool dev)
    {
        LogCapture log;
        // The answer is queued before the fetch that takes it.
        _stub->enqueue(HttpAnswer::text(manifest), MANIFEST_PATH);
        // The channel has to be set before fetching, since the check reads the section of the
        // selected channel.
        updater().setUseDevUpdates(dev);
        updater().fetchManifest();
        QVERIFY(TqsTest::waitFor([&log] { return log.count(STEP_CHECK) > 0; }, WAIT_MS));
        // Lets queued events run once more, so work the check posts (a box, a removal) is done
        // before the test looks.
        QTest::qWait(0);
    }

private slots:
    void initTestCase()
    {
        // Makes QStandardPaths use test locations instead of the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        loadLanguage(QStringLiteral("en"));
        _boxes = RecordingBoxPresenter::install();
        // The handler captures this; cleanupTestCase removes it so it is not called after the test
        // object is gone.
        InstallerLauncher::setHandler([this](const QString& program, const QStringList& arguments) {
            _launches.append({program, arguments});
            return _launch_result;
        });
        _stub = std::make_unique<ServerStub>();
        QVERIFY(_stub->listen());
        ZData::MServer& server = ZData::MServer::instance();
        // The stub speaks plain HTTP; refusedSection changes this, and init sets it back.
        server.setForceHttp(true);
        QVERIFY(server.setServerHost(QStringLiteral("127.0.0.1:%1").arg(_stub->port())));
        _tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(_tmp->isValid());
        _window = std::make_unique<QWidget>();
        updater().setMainWindow(_window.get());
        updater().setTempDirPath(_tmp->path());
        // A short reply timeout lets the stalled download fail fast.
        updater().setReplyTimeoutMs(300);

        // The start-up's own manifest: the stub has none, so nothing more happens in this run.
        LogCapture log;
        QVERIFY(updater().init());
        // Waiting for this warning ensures the start-up fetch is over before any test queues
        // answers.
        QVERIFY(TqsTest::waitFor(
            [&log] { return log.contains(QtWarningMsg, "AppUpdater >> failed to download manifest"); },
            WAIT_MS));
        QCOMPARE(updater().appInstallerPath(), installerPath());
        QCOMPARE(updater().manifestUrl(), _stub->url(QString::fromLatin1(MANIFEST_PATH)));
        QVERIFY(updater().progressDialog()->isHidden());
        QVERIFY(updater().executingAppInstallerBox()->isHidden());
    }

    void init()
    {
        // A stub per test: answers a test did not take never reach the next one.
        _stub = std::make_unique<ServerStub>();
        QVERIFY(_stub->listen());
        QVERIFY(ZData::MServer::instance().setServerHost(QStringLiteral("127.0.0.1:%1").arg(_stub->port())));
        _boxes->clear();
        // A test that sets no answer declines every offer.
        _boxes->setAnswer(QMessageBox::No);
        _launches.clear();
        _launch_result = true;
        // Shown again because a started installer hides it.
        _window->show();
        // A left-over from the previous test would otherwise be taken instead of a download.
        QFile::remove(installerPath());
        ZData::MServer::instance().setForceHttp(true);
    }

    void cleanupTestCase() { InstallerLauncher::setHandler({}); }

    // Which section is read and whether an upgrade is offered; a version that is not newer removes a
    // left-over installer, a declined offer keeps it.
    void manifestTable_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("dev");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("leftover_removed");
        QTest::addColumn<QString>("warning"); // logged; empty where the row checks none
        const QString no_version =
            QStringLiteral("AppUpdater >> manifest gives no valid version, no app update is offered");
        // Any valid digest will do here, because these rows never download.
        const QByteArray hash = sha256("x");
        QTest::newRow("own version") << section("release", "2.11.10", "http://h/x", hash) << false << false
                                     << true << QString();
        QTest::newRow("older version")
            << section("release", "2.9.0", "http://h/x", hash) << false << false << true << QString();
        // Only a newer version in the section of the selected channel is offered; the two dev rows
        // show the other section is not read.
        QTest::newRow("newer release")
            << section("release", "9.9.9", "{url}", hash) << false << true << false << QString();
        QTest::newRow("newer release, dev channel")
            << section("release", "9.9.9", "{url}", hash) << true << false << true << QString();
        QTest::newRow("newer dev, release channel")
            << section("dev", "9.9.9", "{url}", hash) << false << false << true << QString();
        QTest::newRow("newer dev, dev channel")
            << section("dev", "9.9.9", "{url}", hash) << true << true << false << QString();
        QTest::newRow("no section") << QByteArray("other: 1\n") << false << false << true << no_version;
        // Versions must have three numeric parts; the rows below refuse empty parts and a trailing
        // dot as well.
        QTest::newRow("two-part version")
            << section("release", "1.2", "{url}", hash) << false << false << true << no_version;
        QTest::newRow("section is a scalar")
            << QByteArray("release: 9.9.9\n") << false << false << true << no_version;
        // Read leniently, "9..9.9" would be offered as 9.9.9.
        QTest::newRow("version with an empty part")
            << section("release", "9..9.9", "{url}", hash) << false << false << true << no_version;
        QTest::newRow("version ending in a dot")
            << section("release", "9.9.9.", "{url}", hash) << false << false << true << no_version;
    }

    void manifestTable()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(bool, dev);
        QFETCH(bool, asked);
        QFETCH(bool, leftover_removed);
        QFETCH(QString, warning);
        // "{url}" becomes the stub's installer address, so a Yes would download from the stub.
        manifest.replace("{url}", installerUrl());
        // Written before every row, so leftover_removed shows whether the updater deleted it.
        QVERIFY(writeFileBytes(installerPath(), "left over"));
        LogCapture log;
        runManifest(manifest, dev);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("AppUpdater >> selected update channel: ") +
                                            (dev ? "dev" : "release")));
        QCOMPARE(questions(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(_boxes->last().title, QStringLiteral("App upgrade: 9.9.9"));
            QCOMPARE(_boxes->last().text,
                     QStringLiteral("Would you like to start an application upgrade now?"));
            // The question is parented to the main window set in initTestCase.
            QCOMPARE(_boxes->last().parent.data(), _window.get());
        }
        QCOMPARE(QFile::exists(installerPath()), !leftover_removed);
        QCOMPARE(log.contains(QtInfoMsg, "AppUpdater >> successfully removed old app installer"),
                 leftover_removed);
        if (!warning.isEmpty())
            QVERIFY2(log.contains(QtWarningMsg, warning), qPrintable(log.texts(QtWarningMsg).join('\n')));
        // Declining fetches nothing.
        QCOMPARE(requestsFor(INSTALLER_PATH), 0);
        QVERIFY(_launches.isEmpty());
    }

    // A manifest that is no YAML is reported as critical (the logger shows that in a box) and offers
    // nothing.
    void invalidManifest()
    {
        LogCapture log;
        runManifest("release: [unclosed\n  windows: {", false);
        // Exactly one critical record with the "ZSettings >> " prefix: the parse failure is
        // reported once.
        QCOMPARE(log.count(QtCriticalMsg, "ZSettings >> "), 1);
        QCOMPARE(questions(), 0);
        // The failed parse leaves the update info's version failed, which offers nothing.
        QVERIFY(updater().updateInfo()->version.isFailed());
    }

    // Yes: the installer is downloaded beside nothing else, checked, started with "/silent", and the
    // windows close.
    void yesDownloadsVerifiesAndStarts()
    {
        const QByteArray installer = patternBytes(20000);
        // The answer is trickled so the download lasts long enough for the progress dialog to be
        // seen.
        _stub->enqueue(HttpAnswer::reply(200, installer, "application/octet-stream").trickle(5000, 40),
                       INSTALLER_PATH);
        _boxes->setAnswer(QMessageBox::Yes);
        LogCapture log;
        runManifest(section("release", "9.9.9", installerUrl(), sha256(installer)), false);
        // The progress shows over the main window while the download runs.
        QTRY_VERIFY_WITH_TIMEOUT(updater().progressDialog()->isVisible(), WAIT_MS);
        QCOMPARE(updater().progressDialog()->windowModality(), Qt::WindowModal);
        QCOMPARE(updater().progressDialog()->parentWidget(), _window.get());
        QTRY_COMPARE_WITH_TIMEOUT(_launches.size(), 1, WAIT_MS);
        QCOMPARE(_launches.first().program, installerPath());
        QCOMPARE(_launches.first().arguments, QStringList{"/silent"});
        QCOMPARE(readFileBytes(installerPath()), installer);
        // One request only: the file is not fetched twice, and it is checked against the digest
        // before starting.
        QCOMPARE(requestsFor(INSTALLER_PATH), 1);
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("AppUpdater >> trying to download app installer: ") +
                                            QString::fromLatin1(installerUrl())));
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("AppUpdater >> downloaded new app installer: ") +
                                            installerPath()));
        QVERIFY(log.contains(QtInfoMsg, QStringLiteral("AppUpdater >> trying to execute app installer: ") +
                                            installerPath()));
        // A successful start closes the main window and hides both updater dialogs.
        QVERIFY(!_window->isVisible());
        QVERIFY(updater().progressDialog()->isHidden());
        QVERIFY(updater().executingAppInstallerBox()->isHidden());
    }

    // A download that fails its digest or stalls warns the user, keeps nothing and starts nothing; a file
    // that did not match is not called a connection error.
    void failedDownload_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("text");
        // 999 bytes against the digest of 1000, then the same length with the byte at index 500
        // changed; both must read as a mismatch.
        QTest::newRow("other bytes") << HttpAnswer::reply(200, patternBytes(999)) << MISMATCH;
        QTest::newRow("one byte changed")
            << HttpAnswer::reply(200, patternBytes(1000).replace(500, 1, "#")) << MISMATCH;
        QTest::newRow("stalled") << HttpAnswer::reply(200, patternBytes(1000)).stallAfter(10)
                                 << CONNECTION_ERROR;
        QTest::newRow("not found") << HttpAnswer::reply(404, "missing") << CONNECTION_ERROR;
    }

    void failedDownload()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, text);
        _stub->enqueue(answer, INSTALLER_PATH);
        _boxes->setAnswer(QMessageBox::Yes);
        runManifest(section("release", "9.9.9", installerUrl(), sha256(patternBytes(1000))), false);
        // Two boxes: the question answered Yes, then the warning.
        QTRY_VERIFY_WITH_TIMEOUT(_boxes->count() == 2, WAIT_MS);
        const RecordingBoxPresenter::Box box = _boxes->last();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(!box.modal);
        QCOMPARE(box.text, text);
        QVERIFY(!QFile::exists(installerPath()));
        QVERIFY(updater().progressDialog()->isHidden());
        // Gives a late launch a chance to show up before asserting there was none.
        TqsTest::wait(20);
        QVERIFY(_launches.isEmpty());
        // After a failure the application keeps its window.
        QVERIFY(_window->isVisible());
    }

    // A left-over whose digest matches is started without a download; one that differs is replaced.
    void leftoverInstaller_data()
    {
        QTest::addColumn<QByteArray>("leftover");
        QTest::addColumn<int>("downloads");
        // The same call as the served installer, so its digest matches; 2999 bytes do not.
        QTest::newRow("matching") << patternBytes(3000) << 0;
        QTest::newRow("mismatching") << patternBytes(2999) << 1;
    }

    void leftoverInstaller()
    {
        QFETCH(QByteArray, leftover);
        QFETCH(int, downloads);
        const QByteArray installer = patternBytes(3000);
        QVERIFY(writeFileBytes(installerPath(), leftover));
        _stub->enqueue(HttpAnswer::reply(200, installer), INSTALLER_PATH);
        _boxes->setAnswer(QMessageBox::Yes);
        LogCapture log;
        runManifest(section("release", "9.9.9", installerUrl(), sha256(installer)), false);
        QTRY_COMPARE_WITH_TIMEOUT(_launches.size(), 1, WAIT_MS);
        QCOMPARE(requestsFor(INSTALLER_PATH), downloads);
        // Either way the file ends as the served installer.
        QCOMPARE(readFileBytes(installerPath()), installer);
        QCOMPARE(log.contains(QtWarningMsg, "AppUpdater >> found app installer's hash mismatch"),
                 downloads == 1);
    }

    // A section handed in directly: an address off the update area's scheme, or a digest that cannot
    // check anything, fetches and starts nothing (also a left-over at the path stays unstarted).
    void refusedSection_data()
    {
        QTest::addColumn<bool>("https_area");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<QString>("warning");
        const QByteArray good = sha256(patternBytes(3000));
        QTest::newRow("http installer, https area") << true << "http://127.0.0.1/files/setup.exe" << good
                                                    << "AppUpdater >> app installer address refused: ";
        QTest::newRow("ftp installer") << false << "ftp://127.0.0.1/setup.exe" << good
                                       << "AppUpdater >> app installer address refused: ";
        QTest::newRow("no host") << false << "setup.exe" << good
                                 << "AppUpdater >> app installer address refused: ";
        // "{url:C}": the installer's address with the credentials C before its host; the log shows it
        // without them.
        QTest::newRow("user name in the address")
            << false << "{url:user@}" << good << "AppUpdater >> app installer address refused: {url}";
        QTest::newRow("user and password in the address")
            << false << "{url:user:secret@}" << good << "AppUpdater >> app installer address refused: {url}";
        QTest::newRow("password only in the address")
            << false << "{url::secret@}" << good << "AppUpdater >> app installer address refused: {url}";
        QTest::newRow("empty hash") << false << "{url}" << QByteArray()
                                    << "AppUpdater >> manifest gives no valid digest of the app installer";
        QTest::newRow("short hash") << false << "{url}" << good.left(63)
                                    << "AppUpdater >> manifest gives no valid digest of the app installer";
        QTest::newRow("upper-case hash")
            << false << "{url}" << good.toUpper()
            << "AppUpdater >> manifest gives no valid digest of the app installer";
    }

    void refusedSection()
    {
        QFETCH(bool, https_area);
        QFETCH(QString, url);
        QFETCH(QByteArray, hash);
        QFETCH(QString, warning);
        // https_area true turns forced HTTP off, so the update area is HTTPS and an http installer
        // address is refused.
        ZData::MServer::instance().setForceHttp(!https_area);
        const QString plain = QString::fromLatin1(installerUrl());
        const QRegularExpression with_credentials(QStringLiteral("\\{url:([^}]*)\\}"));
        const QRegularExpressionMatch credentials = with_credentials.match(url);
        if (credentials.hasMatch())
            url = QString(plain).insert(plain.indexOf(QLatin1String("//")) + 2, credentials.captured(1));
        url.replace(QStringLiteral("{url}"), plain);
        warning.replace(QStringLiteral("{url}"), plain);
        QVERIFY(!url.contains(QLatin1Char('{')));
        // A left-over sits at the path so the test can show it is not started either.
        QVERIFY(writeFileBytes(installerPath(), patternBytes(3000)));
        TUpdateInfo info;
        info.version = ZCore::TVersion({9, 9, 9});
        info.url = url;
        info.hash = hash;
        // The info is set directly and skips the manifest, so only the section's own checks apply.
        updater().setUpdateInfo(info);
        const int before = _stub->requestCount();
        _boxes->setAnswer(QMessageBox::Yes);
        LogCapture log;
        updater().checkUpdate();
        updater().fetchAppInstaller();
        TqsTest::wait(50);
        // checkUpdate and fetchAppInstaller each refuse and warn, hence two warnings.
        QCOMPARE(log.count(QtWarningMsg, warning), 2);
        QCOMPARE(log.count(QStringLiteral("secret")), 0);
        QCOMPARE(questions(), 0);
        QCOMPARE(_stub->requestCount(), before);
        QVERIFY(_launches.isEmpty());
    }

    // A download that cannot even start (no folder for the file) still ends: the progress goes and
    // the user is warned.
    void downloadThatCannotStart()
    {
        updater().setTempDirPath(_tmp->filePath(QStringLiteral("missing/folder")));
        updater().initPaths();
        TUpdateInfo info;
        info.version = ZCore::TVersion({9, 9, 9});
        info.url = QString::fromLatin1(installerUrl());
        info.hash = sha256(patternBytes(10));
        updater().setUpdateInfo(info);
        updater().fetchAppInstaller();
        // One box only: fetchAppInstaller is called directly, so no question comes before the
        // warning.
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
        QCOMPARE(
            _boxes->last().text,
            QStringLiteral("the app installer cannot be saved to: %1\nPlease, check the free disk space and "
                           "try again")
                .arg(_tmp->filePath(QStringLiteral("missing/folder")) + QStringLiteral("/") +
                     AppUpdater::INSTALLER_FILE_NAME));
        QVERIFY(updater().progressDialog()->isHidden());
        // The save target fails before anything is requested from the stub.
        QCOMPARE(_stub->requestCount(), 0);
        QVERIFY(_launches.isEmpty());
        updater().setTempDirPath(_tmp->path());
        updater().initPaths();
        QCOMPARE(updater().appInstallerPath(), installerPath());
    }

    // The installer that does not start (one of another platform): the box goes, the user is told in plain
    // words, the application goes on, and the next start offers that version again.
    void installerThatDoesNotStart()
    {
        const QByteArray installer = patternBytes(3000);
        _stub->enqueue(HttpAnswer::reply(200, installer), INSTALLER_PATH);
        _boxes->setAnswer(QMessageBox::Yes);
        _launch_result = false;
        LogCapture log;
        runManifest(section("release", "9.9.9", installerUrl(), sha256(installer)), false);
        QTRY_COMPARE_WITH_TIMEOUT(_launches.size(), 1, WAIT_MS);
        // The question and then the warning about the failed start.
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 2, WAIT_MS);
        QVERIFY(updater().executingAppInstallerBox()->isHidden());
        QVERIFY(log.contains(QtWarningMsg,
                             QStringLiteral("AppUpdater >> failed to execute downloaded app installer: ") +
                                 installerPath()));
        const RecordingBoxPresenter::Box box = _boxes->last();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(!box.modal);
        QCOMPARE(box.text,
                 QStringLiteral("could not start the app installer: %1\nThe application keeps running; "
                                "the upgrade will be offered again at the next start.")
                     .arg(installerPath()));
        QVERIFY(_window->isVisible());

        // The next start offers the same version again.
        _boxes->clear();
        _boxes->setAnswer(QMessageBox::No);
        // The same manifest is offered again after the failed start.
        runManifest(section("release", "9.9.9", installerUrl(), sha256(installer)), false);
        QCOMPARE(questions(), 1);
        QCOMPARE(_boxes->last().title, QStringLiteral("App upgrade: 9.9.9"));
    }

    // A Russian user reads the failures in Russian.
    void failureTextsInRussian()
    {
        loadLanguage(QStringLiteral("ru"));
        _stub->enqueue(HttpAnswer::reply(200, patternBytes(10)), INSTALLER_PATH);
        _boxes->setAnswer(QMessageBox::Yes);
        // The served 10 bytes do not match the digest of 11, so the first box is the mismatch
        // warning.
        runManifest(section("release", "9.9.9", installerUrl(), sha256(patternBytes(11))), false);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 2, WAIT_MS);
        const QString mismatch = _boxes->last().text;
        // A left-over matching the digest is started without a download, and the failing launch
        // gives the third box.
        QVERIFY(writeFileBytes(installerPath(), patternBytes(11)));
        _launch_result = false;
        updater().fetchAppInstaller();
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 3, WAIT_MS);
        const QString start = _boxes->last().text;
        // Switched back before comparing, so a failed comparison leaves the following tests in
        // English.
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(mismatch,
                 QStringLiteral("загруженный установщик приложения не совпал с ожидаемым файлом, поэтому "
                                "он не был запущен.\nПожалуйста, попробуйте еще раз позже или "
                                "обратитесь в тех. поддержку"));
        QCOMPARE(start, QStringLiteral("не удалось запустить установщик приложения: %1\nПриложение продолжит "
                                       "работу; обновление будет предложено снова при следующем запуске.")
                            .arg(installerPath()));
    }

    // Loading a language retitles the existing progress dialog and box without a new manifest run.
    void languageChangeRetitles()
    {
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(updater().progressDialog()->labelText(),
                 QStringLiteral("Загрузка установщика приложения.."));
        QCOMPARE(updater().executingAppInstallerBox()->windowTitle(),
                 QStringLiteral("Запуск установщика приложения"));
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(updater().progressDialog()->labelText(), QStringLiteral("Downloading app installer.."));
        QCOMPARE(updater().executingAppInstallerBox()->text(),
                 QStringLiteral("The application will be closed automatically.\nPlease, wait."));
    }
};

// A full QApplication, because the tests create and show a QWidget.
QTEST_MAIN(TstAppUpdater)
#include "tst_appupdater.moc"
