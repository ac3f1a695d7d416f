// The bug report dialog against the loopback server stub: the send button, the info file, the packed
// archive read back with libarchive, the multipart post and the failures on the way.
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "ui/forms/BugReport.h"

#include "support/EventWait.h"
#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"
#include "support/ZipEntries.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <clocale>
#include <memory>

using TqsTest::HttpAnswer;
using TqsTest::HttpRequestRecord;
using TqsTest::ServerStub;

namespace {

// Upper bound in milliseconds for the QTRY waits on packing, upload and the dialog deleting
// itself, which run through the event loop and can take seconds.
constexpr int WAIT_MS = 15000;

// One section of a multipart/form-data body. Headers are keyed by lower-cased name, header_order
// keeps the names in the order they arrived so tests can check that order, and body holds the raw
// bytes between the blank line and the next delimiter.
struct Part {
    QMap<QByteArray, QByteArray> headers; // lower-case names
    QList<QByteArray> header_order;
    QByteArray body;
};

// Splits a recorded request body into its parts using the boundary named in Content-Type. It
// returns an empty list when there is no boundary. It stops at the closing delimiter, which is
// followed by "--", or when no further delimiter follows.
QList<Part> multipartOf(const HttpRequestRecord& request)
{
    QList<Part> parts;
    const QByteArray type = request.header("Content-Type");
    const int at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // The 9 skips "boundary=" itself. A quoted value such as "\"abc\"" (5 bytes) becomes mid(1, 3)
    // = "abc".
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    int pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        const int start = pos + delimiter.size();
        if (request.body.mid(start, 2) == "--")
            break;
        // The CRLF before a delimiter belongs to the delimiter, not to the part, so the search
        // includes it and the body ends without a trailing CRLF.
        const int next = request.body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        // start + 2 skips the CRLF that follows the opening delimiter. The length ends the chunk
        // just before the "\r\n--boundary" that was found.
        const QByteArray chunk = request.body.mid(start + 2, next - start - 2);
        const int head_end = chunk.indexOf("\r\n\r\n");
        Part part;
        // Header lines are split on '\n' and trimmed, which drops the trailing '\r'. Lines without
        // a colon are ignored.
        for (const QByteArray& line : chunk.left(head_end).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const int colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = trimmed.left(colon).toLower();
            part.header_order << name;
            part.headers.insert(name, trimmed.mid(colon + 1).trimmed());
        }
        part.body = chunk.mid(head_end + 4);
        parts << part;
        // Moves past the CRLF so pos sits on the next delimiter for the following round.
        pos = next + 2;
    }
    return parts;
}

// Creates the parent folders, then writes the file. A failed QVERIFY here returns from this helper
// only, but the failure is still recorded for the running test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(TqsTest::writeFileBytes(path, bytes));
}

// setlocale with a null name only queries the C locale without changing it. Tests compare its
// value before and after sending to see that the dialog leaves the process locale as it found it.
QString currentLocale()
{
    const char* name = std::setlocale(LC_ALL, nullptr);
    return name ? QString::fromLatin1(name) : QString();
}

} // namespace

// Each test gets a fresh loopback stub and a shown BugReport from init(), and cleanup() tears both
// down. The message-box presenter records boxes instead of showing them, except in
// realWarningBoxAfterFailedUpload.
class TestBugReport : public QObject {
    Q_OBJECT

private:
    // Widgets are found by their object names on the form.
    QLineEdit* senderEdit() const { return _dialog->findChild<QLineEdit*>("le_sender_info"); }
    QPushButton* send() const { return _dialog->findChild<QPushButton*>("b_send"); }

    // Requires Send to be enabled before clicking. If it is not, the QVERIFY returns before the
    // click and the test fails.
    void fillAndSend(const QString& who, const QString& summary)
    {
        senderEdit()->setText(who);
        _dialog->findChild<QTextEdit*>("te_summary")->setPlainText(summary);
        QVERIFY(send()->isEnabled());
        QTest::mouseClick(send(), Qt::LeftButton);
    }

