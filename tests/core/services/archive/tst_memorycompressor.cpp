/*
 * Exercises MemoryCompressor, which packs added files and folders into a zip held in a QBuffer and
 * reports through its finished or error signal. Each test builds a temporary tree, adds paths,
 * calls start and then checks how many signals arrive and on which thread. The pack test also
 * checks who owns the buffer, then reads the archive back with readZipEntries to check entry
 * names, order and content. Other tests check that a failing path gives exactly one error carrying
 * its code and path, and that deleting a compressor mid-pack returns.
 */
#include "core/services/archive/MemoryCompressor.h"
#include "support/EventWait.h"
#include "support/FileBytes.h"
#include "support/ZipEntries.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using QArchive::MemoryCompressor;
using TqsTest::readZipEntries;

namespace {

// Creates the parent folders, then writes the bytes; a failed QVERIFY here returns from this
// helper only, but the calling test is already marked failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(TqsTest::writeFileBytes(path, bytes));
}

} // namespace

class TestMemoryCompressor : public QObject {
    Q_OBJECT

private slots:
    void packsFoldersAndFile_data();
    void packsFoldersAndFile();
    void failedPathGivesOneError_data();
    void failedPathGivesOneError();
    void destroyedWhilePackingWaitsForWorker();
};

void TestMemoryCompressor::packsFoldersAndFile_data()
{
    // The same pack test runs once on a worker thread and once inline.
    QTest::addColumn<bool>("single_threaded");
    QTest::newRow("worker thread") << false;
    QTest::newRow("single thread") << true;
}

// Two folders (one with nested levels, a hidden file, links and a non-ASCII name) and a lone file.
void TestMemoryCompressor::packsFoldersAndFile()
{
    QFETCH(bool, single_threaded);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = tmp.path();
    writeFile(root + "/logs/run.log", "line 1\nline 2\n");
    writeFile(root + "/logs/.hidden.log", "hidden");
    // A non-ASCII name and a 100000-byte payload, both checked after unpacking.
    writeFile(root + "/logs/old/журнал.log", QByteArray(100000, 'x'));
    writeFile(root + "/profiles/HX/a/b/deep.yaml", "deep: 1\n");
    writeFile(root + "/profiles/HX/top.yaml", "top: 1\n");
    writeFile(root + "/info.txt", "summary:\n");
    writeFile(root + "/secret.txt", "not for upload");
    // The expected list has no link.log, so a link inside an added folder is skipped and the
    // content of secret.txt never reaches the archive.
    QVERIFY(QFile::link(root + "/secret.txt", root + "/logs/link.log"));
    // This link points back at profiles and makes a cycle; the finite list of six entries shows it
    // was not followed.
    QVERIFY(QFile::link(root + "/profiles", root + "/profiles/HX/loop"));

    MemoryCompressor compressor(QArchive::ZipFormat, nullptr, single_threaded);
    compressor.addFiles(root + "/logs");
    compressor.addFiles(root + "/profiles");
    compressor.addFiles(root + "/info.txt");
    QThread* emitted_on = nullptr;
    QBuffer* archive = nullptr;
    int finished = 0;
    connect(&compressor, &MemoryCompressor::finished, this, [&](QBuffer* buffer) {
        emitted_on = QThread::currentThread();
        archive = buffer;
        ++finished;
    });
    QSignalSpy errors(&compressor, &MemoryCompressor::error);
    // The second start must not begin another pack: after an extra 50 ms wait, finished is still
    // 1.
    compressor.start();
    compressor.start();
    QTRY_COMPARE(finished, 1);
    TqsTest::wait(50);
    QCOMPARE(finished, 1);
    QCOMPARE(errors.count(), 0);
    // Even in worker mode, finished is delivered on the test's own thread.
    QCOMPARE(emitted_on, QThread::currentThread());
    // The receiver owns the buffer: it has no parent to delete it, so unique_ptr frees it.
    std::unique_ptr<QBuffer> owned(archive);
    QVERIFY(archive->parent() == nullptr);

    bool ok = false;
    const auto entries = readZipEntries(archive->data(), &ok);
    QVERIFY(ok);
    QStringList names;
    QMap<QString, QByteArray> content;
    for (const auto& entry : entries) {
        // Every entry must be a regular file, so no directory or link entries appear.
        QVERIFY2(entry.regular, qPrintable(entry.name));
        names << entry.name;
        content.insert(entry.name, entry.data);
    }
    // A sorted copy is compared as a set, while names keeps archive order for the order checks
    // below.
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(sorted, QStringList({"info.txt", "logs/.hidden.log", "logs/old/журнал.log", "logs/run.log",
                                  "profiles/HX/a/b/deep.yaml", "profiles/HX/top.yaml"}));
    // Level by level: each folder's files come before those of its subfolders.
    QVERIFY(names.indexOf("logs/run.log") < names.indexOf("logs/old/журнал.log"));
    QVERIFY(names.indexOf("logs/.hidden.log") < names.indexOf("logs/old/журнал.log"));
    QVERIFY(names.indexOf("profiles/HX/top.yaml") < names.indexOf("profiles/HX/a/b/deep.yaml"));
    // Items in the order they were added.
    QVERIFY(names.indexOf("logs/old/журнал.log") < names.indexOf("profiles/HX/top.yaml"));
    QCOMPARE(names.last(), QString("info.txt"));
    QCOMPARE(content.value("logs/run.log"), QByteArray("line 1\nline 2\n"));
    QCOMPARE(content.value("logs/old/журнал.log"), QByteArray(100000, 'x'));
}

