#pragma once

namespace ZCore {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    // Called once by the start-up; false means the component failed to start.
    virtual bool init() = 0;
};

} // namespace ZCore
