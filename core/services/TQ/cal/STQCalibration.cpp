#include "core/services/TQ/cal/STQCalibration.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/TQCalibCorrection.h"
#include "core/services/TQ/cal/TQCalibFormatter.h"
#include "core/services/TQ/cal/TQCalibStore.h"
#include "core/services/TQ/cal/TQCalibTransfer.h"
#include "core/services/abstract/ds/PresetServices.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace ZData::TQ {

using CAL::ETQCalibrationType;
using CAL::TQCalibData;

namespace {

// The one frequency (Hz) across which the instrument's calibration values are never blended.
const QVector<quint64> BAND_EDGES{99999999ULL};

QString typeText(quint8 type)
{
    return EnumPrinter::toString(ETQCalibrationType(type));
}

// Start, stop and point count; the match state and the filled points are not part of a grid.
bool sameGrid(const TScanRange& a, const TScanRange& b)
{
    return a.getStart() == b.getStart() && a.getStop() == b.getStop() && a.getPoints() == b.getPoints();
}

// A record of no standard on the grid, keeping its VCO tables, bandwidth index and kit name.
void restartOnGrid(TQCalibData& record, const TScanRange& grid)
{
    for (const quint8 type : {quint8(ETQCalibrationType::OPEN), quint8(ETQCalibrationType::SHORT),
                              quint8(ETQCalibrationType::LOAD)})
        std::fill_n(record.getTermArray(type), TQCalibData::POINTS_CAPACITY, TQCalibData::Complex());
    record.setCalibrationType(ETQCalibrationType::FACTORY);
    record.getRange().setRange(grid.getStart(), grid.getStop(), grid.getPoints());
}

} // namespace

STQCalibration::STQCalibration()
{
    STQCalibration::unloadResources();
}

STQCalibration::~STQCalibration() = default;

QString STQCalibration::tag() const
{
    return QStringLiteral("STQCalibration");
}

void STQCalibration::initDependencies()
{
    _tq_ds = ZData::DS::PresetServices::dataScanAs<STQDataScan>(EDeviceClasses::VNA_TQ);
    Z_ASSERT((_tq_ds) != nullptr);
    _tq_dp = ZData::DS::PresetServices::deviceParamsAs<STQDeviceParams>(EDeviceClasses::VNA_TQ);
}

void STQCalibration::loadResources()
{
    logStepOf("loadResources");
    startLoadContext();
    _formatter = std::make_unique<CAL::TQCalibFormatter>(this);
    _store = std::make_unique<CAL::TQCalibStore>(EDeviceClasses::VNA_TQ, _data_dir);
    _transfer = std::make_unique<CAL::TQCalibTransfer>(this);
    _adjust = std::make_unique<CAL::TQCalibAdjust>(this, _store->getRootDir());
    _active_data = std::make_unique<TQCalibData>();
    _active_data->setBandwidthIdx(getBandwidthIdx());
    _factory_data = std::make_unique<TQCalibData>();
}

void STQCalibration::unloadResources()
{
    logStepOf("unloadResources");
    // Drops the one-shot handlers of this load: a file waiting for the end of a pass, a measurement.
    endLoadContext();
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    _adjust.reset();
    _formatter.reset();
    _store.reset();
    _transfer.reset();
    // The correction and the scan reach the records at any time: empty ones stand in while unloaded.
    _active_data = std::make_unique<TQCalibData>();
    _active_data->setBandwidthIdx(getBandwidthIdx());
    _factory_data = std::make_unique<TQCalibData>();
    _draft_data.reset();
    dropMeasurementBackup();
    _current_calib_type = 0;
    _band_edges.clear();
}

bool STQCalibration::loadConnections()
{
    logStepOf("loadConnections");
    unloadConnections();
    if (_transfer) {
        CAL::TQCalibTransfer* transfer = _transfer.get();
        _connections << connect(transfer, &CAL::TQCalibTransfer::signalInitRequestCalibData, this,
                                &STQCalibration::slotInitRequestCalibData);
        _connections << connect(transfer, &CAL::TQCalibTransfer::signalFinishedRequestCalibData, this,
                                &STQCalibration::slotFinishedRequestCalibData);
        _connections << connect(transfer, &CAL::TQCalibTransfer::signalInitSendCalibData, this,
                                &STQCalibration::slotInitSendCalibData);
        _connections << connect(transfer, &CAL::TQCalibTransfer::signalFinishedSendCalibData, this,
                                &STQCalibration::slotFinishedSendCalibData);
    }
    if (_tq_ds)
        _connections << connect(_tq_ds, &STQDataScan::signalProcessedScanRange, this,
                                &STQCalibration::slotScanProcessedScanRange);
    connectCommon();
    return true;
}

ZData::Abstract::ACalibStore* STQCalibration::calibStore() const
{
    return _store.get();
}