    QString profilesRoot() const { return ZCore::MSettings::instance().getProfilesRootDir(); }

    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<ServerStub> _stub;
    // A QPointer turns null when the dialog deletes itself, which is how tests see that a send
    // finished or a cancel closed it.
    QPointer<BugReport> _dialog;

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(ZCore::Logger::instance().init());
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // Plain HTTP lets the dialog's post reach the loopback stub at the host and port set in
        // init().
        ZData::MServer::instance().setForceHttp(true);
    }

    void init()
    {
        _boxes->clear();
        _stub = std::make_unique<ServerStub>();
        QVERIFY(_stub->listen());
        // The server host points at the port this test's stub is listening on.
        QVERIFY(ZData::MServer::instance().setServerHost(QStringLiteral("127.0.0.1:%1").arg(_stub->port())));
        // The reply text "sent" later shows up in the log as the bot's reply in uploadsArchive.
        _stub->setDefaultAnswer(HttpAnswer::text("sent"));
        QVERIFY(QDir().mkpath(profilesRoot()));
        // A nested profile file gives the archive something under profiles/ whose relative path
        // and content can be checked.
        writeFile(profilesRoot() + "/SUB/nested/profile.yaml", "key: value\n");
        _dialog = new BugReport();
        _dialog->show();
    }

    void cleanup()
    {
        // Deleting through data() is a no-op when the dialog already deleted itself.
        delete _dialog.data();
        _stub.reset();
        // QFile::remove deletes only a file, undoing the file that noInfoFileLeavesDialogUsable
        // puts where the folder was. mkpath then recreates the folder, or leaves an existing one
        // as it is.
        QFile::remove(BugReport::tempDir());
        QDir().mkpath(BugReport::tempDir());
    }

    void sendFollowsSenderText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one letter") << "a" << true;
        // A single space counts as text, so enabling depends on the text being non-empty, not on
        // trimmed content.
        QTest::newRow("one space") << " " << true;
        QTest::newRow("nothing") << "" << false;
    }

    void sendFollowsSenderText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QVERIFY(!send()->isEnabled());
        QTest::keyClicks(senderEdit(), typed);
        QCOMPARE(send()->isEnabled(), enabled);
        // Typing a character and erasing it checks that the state is re-evaluated on every edit
        // and returns to the same value.
        QTest::keyClicks(senderEdit(), "x");
        QTest::keyClick(senderEdit(), Qt::Key_Backspace);
        QCOMPARE(send()->isEnabled(), enabled);
    }

    void clearButtonDisablesSend()
    {
        QTest::keyClicks(senderEdit(), "me@x");
        QVERIFY(send()->isEnabled());
        // The line edit's own clear button.
        auto* clear = senderEdit()->findChild<QToolButton*>();
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(senderEdit()->text().isEmpty());
        QVERIFY(!send()->isEnabled());
    }

    void cancelClosesAndDeletes()
    {
        LogCapture log;
        QTest::mouseClick(_dialog->findChild<QPushButton*>("b_cancel"), Qt::LeftButton);
        QTRY_VERIFY(_dialog.isNull());
        // Cancelling is logged at warning level, and no request reaches the stub.
        QVERIFY(log.contains(QtWarningMsg, "BugReport >> closed bug report dialog"));
        QCOMPARE(_stub->requestCount(), 0);
    }

    void uploadsArchive_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("summary_lines");
        QTest::newRow("empty summary") << ""
                                       << "";
        QTest::newRow("three lines") << "first\nsecond line\nthird"
                                     << "first\nsecond line\nthird";
    }

    // Besides the run's log, the log folder holds a hidden file, which must be packed, and a
    // symlink to a file outside the folder, which must be left out.
    void uploadsArchive()
    {
        QFETCH(QString, summary);
        QFETCH(QString, summary_lines);
        const QString log_dir = ZCore::Logger::instance().logDir();
        const QString log_file = ZCore::Logger::instance().logFilePath();
        writeFile(log_dir + "/.hidden.log", "hidden\n");
        QTemporaryDir outside;
        writeFile(outside.path() + "/private.txt", "private");
        QFile::remove(log_dir + "/link.log");
        QVERIFY(QFile::link(outside.path() + "/private.txt", log_dir + "/link.log"));
        const QString locale_before = currentLocale();

        // The sender has surrounding spaces to show they are sent untrimmed.
        fillAndSend(" me@x ", summary);
        // The dialog is disabled for as long as the send is in progress.
        QVERIFY(!_dialog->isEnabled());
        const QString info_path = _dialog->infoFilePath();
        QVERIFY(QFileInfo(info_path).fileName().startsWith("info_"));
        QTRY_VERIFY_WITH_TIMEOUT(_dialog.isNull(), WAIT_MS);
        // The info file is deleted after a successful send.
        QVERIFY(!QFile::exists(info_path));
        QCOMPARE(currentLocale(), locale_before);
        QCOMPARE(_boxes->count(), 0);

        QCOMPARE(_stub->requestCount(), 1);
        const HttpRequestRecord request = _stub->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QVERIFY(request.path().endsWith("/bugreport.php"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QList<Part> parts = multipartOf(request);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].header_order, (QList<QByteArray>{"content-type", "content-disposition"}));
        QCOMPARE(parts[0].headers.value("content-type"), QByteArray("application/zip"));
        const QByteArray disposition = parts[0].headers.value("content-disposition");
        QVERIFY2(
            QRegularExpression(
                R"(^form-data; name="document"; filename="bugreport_\d{4}-\d\d-\d\d_\d\d\.\d\d\.\d\d\.zip"$)")
                .match(QString::fromUtf8(disposition))
                .hasMatch(),
            disposition.constData());
        QCOMPARE(parts[1].header_order, QList<QByteArray>{"content-disposition"});
        QCOMPARE(parts[1].headers.value("content-disposition"), QByteArray("form-data; name=\"caption\""));
        // The caption is "sender: " followed by the typed text, so " me@x " yields two spaces
        // after the colon and one at the end.
        QCOMPARE(parts[1].body, QByteArray("sender:  me@x "));

        bool ok = false;
        const auto entries = TqsTest::readZipEntries(parts[0].body, &ok);
        QVERIFY(ok);
        QMap<QString, QByteArray> content;
        for (const auto& entry : entries) {
            // Each entry must be a regular file, so links and folders are not stored as entries.
            QVERIFY(entry.regular);
            content.insert(entry.name, entry.data);
        }
        // Log files sit under logs/, profiles under profiles/ with their relative path, and the
        // info file at the archive root under its own name.
        const QString log_entry = "logs/" + QFileInfo(log_file).fileName();
        QVERIFY2(content.contains(log_entry), qPrintable(QStringList(content.keys()).join(", ")));
        QVERIFY(content.contains("logs/.hidden.log"));
        QVERIFY(!content.contains("logs/link.log"));
        QVERIFY(content.contains("profiles/SUB/nested/profile.yaml"));
        QCOMPARE(content.value("profiles/SUB/nested/profile.yaml"), QByteArray("key: value\n"));
        // No entry name may be absolute or climb out with "..".
        for (const QString& name : content.keys())
            QVERIFY2(!name.startsWith('/') && !name.contains(".."), qPrintable(name));
        const QString info_entry = QFileInfo(info_path).fileName();
        QVERIFY(content.contains(info_entry));
        // With an empty summary this becomes "summary:\n\n---\ngathered system info:\n…", since
        // the summary slot stays empty.
        const QString expected = "summary:\n" + summary_lines + "\n---\ngathered system info:\n" +
                                 ZCore::Utility::systemInfo() + "\n";
        QCOMPARE(QString::fromUtf8(content.value(info_entry)), expected);

        // The packed log ends with the line before packing; the run's file goes on after it.
        const QByteArray packed_log = content.value(log_entry);
        // The packed copy ends at the compressing line, so the log was flushed before packing and
        // the later lines went to the same file afterwards.
        QVERIFY(packed_log.trimmed().endsWith(">> compressing bug report data.."));
        const QByteArray on_disk = TqsTest::readFileBytes(log_file);
        QVERIFY(on_disk.startsWith(packed_log));
        QVERIFY(on_disk.mid(packed_log.size()).contains(">> successfully compressed bug report data"));
        QVERIFY(on_disk.contains(">> got reply from telegram bot: sent"));
        // The symlink is removed so it does not remain for later tests.
        QFile::remove(log_dir + "/link.log");
    }

    // A window-manager close while packing is refused: the dialog finishes, restoring log file and locale.
    void closeWhileSendingIsRefused()
    {
        const QString locale_before = currentLocale();
        fillAndSend("me@x", "summary");
        QVERIFY(!_dialog->isEnabled());
        // close() returns false while sending, yet the send still completes and the dialog deletes
        // itself.
        QVERIFY(!_dialog->close());
        QVERIFY(_dialog);
        QTRY_VERIFY_WITH_TIMEOUT(_dialog.isNull(), WAIT_MS);
        QCOMPARE(currentLocale(), locale_before);
        QCOMPARE(_stub->requestCount(), 1);
        // The log file takes lines again.
        qWarning() << "after the report";
        QFile log(ZCore::Logger::instance().logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("after the report"));
    }

    // A packing failure warns without blocking and keeps what the user typed; the next Send packs again.
    void packingFailureKeepsDialogForRetry()
    {
        LogCapture log;
        const QString locale_before = currentLocale();
        // Without the profiles root, archiving fails with FileNotExist before anything is posted.
        QVERIFY(QDir(profilesRoot()).removeRecursively());
        fillAndSend("me@x", "my summary");
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
        // The warning is modeless, so it does not block the dialog.
        QVERIFY(!_boxes->last().modal);
        QCOMPARE(_boxes->last().text,
                 QString("failed to archive: %1\n\nError text: FileNotExist").arg(profilesRoot()));
        QCOMPARE(_stub->requestCount(), 0);
        QCOMPARE(currentLocale(), locale_before);
        // The log file was reopened: the warning reached it.
        QVERIFY(
            TqsTest::readFileBytes(ZCore::Logger::instance().logFilePath()).contains("failed to archive: "));
        // A short wait gives any deferred close or delete time to run before checking that the
        // dialog is still there.
        TqsTest::wait(50);
        QVERIFY(_dialog);
        QVERIFY(_dialog->isEnabled());
        QCOMPARE(senderEdit()->text(), QString("me@x"));
        QCOMPARE(_dialog->findChild<QTextEdit*>("te_summary")->toPlainText(), QString("my summary"));
        QVERIFY(!log.contains(QtWarningMsg, "BugReport >> closed bug report dialog"));

        // With the root restored, a second Send packs and uploads normally.
        QVERIFY(QDir().mkpath(profilesRoot()));
        QTest::mouseClick(send(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(_dialog.isNull(), WAIT_MS);
        QCOMPARE(_stub->requestCount(), 1);
        // Neither attempt leaves its info file behind.
        QVERIFY(QDir(BugReport::tempDir()).entryList({"info_*"}, QDir::Files).isEmpty());
    }

    void noInfoFileLeavesDialogUsable()
    {
        LogCapture log;
        const QString temp = BugReport::tempDir();
        QVERIFY(QDir(temp).removeRecursively());
        // A regular file where the temp folder should be makes creating the info file fail.
        writeFile(temp, "a file where the folder was");
        fillAndSend("me@x", "summary");
        QVERIFY(log.contains(QtWarningMsg, "BugReport >> failed to create info file"));
        TqsTest::wait(100);
        QVERIFY(!_dialog.isNull());
        QVERIFY(_dialog->isEnabled());
        QCOMPARE(senderEdit()->text(), QString("me@x"));
        QCOMPARE(_dialog->findChild<QTextEdit*>("te_summary")->toPlainText(), QString("summary"));
        // The dialog keeps its children and is not torn down after the failure.
        QVERIFY(_dialog->findChildren<QObject*>().size() > 0);
        QCOMPARE(_stub->requestCount(), 0);
        // Compression never starts when the info file is missing.
        QVERIFY(!log.contains(QtInfoMsg, "BugReport >> compressing bug report data.."));
    }

    void refusedUploadKeepsDialogForRetry_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("HTTP 500") << false;
        QTest::newRow("connection refused") << true;
    }

    // The upload fails: one modeless warning with the reply's own error text as the log has it, the dialog
    // stays with the user's text, and a retry sends it.
    void refusedUploadKeepsDialogForRetry()
    {
        QFETCH(bool, refuse);
        LogCapture log;
        // A refused connection and an HTTP 500 reply both count as a failed upload.
        if (refuse)
            _stub->setRefusing(true);
        else
            _stub->setDefaultAnswer(HttpAnswer::reply(500, "broken"));
        fillAndSend("me@x", "what went wrong");
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, WAIT_MS);
        const QString logged = QStringLiteral("BugReport >> failed to get reply: ");
        const QStringList lines = log.textsStartingWith(QtWarningMsg, logged);
        QCOMPARE(lines.size(), 1);
        // The error text is taken from the single log line, and the box must show exactly the same
        // reason after its own prefix.
        const QString reason = lines.first().mid(logged.size());
        QVERIFY(!reason.isEmpty());
        QCOMPARE(_boxes->last().text, QStringLiteral("failed to send the bug report: ") + reason);
        QVERIFY(!_boxes->last().modal);
        // The box is parented to the dialog.
        QCOMPARE(_boxes->last().parent.data(), static_cast<QWidget*>(_dialog.data()));
        // After a pause there is still just one box and one log line, so a failure is reported
        // once.
        TqsTest::wait(100);
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(log.count(QtWarningMsg, "BugReport >> failed to get reply: "), 1);
        QCOMPARE(log.count(QtWarningMsg, "BugReport >> closed bug report dialog"), 0);
        QVERIFY(_dialog);
        QVERIFY(_dialog->isEnabled());
        QCOMPARE(senderEdit()->text(), QString("me@x"));
        QCOMPARE(_dialog->findChild<QTextEdit*>("te_summary")->toPlainText(), QString("what went wrong"));

        _stub->setRefusing(false);
        _stub->setDefaultAnswer(HttpAnswer::text("sent"));
        // The count is read here because a failed attempt may or may not have reached the stub.
        const int before = _stub->requestCount();
        QTest::mouseClick(send(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(_dialog.isNull(), WAIT_MS);
        QCOMPARE(_stub->requestCount(), before + 1);
        QCOMPARE(log.count(QtWarningMsg, "BugReport >> closed bug report dialog"), 1);
    }

    // With the real boxes: the warning of a failed upload blocks nothing, closes with OK and the dialog
    // goes on working afterwards.
    void realWarningBoxAfterFailedUpload()
    {
        // A null presenter makes the logger show real QMessageBoxes, which appear as children of
        // the dialog.
        ZCore::Logger::instance().setBoxPresenter(nullptr);
        _stub->setRefusing(true);
        fillAndSend("me@x", "");
        QMessageBox* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((box = _dialog->findChild<QMessageBox*>()) != nullptr, WAIT_MS);
        QPointer<QMessageBox> guard(box);
        // The box is not the active modal widget, so the dialog stays usable while it is open.
        QVERIFY(QApplication::activeModalWidget() != box);
        QVERIFY(_dialog->isEnabled());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(_dialog);
        QTest::mouseClick(_dialog->findChild<QPushButton*>("b_cancel"), Qt::LeftButton);
        QTRY_VERIFY(_dialog.isNull());
        // The recording presenter is reinstalled because init() and the other tests use _boxes.
        _boxes = RecordingBoxPresenter::install();
    }
};

QTEST_MAIN(TestBugReport)
#include "tst_bugreport.moc"
