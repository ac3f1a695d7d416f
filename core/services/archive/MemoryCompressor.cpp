/*
 * Builds a zip archive in memory with libarchive from the files and folders added before start.
 * Only the zip format is packed; any other format fails with ArchiveFatalError. start runs pack on
 * the calling thread or on a worker QThread and keeps the outcome in _result. deliver then reports
 * it on the object's thread as error(code, path) or as finished with a new QBuffer. pack gathers
 * regular files, walking folders level by level and skipping their symlinks, and writes each one
 * as an entry through a callback that appends to a QByteArray.
 */
#include "MemoryCompressor.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace QArchive {

namespace {

// out_of_memory lets pack tell a failed append apart from other libarchive write failures.
struct Sink {
    QByteArray bytes;
    bool out_of_memory = false;
};

la_ssize_t writeToSink(struct archive*, void* client, const void* buffer, size_t length)
{
    auto* sink = static_cast<Sink*>(client);
    try {
        // bad_alloc is caught so no exception crosses the C library. Returning -1 makes libarchive
        // report the write as failed.
        sink->bytes.append(static_cast<const char*>(buffer), static_cast<int>(length));
    } catch (const std::bad_alloc&) {
        sink->out_of_memory = true;
        return -1;
    }
    return static_cast<la_ssize_t>(length);
}

// Deleters that free the writer and each entry on every early return of pack.
struct ArchiveDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(struct archive_entry* e) const { archive_entry_free(e); }
};

// One regular file and the name it takes in the archive.
struct Item {
    QString path;
    QString name;
};

// Regular files below the folder, level by level, each level in the order the file system lists it.
bool collectFolder(const QFileInfo& root, QList<Item>& items, MemoryCompressor::Result& result)
{
    QQueue<Item> folders;
    // The root takes its own name as prefix: folder "logs" holding "a.txt" and "sub/b.txt" gives
    // "logs/a.txt" and "logs/sub/b.txt".
    folders.enqueue({root.filePath(), root.fileName()});
    while (!folders.isEmpty()) {
        const Item folder = folders.dequeue();
        QDir dir(folder.path);
        // An unreadable folder stops the whole collection, with that folder's path in the result.
        if (!dir.isReadable()) {
            result.code = DiskReadError;
            result.path = folder.path;
            return false;
        }
        const QFileInfoList entries = dir.entryInfoList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            // Symlinks inside a folder are passed over silently, while a symlink given directly is
            // refused by collect.
            if (entry.isSymLink())
                continue;
            const Item item{entry.filePath(), folder.name + QLatin1Char('/') + entry.fileName()};
            // Entries that are neither folder nor regular file, such as devices or sockets, are
            // passed over.
            if (entry.isDir())
                folders.enqueue(item);
            else if (entry.isFile())
                items.append(item);
        }
    }
    return true;
}

bool collect(const QStringList& paths, QList<Item>& items, MemoryCompressor::Result& result)
{
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // exists() is false for a dangling symlink, so the isSymLink test sends it on to
        // NotRegularFile rather than FileNotExist.
        if (!info.exists() && !info.isSymLink()) {
            result.code = FileNotExist;
            result.path = path;
            return false;
        }
        if (info.isSymLink() || (!info.isDir() && !info.isFile())) {
            result.code = NotRegularFile;
            result.path = path;
            return false;
        }
        if (info.isDir()) {
            if (!collectFolder(info, items, result))
                return false;
        } else {
            // A file given directly keeps only its file name, without its folders.
            items.append({info.filePath(), info.fileName()});
        }
    }
    return true;
}

} // namespace

MemoryCompressor::MemoryCompressor(short format, QObject* parent, bool single_threaded)
    : QObject(parent), _format(format), _single_threaded(single_threaded)
{
    // QBuffer* is registered so finished(QBuffer*) can travel over queued connections.
    qRegisterMetaType<QBuffer*>();
}

MemoryCompressor::~MemoryCompressor()
{
    // Waits for the worker, because its lambda writes _result of this object.
    if (_worker) {
        _worker->wait();
        delete _worker;
    }
}

void MemoryCompressor::addFiles(const QString& path)
{
    // Paths added once start has run are ignored.
    if (!_started)
        _paths.append(path);
}

