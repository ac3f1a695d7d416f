#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace ZData::DM {

// The USB serial port of the connected instrument. Holds only what the start-up needs of it.
class SerialPort : public ZCore::TSingleton<SerialPort>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<SerialPort>;

public:
    QString tag() const override;
    bool init() override;

private:
    SerialPort() = default;
};

} // namespace ZData::DM
