#pragma once

#include "core/common/ZAssert.h"
#include "core/services/abstract/APipelineBuilder.h"
#include "core/services/abstract/ds/ScanPP.h"

#include <optional>

namespace ZData::DS {

// Builds a vector mode's correction pipeline P from its correction flags (ScanPP bits): calibration,
// electrical delay and reference resistance, in that order, each when its bit is set. Each step is
// made from the services S given to the builder, or, without them, finds its mode's preset services.
template <typename P, typename S, typename CalStep, typename DelayStep, typename ResistStep>
class AScanPipelineBuilder : public ZData::APipelineBuilder<P> {
public:
    AScanPipelineBuilder() = default;
    explicit AScanPipelineBuilder(const S& services) : _services(services) {}

    // Each adds its step to the product started by reset.
    void addCalibrationStep() { addStep<CalStep>(); }
    void addElDelayStep() { addStep<DelayStep>(); }
    void addRefResistStep() { addStep<ResistStep>(); }

    // A new pipeline with the steps of the flags, owned by the caller.
    P* assemble(quint16 flags)
    {
        this->reset();
        if (ScanPP::has(flags, ScanPP::CALIBRATION))
            addCalibrationStep();
        if (ScanPP::has(flags, ScanPP::EL_DELAY))
            addElDelayStep();
        if (ScanPP::has(flags, ScanPP::REF_RESIST))
            addRefResistStep();
        return this->getResult();
    }

    // A new pipeline, owned by the caller; its steps read the preset's services.
    static P* build(quint16 flags)
    {
        AScanPipelineBuilder builder;
        return builder.assemble(flags);
    }
    // The same with the steps reading the given services.
    static P* build(quint16 flags, const S& services)
    {
        AScanPipelineBuilder builder(services);
        return builder.assemble(flags);
    }

private:
    template <typename Step> void addStep()
    {
        Z_ASSERT((this->_product) != nullptr);
        if (this->_product)
            this->_product->addStep(_services ? new Step(*_services) : new Step());
    }

    std::optional<S> _services;
};

} // namespace ZData::DS
