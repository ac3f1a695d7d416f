#pragma once

#include "core/services/kmo/ds/EKMORangeNo.h"
#include "ui/components/AProcessIndicator.h"

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
} // namespace ZData::KMO

namespace Ui::Components::KMO {

// The spectrum mode's process indicator: the shared widget on the through calibration and the spectrum
// data scan. The bar fills once per sweep of the range being scanned; the state follows the service's own
// pauses and starts (an instrument's start-up, a rewind) as well as the user's.
class KMOProcessIndicator : public AProcessIndicator {
    Q_OBJECT

public:
    KMOProcessIndicator(ZData::KMO::SKMOCalibration* kmo_calib, ZData::KMO::SKMODataScan* kmo_ds,
                        QWidget* parent = nullptr);

private:
    void slotParsedScanRangeData(ZData::KMO::EKMORangeNo range_no, ushort start_idx, ushort slice_length);

    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
};

} // namespace Ui::Components::KMO
