#include "ui/components/HX/HXScanParamsIndicator.h"

#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"

namespace Ui::Components::HX {

HXScanParamsIndicator::HXScanParamsIndicator(ZData::HX::SHXCalibration* hx_calib,
                                             ZData::HX::SHXDataScan* hx_ds, ZData::HX::SHXDeviceParams* hx_dp,
                                             QWidget* parent)
    : AScanParamsIndicator(parent), _hx_calib(hx_calib), _hx_ds(hx_ds), _hx_dp(hx_dp)
{
    Z_ASSERT((_hx_calib) != nullptr);
    Z_ASSERT((_hx_ds) != nullptr);
    Z_ASSERT((_hx_dp) != nullptr);
    _hx_ds_range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    Z_ASSERT((_hx_ds_range) != nullptr);
    initConnections();
    // No mark while no delay is applied, before the first delay signal too.
    updateElDelayMark();
}

HXScanParamsIndicator::~HXScanParamsIndicator() = default;

void HXScanParamsIndicator::initConnections()
{
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &HXScanParamsIndicator::slotLangLoaded);
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
            &HXScanParamsIndicator::slotGotDeviceParams);
    if (_hx_ds_range)
        connect(_hx_ds_range, &ZData::HX::DS::HXRangeSliced::signalUpdated, this,
                &HXScanParamsIndicator::slotRangeUpdated);
    if (_hx_calib)
        connect(_hx_calib, &ZData::HX::SHXCalibration::signalChangedBandwidthIdx, this,
                &HXScanParamsIndicator::slotChangedBandwidthIdx);
    if (_hx_ds) {
        connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedPostProcess, this,
                &HXScanParamsIndicator::slotScanChangedPostProcess);
        connect(_hx_ds, &ZData::HX::SHXDataScan::signalChangedElDelayValue, this,
                &HXScanParamsIndicator::slotChangedElDelayValue);
    }
}

void HXScanParamsIndicator::slotLangLoaded()
{
    retranslateTitles();
    updateRangeLabels();
    updateBandwidthLabel();
}

void HXScanParamsIndicator::slotRangeUpdated()
{
    updateRangeLabels();
}

void HXScanParamsIndicator::slotChangedBandwidthIdx()
{
    updateBandwidthLabel();
}

void HXScanParamsIndicator::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        updateBandwidthLabel();
}

void HXScanParamsIndicator::slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp)
{
    if (changing_pp == ZData::HX::EHXScanPP::EL_DELAY)
        updateElDelayMark();
}

void HXScanParamsIndicator::slotChangedElDelayValue()
{
    updateElDelayMark();
}

void HXScanParamsIndicator::updateRangeLabels()
{
    Z_ASSERT((_hx_calib) != nullptr);
    Z_ASSERT((_hx_ds_range) != nullptr);
    AScanParamsIndicator::updateRangeLabels(_hx_ds_range);
}

void HXScanParamsIndicator::updateBandwidthLabel()
{
    Z_ASSERT((_hx_dp) != nullptr);
    if (!_hx_dp || !_hx_calib)
        return;
    AScanParamsIndicator::updateBandwidthLabel(_hx_dp->getBandwidths(), _hx_calib->getBandwidthIdx());
}

void HXScanParamsIndicator::updateElDelayMark()
{
    Z_ASSERT((_hx_ds) != nullptr);
    if (_hx_ds)
        AScanParamsIndicator::updateElDelayMark(_hx_ds->isElDelayEnabled() && _hx_ds->getElDelayValue() != 0);
}

} // namespace Ui::Components::HX
