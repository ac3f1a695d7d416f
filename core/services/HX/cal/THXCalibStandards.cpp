/*
 * Builds the two-port kit's key list from the one-port keys plus the through standard's offset
 * delay, and reads and writes kit files with it.
 */
#include "core/services/HX/cal/THXCalibStandards.h"

namespace ZData::HX::CAL {

QVector<TCalibKit::TKey> THXCalibStandards::keys()
{
    QVector<TKey> all = oneportKeys();
    // The 1e-12 factor matches the picosecond unit named in the label.
    all.append({"Through", "Offset delay (ps)", 1e-12, &through_delay});
    return all;
}

bool THXCalibStandards::readFile(const QString& path)
{
    return readKitFile(path, keys());
}

bool THXCalibStandards::writeFile(const QString& path)
{
    return writeKitFile(path, keys());
}

} // namespace ZData::HX::CAL
