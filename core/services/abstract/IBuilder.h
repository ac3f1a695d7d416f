#pragma once

namespace ZCore {

template <typename T> class IBuilder {
public:
    virtual ~IBuilder() = default;
    // Starts a new product.
    virtual void reset() = 0;
    // Hands the product over; the caller owns it.
    virtual T* getResult() = 0;
};

} // namespace ZCore
