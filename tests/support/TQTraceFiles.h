#pragma once

#include <QString>

// Reflectometer trace files and bandwidths as the trace tests arrange them.
namespace TqsTest::TQTraceFiles {

// A one-point trace file in dir whose point carries the frequency; empty when it was not written.
QString write(const QString& dir, const QString& name, int frequency);
// Reloads the device parameters with the instrument's bandwidths ("1,10"); none makes every trace
// save fail. False when the list was refused.
bool setBandwidths(const QString& bandwidths);

} // namespace TqsTest::TQTraceFiles
