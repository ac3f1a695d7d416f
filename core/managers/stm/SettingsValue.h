#pragma once

#include "core/managers/stm/ZSettings.h"

namespace ZCore {

// The key's value in the current group; a value that is missing, not a scalar or not convertible as
// a whole gives the fallback.
template <typename T> T settingsValue(const ZSettings& settings, const QString& key, T fallback)
{
    try {
        const YAML::Node node = settings.value(key);
        if (!node.IsDefined() || !node.IsScalar())
            return fallback;
        return node.as<T>(fallback);
    } catch (const YAML::Exception&) {
        return fallback;
    }
}

} // namespace ZCore
