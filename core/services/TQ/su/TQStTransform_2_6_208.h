#pragma once

#include "core/services/abstract/su/AStTransform.h"

namespace ZCore::TQ::SU {

// 2.6.208 -> 2.7.293: only the version changes.
class TQStTransform_2_6_208 : public ZCore::Abstract::SU::AStTransform {
public:
    TQStTransform_2_6_208();

    quint16 transform(ZSettings* settings) override;
};

} // namespace ZCore::TQ::SU
