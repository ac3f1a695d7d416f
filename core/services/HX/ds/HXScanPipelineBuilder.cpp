#include "core/services/HX/ds/HXScanPipelineBuilder.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/ds/EHXScanPP.h"
#include "core/services/HX/ds/HXPSCalibration.h"
#include "core/services/HX/ds/HXPSElDelay.h"
#include "core/services/HX/ds/HXPSRefResist.h"

namespace ZData::HX::DS {

HXScanPipelineBuilder::HXScanPipelineBuilder(const THXStepServices& services) : _services(services) {}

bool HXScanPipelineBuilder::hasProduct() const
{
    Z_ASSERT((_product) != nullptr);
    return _product != nullptr;
}

void HXScanPipelineBuilder::addCalibrationStep()
{
    if (hasProduct())
        _product->addStep(_services ? new HXPSCalibration(_services->hx_calib) : new HXPSCalibration());
}

void HXScanPipelineBuilder::addElDelayStep()
{
    if (hasProduct())
        _product->addStep(_services ? new HXPSElDelay(_services->hx_ds) : new HXPSElDelay());
}

void HXScanPipelineBuilder::addRefResistStep()
{
    if (hasProduct())
        _product->addStep(_services ? new HXPSRefResist(_services->hx_ds) : new HXPSRefResist());
}

HXScanPipeline* HXScanPipelineBuilder::build(quint16 flags)
{
    HXScanPipelineBuilder builder;
    return buildWith(builder, flags);
}

HXScanPipeline* HXScanPipelineBuilder::build(quint16 flags, const THXStepServices& services)
{
    HXScanPipelineBuilder builder(services);
    return buildWith(builder, flags);
}

HXScanPipeline* HXScanPipelineBuilder::buildWith(HXScanPipelineBuilder& builder, quint16 flags)
{
    builder.reset();
    if (hasScanPP(flags, EHXScanPP::CALIBRATION))
        builder.addCalibrationStep();
    if (hasScanPP(flags, EHXScanPP::EL_DELAY))
        builder.addElDelayStep();
    if (hasScanPP(flags, EHXScanPP::REF_RESIST))
        builder.addRefResistStep();
    return builder.getResult();
}

} // namespace ZData::HX::DS
