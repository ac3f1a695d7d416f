/*
 * Builds the TQ process indicator: the base gets the calibration and scan services, and connectAll
 * gets the key "tq", the calibration's transfer object, or null when there is no calibration
 * service, and the scan.
 */
#include "ui/components/TQ/TQProcessIndicator.h"

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"

namespace Ui::Components::TQ {

TQProcessIndicator::TQProcessIndicator(ZData::TQ::STQCalibration* tq_calib, ZData::TQ::STQDataScan* tq_ds,
                                       QWidget* parent)
    : AProcessIndicator(tq_calib, tq_ds, parent)
{
    connectAll(QStringLiteral("tq"), tq_calib ? tq_calib->getCalibTransfer() : nullptr, tq_ds);
}

} // namespace Ui::Components::TQ
