#pragma once

#include <QByteArray>
#include <QString>

namespace ZCore::UtilityModules::Path {

QString tag();

// The given folder, or the per-user application data folder when it is empty.
QString dataDir(const QString& chosen);
bool dirExists(const QString& path);
bool fileExists(const QString& path);
// Creates the directory with all missing parents; an existing directory is accepted silently.
// The label names the directory in the log.
bool makeDir(const QString& path, const QString& label);
QString baseName(const QString& path);
// Whether a name taken from a file can only name an entry of the folder it is joined to: no
// separator, no NUL and no "..".
bool isPlainBaseName(const QString& name);
QString suffix(const QString& path);
// Writes the bytes to a file beside the path and renames it over the path, so the old content
// stays when anything fails. False on failure.
bool saveFile(const QString& path, const QByteArray& bytes);

} // namespace ZCore::UtilityModules::Path
