/*
 * Looks up the calibration and data scan services of the VNA_TQ preset through PresetServices.
 * Each is returned as the interface that the reflectometer correction steps read.
 */
#include "core/services/TQ/ds/TTQStepServices.h"

#include "core/services/TQ/ds/ITQCalibrationCorrection.h"
#include "core/services/abstract/ds/IDataScanState.h"
#include "core/services/abstract/ds/PresetServices.h"

namespace ZData::TQ::DS {

ITQCalibrationCorrection* TTQStepServices::presetCalibration()
{
    return ZData::DS::PresetServices::calibrationAs<ITQCalibrationCorrection>(EDeviceClasses::VNA_TQ);
}

ZData::DS::IDataScanState* TTQStepServices::presetDataScan()
{
    return ZData::DS::PresetServices::dataScanAs<ZData::DS::IDataScanState>(EDeviceClasses::VNA_TQ);
}

} // namespace ZData::TQ::DS
