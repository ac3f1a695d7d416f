#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace TqsTest {

// One entry of a ZIP archive as libarchive reads it back.
struct ZipEntry {
    QString name;
    QByteArray data;
    bool regular = false;
};

// Reads every entry of the archive bytes; ok is false when libarchive refuses them.
QList<ZipEntry> readZipEntries(const QByteArray& archive, bool* ok = nullptr);

} // namespace TqsTest
