/*
 * Builds spectrum correction pipelines. assemble resets the builder's product, adds the
 * calibration step only when the flags carry the calibration bit, and hands the product over. The
 * static build overloads each make a one-shot builder, with or without a calibration service, so
 * every call yields a new pipeline.
 */
#include "core/services/kmo/ds/KMOScanPipelineBuilder.h"

#include "core/common/ZAssert.h"
#include "core/services/kmo/ds/EKMOScanPP.h"
#include "core/services/kmo/ds/KMOPSCalibration.h"

namespace ZData::KMO::DS {

KMOScanPipelineBuilder::KMOScanPipelineBuilder(ZData::KMO::SKMOCalibration* kmo_calib) : _kmo_calib(kmo_calib)
{
}

void KMOScanPipelineBuilder::addCalibrationStep()
{
    Z_ASSERT((_product) != nullptr);
    // An engaged optional, even one holding null, selects the constructor that takes the service.
    // Only the default-constructed builder leaves it empty, and that builder uses the constructor
    // without arguments.
    if (_product)
        _product->addStep(_kmo_calib ? new KMOPSCalibration(*_kmo_calib) : new KMOPSCalibration());
}

KMOScanPipeline* KMOScanPipelineBuilder::assemble(quint16 flags)
{
    reset();
    if (ZData::DS::ScanPP::has(flags, quint16(EKMOScanPP::PS_CALIBRATION)))
        addCalibrationStep();
    return getResult();
}

KMOScanPipeline* KMOScanPipelineBuilder::build(quint16 flags)
{
    KMOScanPipelineBuilder builder;
    return builder.assemble(flags);
}

KMOScanPipeline* KMOScanPipelineBuilder::build(quint16 flags, ZData::KMO::SKMOCalibration* kmo_calib)
{
    KMOScanPipelineBuilder builder(kmo_calib);
    return builder.assemble(flags);
}

} // namespace ZData::KMO::DS
