/*
 * Provides file-system helpers built on QFileInfo, QDir and QSaveFile. Directory creation is
 * logged under this module's tag. saveFile replaces a file's content as a whole or not at all.
 */
#include "core/common/modules/Path.h"
#include "core/common/Utility.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace ZCore::UtilityModules::Path {

QString tag()
{
    return QStringLiteral("Utility::Path");
}

QString dataDir(const QString& chosen)
{
    // Only an empty string selects the default, and that location can itself be empty when Qt
    // cannot determine it.
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : chosen;
}

bool dirExists(const QString& path)
{
    const QFileInfo info(path);
    // The isDir check makes a regular file with that name count as absent.
    return info.exists() && info.isDir();
}

bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool makeDir(const QString& path, const QString& label)
{
    if (dirExists(path))
        return true;
    // mkpath also creates the missing parents. It fails when a file already stands in the way,
    // which takes the warning branch.
    if (QDir().mkpath(path)) {
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> ") + QStringLiteral("created dir [ %1 ] at: ").arg(label) +
                                    path);
        return true;
    }
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> ") +
                                QStringLiteral("failed to create dir [ %1 ] at: ").arg(label) + path);
    return false;
}

QString baseName(const QString& path)
{
    // Text before the first dot: "a.tar.gz" gives "a".
    return QFileInfo(path).baseName();
}

bool isPlainBaseName(const QString& name)
{
    // The checks are textual, so "a..b" is refused too, and an empty name passes.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0)) && !name.contains(QLatin1String(".."));
}

QString suffix(const QString& path)
{
    // Text after the last dot: "a.tar.gz" gives "gz".
    return QFileInfo(path).suffix();
}

bool saveFile(const QString& path, const QByteArray& bytes)
{
    // The && chain stops at the first failing step. A QSaveFile left uncommitted discards its
    // temporary file on destruction, which leaves the target untouched.
    QSaveFile file(path);
    // commit does not report a failure of the final buffer flush, so flush first: otherwise a
    // truncated file would replace the old one.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           file.commit();
}

} // namespace ZCore::UtilityModules::Path
