/*
 * Writes one-point reflectometer trace files into a folder for the trace tests, and reloads the
 * device parameters with a chosen bandwidth list.
 */
#include "TQTraceFiles.h"

#include "FileBytes.h"

#include "core/services/TQ/STQDeviceParams.h"

namespace TqsTest::TQTraceFiles {

QString write(const QString& dir, const QString& name, int frequency)
{
    const QString path = dir + QLatin1Char('/') + name;
    // The frequency fills the start, the stop and the only data line alike, so write(dir, "a.s1p",
    // 1000) gives a file whose start, stop and single point are all 1000 Hz.
    const QByteArray bytes =
        QStringLiteral("!Start (Hz):      %1.000000\n!Stop (Hz):       %1.000000\n"
                       "!Points:          1\n!Bandwidth (Hz):  10\n!Data:\n# Hz S RI R 50\n"
                       "%1\t0.500000\t0.250000\n")
            .arg(frequency)
            .toLatin1();
    return writeFileBytes(path, bytes) ? path : QString();
}

bool setBandwidths(const QString& bandwidths)
{
    static const QString BW_KEY = QStringLiteral("BW");
    ZData::TQ::STQDeviceParams& params = ZData::TQ::STQDeviceParams::instance();
    // Unloading before loading makes every call parse into freshly loaded parameters.
    params.unload();
    params.load();
    // An empty list skips parsing and returns true; "1,10" is split at the comma into two
    // references given under the BW key.
    return bandwidths.isEmpty() ||
           params.parseDeviceParam(QStringRef(&BW_KEY), bandwidths.splitRef(QLatin1Char(','))).ok;
}

} // namespace TqsTest::TQTraceFiles
