// The log window: live recording switched on and off, clearing, the save dialog and saving.
#include "core/common/Logger.h"
#include "core/managers/MLocalization.h"
#include "ui/forms/LogWindow.h"

#include "support/OneIdTranslator.h"
#include "support/RecordingBoxPresenter.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <memory>

// Each test gets a fresh LogWindow from init with recording on, and lines reach it only through
// the logger's signalNewMessage, so the window sees them as real log output.
class TestLogWindow : public QObject {
    Q_OBJECT

    QPushButton* save() const { return _window->findChild<QPushButton*>("logwin_b_save"); }
    // Widgets are looked up by object name on every call, so a renamed widget makes these helpers
    // return null and the test crash instead of fail.
    QPushButton* clear() const { return _window->findChild<QPushButton*>("logwin_b_clear"); }
    QCheckBox* record() const { return _window->findChild<QCheckBox*>("logwin_cb_record"); }
    QTextEdit* view() const { return _window->findChild<QTextEdit*>("logwin_te_history"); }
    // Emits the singleton logger's signal directly, skipping any logging call, so a test controls
    // exactly which lines the window receives.
    void emitLine(const QString& line) { emit ZCore::Logger::instance().signalNewMessage(line); }

    // Installed once for the whole run and cleared in init, so count() and last() only see boxes
    // raised by the current test.
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<LogWindow> _window;

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        // The logger must initialise before any window exists, and the default language is loaded
        // so translated texts such as the save-failure message resolve.
        QVERIFY(ZCore::Logger::instance().init());
        ZCore::MLocalization::instance().loadDefaultLanguage();
    }

    void init()
    {
        _boxes->clear();
        _window = std::make_unique<LogWindow>();
        // Recording is forced on so every test starts with lines appearing as they are emitted.
        record()->setChecked(true);
    }

    // Destroying the window here keeps the next test's emitted lines from reaching a stale window.
    void cleanup() { _window.reset(); }

    // Lines arriving while recording is off are dropped, not buffered: "first", "while off",
    // "second" leave only "first\nsecond" in the view.
    void recordOffAndOnShowsEachLineOnce()
    {
        emitLine("first");
        record()->setChecked(false);
        emitLine("while off");
        record()->setChecked(true);
        emitLine("second");
        QCOMPARE(view()->toPlainText(), QString("first\nsecond"));
        QVERIFY(save()->isEnabled());
        QVERIFY(clear()->isEnabled());
    }

    // Clearing empties the view and disables both buttons until the next line re-enables them.
    void clearDisablesBothButtons()
    {
        emitLine("line");
        QTest::mouseClick(clear(), Qt::LeftButton);
        QVERIFY(view()->document()->isEmpty());
        QVERIFY(!save()->isEnabled());
        QVERIFY(!clear()->isEnabled());
        emitLine("next");
        QVERIFY(save()->isEnabled());
    }

    // slotSaveHistory shows the dialog only when the view holds text, and rejecting it hides it
    // again.
    void emptyViewOpensNoDialog()
    {
        _window->slotSaveHistory();
        QVERIFY(!_window->saveDialog()->isVisible());
        emitLine("line");
        _window->slotSaveHistory();
        QVERIFY(_window->saveDialog()->isVisible());
        _window->saveDialog()->reject();
        QVERIFY(!_window->saveDialog()->isVisible());
    }

    // The longer existing file checks that saving truncates, and the Cyrillic line with tags
    // checks that plain text is written as UTF-8 with no rich-text conversion; a successful save
    // raises no box.
    void savesShownLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/saved.log";
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older and much longer content that must go entirely\n");
        }
        emitLine("plain line");
        emitLine("строка <b>not bold</b>");
        _window->saveDialog()->selectFile(path);
        _window->slotProcessSaveHistory(QDialog::Accepted);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QString("plain line\nстрока <b>not bold</b>"));
        QCOMPARE(_boxes->count(), 0);
    }

    void unwritablePathRaisesCriticalBox()
    {
        QTemporaryDir dir;
        // A regular file used as a directory makes creating the log file fail.
        const QString blocker = dir.path() + "/plain_file";
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep");
        }
        const QString path = blocker + "/saved.log";
        emitLine("line");
        record()->setChecked(false);
        _window->saveDialog()->selectFile(path);
        _window->slotProcessSaveHistory(QDialog::Accepted);
        // QTRY_COMPARE keeps polling the event loop, so a box raised after the slot returns is
        // still counted.
        QTRY_COMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().icon, QMessageBox::Critical);
        QCOMPARE(_boxes->last().text, "failed to create log file at: " + path);
        // A failed save leaves both the shown history and the blocking file unchanged, even with
        // recording switched off.
        QCOMPARE(view()->toPlainText(), QString("line"));
        QFile kept(blocker);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
    }

    void rejectedDialogWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/not_written.log";
        emitLine("line");
        _window->saveDialog()->selectFile(path);
        // A rejected result returns without touching the selected path.
        _window->slotProcessSaveHistory(QDialog::Rejected);
        QVERIFY(!QFile::exists(path));
    }

    // With several filters the second is selected, with one that one; the translator supplies the
    // ";;"-joined list under its id.
    void filterSelection_data()
    {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("selected");
        QTest::newRow("two filters") << "All files (*);;Log file (*.log)"
                                     << "Log file (*.log)";
        QTest::newRow("three filters") << "A (*.a);;B (*.b);;C (*.c)"
                                       << "B (*.b)";
        QTest::newRow("one filter") << "Text (*.txt)"
                                    << "Text (*.txt)";
    }

    void filterSelection()
    {
        QFETCH(QString, filters);
        QFETCH(QString, selected);
        OneIdTranslator translator("wb_log_file_filters", filters);
        QCoreApplication::installTranslator(&translator);
        LogWindow window;
        // The translator is active only during construction, which is when the window reads its
        // filter text.
        QCoreApplication::removeTranslator(&translator);
        // Switching to the non-native dialog lets nameFilters and selectedNameFilter be queried
        // from Qt's own dialog widget.
        window.saveDialog()->setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(window.saveDialog()->nameFilters(), filters.split(";;"));
        QCOMPARE(window.saveDialog()->selectedNameFilter(), selected);
    }
};

QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
