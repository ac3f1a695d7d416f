#pragma once

#include "core/services/abstract/su/AStTransform.h"

namespace ZCore::HX::SU {

// 2.7.293 -> latest: records the module and adds the reference resistance keys of the scan. A
// profile without scan settings and a scan channel of the first chart belongs to another module.
class HXStTransform_2_7_293 : public ZCore::Abstract::SU::AStTransform {
public:
    // A group that exists but holds a value instead of keys.
    static constexpr quint16 MALFORMED_GROUP = 2;

    HXStTransform_2_7_293();

    quint16 transform(ZSettings* settings) override;
};

} // namespace ZCore::HX::SU
