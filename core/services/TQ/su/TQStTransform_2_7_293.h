#pragma once

#include "core/services/abstract/su/AStTransformModuleKeys.h"

namespace ZCore::TQ::SU {

// 2.7.293 -> latest: records the module and adds the reference resistance keys of the scan. A
// reflectometer chart stores no scan channel: a first chart with one belongs to another module.
class TQStTransform_2_7_293 : public ZCore::Abstract::SU::AStTransformModuleKeys {
public:
    quint16 transform(ZSettings* settings) override;

protected:
    bool isOwnFirstChart(bool has_scan_channel) const override { return !has_scan_channel; }
    void reportMissingFirstChart() const override;
};

} // namespace ZCore::TQ::SU
