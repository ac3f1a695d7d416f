#pragma once

#include "core/managers/stm/ZSettings.h"

#include <QString>
#include <functional>

namespace ZChart::Config {

// Runs the reader inside the record's group, only when the group holds something: a missing group is
// created empty and the record keeps its values.
void readGroup(ZCore::ZSettings* settings, const QString& group, const std::function<void()>& reader);
// Runs the writer inside the record's group.
void writeGroup(ZCore::ZSettings* settings, const QString& group, const std::function<void()>& writer);

// The key's value when it is present and readable as T; otherwise the fallback.
template <typename T> T readKey(const ZCore::ZSettings* settings, const QString& key, T fallback)
{
    try {
        const YAML::Node node = settings->value(key);
        if (!node.IsDefined() || !node.IsScalar())
            return fallback;
        return node.as<T>(fallback);
    } catch (const YAML::Exception&) {
        return fallback;
    }
}

// Replaces the target only when the key is present and readable.
template <typename T> void readKeyInto(const ZCore::ZSettings* settings, const QString& key, T& target)
{
    target = readKey<T>(settings, key, target);
}

// The "grid_step" and "ref_level" keys that the grid records share.
template <typename Step> void writeStepLevel(ZCore::ZSettings* settings, Step grid_step, double ref_level)
{
    settings->setValue(QStringLiteral("grid_step"), grid_step);
    settings->setValue(QStringLiteral("ref_level"), ref_level);
}

template <typename Step>
void readStepLevel(const ZCore::ZSettings* settings, Step& grid_step, double& ref_level)
{
    readKeyInto(settings, QStringLiteral("grid_step"), grid_step);
    readKeyInto(settings, QStringLiteral("ref_level"), ref_level);
}

} // namespace ZChart::Config
