#pragma once

#include <QString>

namespace ZCore::UtilityModules::Path {

QString tag();

bool dirExists(const QString& path);
bool fileExists(const QString& path);
// Creates the directory with all missing parents; an existing directory is accepted silently.
// The label names the directory in the log.
bool makeDir(const QString& path, const QString& label);
QString baseName(const QString& path);
QString suffix(const QString& path);

} // namespace ZCore::UtilityModules::Path
