#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "ui/components/ModeAssert.h"

namespace Controller::Abstract {

// The calibration, data scan and device parameters services of the class's preset as the mode's types,
// each checked (mode: the prefix of the mode's member names in the check lines).
template <typename Calib, typename Scan, typename Params>
void takeModeServices(ZData::EDeviceClasses device_class, const QString& mode, Calib*& calib, Scan*& ds,
                      Params*& dp)
{
    namespace PS = ZData::DS::PresetServices;
    calib = PS::calibrationAs<Calib>(device_class);
    Ui::Components::assertModeMember(calib, mode, "calib");
    ds = PS::dataScanAs<Scan>(device_class);
    Ui::Components::assertModeMember(ds, mode, "ds");
    dp = PS::deviceParamsAs<Params>(device_class);
    Ui::Components::assertModeMember(dp, mode, "dp");
}

} // namespace Controller::Abstract
