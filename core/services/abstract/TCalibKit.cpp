#include "core/services/abstract/TCalibKit.h"

#include "core/common/modules/Path.h"
#include "core/managers/stm/ZSettings.h"

#include <QDebug>
#include <cmath>

namespace ZData {

QVector<TCalibKit::TKey> TCalibKit::oneportKeys()
{
    static const char* const delay_key = "Offset delay (ps)";
    return {
        {"Short", "L0 (E-12) H", 1e-12, &short_l0},
        {"Short", "L1 (E-24) H", 1e-24, &short_l1},
        {"Short", "L2 (E-33) H", 1e-33, &short_l2},
        {"Short", "L3 (E-42) H", 1e-42, &short_l3},
        {"Short", delay_key, 1e-12, &short_delay},
        {"Open", "C0 (E-15) F", 1e-15, &open_c0},
        {"Open", "C1 (E-27) F", 1e-27, &open_c1},
        {"Open", "C2 (E-36) F", 1e-36, &open_c2},
        {"Open", "C3 (E-45) F", 1e-45, &open_c3},
        {"Open", delay_key, 1e-12, &open_delay},
        {"Load", "Resistance (Ohm)", 1.0, &load_resistance},
        {"Load", "Inductance (E-12) H", 1e-12, &load_inductance},
        {"Load", delay_key, 1e-12, &load_delay},
    };
}

// A kit with a value that is not finite is refused whole, with the fields untouched.
bool TCalibKit::readKeys(const QString& path, const QVector<TKey>& keys)
{
    if (path.isEmpty() || !ZCore::UtilityModules::Path::fileExists(path))
        return false;
    ZCore::ZSettings document(path);
    // Read only: nothing is ever written back to a kit file that is being loaded.
    document.resetFileName();
    if (document.hasParseError())
        return false;
    QVector<double> values;
    values.reserve(keys.size());
    for (const TKey& key : keys) {
        document.beginGroup(QString::fromLatin1(key.group));
        const YAML::Node node = document.value(QString::fromLatin1(key.key));
        document.endGroup();
        double number = 0.0;
        if (!node.IsScalar() || !YAML::convert<double>::decode(node, number))
            number = 0.0;
        // ".nan" and ".inf" are valid YAML numbers but no standard's value: they would turn the
        // correction off for every point.
        if (!std::isfinite(number * key.factor)) {
            qWarning().noquote().nospace() << "TCalibKit >> refused calib kit file " << path << ": "
                                           << key.group << " / " << key.key << " is not a finite number";
            return false;
        }
        values.append(number * key.factor);
    }
    for (int i = 0; i < keys.size(); ++i)
        *keys.at(i).field = values.at(i);
    return true;
}

bool TCalibKit::writeKeys(const QString& path, const QVector<TKey>& keys)
{
    if (path.isEmpty())
        return false;
    ZCore::ZSettings document;
    document.setFileName(path);
    const char* group = nullptr;
    for (const TKey& key : keys) {
        if (group == nullptr || qstrcmp(group, key.group) != 0) {
            if (group != nullptr)
                document.endGroup();
            group = key.group;
            document.beginGroup(QString::fromLatin1(group));
        }
        document.setValue(QString::fromLatin1(key.key), *key.field / key.factor);
    }
    const bool written = document.flush();
    // Written once, here, where the result can be reported; not again by the destructor.
    document.resetFileName();
    return written;
}

bool TCalibKit::readKitFile(const QString& path, const QVector<TKey>& keys)
{
    if (!readKeys(path, keys))
        return false;
    file_path = path;
    return true;
}

bool TCalibKit::writeKitFile(const QString& path, const QVector<TKey>& keys)
{
    if (!writeKeys(path, keys))
        return false;
    file_path = path;
    return true;
}

} // namespace ZData
