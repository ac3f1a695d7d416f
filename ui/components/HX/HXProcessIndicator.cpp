/*
 * Builds the two-port process indicator by passing both services to the shared base and connecting
 * it under the mode name "hx".
 */
#include "ui/components/HX/HXProcessIndicator.h"

#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace Ui::Components::HX {

HXProcessIndicator::HXProcessIndicator(ZData::HX::SHXCalibration* hx_calib, ZData::HX::SHXDataScan* hx_ds,
                                       QWidget* parent)
    : AProcessIndicator(hx_calib, hx_ds, parent)
{
    // A missing calibration service passes a null transfer.
    connectAll(QStringLiteral("hx"), hx_calib ? hx_calib->getCalibTransfer() : nullptr, hx_ds);
}

} // namespace Ui::Components::HX
