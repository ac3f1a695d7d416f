/*
 * Holds the shared state of the vector-mode calibration services. This covers the bandwidth index
 * kept in the Calibration group of the profile, the per-load context of deferred work, and the
 * restore context that is its child, so ending the load also ends the restore. It also covers the
 * deferred activation of a read file after the scan's iteration, and the grid a standard
 * measurement started on. connectCommon wires the device, settings and configurator signals into
 * _connections, and unloadConnections undoes them and ends any measurement. setBandwidthIdx is the
 * one path that stores, applies and announces an index and re-checks the measured grid.
 */
#include "core/services/abstract/ASVectorCalibration.h"

#include "core/common/DeferredBox.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ACalibStore.h"
#include "core/services/abstract/ACalibTransfer.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QDateTime>
#include <QDebug>
#include <algorithm>

namespace ZData::Abstract {

namespace {

// Key written by generateDefaultSettings and saveSettings and read by restoreSettings, inside the
// Calibration group.
const QString BANDWIDTH_IDX_KEY = QStringLiteral("bandwidth_idx");

QString calibrationGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Calibration);
}

} // namespace

ASVectorCalibration::ASVectorCalibration(QObject* parent) : ASCalibration(parent) {}

ASVectorCalibration::~ASVectorCalibration() = default;

QString ASVectorCalibration::now()
{
    // Milliseconds since the epoch as decimal text, which logTrace appends to its text.
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

void ASVectorCalibration::logStepOf(const char* method, QtMsgType type) const
{
    // For example, qualifiedName "ZData::HX::SHXCalibration" with method "saveSettings" logs the
    // step "ZData::HX::SHXCalibration::saveSettings".
    const QByteArray step = qualifiedName() + "::" + method;
    logStep(step.constData(), type);
}

void ASVectorCalibration::logLine(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(tag(), type, text);
}

void ASVectorCalibration::logTrace(const char* text) const
{
    logLine(QtDebugMsg, QLatin1String(text) + now());
}

QString ASVectorCalibration::getConnectedDeviceId() const
{
    return MDevice::instance().deviceInfo().id;
}

void ASVectorCalibration::connectCommon()
{
    MDevice& device = MDevice::instance();
    // Every connection goes into _connections so that unloadConnections can cut them all at once.
    _connections << connect(&device, &MDevice::signalStartupFinished, this,
                            &ASVectorCalibration::slotPostDeviceStartup);
    _connections << connect(&device, &MDevice::signalGotDeviceParam, this,
                            &ASVectorCalibration::slotGotDeviceParams);
    // One announcement per closure, whichever transport.
    _connections << connect(&device, &MDevice::signalLinkClosed, this,
                            &ASVectorCalibration::slotSerialPortClosed);
    // Qt calls slots of one signal in the order they were connected, so the mode's
    // slotSerialPortClosed runs before the restore ends.
    _connections << connect(&device, &MDevice::signalLinkClosed, this, [this] { endRestore(); });
    // The start-up's own read precedes the restore: a read that starts while it runs is the user's.
    if (const ACalibTransfer* transfer = calibTransfer())
        _connections << connect(transfer, &ACalibTransfer::signalSequenceStarted, this, [this] {
            // Fetched again on each emission, because the transfer seen at connect time may be
            // gone by then.
            const ACalibTransfer* current = calibTransfer();
            // Only a read sequence ends the restore; other sequences leave it running.
            if (current && current->sequence() == ACalibTransfer::ESequence::Read)
                endRestoreByUser();
        });
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    _connections << connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                            &ASVectorCalibration::generateDefaultSettings);
    _connections << connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                            &ASVectorCalibration::saveSettings);
    _connections << connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                            &ASVectorCalibration::restoreSettings);
    ZCore::AppConfigurator& configurator = ZCore::AppConfigurator::instance();
    _connections << connect(&configurator, &ZCore::AppConfigurator::signalChangingPreset, this,
                            &ASVectorCalibration::slotChangingAppPreset);
    _connections << connect(&configurator, &ZCore::AppConfigurator::signalPostChangedPreset, this,
                            &ASVectorCalibration::slotPostChangedAppPreset);
}

bool ASVectorCalibration::unloadConnections()
{
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    // These three handles are kept outside _connections and are cut separately; cutting an empty
    // handle does nothing.
    disconnect(_slicer_connection);
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    // Ends any standard measurement in progress, which also emits signalMeasuringStandard(false).
    endStandardMeasurement();
    return true;
}

// ---- settings ----

void ASVectorCalibration::generateDefaultSettings()
{
    logStepOf("generateDefaultSettings", QtInfoMsg);
    // Only the profile gets index 0; the in-memory index and the active calibration are left as
    // they are.
    if (!writeBandwidthIdx(0))
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_cant_write_default_settings");
}

void ASVectorCalibration::saveSettings()
{
    logStepOf("saveSettings", QtInfoMsg);
    if (!writeBandwidthIdx(_bandwidth_idx))
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_cant_write_settings");
}

