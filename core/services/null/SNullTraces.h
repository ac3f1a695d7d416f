#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASTraces.h"

namespace ZData::NullImpl {

// Traces role of the device classes that store no traces.
class SNullTraces : public ZData::Abstract::ASTraces, public ZCore::TSingleton<SNullTraces> {
    Q_OBJECT
    friend class ZCore::TSingleton<SNullTraces>;

public:
    QString tag() const override;

private:
    SNullTraces();
};

} // namespace ZData::NullImpl
