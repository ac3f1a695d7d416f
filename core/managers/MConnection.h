#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace ZData {

// Keeps the link to the instrument alive and restores it after a loss. Holds only what the start-up needs of
// it.
class MConnection : public ZCore::TSingleton<MConnection>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<MConnection>;

public:
    QString tag() const override;
    bool init() override;

private:
    MConnection() = default;
};

} // namespace ZData