void ASVectorCalibration::restoreSettings()
{
    logStepOf("restoreSettings", QtInfoMsg);
    // Reading from a copy leaves the managed settings' open group untouched.
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        logLine(QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }
    copy.beginGroup(calibrationGroup());
    // A larger number keeps its low 8 bits; the instrument's list then bounds the index.
    const quint64 stored = copy.value(BANDWIDTH_IDX_KEY).as<quint64>(0);
    copy.endGroup();
    setBandwidthIdx(quint8(stored & 0xFFu));
    // While the instrument's list is still unknown (count 0), no bound applies;
    // slotGotDeviceParams bounds it once BANDWIDTH arrives.
    boundBandwidthIdx();
}

void ASVectorCalibration::setBandwidthIdx(quint8 index)
{
    _bandwidth_idx = index;
    // The field is set first because abandonIfGridChanged compares the grid built from
    // _bandwidth_idx. The signal is emitted even when the index did not change.
    applyBandwidthIdx(index);
    emit signalChangedBandwidthIdx(index);
    abandonIfGridChanged();
}

bool ASVectorCalibration::writeBandwidthIdx(quint8 index) const
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    // Without a loaded settings object nothing is written, and the caller logs a critical line.
    if (!settings)
        return false;
    settings->beginGroup(calibrationGroup());
    settings->setValue(BANDWIDTH_IDX_KEY, index);
    settings->endGroup();
    return true;
}

void ASVectorCalibration::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        boundBandwidthIdx();
}

void ASVectorCalibration::boundBandwidthIdx()
{
    const int count = bandwidthCount();
    // For example, with a count of 5 and an index of 7, the index becomes 4; an index already
    // inside the list is left as it is.
    if (count <= 0 || _bandwidth_idx < count)
        return;
    const quint8 last = quint8(std::min(count - 1, 0xFF));
    logLine(QtWarningMsg, QStringLiteral(">> bandwidth index %1 beyond the instrument's list of %2, using %3")
                              .arg(_bandwidth_idx)
                              .arg(count)
                              .arg(last));
    setBandwidthIdx(last);
}

// ---- calibration table ----

bool ASVectorCalibration::setLastUsedCalibFile(const QString& path)
{
    ACalibStore* store = calibStore();
    // A null store (service unloaded) gives false.
    return store && store->setLastUsedCalibFile(getConnectedDeviceId(), path);
}

// ---- restore of the last used file ----

void ASVectorCalibration::beginRestore()
{
    // Ends any previous restore first, dropping its queued rewind and its context.
    endRestore();
    // Without a load context no restore context is made, so isRestoring stays false.
    if (loadContext())
        _restore_context = new QObject(loadContext());
}

void ASVectorCalibration::endRestore()
{
    // A restore that ends, however, leaves no rewind of its own in the scan: nothing would resume the
    // sweep it pauses.
    dropRestoreRewind();
    // Deleting the context drops the restore's timers and one-shot handlers; a handler running now
    // keeps its own copy until it returns.
    delete _restore_context.data();
}

void ASVectorCalibration::endRestoreByUser()
{
    // Unlike endRestore, this keeps the restore's rewind queued in the scan, and nothing is logged
    // when no restore runs.
    if (!isRestoring())
        return;
    logLine(QtInfoMsg,
            QStringLiteral(">> a calibration chosen meanwhile ends the restore of the last used file"));
    delete _restore_context.data();
}

void ASVectorCalibration::dropRestoreRewind()
{
    disconnect(_restore_rewind);
    _restore_rewind = {};
    // The pending step is dropped from the scan only when the scan still exists and a step number
    // was recorded.
    if (_restore_scan && _restore_step != 0)
        _restore_scan->dropPendingStep(_restore_step);
    _restore_scan.clear();
    _restore_step = 0;
}

void ASVectorCalibration::activateAfterIteration(ASweepDataScan* scan, bool chosen_by_user,
                                                 std::function<void()> activation)
{
    if (chosen_by_user) {
        endRestoreByUser();
        // Its own rewind replaces the restore's: its activation finishes the calibration and resumes.
        dropRestoreRewind();
        // The user's activation belongs to the load context and fires once, at the next end of an
        // iteration.
        connectOnce(scan, &ASDataScan::signalFinishedIteration, loadContext(), std::move(activation));
        scan->rewindAfterIteration();
        return;
    }
    dropRestoreRewind();
    // Guarded so that the handler can tell whether the scan was destroyed before the iteration
    // ended.
    const QPointer<ASweepDataScan> guarded(scan);
    _restore_rewind = connect(scan, &ASDataScan::signalFinishedIteration, loadContext(),
                              [this, guarded, activation = std::move(activation)] {
                                  // Copied to locals first, so nothing used after
                                  // dropRestoreRewind depends on this handler's captures.
                                  const std::function<void()> run = activation;
                                  const QPointer<ASweepDataScan> resumed = guarded;
                                  // One-shot; the rewind has run, or went with the end of the
                                  // iteration another step announced.
                                  dropRestoreRewind();
                                  if (isRestoring()) {
                                      run();
                                      return;
                                  }
                                  // Taken over by the user's operation: nothing else resumes the sweep.
                                  const ACalibTransfer* transfer = calibTransfer();
                                  // The sweep is resumed only if the scan still exists and no
                                  // transfer is busy; a busy transfer resumes it when it ends.
                                  if (resumed && !(transfer && transfer->isBusy()))
                                      resumed->setScanPause(false, true);
                              });
    // Recorded before the rewind call: if the handler runs inside rewindAfterIteration, its
    // dropRestoreRewind clears this again.
    _restore_scan = scan;
    // 0 when paused: the rewind has run, and its handler with it.
    if (const quint64 step = scan->rewindAfterIteration())
        _restore_step = step;
}

