#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QBuffer;
class QThread;

namespace QArchive {

enum ArchiveFormat : short { ZipFormat = 0 };

enum ErrorCode : short {
    NoError = 0,
    FileNotExist,
    DiskReadError,
    DiskOpenError,
    NotRegularFile,
    ArchiveWriteError,
    ArchiveFatalError,
    NotEnoughMemory,
    NothingToCompress,
};

// Packs files and folders into a ZIP archive held in memory. Folders are taken with their whole
// content, walked level by level; entries are named after the added item's own name followed by
// the path below it. Regular files only: symbolic links and special files are left out, so the
// archive never reaches outside the added folders. Runs on a worker thread unless single-threaded;
// exactly one of finished or error is emitted, on the thread the compressor lives in.
class MemoryCompressor : public QObject {
    Q_OBJECT

public:
    explicit MemoryCompressor(short format, QObject* parent = nullptr, bool single_threaded = false);
    ~MemoryCompressor() override;

    // A file or a folder; ignored once started.
    void addFiles(const QString& path);
    void start();

    static QString errorCodeToString(short code);

    // The archive bytes and, on failure, the error and its path; filled by pack().
    struct Result {
        short code = NoError;
        QString path;
        QByteArray bytes;
    };
    static Result pack(const QStringList& paths);

signals:
    // The receiver takes the buffer over.
    void finished(QBuffer* archive);
    void error(short error_code, QString archive_path);

private:
    void deliver();

    short _format;
    bool _single_threaded;
    bool _started = false;
    QStringList _paths;
    QThread* _worker = nullptr;
    Result _result;
};

} // namespace QArchive