const ZData::Abstract::ACalibTransfer* STQCalibration::calibTransfer() const
{
    return _transfer.get();
}

const ZData::DS::ARangeSliced* STQCalibration::rangeSliced() const
{
    return scanRange();
}

int STQCalibration::bandwidthCount() const
{
    return _tq_dp ? _tq_dp->getBandwidths().size() : 0;
}

void STQCalibration::applyBandwidthIdx(quint8 index)
{
    if (_active_data)
        _active_data->setBandwidthIdx(index);
}

const DS::TQRangeSliced* STQCalibration::scanRange() const
{
    const DS::TQRangeSliced* scan_range = _tq_ds ? _tq_ds->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    return scan_range;
}

// ---- correction ----

void STQCalibration::applyCalibration(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length)
{
    if (_active_data->getRange().isEmpty())
        return;
    const DS::TQRangeSliced* scan_range = STQDataScan::instance().getRangeSliced();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return;
    CAL::TQCalibCorrection::TContext context;
    context.grid = TCalibGrid::fromSlicer(*scan_range);
    context.data = _active_data.get();
    context.band_edges = &_band_edges;
    context.standards = _adjust && _adjust->isStandardsLoaded() ? _adjust->getStandards() : nullptr;
    CAL::TQCalibCorrection::applyCalibration(context, points, start_idx, length);
}

// ---- device connection and transfer ----

void STQCalibration::slotPostDeviceStartup()
{
    if (_store)
        _store->openTable();
    _is_last_file_restored = false;
    _is_file_read_failed = false;
    _restore_tables_in_flight = false;
    _band_edges = BAND_EDGES;
    if (_transfer)
        _transfer->initRequestFactoryCalibData();
}

void STQCalibration::slotScanProcessedScanRange()
{
    if (_store && !_store->setDevice(getConnectedDeviceId()))
        logLine(QtWarningMsg,
                QStringLiteral(">> failed to create calib device dir: ") + _store->getDeviceDir());
}

void STQCalibration::fillFromFactory()
{
    if (_active_data->getCalibrationType() != ETQCalibrationType::FACTORY)
        return;
    _active_data->copyFrom(*_factory_data, ETQCalibrationType::FULL);
    _active_data->setBandwidthIdx(getBandwidthIdx());
}

void STQCalibration::slotInitRequestCalibData()
{
    // The calibration in force stays until the read is done: the transfer reads into a record of its
    // own.
    emit signalStartedCalibration();
}

void STQCalibration::slotFinishedRequestCalibData()
{
    using Transfer = CAL::TQCalibTransfer;
    // A lost link empties the records; the next start-up reads them again.
    if (isTransferCancelled())
        return;
    const Transfer::EOutcome outcome = _transfer ? _transfer->lastOutcome() : Transfer::EOutcome::Done;
    if (outcome == Transfer::EOutcome::Done && _transfer->lastSequence() == Transfer::ESequence::Read) {
        // A calibration read from the instrument replaces one being measured, and the factory one
        // replaces the one in force.
        _draft_data.reset();
        if (_transfer->sequenceSlot() == 0)
            _active_data->clear();
    }
    fillFromFactory();
    // The tables sent for the restored file: the restore ends here, unless a calibration the user chose
    // meanwhile has ended it; that one finishes by itself.
    if (std::exchange(_restore_tables_in_flight, false) && !isRestoring())
        return;
    if (_is_last_file_restored) {
        endRestore();
        finishCalibration();
        return;
    }
    _is_last_file_restored = true;
    beginRestore();
    const QString path = _store ? _store->getLastUsedCalibFile(getConnectedDeviceId()) : QString();
    readFile(path, false);
    if (_is_file_read_failed) {
        setLastUsedCalibFile(QString());
        endRestore();
        finishCalibration();
    }
}

void STQCalibration::slotInitSendCalibData()
{
    emit signalStartedCalibration();
}

void STQCalibration::slotFinishedSendCalibData()
{
    if (isTransferCancelled())
        return;
    finishCalibration();
}

void STQCalibration::slotSerialPortClosed()
{
    // A measurement or a restore in progress ends here: a later sweep never finishes it.
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    if (loadContext())
        startLoadContext();
    endStandardMeasurement();
    dropMeasurementBackup();
    const quint8 cancelled = _current_calib_type;
    _current_calib_type = 0;
    if (cancelled != 0) {
        logLine(QtWarningMsg, QStringLiteral(">> cancelled calibrating: ") + typeText(cancelled));
        emit signalCancelledCalibType(cancelled);
    }
    if (_transfer) {
        _transfer->cancel();
        _transfer->setPreset(0);
    }
    _draft_data.reset();
    _active_data->clear();
    _factory_data->clear();
}