void TestMemoryCompressor::failedPathGivesOneError_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<short>("code");
    QTest::newRow("missing file") << "missing.txt" << short(QArchive::FileNotExist);
    QTest::newRow("missing folder") << "gone" << short(QArchive::FileNotExist);
    // A link given directly to addFiles is an error, unlike links met inside a folder.
    QTest::newRow("link added directly") << "link" << short(QArchive::NotRegularFile);
}

void TestMemoryCompressor::failedPathGivesOneError()
{
    QFETCH(QString, bad);
    QFETCH(short, code);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/good/a.txt", "a");
    QVERIFY(QFile::link(tmp.path() + "/good/a.txt", tmp.path() + "/link"));

    MemoryCompressor compressor(QArchive::ZipFormat);
    // The good folder is queued first, yet finished never comes: one bad path fails the whole
    // archive.
    compressor.addFiles(tmp.path() + "/good");
    compressor.addFiles(tmp.path() + "/" + bad);
    QSignalSpy finished(&compressor, &MemoryCompressor::finished);
    QSignalSpy errors(&compressor, &MemoryCompressor::error);
    compressor.start();
    QTRY_COMPARE(errors.count(), 1);
    TqsTest::wait(50);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(finished.count(), 0);
    // The error signal carries the code as a short, then the path exactly as it was added.
    QCOMPARE(errors.at(0).at(0).value<short>(), code);
    QCOMPARE(errors.at(0).at(1).toString(), tmp.path() + "/" + bad);
    QVERIFY(MemoryCompressor::errorCodeToString(code) !=
            MemoryCompressor::errorCodeToString(QArchive::NoError));
}

void TestMemoryCompressor::destroyedWhilePackingWaitsForWorker()
{
    QTemporaryDir tmp;
    // Twenty files of 200000 bytes each, about 4 MB, so packing is still running when the delete
    // happens.
    for (int i = 0; i < 20; ++i)
        writeFile(tmp.path() + QString("/d/f%1.bin").arg(i), QByteArray(200000, char('a' + i)));
    auto* compressor = new MemoryCompressor(QArchive::ZipFormat);
    compressor->addFiles(tmp.path() + "/d");
    compressor->start();
    // The compressor is deleted right after start; its destructor has to wait for the worker, and
    // the test passes if nothing crashes.
    delete compressor;
    TqsTest::wait(20);
}

QTEST_GUILESS_MAIN(TestMemoryCompressor)
#include "tst_memorycompressor.moc"
