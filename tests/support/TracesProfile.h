#pragma once

#include <QString>
#include <QStringList>

// The list of trace files a traces service keeps in the live profile ("Traces"/"loaded" items with
// "path"), written and read as a test arranges and checks it.
namespace TqsTest::TracesProfile {

// The settings manager on a profile in the data folder, every service built and resolved, the
// configurator with its presets, and the DEFAULT preset loaded; false when a step fails.
bool initServices(const QString& data_dir);

// An entry written as a map instead of a path.
inline const QString NOT_A_SCALAR = QStringLiteral("{map}");

// Replaces the list; empty paths stay empty entries.
void setLoaded(const QStringList& paths);
// The listed paths; none when there is no list.
QStringList loaded();
bool hasLoaded();

} // namespace TqsTest::TracesProfile
