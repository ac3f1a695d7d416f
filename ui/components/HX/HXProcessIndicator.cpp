#include "ui/components/HX/HXProcessIndicator.h"

#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace Ui::Components::HX {

HXProcessIndicator::HXProcessIndicator(ZData::Abstract::ASCalibration* hx_calib,
                                       ZData::Abstract::ASDataScan* hx_ds, QWidget* parent)
    : AProcessIndicator(hx_calib, hx_ds, parent)
{
    initConnections();
}

void HXProcessIndicator::initConnections()
{
    auto* calib = qobject_cast<ZData::HX::SHXCalibration*>(_calib);
    connectAll(calib ? calib->getCalibTransfer() : nullptr, qobject_cast<ZData::HX::SHXDataScan*>(_ds));
}

} // namespace Ui::Components::HX
