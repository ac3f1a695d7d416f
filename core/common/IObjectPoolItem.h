#pragma once

namespace ZCore {

class IObjectPoolItem {
public:
    virtual ~IObjectPoolItem() = default;
    // Returns the item to its state before first use when it goes back to its pool.
    virtual void resetPoolItem() = 0;
};

} // namespace ZCore
