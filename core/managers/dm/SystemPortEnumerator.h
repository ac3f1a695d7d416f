#pragma once

#include "core/managers/dm/IPortEnumerator.h"

namespace ZData::DM {

// The ports QSerialPortInfo finds.
class SystemPortEnumerator : public IPortEnumerator {
public:
    QList<TPortInfo> availablePorts() const override;
};

} // namespace ZData::DM
