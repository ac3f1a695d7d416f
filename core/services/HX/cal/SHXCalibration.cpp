#include "core/services/HX/cal/SHXCalibration.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/HXCalibCorrection.h"

#include <QDebug>

namespace ZData::HX {

namespace {

const QString BANDWIDTH_IDX_KEY = QStringLiteral("bandwidth_idx");

QString calibrationGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Calibration);
}

} // namespace

SHXCalibration::SHXCalibration()
{
    SHXCalibration::unloadResources();
}

QString SHXCalibration::tag() const
{
    return QStringLiteral("SHXCalibration");
}

void SHXCalibration::initDependencies()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(EDeviceClasses::VNA_HX);
    _hx_ds = preset ? qobject_cast<SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_dp = preset ? qobject_cast<SHXDeviceParams*>(preset->dp()) : nullptr;
    Z_ASSERT((_hx_dp) != nullptr);
}

void SHXCalibration::loadResources()
{
    _active_data = std::make_unique<CAL::HXCalibData>();
    _active_data->setBandwidthIdx(_bandwidth_idx);
}

void SHXCalibration::unloadResources()
{
    _active_data.reset();
}

bool SHXCalibration::loadConnections()
{
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
            &SHXCalibration::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SHXCalibration::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
            &SHXCalibration::restoreSettings);
    connect(&MDevice::instance(), &MDevice::signalGotDeviceParam, this, &SHXCalibration::slotGotDeviceParams);
    return true;
}

bool SHXCalibration::unloadConnections()
{
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &SHXCalibration::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SHXCalibration::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
               &SHXCalibration::restoreSettings);
    disconnect(&MDevice::instance(), &MDevice::signalGotDeviceParam, this,
               &SHXCalibration::slotGotDeviceParams);
    return true;
}

void SHXCalibration::generateDefaultSettings()
{
    logStep("ZData::HX::SHXCalibration::generateDefaultSettings", QtInfoMsg);
    if (!writeBandwidthIdx(0))
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_cant_write_default_settings");
}

void SHXCalibration::saveSettings()
{
    logStep("ZData::HX::SHXCalibration::saveSettings", QtInfoMsg);
    if (!writeBandwidthIdx(_bandwidth_idx))
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_cant_write_settings");
}

void SHXCalibration::restoreSettings()
{
    logStep("ZData::HX::SHXCalibration::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> no settings loaded";
        return;
    }
    copy.beginGroup(calibrationGroup());
    // A number beyond the 8-bit index names no bandwidth; it is not cut to its low bits.
    const quint32 stored = copy.value(BANDWIDTH_IDX_KEY).as<quint32>(0);
    copy.endGroup();
    if (stored > 0xFF)
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> bandwidth index out of range: " << stored << ", using 0";
    setBandwidthIdx(stored > 0xFF ? 0 : quint8(stored));
    boundBandwidthIdx();
}

void SHXCalibration::setBandwidthIdx(quint8 index)
{
    _bandwidth_idx = index;
    if (_active_data)
        _active_data->setBandwidthIdx(index);
    emit signalChangedBandwidthIdx(index);
}

CAL::HXCalibCorrection::TContext SHXCalibration::correctionContext() const
{
    CAL::HXCalibCorrection::TContext context;
    const DS::HXRangeSliced* slicer = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    if (slicer)
        context.grid = TCalibGrid::fromSlicer(*slicer);
    context.data = slicer ? _active_data.get() : nullptr;
    return context;
}

void SHXCalibration::applyCalibrationS11(QVector<ZData::TScanPoint>& points, quint16 start_idx,
                                         quint16 length)
{
    CAL::HXCalibCorrection::applyCalibrationS11(correctionContext(), points, start_idx, length);
}

void SHXCalibration::applyCalibrationS21(QVector<ZData::TScanPoint>& points, quint16 start_idx,
                                         quint16 length)
{
    CAL::HXCalibCorrection::applyCalibrationS21(correctionContext(), points, start_idx, length);
}

void SHXCalibration::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        boundBandwidthIdx();
}

bool SHXCalibration::writeBandwidthIdx(quint8 index) const
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings)
        return false;
    settings->beginGroup(calibrationGroup());
    settings->setValue(BANDWIDTH_IDX_KEY, index);
    settings->endGroup();
    return true;
}

void SHXCalibration::boundBandwidthIdx()
{
    if (!_hx_dp || _hx_dp->getBandwidths().isEmpty())
        return;
    const int count = _hx_dp->getBandwidths().size();
    if (_bandwidth_idx < count)
        return;
    const quint8 last = quint8(std::min(count - 1, 0xFF));
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> bandwidth index " << _bandwidth_idx
                                   << " beyond the instrument's list of " << count << ", using " << last;
    setBandwidthIdx(last);
}

} // namespace ZData::HX
