/*
 * Tests the Path helpers against a temporary directory that holds one empty file, data.tar.gz,
 * created once in initTestCase. A fresh LogCapture is built before each test function and dropped
 * after it, so every log check sees only that function's lines. The makeDir tests compare exact
 * log lines for creation and failure. The saveFile tests check that content is replaced whole,
 * that a failed write keeps the old file and leaves no sibling file behind, and that a missing
 * parent folder makes saving fail. The last tests cover name splitting and which base names count
 * as plain.
 */
#include "core/common/modules/Path.h"

#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace Path = ZCore::UtilityModules::Path;

class TestPath : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _file;
    std::optional<LogCapture> _log;

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _file = _dir.filePath(QStringLiteral("data.tar.gz"));
        QFile file(_file);
        // Opening for writing creates the file with zero length; the file closes when the QFile
        // leaves scope, and an empty file still counts as a file.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Building the capture anew keeps lines from earlier test functions out of each comparison.
    void init() { _log.emplace(); }
    void cleanup() { _log.reset(); }

    void existence()
    {
        QVERIFY(Path::dirExists(_dir.path()));
        QVERIFY(!Path::fileExists(_dir.path()));
        QVERIFY(Path::fileExists(_file));
        QVERIFY(!Path::dirExists(_file));
        QVERIFY(!Path::dirExists(_dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!Path::fileExists(_dir.filePath(QStringLiteral("missing"))));
        // An empty path is never reported as a file.
        QVERIFY(!Path::fileExists(QString()));
    }

    void dataDirFallsBackToApplicationDataFolder()
    {
        QCOMPARE(Path::dataDir(_dir.path()), _dir.path());
        // An empty argument falls back to the writable AppDataLocation, which must itself be
        // non-empty.
        const QString fallback = Path::dataDir(QString());
        QVERIFY(!fallback.isEmpty());
        QCOMPARE(fallback, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    void makeDirExistingIsSilent()
    {
        // The directory already exists, so makeDir reports success and logs nothing; the label
        // appears only in log lines.
        QVERIFY(Path::makeDir(_dir.path(), QStringLiteral("ROOT")));
        QVERIFY(_log->texts().isEmpty());
    }

    void makeDirCreatesParents()
    {
        const QString path = _dir.filePath(QStringLiteral("a/b/c"));
        // None of a, b or c exists yet, so one call must create all three levels and log a single
        // line naming the label and the full path.
        QVERIFY(Path::makeDir(path, QStringLiteral("PROFILES_ROOT_DIR")));
        QVERIFY(Path::dirExists(path));
        QCOMPARE(
            _log->texts(),
            QStringList{QStringLiteral("Utility::Path >> created dir [ PROFILES_ROOT_DIR ] at: ") + path});
    }

    void makeDirFailure()
    {
        // A path below a regular file cannot become a directory, so creation fails and a failure
        // line is logged.
        const QString path = _file + QStringLiteral("/sub");
        QVERIFY(!Path::makeDir(path, QStringLiteral("LABEL")));
        QVERIFY(!Path::dirExists(path));
        QCOMPARE(_log->texts(),
                 QStringList{QStringLiteral("Utility::Path >> failed to create dir [ LABEL ] at: ") + path});
    }

    void saveFileReplacesContent()
    {
        const QString path = _dir.filePath(QStringLiteral("saved.txt"));
        // The shorter second content must replace the file whole; any bytes left over from the
        // longer first write would show up in the comparison.
        QVERIFY(Path::saveFile(path, "first, longer content\n"));
        QVERIFY(Path::saveFile(path, "second\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second\n"));
    }

    void saveFileFailureKeepsOldContent()
    {
        const QString path = _dir.filePath(QStringLiteral("kept.txt"));
        QVERIFY(Path::saveFile(path, "old\n"));
        bool saved = true;
        {
            // The write is buffered: the failure shows only when the buffer is flushed.
            FileSizeLimit full(16);
            // The limit object is scoped to this block, so it is lifted again before the file is
            // read back.
            saved = Path::saveFile(path, QByteArray(64, 'x'));
        }
        QVERIFY(!saved);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old\n"));
        // Only kept.txt matches kept.txt*, so the failed save leaves no partial or temporary
        // sibling file.
        QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("kept.txt*")}, QDir::Files),
                 QStringList{QStringLiteral("kept.txt")});
    }

    void saveFileIntoMissingFolderFails()
    {
        // saveFile does not create missing parent folders.
        QVERIFY(!Path::saveFile(_dir.filePath(QStringLiteral("missing/file.txt")), "x"));
    }

    void names()
    {
        // baseName stops at the first dot and suffix takes the text after the last one, so
        // data.tar.gz splits into data and gz.
        QCOMPARE(Path::baseName(_file), QStringLiteral("data"));
        QCOMPARE(Path::suffix(_file), QStringLiteral("gz"));
        QCOMPARE(Path::baseName(QStringLiteral("/x/current.yaml")), QStringLiteral("current"));
        // A name without a dot has an empty suffix.
        QCOMPARE(Path::suffix(QStringLiteral("/x/current")), QString());
    }

    void plainBaseNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("name") << "ref" << true;
        QTest::newRow("dotted") << "kit.v2" << true;
        // An empty name counts as plain.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("parent only") << ".." << false;
        // A backslash is refused too, so a Windows-style parent path fails on every platform the
        // test runs on.
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("sub folder") << "a/b" << false;
        QTest::newRow("absolute") << "/etc/x" << false;
        // An embedded NUL character makes a name not plain.
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << false;
    }

    void plainBaseNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(Path::isPlainBaseName(name), plain);
    }
};

QTEST_GUILESS_MAIN(TestPath)
#include "tst_path.moc"
