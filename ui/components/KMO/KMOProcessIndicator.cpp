/*
 * Wires the shared process indicator to the spectrum calibration and data scan, and turns each
 * parsed slice of a scan range into the percentage of that range's points received so far.
 */
#include "ui/components/KMO/KMOProcessIndicator.h"

#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

namespace Ui::Components::KMO {

KMOProcessIndicator::KMOProcessIndicator(ZData::KMO::SKMOCalibration* kmo_calib,
                                         ZData::KMO::SKMODataScan* kmo_ds, QWidget* parent)
    : AProcessIndicator(kmo_calib, kmo_ds, parent), _kmo_ds(kmo_ds)
{
    connectCommon(QStringLiteral("kmo"));
    // Without a data scan there are no pause or slice signals to follow.
    if (!kmo_ds)
        return;
    connect(kmo_ds, &ZData::Abstract::ASDataScan::signalScanPause, this,
            &AProcessIndicator::slotUserScanPause);
    connect(kmo_ds, &ZData::KMO::SKMODataScan::signalParsedScanRangeData, this,
            &KMOProcessIndicator::slotParsedScanRangeData);
}

void KMOProcessIndicator::slotParsedScanRangeData(ZData::KMO::EKMORangeNo range_no, ushort start_idx,
                                                  ushort slice_length)
{
    const ZData::KMO::DS::KMORangeSliced* range = _kmo_ds ? _kmo_ds->getRangeSliced(range_no) : nullptr;
    // A range with zero points would divide by zero below.
    if (!range || range->getPoints() == 0)
        return;
    // The reply's count is the instrument's: the bar never goes past a full sweep.
    const quint64 received = quint64(start_idx) + slice_length;
    // E.g. start 900 and slice 200 of a 1001-point range give 1100*100/1001 = 109, clamped to 100;
    // quint64 keeps the product from overflowing.
    slotReportScanProgress(ushort(qMin<quint64>(100, received * 100 / range->getPoints())));
}

} // namespace Ui::Components::KMO
