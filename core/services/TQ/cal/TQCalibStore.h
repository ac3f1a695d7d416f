#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/services/abstract/ACalibStore.h"

namespace ZData::TQ::CAL {

// The reflectometer calibration store: folders, autosave file and "calib_table.yaml" of the mode.
class TQCalibStore : public ZData::Abstract::ACalibStore {
public:
    // device_class: the active class when the store is built (VNA_TQ while the reflectometer preset
    // loads); data_dir: empty for the per-user application data folder.
    explicit TQCalibStore(ZData::EDeviceClasses device_class = ZData::EDeviceClasses::VNA_TQ,
                          const QString& data_dir = QString());

    // Opens the table at a device start-up and writes it back with its "desc" entry.
    void openTable() { loadCalibTable(); }
    // Null before openTable.
    ZCore::ZSettings* getTable() const { return getCalibTable(); }
    // The instrument's autosave file; empty before setDevice.
    QString getAutosavePath() const { return getAutosaveDir(); }
};

} // namespace ZData::TQ::CAL