// ---- measurement ----

std::optional<ASVectorCalibration::TMeasuredGrid> ASVectorCalibration::currentGrid() const
{
    // With no slicer the result is empty, which compares unequal to a stored grid, so losing the
    // slicer abandons a measurement.
    const ZData::DS::ARangeSliced* slicer = rangeSliced();
    if (!slicer)
        return std::nullopt;
    TMeasuredGrid grid;
    grid.start_hz = quint64(slicer->getStartFreq().hz());
    grid.stop_hz = quint64(slicer->getStopFreq().hz());
    grid.points = slicer->getPoints();
    // The bandwidth is part of the grid, so changing it abandons a measurement; calib_type is left
    // out of the comparison.
    grid.bandwidth_idx = _bandwidth_idx;
    return grid;
}

void ASVectorCalibration::beginStandardMeasurement(quint8 calib_type)
{
    endRestoreByUser();
    const ZData::DS::ARangeSliced* slicer = rangeSliced();
    const std::optional<TMeasuredGrid> grid = currentGrid();
    if (!slicer || !grid)
        return;
    // Beginning again while measuring replaces the grid and type without emitting true a second
    // time.
    const bool was_measuring = isMeasuringStandard();
    _measured_grid = grid;
    _measured_grid->calib_type = calib_type;
    // Only one slicer connection watches the measurement at a time.
    disconnect(_measured_grid_connection);
    // A restart of the pass emits the same signal: only another grid abandons the measurement.
    _measured_grid_connection =
        connect(slicer, &ZData::DS::ARangeSliced::signalUpdated, this, [this] { abandonIfGridChanged(); });
    if (!was_measuring)
        emit signalMeasuringStandard(true);
}

void ASVectorCalibration::endStandardMeasurement()
{
    disconnect(_measured_grid_connection);
    _measured_grid_connection = {};
    // A second end finds no grid and emits nothing, so each measurement announces its end once.
    if (!_measured_grid)
        return;
    _measured_grid.reset();
    emit signalMeasuringStandard(false);
}

bool ASVectorCalibration::abandonIfGridChanged()
{
    if (!_measured_grid || currentGrid() == _measured_grid)
        return false;
    // Saved before endStandardMeasurement clears the grid it comes from.
    const quint8 type = _measured_grid->calib_type;
    logLine(QtWarningMsg, QStringLiteral(">> the scan's grid changed during the measurement; the standard "
                                         "stays unmeasured"));
    // The mode restores the standard first; the end of the measurement, the abandon signal and the
    // deferred box then follow in that order.
    abandonMeasurement();
    endStandardMeasurement();
    emit signalAbandonedCalibType(type);
    //% "The scan grid or bandwidth changed while the standard was measured. The standard was not stored."
    ZCore::DeferredBox::warning(tag() + QStringLiteral(" >> ") +
                                qtTrId(QT_TRID_NOOP("wb_err_calib_grid_changed_while_measuring")));
    return true;
}

// ---- scan range ----

void ASVectorCalibration::slotChangingAppPreset()
{
    // Range updates during a preset change are not handled; the connection is made again to the
    // slicer present after the change.
    disconnect(_slicer_connection);
}

void ASVectorCalibration::slotPostChangedAppPreset()
{
    const ZData::DS::ARangeSliced* slicer = rangeSliced();
    if (!slicer)
        return;
    // Cutting the old handle first keeps a repeated post-change from connecting the slot twice.
    disconnect(_slicer_connection);
    _slicer_connection = connect(slicer, &ZData::DS::ARangeSliced::signalUpdated, this,
                                 &ASVectorCalibration::slotRangeUpdated);
}

bool ASVectorCalibration::isTransferCancelled() const
{
    const ACalibTransfer* transfer = calibTransfer();
    // With no transfer, nothing counts as cancelled.
    return transfer && transfer->lastOutcome() == ACalibTransfer::EOutcome::Cancelled;
}

} // namespace ZData::Abstract
