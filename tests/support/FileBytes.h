#pragma once

#include <QByteArray>
#include <QString>

namespace TqsTest {

// The whole file; empty when it cannot be read.
QByteArray readFileBytes(const QString& path);
// Replaces the file with the bytes; false when any of them could not be written.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace TqsTest
