#pragma once

namespace ZCore {

class IFactoryMethod {
public:
    virtual ~IFactoryMethod() = default;
    // Fills the component's table of callbacks indexed by a type code.
    virtual void initFactoryMethods() = 0;
};

} // namespace ZCore