// ---- files ----

void STQCalibration::readCalibrationFile(const QString& path)
{
    readFile(path, true);
}

void STQCalibration::readFile(const QString& path, bool chosen_by_user)
{
    _is_file_read_failed = true;
    if (path.isEmpty()) {
        logLine(QtWarningMsg, QStringLiteral(">> given path is emtpy thus cannot read calibration file"));
        return;
    }
    if (!_formatter || !_tq_ds || !loadContext()) {
        Z_ASSERT((_tq_ds) != nullptr);
        return;
    }
    std::unique_ptr<TQCalibData> read = _formatter->readCalibData(path);
    if (!read)
        return;
    _is_file_read_failed = false;
    // Held by the one-shot connection: released with it when the load or the link ends first. The user's
    // file ends the restore; the restore's own file is dropped with it.
    auto pending = std::make_shared<std::unique_ptr<TQCalibData>>(std::move(read));
    activateAfterIteration(_tq_ds, chosen_by_user, [this, pending, chosen_by_user] {
        onCalibFileIterationFinished(std::move(*pending), !chosen_by_user);
    });
    setLastUsedCalibFile(path);
}

void STQCalibration::onCalibFileIterationFinished(std::unique_ptr<TQCalibData> data, bool restored)
{
    if (!data)
        return;
    _active_data = std::move(data);
    _active_data->setBandwidthIdx(getBandwidthIdx());
    _draft_data.reset();
    if (_adjust) {
        const QString kit = _active_data->getStandardsFilePath();
        if (kit.isEmpty())
            _adjust->unloadStandards();
        else
            _adjust->loadLocalStandardsFile(kit);
    }
    // Its VCO tables become the instrument's active ones, after a transfer in progress.
    const bool sending = _transfer && _transfer->initSendCalibActiveVCO();
    if (restored)
        _restore_tables_in_flight = sending;
    if (sending)
        return;
    if (restored)
        endRestore();
    finishCalibration();
}

bool STQCalibration::saveCalibrationFile(const QString& path)
{
    if (path.isEmpty()) {
        logLine(QtWarningMsg, QStringLiteral(">> given path is emtpy thus cannot save calibration file"));
        return false;
    }
    if (!_formatter || !_formatter->writeCalibData(path))
        return false;
    return setLastUsedCalibFile(path);
}

void STQCalibration::autosaveCalibration()
{
    if (!_active_data->isFull())
        return;
    logLine(QtWarningMsg, QStringLiteral(">> auto saving calibration data.."));
    saveCalibrationFile(_store ? _store->getAutosavePath() : QString());
}

// ---- measurement ----

void STQCalibration::setupCalibration(quint8 type)
{
    if (type == 3) {
        // OPEN and SHORT together: one pass measures one standard, so both would be marked measured
        // while neither is stored.
        logLine(QtWarningMsg, QStringLiteral(">> refused calibration type: 3 names no single standard"));
        return;
    }
    emit signalStartedCalibration();
    _current_calib_type = type > ETQCalibrationType::LOAD ? quint8(ETQCalibrationType::LOAD)
                                                          : std::max<quint8>(type, ETQCalibrationType::OPEN);
    logLine(QtWarningMsg, QStringLiteral(">> setup calibration for type: ") + typeText(_current_calib_type));
    _active_backup = std::make_unique<TQCalibData>(*_active_data);
    _draft_backup = _draft_data ? std::make_unique<TQCalibData>(*_draft_data) : nullptr;
    fillFromFactory();
    if (const DS::TQRangeSliced* slicer = scanRange()) {
        TScanRange grid;
        grid.setRange(quint64(slicer->getStartFreq().hz()), quint64(slicer->getStopFreq().hz()),
                      quint16(slicer->getPoints()));
        prepareMeasurement(grid);
    }
    getMeasuredData()->clearSource();
    startCalibration();
}

void STQCalibration::prepareMeasurement(const TScanRange& grid)
{
    if (_draft_data && sameGrid(_draft_data->getRange(), grid))
        return;
    if (sameGrid(_active_data->getRange(), grid)) {
        // Back on the grid of the calibration in force: its standards are the ones measured on it.
        _draft_data.reset();
        return;
    }
    logLine(QtInfoMsg,
            QStringLiteral(">> the scan's grid differs from the calibration's: a new calibration is "
                           "measured, the one in force stays until it is complete"));
    if (!_draft_data)
        _draft_data = std::make_unique<TQCalibData>(*_active_data);
    restartOnGrid(*_draft_data, grid);
}

