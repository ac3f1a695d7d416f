#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/services/abstract/ACalibStore.h"

namespace ZData::HX::CAL {

// The two-port calibration store: folders, autosave file and "calib_table.yaml" of the mode.
class HXCalibStore : public ZData::Abstract::ACalibStore {
public:
    // device_class: the active class when the store is built (VNA_HX while the two-port preset
    // loads); data_dir: empty for the per-user application data folder.
    explicit HXCalibStore(ZData::EDeviceClasses device_class = ZData::EDeviceClasses::VNA_HX,
                          const QString& data_dir = QString());
};

} // namespace ZData::HX::CAL
