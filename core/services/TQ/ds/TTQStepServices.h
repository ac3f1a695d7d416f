#pragma once

namespace ZData::DS {
class IDataScanState;
}

namespace ZData::TQ::DS {

class ITQCalibrationCorrection;

// The services the reflectometer correction steps read.
struct TTQStepServices {
    ITQCalibrationCorrection* tq_calib = nullptr;
    ZData::DS::IDataScanState* tq_ds = nullptr;

    // The services of the TQ preset; null when the preset has none of the kind.
    static ITQCalibrationCorrection* presetCalibration();
    static ZData::DS::IDataScanState* presetDataScan();
};

} // namespace ZData::TQ::DS
