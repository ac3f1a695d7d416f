#pragma once

#include "core/services/abstract/su/AStTransformModuleKeys.h"

namespace ZCore::HX::SU {

// 2.7.293 -> latest: records the module and adds the reference resistance keys of the scan. A
// profile without scan settings and a scan channel of the first chart belongs to another module.
class HXStTransform_2_7_293 : public ZCore::Abstract::SU::AStTransformModuleKeys {
public:
    quint16 transform(ZSettings* settings) override;

protected:
    bool isOwnFirstChart(bool has_scan_channel) const override { return has_scan_channel; }
};

} // namespace ZCore::HX::SU
