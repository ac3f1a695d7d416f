#include "core/services/kmo/SKMOCalibration.h"

#include "core/common/DeferredBox.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ZData::KMO {

namespace {

const QString BANDWIDTH_IDX_KEY = QStringLiteral("bandwidth_idx");

template <typename Grid> bool sameSpan(const Grid& a, const Grid& b)
{
    return a.start_hz == b.start_hz && a.stop_hz == b.stop_hz && a.bandwidth_idx == b.bandwidth_idx;
}

template <typename Grid> bool sameGrid(const Grid& a, const Grid& b)
{
    return sameSpan(a, b) && a.points == b.points;
}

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
    clearTable();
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
    stopRecording();
    clearTable();
    Z_ASSERT((_kmo_ds) != nullptr);
    if (!_kmo_ds)
        return;
    _grid = firstRangeGrid();
    // A start, stop, points or bandwidth change of the first range ends the recording, and later drops
    // the table.
    if (DS::KMORangeSliced* first = _kmo_ds->getRangeSliced(EKMORangeNo::FIRST)) {
        _grid_connections << connect(first, &DS::KMORangeSliced::signalUpdated, this,
                                     &SKMOCalibration::checkGrid);
        _grid_connections << connect(first, &DS::KMORangeSliced::signalChangedBWIndex, this,
                                     &SKMOCalibration::checkGrid);
    }
    _parsed_connection = connect(_kmo_ds, &SKMODataScan::signalParsedScanRangeData, this,
                                 &SKMOCalibration::slotParsedScanRangeData);
    _last_slice_connection = connect(_kmo_ds, &SKMODataScan::signalProcessedLastRangeSlice, this,
                                     &SKMOCalibration::slotProcessedLastRangeSlice);
    emit signalMeasuringStandard(true);
    _kmo_ds->setScanPause(false, false);
}

void SKMOCalibration::removeCalibration()
{
    logStep("ZData::KMO::SKMOCalibration::removeCalibration", QtWarningMsg);
    clearTable();
    finishCalibration();
}

std::optional<SKMOCalibration::TGrid> SKMOCalibration::firstRangeGrid() const
{
    const DS::KMORangeSliced* first = _kmo_ds ? _kmo_ds->getRangeSliced(EKMORangeNo::FIRST) : nullptr;
    if (!first)
        return std::nullopt;
    return TGrid{first->getStartFreq().hz(), first->getStopFreq().hz(), first->getPoints(),
                 first->getBWIndex()};
}

void SKMOCalibration::clearTable()
{
    for (const QMetaObject::Connection& connection : qAsConst(_grid_connections))
        disconnect(connection);
    _grid_connections.clear();
    _grid.reset();
    _recorded.reset();
    if (_calib_data)
        _calib_data->clear();
}

void SKMOCalibration::failRecording(const QString& text)
{
    clearTable();
    const QString line = tag() + QStringLiteral(" >> ") + text;
    qWarning().noquote().nospace() << line;
    ZCore::DeferredBox::warning(line);
    finishCalibration();
}

void SKMOCalibration::checkGrid()
{
    if (!_grid)
        return;
    const std::optional<TGrid> now = firstRangeGrid();
    if (isRecording()) {
        // Compared with the first slice after the reconnection.
        if (_grid_settling || (now && sameGrid(*now, *_grid)))
            return;
        stopRecording();
        //% "The scan range or bandwidth changed while the through was recorded. Record it again."
        failRecording(qtTrId(QT_TRID_NOOP("wb_err_through_grid_changed")));
        return;
    }
    // The points follow the generator's mode; the table is applied in S21 only, on the points recorded.
    if (!isCalibrated() || (now && sameSpan(*now, *_grid)))
        return;
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> the first range changed: the through calibration is dropped"));
    clearTable();
    emit signalDroppedCalibration();
}

void SKMOCalibration::finishCalibration()
{
    logStep("ZData::KMO::SKMOCalibration::finishCalibration", QtInfoMsg);
    emit signalFinishedCalibration();
}

void SKMOCalibration::stopRecording()
{
    const bool was_recording = isRecording();
    _grid_settling = false;
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    _parsed_connection = {};
    _last_slice_connection = {};
    if (was_recording)
        emit signalMeasuringStandard(false);
}

bool SKMOCalibration::isRecording() const
{
    return bool(_last_slice_connection);
}

void SKMOCalibration::slotParsedScanRangeData(EKMORangeNo range_no, ushort start_idx, ushort slice_length)
{
    // The table is the first range's; another range's slice is not part of the recording.
    if (!_calib_data || !_kmo_ds || range_no != EKMORangeNo::FIRST || !isRecording())
        return;
    if (std::exchange(_grid_settling, false)) {
        checkGrid();
        if (!isRecording())
            return;
    }
    QVector<DS::KMOScanPoint> points;
    _kmo_ds->getRawRangeData(range_no, points);
    // The reply's count is the instrument's: only point indices inside both the table and the data.
    const int end = std::min({int(start_idx) + int(slice_length), TKMOCalibData::LEVELS, points.size()});
    for (int i = start_idx; i < end; ++i) {
        // A level that is no number stays unrecorded: it would poison every sweep it is subtracted from.
        const float level = points[i].level;
        if (!std::isfinite(level))
            continue;
        _calib_data->levels[size_t(i)] = level;
        _recorded.set(size_t(i));
    }
}

void SKMOCalibration::slotProcessedLastRangeSlice(EKMORangeNo range_no)
{
    if (range_no != EKMORangeNo::FIRST || !isRecording())
        return;
    // One sweep only.
    stopRecording();
    Z_ASSERT((_calib_data) != nullptr);
    if (!_calib_data)
        return;
    const quint32 points = _grid ? _grid->points : 0;
    const std::optional<TGrid> now = firstRangeGrid();
    if (!_grid || !now || !sameGrid(*now, *_grid) || points == 0 || points > quint32(TKMOCalibData::LEVELS)) {
        failRecording(qtTrId("wb_err_through_grid_changed"));
        return;
    }
    quint32 unmeasured = 0;
    for (quint32 i = 0; i < points; ++i)
        if (!_recorded.test(i))
            ++unmeasured;
    if (unmeasured > 0) {
        //% "The through was not stored: %1 of %2 points had no valid level. Record it again."
        failRecording(qtTrId(QT_TRID_NOOP("wb_err_through_points_unmeasured")).arg(unmeasured).arg(points));
        return;
    }
    _calib_data->calibrated = 1;
    finishCalibration();
}

void SKMOCalibration::slotSerialPortClosed()
{
    if (!isRecording()) {
        clearTable();
        return;
    }
    // The recording goes on with the first whole sweep after the scan resumes; what it took before the
    // loss goes with the table, so no level of the old link completes it. The next start-up applies the
    // profile's range and the generator's slicing in steps: the grid is compared once the sweep is back.
    _grid_settling = true;
    _recorded.reset();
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
    // Only on the grid the table was recorded on.
    const std::optional<TGrid> now = firstRangeGrid();
    if (!_grid || !now || !sameGrid(*now, *_grid))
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
    // The index is used nowhere in this mode: a larger number keeps its low 8 bits.
    const quint64 stored = copy.value(BANDWIDTH_IDX_KEY).as<quint64>(0);
    copy.endGroup();
    _bandwidth_idx = quint8(stored & 0xFFu);
}

} // namespace ZData::KMO
