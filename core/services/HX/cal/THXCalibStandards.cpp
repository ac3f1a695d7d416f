#include "core/services/HX/cal/THXCalibStandards.h"

namespace ZData::HX::CAL {

QVector<TCalibKit::TKey> THXCalibStandards::keys()
{
    QVector<TKey> all = oneportKeys();
    all.append({"Through", "Offset delay (ps)", 1e-12, &through_delay});
    return all;
}

bool THXCalibStandards::readFile(const QString& path)
{
    if (!readKeys(path, keys()))
        return false;
    file_path = path;
    return true;
}

bool THXCalibStandards::writeFile(const QString& path)
{
    if (!writeKeys(path, keys()))
        return false;
    file_path = path;
    return true;
}

} // namespace ZData::HX::CAL
