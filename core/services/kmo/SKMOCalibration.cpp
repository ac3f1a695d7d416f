#include "core/services/kmo/SKMOCalibration.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "core/services/kmo/SKMODataScan.h"

#include <QDebug>
#include <algorithm>

namespace ZData::KMO {

namespace {

const QString BANDWIDTH_IDX_KEY = QStringLiteral("bandwidth_idx");

} // namespace

SKMOCalibration::SKMOCalibration()
{
    registerRangeNoMetaType();
    SKMOCalibration::unloadResources();
}

SKMOCalibration::~SKMOCalibration() = default;

QString SKMOCalibration::tag() const
{
    return QStringLiteral("SKMOCalibration");
}

// ---- life cycle ----

void SKMOCalibration::initDependencies()
{
    _kmo_ds = ZData::DS::PresetServices::dataScanAs<SKMODataScan>(EDeviceClasses::KMO);
    Z_ASSERT((_kmo_ds) != nullptr);
}

bool SKMOCalibration::loadConnections()
{
    logStep("ZData::KMO::SKMOCalibration::loadConnections");
    unloadConnections();
    // One announcement per closure, whichever transport closed.
    _connections << connect(&MDevice::instance(), &MDevice::signalLinkClosed, this,
                            &SKMOCalibration::slotSerialPortClosed);
    _connections << connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings,
                            this, &SKMOCalibration::restoreSettings);
    return true;
}

bool SKMOCalibration::unloadConnections()
{
    logStep("ZData::KMO::SKMOCalibration::unloadConnections");
    // A recording ends with the preset: no slice reaches a table about to be released.
    stopRecording();
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    return true;
}

void SKMOCalibration::loadResources()
{
    logStep("ZData::KMO::SKMOCalibration::loadResources");
    _calib_data = std::make_unique<TKMOCalibData>();
}

void SKMOCalibration::unloadResources()
{
    logStep("ZData::KMO::SKMOCalibration::unloadResources");
    stopRecording();
    _calib_data.reset();
}

// ---- the through calibration ----

void SKMOCalibration::setupCalibration()
{
    logStep("ZData::KMO::SKMOCalibration::setupCalibration", QtWarningMsg);
    emit signalStartedCalibration();
    startCalibration();
}

void SKMOCalibration::startCalibration()
{
    logStep("ZData::KMO::SKMOCalibration::startCalibration", QtWarningMsg);
    if (_calib_data)
        _calib_data->clear();
    Z_ASSERT((_kmo_ds) != nullptr);
    if (!_kmo_ds)
        return;
    stopRecording();
    _parsed_connection = connect(_kmo_ds, &SKMODataScan::signalParsedScanRangeData, this,
                                 &SKMOCalibration::slotParsedScanRangeData);
    _last_slice_connection = connect(_kmo_ds, &SKMODataScan::signalProcessedLastRangeSlice, this,
                                     &SKMOCalibration::slotProcessedLastRangeSlice);
    _kmo_ds->setScanPause(false, false);
}

void SKMOCalibration::removeCalibration()
{
    logStep("ZData::KMO::SKMOCalibration::removeCalibration", QtWarningMsg);
    if (_calib_data)
        _calib_data->clear();
    finishCalibration();
}

void SKMOCalibration::finishCalibration()
{
    logStep("ZData::KMO::SKMOCalibration::finishCalibration", QtInfoMsg);
    emit signalFinishedCalibration();
}

void SKMOCalibration::stopRecording()
{
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    _parsed_connection = {};
    _last_slice_connection = {};
}

bool SKMOCalibration::isRecording() const
{
    return bool(_last_slice_connection);
}

void SKMOCalibration::slotParsedScanRangeData(EKMORangeNo range_no, ushort start_idx, ushort slice_length)
{
    if (!_calib_data || !_kmo_ds)
        return;
    QVector<DS::KMOScanPoint> points;
    _kmo_ds->getRawRangeData(range_no, points);
    // The reply's count is the instrument's: only point indices inside both the table and the data.
    const int end = std::min({int(start_idx) + int(slice_length), TKMOCalibData::LEVELS, points.size()});
    for (int i = start_idx; i < end; ++i)
        _calib_data->levels[size_t(i)] = points[i].level;
}

void SKMOCalibration::slotProcessedLastRangeSlice(EKMORangeNo range_no)
{
    Q_UNUSED(range_no);
    // One sweep only.
    stopRecording();
    Z_ASSERT((_calib_data) != nullptr);
    if (!_calib_data)
        return;
    _calib_data->calibrated = 1;
    finishCalibration();
}

void SKMOCalibration::slotSerialPortClosed()
{
    // A recording is never completed with what is connected after a reconnection.
    stopRecording();
    if (_calib_data)
        _calib_data->clear();
}

// ---- the table ----

bool SKMOCalibration::isCalibrated() const
{
    Z_ASSERT((_calib_data) != nullptr);
    return _calib_data && _calib_data->calibrated != 0;
}

float SKMOCalibration::getLevel(int index) const
{
    if (!_calib_data || index < 0 || index >= TKMOCalibData::LEVELS)
        return 0.0f;
    return _calib_data->levels[size_t(index)];
}

void SKMOCalibration::applyCalibration(QVector<DS::KMOScanPoint>& points, quint16 start, quint16 count) const
{
    const auto end = static_cast<quint16>(start + count);
    if (!_calib_data || end <= start)
        return;
    // The table and the points both bound the loop: a reply longer than the table stays uncorrected.
    const int last = std::min({int(end), TKMOCalibData::LEVELS, points.size()});
    DS::KMOScanPoint* data = points.data();
    for (int i = start; i < last; ++i)
        data[i].level -= _calib_data->levels[size_t(i)];
}

// ---- settings ----

void SKMOCalibration::restoreSettings()
{
    logStep("ZData::KMO::SKMOCalibration::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> no settings loaded";
        return;
    }
    copy.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Calibration));
    // A number beyond the 8-bit index names no bandwidth; it is not cut to its low bits.
    const quint32 stored = copy.value(BANDWIDTH_IDX_KEY).as<quint32>(0);
    copy.endGroup();
    if (stored > 0xFF)
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> bandwidth index out of range: %1, using 0").arg(stored));
    _bandwidth_idx = stored > 0xFF ? 0 : quint8(stored);
}

} // namespace ZData::KMO