void MemoryCompressor::start()
{
    if (_started)
        return;
    _started = true;
    if (_format != ZipFormat) {
        _result.code = ArchiveFatalError;
        // Errors are queued too, so every outcome arrives after start returns, as on the threaded
        // path.
        QMetaObject::invokeMethod(this, &MemoryCompressor::deliver, Qt::QueuedConnection);
        return;
    }
    // The worker gets its own copy of the list and never reads _paths.
    const QStringList paths = _paths;
    if (_single_threaded) {
        _result = pack(paths);
        QMetaObject::invokeMethod(this, &MemoryCompressor::deliver, Qt::QueuedConnection);
        return;
    }
    // The lambda writes _result on the worker thread; deliver reads it only after finished.
    _worker = QThread::create([this, paths] { _result = pack(paths); });
    // The thread's finished signal is queued to this object's thread, after the result is written.
    connect(_worker, &QThread::finished, this, &MemoryCompressor::deliver);
    _worker->start();
}

void MemoryCompressor::deliver()
{
    if (_result.code != NoError) {
        emit error(_result.code, _result.path);
        return;
    }
    // The buffer is created without a parent.
    auto* buffer = new QBuffer();
    buffer->setData(_result.bytes);
    // Clearing drops this object's reference to the archive bytes.
    _result.bytes.clear();
    emit finished(buffer);
}

MemoryCompressor::Result MemoryCompressor::pack(const QStringList& paths)
{
    Result result;
    // An empty list fails with NothingToCompress before anything is opened.
    if (paths.isEmpty()) {
        result.code = NothingToCompress;
        return result;
    }
    QList<Item> items;
    if (!collect(paths, items, result))
        return result;

    Sink sink;
    std::unique_ptr<struct archive, ArchiveDeleter> writer(archive_write_new());
    if (!writer) {
        result.code = NotEnoughMemory;
        return result;
    }
    archive_write_set_format_zip(writer.get());
    // Entry names are stored as UTF-8.
    archive_write_set_options(writer.get(), "hdrcharset=UTF-8");
    // A last block of 1 byte means no padding, so the bytes end where the archive ends.
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    // The sink is the client data, and writeToSink receives every block; no open or close
    // callbacks are given.
    if (archive_write_open(writer.get(), &sink, nullptr, writeToSink, nullptr) != ARCHIVE_OK) {
        result.code = ArchiveFatalError;
        return result;
    }
    for (const Item& item : items) {
        QFile file(item.path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.code = DiskOpenError;
            result.path = item.path;
            return result;
        }
        // Each file is read whole into memory before its entry is written.
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            result.code = DiskReadError;
            result.path = item.path;
            return result;
        }
        const QFileInfo info(item.path);
        std::unique_ptr<struct archive_entry, EntryDeleter> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), item.name.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        // Every entry becomes a regular file with mode 0644 and the file's modification time in
        // whole seconds.
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), data.size());
        archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
        // Warnings from the header write are accepted; a negative data result is a failure.
        if (archive_write_header(writer.get(), entry.get()) < ARCHIVE_WARN ||
            archive_write_data(writer.get(), data.constData(), static_cast<size_t>(data.size())) < 0) {
            // A failure caused by the sink's allocation is reported as NotEnoughMemory.
            result.code = sink.out_of_memory ? NotEnoughMemory : ArchiveWriteError;
            result.path = item.path;
            return result;
        }
    }
    // Closing writes the archive's remaining bytes through the sink, so it can fail the same ways.
    if (archive_write_close(writer.get()) != ARCHIVE_OK) {
        result.code = sink.out_of_memory ? NotEnoughMemory : ArchiveWriteError;
        return result;
    }
    result.bytes = std::move(sink.bytes);
    return result;
}

QString MemoryCompressor::errorCodeToString(short code)
{
    // Codes not listed map to "UnknownError".
    switch (code) {
    case NoError:
        return QStringLiteral("NoError");
    case FileNotExist:
        return QStringLiteral("FileNotExist");
    case DiskReadError:
        return QStringLiteral("DiskReadError");
    case DiskOpenError:
        return QStringLiteral("DiskOpenError");
    case NotRegularFile:
        return QStringLiteral("NotRegularFile");
    case ArchiveWriteError:
        return QStringLiteral("ArchiveWriteError");
    case ArchiveFatalError:
        return QStringLiteral("ArchiveFatalError");
    case NotEnoughMemory:
        return QStringLiteral("NotEnoughMemory");
    case NothingToCompress:
        return QStringLiteral("NothingToCompress");
    default:
        return QStringLiteral("UnknownError");
    }
}

} // namespace QArchive
