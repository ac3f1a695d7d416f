/*
 * Reads a ZIP archive held in memory through libarchive. It collects each entry's name, whether it
 * is a regular file, and its bytes, in archive order. It reports whether the reader reached the
 * archive's end.
 */
#include "ZipEntries.h"

#include <archive.h>
#include <archive_entry.h>

namespace TqsTest {

QList<ZipEntry> readZipEntries(const QByteArray& archive, bool* ok)
{
    QList<ZipEntry> entries;
    bool good = false;
    struct archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    if (archive_read_open_memory(reader, archive.constData(), static_cast<size_t>(archive.size())) ==
        ARCHIVE_OK) {
        struct archive_entry* entry = nullptr;
        int rc = ARCHIVE_OK;
        while ((rc = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
            ZipEntry item;
            const char* utf8 = archive_entry_pathname_utf8(entry);
            // Falls back to the local 8-bit name when libarchive has no UTF-8 form of the path.
            item.name =
                utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
            item.regular = archive_entry_filetype(entry) == AE_IFREG;
            char chunk[8192];
            la_ssize_t got = 0;
            while ((got = archive_read_data(reader, chunk, sizeof chunk)) > 0)
                item.data.append(chunk, static_cast<int>(got));
            // A read error drops the partial entry and stops; rc is still ARCHIVE_OK then, so ok
            // becomes false.
            if (got < 0)
                break;
            entries.append(item);
        }
        good = rc == ARCHIVE_EOF;
    }
    archive_read_free(reader);
    if (ok)
        *ok = good;
    return entries;
}

} // namespace TqsTest
