#pragma once

#include <QString>
#include <QtGlobal>

namespace ZData::HX {
class SHXDataScan;
}

namespace TqsTest {

// The two-port services as the charts find them: the services repository and the configurator
// initialised (once per process), and the data scan's resources (scan range, channel counter) built with
// S11 as the active channel.
ZData::HX::SHXDataScan& twoPortDataScan();

// Sets the data scan's range without announcing it; the stop goes first so the start never passes it.
void setScanRange(double start_hz, double stop_hz, quint32 points);

// Loads the translation of the language ("en", "ru") unless it is the current one.
void useLanguage(const QString& language);

} // namespace TqsTest
