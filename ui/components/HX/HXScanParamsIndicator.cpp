/*
 * Builds the two-port sweep indicator. The base is bound to the three services under "hx", and the
 * data scan's post-process changes are forwarded to it.
 */
#include "ui/components/HX/HXScanParamsIndicator.h"

#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace Ui::Components::HX {

HXScanParamsIndicator::HXScanParamsIndicator(ZData::HX::SHXCalibration* hx_calib,
                                             ZData::HX::SHXDataScan* hx_ds, ZData::HX::SHXDeviceParams* hx_dp,
                                             QWidget* parent)
    : AScanParamsIndicator(parent)
{
    bindServices(QStringLiteral("hx"), hx_calib, hx_ds, hx_dp);
    // Only a present data scan is connected; a null one leaves post-process changes unreported.
    if (hx_ds)
        connect(hx_ds, &ZData::HX::SHXDataScan::signalChangedPostProcess, this,
                &HXScanParamsIndicator::slotScanChangedPostProcess);
}

HXScanParamsIndicator::~HXScanParamsIndicator() = default;

void HXScanParamsIndicator::slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp)
{
    // The enum reaches the base as a quint16.
    postProcessChanged(quint16(changing_pp));
}

} // namespace Ui::Components::HX
