#pragma once

#include "core/services/abstract/su/AStTransform.h"

namespace ZCore::KMO::SU {

// 2.9.82 -> latest: the spectrum profile keeps every key; only its version is raised.
class KMOStTransform_2_9_82 : public ZCore::Abstract::SU::AStTransform {
public:
    KMOStTransform_2_9_82();

    quint16 transform(ZSettings* settings) override;
};

} // namespace ZCore::KMO::SU
