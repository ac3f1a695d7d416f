#pragma once

#include "core/services/abstract/su/AStTransform.h"

namespace ZCore::Abstract::SU {

// 2.7.293 -> latest for the vector modules: records the module and adds the reference resistance
// keys of the scan. A profile without scan settings or without the first chart's group belongs to
// another module; what the first chart's group holds tells the modules apart.
class AStTransformModuleKeys : public AStTransform {
public:
    // A group that exists but holds a value instead of keys.
    static constexpr quint16 MALFORMED_GROUP = 2;

    AStTransformModuleKeys();

protected:
    // The base transform, then the module checks and the keys; each module's transform logs its
    // step and calls this.
    quint16 transformModuleKeys(ZSettings* settings);

    // Whether the first chart's group, holding a "scan_channel" key or not, is this module's.
    virtual bool isOwnFirstChart(bool has_scan_channel) const = 0;
    // Called when the profile's charts have no first chart's group.
    virtual void reportMissingFirstChart() const {}
};

} // namespace ZCore::Abstract::SU
