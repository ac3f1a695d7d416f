#pragma once

#include "core/services/abstract/IBuilder.h"

namespace ZData {

// Builds a pipeline of type P step by step. The product belongs to the builder until getResult
// hands it over; a product never handed over is deleted with the builder.
template <typename P> class APipelineBuilder : public ZCore::IBuilder<P> {
public:
    APipelineBuilder() = default;
    APipelineBuilder(const APipelineBuilder&) = delete;
    APipelineBuilder& operator=(const APipelineBuilder&) = delete;

    ~APipelineBuilder() override { delete _product; }

    // Deletes the product under construction, if any, and starts an empty one.
    void reset() override
    {
        delete _product;
        _product = new P();
    }

    P* getResult() override
    {
        P* product = _product;
        _product = nullptr;
        return product;
    }

protected:
    P* _product = nullptr;
};

} // namespace ZData