void STQCalibration::startCalibration()
{
    logStepOf("startCalibration");
    const DS::TQRangeSliced* slicer = scanRange();
    if (!slicer || !_tq_ds || !loadContext())
        return;
    TQCalibData* record = getMeasuredData();
    record->getRange().setRange(quint64(slicer->getStartFreq().hz()), quint64(slicer->getStopFreq().hz()),
                                quint16(slicer->getPoints()));
    record->addCalibrationType(_current_calib_type);
    disconnect(_parsed_connection);
    _parsed_connection =
        connect(_tq_ds, &STQDataScan::signalParsedScanChannelData, loadContext(),
                [this](uint start_idx, ushort length) { slotParsedScanChannelData(start_idx, length); });
    // Held, so that a lost link drops it: a pass finished after a reconnection is not this standard's.
    disconnect(_last_slice_connection);
    _last_slice_connection = connect(_tq_ds, &STQDataScan::signalProcessedLastSlice, loadContext(), [this] {
        disconnect(_last_slice_connection);
        slotProcessedLastSlice();
    });
    beginStandardMeasurement(_current_calib_type);
    _tq_ds->setScanPause(false, false);
}

void STQCalibration::abandonMeasurement()
{
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    if (_current_calib_type == 0)
        return;
    const quint8 type = _current_calib_type;
    _current_calib_type = 0;
    if (_active_backup) {
        *_active_data = *_active_backup;
        _draft_data = std::move(_draft_backup);
    }
    dropMeasurementBackup();
    logLine(QtWarningMsg, QStringLiteral(">> cancelled calibrating: ") + typeText(type));
    emit signalCancelledCalibType(type);
    // As at the end of a pass: the finish resumes the scan with the correction back in place.
    if (_tq_ds)
        _tq_ds->setScanPause(true, true);
    QTimer::singleShot(0, loadContext(), [this] { finishCalibration(); });
}

void STQCalibration::dropMeasurementBackup()
{
    _active_backup.reset();
    _draft_backup.reset();
}

void STQCalibration::slotParsedScanChannelData(uint start_idx, ushort length)
{
    if (!_tq_ds || _current_calib_type == 0)
        return;
    QVector<TScanPoint> points;
    _tq_ds->getRawScanData(int(start_idx), length, points);
    getMeasuredData()->setTermPoints(_current_calib_type, points, quint16(start_idx), quint16(points.size()));
}

void STQCalibration::slotProcessedLastSlice()
{
    // A grid changed without notice still makes the pass another grid's.
    if (abandonIfGridChanged())
        return;
    disconnect(_parsed_connection);
    endStandardMeasurement();
    dropMeasurementBackup();
    if (_tq_ds)
        _tq_ds->setScanPause(true, true);
    logLine(QtInfoMsg, QStringLiteral(">> finished calibrating: ") + typeText(_current_calib_type));
    if (_draft_data && _draft_data->isFull()) {
        logLine(QtInfoMsg, QStringLiteral(">> the new calibration is complete and becomes the active one"));
        _active_data = std::move(_draft_data);
        _active_data->setBandwidthIdx(getBandwidthIdx());
    }
    // A calibration still incomplete on its own grid is not in force and not saved.
    if (!_draft_data)
        autosaveCalibration();
    emit signalFinishedCalibType(_current_calib_type);
    _current_calib_type = 0;
    // After the scan loop has seen the pause: a finish that resumes the scan from inside the loop
    // would have it queue a second request beside the one the resume queues.
    QTimer::singleShot(0, loadContext(), [this] { finishCalibration(); });
}

void STQCalibration::removeCalibration(quint8 type)
{
    endRestoreByUser();
    logLine(QtWarningMsg,
            QStringLiteral(">> resetting channel [ %1 ] to factory data..").arg(typeText(type)));
    if (_draft_data) {
        // The standard goes from the calibration being measured; the one in force is not touched.
        _draft_data->removeCalibrationType(type);
        finishCalibration();
        return;
    }
    _active_data->copyFrom(*_factory_data, type);
    _active_data->removeCalibrationType(type);
    _active_data->clearSource();
    finishCalibration();
}

void STQCalibration::resetCalibration()
{
    endRestoreByUser();
    logLine(QtWarningMsg, QStringLiteral(">> reverting to the factory calibration.."));
    _draft_data.reset();
    _active_data->copyFrom(*_factory_data, ETQCalibrationType::FULL);
    _active_data->setCalibrationType(ETQCalibrationType::FACTORY);
    setLastUsedCalibFile(QString());
    _active_data->clearSource();
    finishCalibration();
}

void STQCalibration::finishCalibration()
{
    logStepOf("finishCalibration");
    slotRangeUpdated();
    emit signalFinishedCalibration();
}

void STQCalibration::slotRangeUpdated()
{
    const DS::TQRangeSliced* slicer = scanRange();
    if (!slicer)
        return;
    _active_data->updateRangeMatch(slicer);
    emit signalUpdatedRangeMatches();
}

} // namespace ZData::TQ
