#include "core/services/HX/trm/SHXTraces.h"

#include "core/common/Utility.h"
#include "core/common/YamlQString.h"
#include "core/common/ZAssert.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"

#include <QDebug>

namespace ZData::HX {

namespace {
const QString LOADED_KEY = QStringLiteral("loaded");
const QString PATH_KEY = QStringLiteral("path");
} // namespace

SHXTraces::SHXTraces()
{
    SHXTraces::unloadResources();
}

SHXTraces::~SHXTraces() = default;

QString SHXTraces::tag() const
{
    return QStringLiteral("SHXTraces");
}

void SHXTraces::initDependencies()
{
    // Each stays null when the two-port row holds a null service: traces then only come from files.
    _hx_calib = dynamic_cast<SHXCalibration*>(ServicesRepo::calibration(EDeviceClasses::VNA_HX));
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_ds = dynamic_cast<SHXDataScan*>(ServicesRepo::dataScan(EDeviceClasses::VNA_HX));
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_dp = dynamic_cast<SHXDeviceParams*>(ServicesRepo::deviceParams(EDeviceClasses::VNA_HX));
    Z_ASSERT((_hx_dp) != nullptr);
}

bool SHXTraces::loadConnections()
{
    logStep("ZData::HX::SHXTraces::loadConnections");
    connectSettings(true);
    return true;
}

bool SHXTraces::unloadConnections()
{
    logStep("ZData::HX::SHXTraces::unloadConnections");
    connectSettings(false);
    return true;
}

void SHXTraces::loadResources()
{
    logStep("ZData::HX::SHXTraces::loadResources");
    _formatter = std::make_unique<TrM::HXTracesFormatter>(this);
    _store = std::make_unique<TrM::HXTracesStore>();
}

void SHXTraces::unloadResources()
{
    logStep("ZData::HX::SHXTraces::unloadResources");
    _formatter.reset();
    _store.reset();
}

void SHXTraces::connectSettings(bool on)
{
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    if (on) {
        connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                &SHXTraces::generateDefaultSettings, Qt::UniqueConnection);
        connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SHXTraces::saveSettings,
                Qt::UniqueConnection);
        connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SHXTraces::restoreSettings,
                Qt::UniqueConnection);
    } else {
        disconnect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                   &SHXTraces::generateDefaultSettings);
        disconnect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SHXTraces::saveSettings);
        disconnect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                   &SHXTraces::restoreSettings);
    }
}

void SHXTraces::generateDefaultSettings()
{
    logStep("ZData::HX::SHXTraces::generateDefaultSettings", QtInfoMsg);
    writeSettings(&TrM::HXTracesStore::generateDefaultSettings, "wb_err_cant_write_default_settings");
}

void SHXTraces::saveSettings()
{
    logStep("ZData::HX::SHXTraces::saveSettings", QtInfoMsg);
    writeSettings(&TrM::HXTracesStore::saveSettings, "wb_err_cant_write_settings");
}

void SHXTraces::writeSettings(void (TrM::HXTracesStore::*write)(ZCore::ZSettings*), const char* error_id)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (settings == nullptr || _store == nullptr) {
        logCritical(qtTrId(error_id));
        return;
    }
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Traces));
    (_store.get()->*write)(settings);
    settings->endGroup();
}

void SHXTraces::restoreSettings()
{
    logStep("ZData::HX::SHXTraces::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (_store == nullptr || !ZCore::MSettings::instance().copySettingsTo(&copy)) {
        logWarning(QStringLiteral(">> no settings loaded"));
        return;
    }
    emit signalRestoringSettings();
    _restored_trace_indexes.clear();
    copy.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Traces));
    _store->restoreSettings(&copy);
    const int count = copy.beginReadArray(LOADED_KEY);
    for (int i = 0; i < count; ++i) {
        copy.setArrayIndex(i);
        const QString path = copy.value(PATH_KEY).as<QString>(QString());
        // A listed file the store cannot take (the list was longer than the store) counts as
        // failed too, so the positions of the entries that follow stay known.
        if (path.isEmpty())
            logWarning(QStringLiteral(">> given path is emtpy thus cannot read trace file"));
        else if (loadTraceFile(path))
            continue;
        logWarning(QStringLiteral(">> failed to load trace file at: %1. Given index will be ignored: %2")
                       .arg(path)
                       .arg(i));
        _restored_trace_indexes.append(quint16(i));
    }
    copy.endArray();
    copy.endGroup();
}

bool SHXTraces::loadTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        logWarning(QStringLiteral(">> given path is emtpy thus cannot read trace file"));
        return false;
    }
    if (_formatter == nullptr || _store == nullptr)
        return false;
    std::unique_ptr<TrM::HXTraceData> trace = _formatter->loadTraceFile(path);
    if (trace == nullptr)
        return false;
    trace->updateNameFromFile();
    return _store->addTrace(std::move(trace));
}

bool SHXTraces::saveTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        logWarning(QStringLiteral(">> given path is emtpy thus cannot save trace file"));
        return false;
    }
    return _formatter != nullptr && _formatter->saveScanToFile(path);
}

void SHXTraces::saveScanToMemory()
{
    if (_formatter == nullptr || _store == nullptr)
        return;
    std::unique_ptr<TrM::HXTraceData> trace = _formatter->createChannelTraceData(getActiveScanChannel());
    if (trace == nullptr)
        return;
    trace->setMemoryName();
    _store->addTrace(std::move(trace));
}

bool SHXTraces::saveMemoryTraceFile(TrM::HXTraceData* trace, const QString& path)
{
    if (trace == nullptr || _formatter == nullptr || !_formatter->saveTrace(trace, path))
        return false;
    trace->updateNameFromFile();
    emit trace->signalSavedMemoryFile();
    emit signalSavedMemoryFile();
    return true;
}

const ZData::DS::ARangeSliced* SHXTraces::getScanRange() const
{
    return _hx_ds != nullptr ? _hx_ds->getRangeSliced() : nullptr;
}

void SHXTraces::copyScanData(EHXScanChannels channel, quint32 count, QVector<ZData::TScanPoint>& out) const
{
    out.clear();
    if (_hx_ds != nullptr)
        _hx_ds->getScanData(channel, 0, count, out);
}

EHXScanChannels SHXTraces::getActiveScanChannel() const
{
    return _hx_ds != nullptr ? _hx_ds->getActiveScanChannel() : EHXScanChannels::BOTH;
}

QVector<float> SHXTraces::getBandwidths() const
{
    return _hx_dp != nullptr ? _hx_dp->getBandwidths() : QVector<float>();
}

int SHXTraces::getBandwidthIdx() const
{
    return _hx_calib != nullptr ? int(_hx_calib->getBandwidthIdx()) : 0;
}

float SHXTraces::getRefResistance() const
{
    return _hx_ds != nullptr ? _hx_ds->getRefResistance() : float(SHXDataScan::REF_RESIST_DEFAULT);
}

void SHXTraces::logCritical(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + text);
}

void SHXTraces::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

} // namespace ZData::HX
