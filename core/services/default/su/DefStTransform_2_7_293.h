#pragma once

#include "core/services/abstract/su/AStTransform.h"

namespace ZCore::Default::SU {

// 2.7.293 -> latest: records the module; a profile with scan settings belongs to a device module.
class DefStTransform_2_7_293 : public ZCore::Abstract::SU::AStTransform {
public:
    DefStTransform_2_7_293();

    quint16 transform(ZSettings* settings) override;
};

} // namespace ZCore::Default::SU
