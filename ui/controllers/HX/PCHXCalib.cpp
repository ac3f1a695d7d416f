/*
 * Specialises the shared calibration page for the HX class. initDependencies takes the HX
 * calibration, data scan and device parameter services, and the indicator is an HX indicator built
 * from the first two. The standard buttons gain a through entry, and the upload control is hidden
 * once the base page is built. When the active scan channel changes, only the standard buttons
 * that channel can use stay visible.
 */
#include "ui/controllers/HX/PCHXCalib.h"

#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/EHXCalibrationType.h"
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibStore.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/components/HX/HXCalibIndicator.h"
#include "ui/controllers/abstract/TCalibPageServices.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace Controller::HX {

using ZData::HX::CAL::EHXCalibrationType;

PCHXCalib::PCHXCalib(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgCalibController(parent, target_page, page_header_tr_id, QStringLiteral("hx"))
{
    _tag = QStringLiteral("PCHXCalib");
}

PCHXCalib::~PCHXCalib() = default;

QString PCHXCalib::qualifiedName() const
{
    return QStringLiteral("Controller::HX::PCHXCalib");
}

void PCHXCalib::initDependencies()
{
    logStep("initDependencies");
    using Services = Abstract::TCalibPageServices<ZData::HX::SHXCalibration, EHXCalibrationType>;
    // The three service pointers start null and are filled here; loadConnections checks _hx_ds
    // before connecting to it.
    takeServices<Services>(ZData::EDeviceClasses::VNA_HX, _hx_calib, _hx_ds, _hx_dp);
}

void PCHXCalib::initPage()
{
    APgCalibController::initPage();
    if (_w.upload)
        _w.upload->hide();
}

Ui::Components::HX::HXCalibIndicator* PCHXCalib::calibIndicator() const
{
    // The static_cast relies on createCalibIndicator returning an HXCalibIndicator.
    return static_cast<Ui::Components::HX::HXCalibIndicator*>(_calib_indicator);
}

QList<Abstract::APgCalibController::TStandardButtons> PCHXCalib::standardButtons() const
{
    // Appended to the base list, so the through button comes after the shared standards.
    return APgCalibController::standardButtons() << TStandardButtons{"through", EHXCalibrationType::THROUGH};
}

bool PCHXCalib::hasPresetSlots() const
{
    // Every instrument whose type code is not VNA_QF has preset slots.
    return ZData::MDevice::instance().deviceInfo().type_code != quint16(ZData::EDeviceTypes::VNA_QF);
}

Ui::Components::ACalibIndicator* PCHXCalib::createCalibIndicator()
{
    return new Ui::Components::HX::HXCalibIndicator(_hx_calib, _hx_ds, _parent);
}

bool PCHXCalib::loadConnections()
{
    if (_hx_ds)
        _connections << connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedActiveScanChannel, this,
                                &PCHXCalib::slotChangedActiveScanChannel);
    return APgCalibController::loadConnections();
}

// Example: S11 hides the through buttons and keeps the rest, S21 keeps only the through buttons,
// and BOTH shows all of them. Any other value returns before any button is touched, leaving
// visibility as it was.
void PCHXCalib::slotChangedActiveScanChannel(ZData::HX::EHXScanChannels new_channel)
{
    bool reflection = true;
    bool transmission = true;
    switch (new_channel) {
    case ZData::HX::EHXScanChannels::BOTH:
        break;
    case ZData::HX::EHXScanChannels::S11:
        transmission = false;
        break;
    case ZData::HX::EHXScanChannels::S21:
        reflection = false;
        break;
    default:
        return;
    }
    for (QButtonGroup* group : {_do_calib_group, _remove_calib_group}) {
        if (!group)
            continue;
        for (QAbstractButton* button : group->buttons())
            button->setVisible(group->id(button) == EHXCalibrationType::THROUGH ? transmission : reflection);
    }
}

} // namespace Controller::HX
