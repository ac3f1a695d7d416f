#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace ZData {

// Client of the maker's server. Holds only what the start-up needs of it.
class MServer : public ZCore::TSingleton<MServer>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<MServer>;

public:
    QString tag() const override;
    bool init() override;

private:
    MServer() = default;
};

} // namespace ZData
