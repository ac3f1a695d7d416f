#pragma once

namespace ZData::HX::DS {

class IHXCalibrationCorrection;
class IHXDataScanState;

// The services the two-port correction steps read.
struct THXStepServices {
    IHXCalibrationCorrection* hx_calib = nullptr;
    IHXDataScanState* hx_ds = nullptr;

    // The services of the HX preset; null when the preset has none of the kind.
    static IHXCalibrationCorrection* presetCalibration();
    static IHXDataScanState* presetDataScan();
};

} // namespace ZData::HX::DS
