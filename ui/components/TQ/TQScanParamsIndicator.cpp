/*
 * Binds the status-bar sweep indicator to the TQ calibration, scan and device parameter services
 * under the key "tq", and forwards the scan's post-process changes to the base as plain numbers.
 */
#include "ui/components/TQ/TQScanParamsIndicator.h"

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/STQCalibration.h"

namespace Ui::Components::TQ {

TQScanParamsIndicator::TQScanParamsIndicator(ZData::TQ::STQCalibration* tq_calib,
                                             ZData::TQ::STQDataScan* tq_ds, ZData::TQ::STQDeviceParams* tq_dp,
                                             QWidget* parent)
    : AScanParamsIndicator(parent)
{
    bindServices(QStringLiteral("tq"), tq_calib, tq_ds, tq_dp);
    // Without a scan service the post-process signal is never connected.
    if (tq_ds)
        connect(tq_ds, &ZData::TQ::STQDataScan::signalChangedPostProcess, this,
                &TQScanParamsIndicator::slotScanChangedPostProcess);
}

TQScanParamsIndicator::~TQScanParamsIndicator() = default;

void TQScanParamsIndicator::slotScanChangedPostProcess(ZData::TQ::ETQScanPP changing_pp)
{
    // The enum is narrowed to quint16, the form postProcessChanged takes.
    postProcessChanged(quint16(changing_pp));
}

} // namespace Ui::Components::TQ
