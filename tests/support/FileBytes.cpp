/*
 * Reads and writes whole files for tests; a file that cannot be opened yields an empty array on
 * reading or false on writing.
 */
#include "FileBytes.h"

#include <QFile>

namespace TqsTest {

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace TqsTest
