/*
 * Specialises the shared scan page for the two-port device. initDependencies takes the
 * calibration, data scan and device-parameter services for that device class. The two create
 * functions build the two-port indicators from those services, and the casting getters return the
 * indicators in their concrete types. loadConnections forwards post-process changes of the data
 * scan to the shared page, and unlocks the CW box once the scan service reports that the CW switch
 * was sent.
 */
#include "ui/controllers/HX/PCHXScan.h"

#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/HX/HXProcessIndicator.h"
#include "ui/components/HX/HXScanParamsIndicator.h"
#include "ui/forms/MainWindow.h"

#include <QCheckBox>
#include <QSpinBox>

namespace Controller::HX {

using ZData::HX::SHXDataScan;

PCHXScan::PCHXScan(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgScanController(parent, target_page, page_header_tr_id, QStringLiteral("hx"))
{
    _tag = QStringLiteral("PCHXScan");
}

PCHXScan::~PCHXScan() = default;

QString PCHXScan::qualifiedName() const
{
    return QStringLiteral("Controller::HX::PCHXScan");
}

void PCHXScan::initDependencies()
{
    logStep("initDependencies");
    takeServices(ZData::EDeviceClasses::VNA_HX, _hx_calib, _hx_ds, _hx_dp);
}

Ui::Components::HX::HXScanParamsIndicator* PCHXScan::scanParamsIndicator() const
{
    // The static cast assumes the indicator was made by createScanParamsIndicator below.
    return static_cast<Ui::Components::HX::HXScanParamsIndicator*>(_scan_params_indicator);
}

Ui::Components::HX::HXProcessIndicator* PCHXScan::processIndicator() const
{
    return static_cast<Ui::Components::HX::HXProcessIndicator*>(_process_indicator);
}

bool PCHXScan::loadConnections()
{
    // Without the data scan service only the shared connections are made.
    if (_hx_ds) {
        _connections << connect(_hx_ds, &SHXDataScan::signalChangedPostProcess, this,
                                &PCHXScan::slotScanChangedPostProcess);
        _connections << connect(_hx_ds, &SHXDataScan::signalCWModeEnabledSent, this,
                                &PCHXScan::slotCWModeEnabledSent);
    }
    return APgScanController::loadConnections();
}

Ui::Components::AScanParamsIndicator* PCHXScan::createScanParamsIndicator()
{
    return new Ui::Components::HX::HXScanParamsIndicator(_hx_calib, _hx_ds, _hx_dp, _parent);
}

Ui::Components::AProcessIndicator* PCHXScan::createProcessIndicator()
{
    return new Ui::Components::HX::HXProcessIndicator(_hx_calib, _hx_ds, _parent);
}

void PCHXScan::slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp)
{
    // The shared page takes the post-process kind as a plain number, so the enum is passed by its
    // integer value.
    postProcessChanged(quint16(changing_pp));
}

void PCHXScan::useCWMode(bool enabled)
{
    // Locked until the instrument took the switch on (slotCWModeEnabledSent).
    _w.cw_mode_enabled->setEnabled(false);
    _hx_ds->setUseCWMode(enabled);
}

void PCHXScan::applyCWModeLocks(bool cw_mode_enabled)
{
    // Time averaging can be edited only outside CW mode; its value field also needs averaging to
    // be on.
    const bool free = !cw_mode_enabled;
    _w.time_avg_enabled->setEnabled(free);
    _w.time_avg_value->setEnabled(free && _hx_ds->isTimeAvgEnabled());
}

void PCHXScan::slotCWModeEnabledSent()
{
    if (_w.cw_mode_enabled)
        _w.cw_mode_enabled->setEnabled(true);
}

} // namespace Controller::HX
