/*
 * Runs the two-port calibration service around three records: an active one that corrects scans, a
 * factory one read from slot 0 of the instrument, and an optional draft measured on a grid of its
 * own. After the scan range is processed, the transfer reads the factory calibration, then the
 * last used file is restored with timed retries, with the factory terms as fallback. Standard
 * measurements hook into the scan's parsed-data and last-slice signals, and a backup lets a cancel
 * put the record back. File loads, removals, resets and finished passes end in finishCalibration,
 * which validates the active record and emits the finished signal.
 */
#include "core/services/HX/cal/SHXCalibration.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/HXCalibAdjust.h"
#include "core/services/HX/cal/HXCalibFormatter.h"
#include "core/services/HX/cal/HXCalibStore.h"
#include "core/services/HX/cal/HXCalibTransfer.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace ZData::HX {

using CAL::ECalibrationState;
using CAL::EHXCalibrationType;
using CAL::HXCalibData;

namespace {

QString typeText(quint8 type)
{
    return EnumPrinter::toString(EHXCalibrationType(type));
}

bool isFinite(const HXCalibData::Complex& value)
{
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

// At least one point, and every stored value of the arrays finite up to the range's point count.
bool isRangeValid(const HXCalibData& data, quint8 channel, std::initializer_list<int> arrays)
{
    // Capped at the capacity, so a larger stored count never reads past the arrays; a range with
    // zero points counts as invalid.
    const int points = std::min<int>(data.getRange(channel).getPoints(), HXCalibData::POINTS_CAPACITY);
    if (points < 1)
        return false;
    for (const int array : arrays) {
        const HXCalibData::Complex* values = data.getTermArray(array);
        for (int i = 0; i < points; ++i)
            if (!isFinite(values[i]))
                return false;
    }
    return true;
}

// The channel whose range a standard follows: 1 (S21) for THROUGH, 0 (S11) otherwise.
quint8 channelOfType(quint8 type)
{
    return type > EHXCalibrationType::BASIC ? 1 : 0;
}

// The running scan's grid as a calibration range holds it.
TScanRange gridOf(const DS::HXRangeSliced& slicer)
{
    TScanRange grid;
    // Frequencies are taken in hertz, and the point count is narrowed to 16 bits as the range
    // stores it.
    grid.setRange(quint64(slicer.getStartFreq().hz()), quint64(slicer.getStopFreq().hz()),
                  quint16(slicer.getPoints()));
    return grid;
}

// Start, stop and point count; the match state and the filled points are not part of a grid.
bool sameGrid(const TScanRange& a, const TScanRange& b)
{
    return a.getStart() == b.getStart() && a.getStop() == b.getStop() && a.getPoints() == b.getPoints();
}

// Frequencies across which calibration values are never blended, by device type.
QVector<quint64> noInterpolationFrequencies(quint16 type_code)
{
    // The type code reported at start-up picks the list; every other type gets an empty list.
    switch (EDeviceTypes(type_code)) {
    case EDeviceTypes::VNA_QF:
        return {2500000ULL,    140000000ULL,  2000000000ULL, 4400000000ULL, 4500000000ULL,
                6500000000ULL, 8000000000ULL, 8400000000ULL, 8800000000ULL};
    case EDeviceTypes::VNA_HX1:
    case EDeviceTypes::VNA_HX1_M:
        return {3000000ULL, 100000000ULL, 6200000000ULL};
    default:
        return {};
    }
}

} // namespace

SHXCalibration::SHXCalibration()
{
    // Registered so the channel enum can travel through queued signal connections.
    qRegisterMetaType<ZData::HX::EHXScanChannels>("ZData::HX::EHXScanChannels");
    // Starts from the unloaded state: no records, no helpers, counters at zero.
    SHXCalibration::unloadResources();
}

SHXCalibration::~SHXCalibration() = default;

QString SHXCalibration::tag() const
{
    return QStringLiteral("SHXCalibration");
}

void SHXCalibration::initDependencies()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(EDeviceClasses::VNA_HX);
    // Both helpers come from the VNA_HX preset; without a preset they stay null and the asserts
    // fire.
    _hx_ds = preset ? qobject_cast<SHXDataScan*>(preset->ds()) : nullptr;
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_dp = preset ? qobject_cast<SHXDeviceParams*>(preset->dp()) : nullptr;
    Z_ASSERT((_hx_dp) != nullptr);
}

void SHXCalibration::loadResources()
{
    // Connections and timers made with loadContext() as receiver last only until unloadResources
    // ends this context.
    startLoadContext();
    _formatter = std::make_unique<CAL::HXCalibFormatter>(this);
    _store = std::make_unique<CAL::HXCalibStore>(ZCore::AppConfigurator::instance().activeDeviceClass(),
                                                 _data_dir);
    _transfer = std::make_unique<CAL::HXCalibTransfer>(this);
    // The store must exist first: the kit holder is rooted at the store's root folder.
    _adjust = std::make_unique<CAL::HXCalibAdjust>(_store->getRootDir());
    _active_data = std::make_unique<HXCalibData>();
    // The new record takes the current bandwidth index; records that replace it later are stamped
    // again in activate, handleFailedRead and the promotion.
    _active_data->setBandwidthIdx(getBandwidthIdx());
    _factory_data = std::make_unique<HXCalibData>();
}

void SHXCalibration::unloadResources()
{
    // Cancels the retry timer, a read file waiting for the end of a pass and a measurement in progress.
    endLoadContext();
    _adjust.reset();
    _formatter.reset();
    _store.reset();
    _transfer.reset();
    _active_data.reset();
    _factory_data.reset();
    _draft_data.reset();
    _measure_backup.reset();
    _read_backup.reset();
    // Measurement flags and counters reset, so a reload starts with no standard in progress.
    _draft_started_by_measurement = false;
    _calibrating_type = 0;
    _no_interpolation.clear();
    _restore_attempts = 0;
}

bool SHXCalibration::loadConnections()
{
    // Earlier connections are dropped first, so a repeated call never connects twice.
    unloadConnections();
    if (_transfer) {
        // The transfer's start and finish signals drive the backup of the active record and the
        // restore chain.
        _connections << connect(_transfer.get(), &CAL::HXCalibTransfer::signalInitRequestCalibData, this,
                                &SHXCalibration::slotInitRequestCalibData);
        _connections << connect(_transfer.get(), &CAL::HXCalibTransfer::signalFinishedRequestCalibData, this,
                                &SHXCalibration::slotFinishedRequestCalibData);
    }
    // Each processed scan range is what starts the factory read.
    if (_hx_ds)
        _connections << connect(_hx_ds, &SHXDataScan::signalProcessedScanRange, this,
                                &SHXCalibration::slotScanProcessedScanRange);
    connectCommon();
    return true;
}

ZData::Abstract::ACalibStore* SHXCalibration::calibStore() const
{
    return _store.get();
}

const ZData::Abstract::ACalibTransfer* SHXCalibration::calibTransfer() const
{
    return _transfer.get();
}

const ZData::DS::ARangeSliced* SHXCalibration::rangeSliced() const
{
    return scanRange();
}

int SHXCalibration::bandwidthCount() const
{
    return _hx_dp ? _hx_dp->getBandwidths().size() : 0;
}

void SHXCalibration::applyBandwidthIdx(quint8 index)
{
    if (_active_data)
        _active_data->setBandwidthIdx(index);
}

// ---- correction ----

CAL::HXCalibCorrection::TContext SHXCalibration::correctionContext() const
{
    CAL::HXCalibCorrection::TContext context;
    const DS::HXRangeSliced* slicer = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    if (slicer)
        context.grid = TCalibGrid::fromSlicer(*slicer);
    // Without a scan grid the context carries no data, so the correction has nothing to apply.
    context.data = slicer ? _active_data.get() : nullptr;
    context.no_interpolation = &_no_interpolation;
    // Kit standards come from the adjust holder when it exists; null otherwise.
    context.standards = _adjust ? _adjust->getStandards() : nullptr;
    return context;
}

void SHXCalibration::applyCalibrationS11(QVector<ZData::TScanPoint>& points, quint16 start_idx,
                                         quint16 length)
{
    // A fresh context on each call, so the correction always sees the current active record, grid
    // and kit.
    CAL::HXCalibCorrection::applyCalibrationS11(correctionContext(), points, start_idx, length);
}

void SHXCalibration::applyCalibrationS21(QVector<ZData::TScanPoint>& points, quint16 start_idx,
                                         quint16 length)
{
    CAL::HXCalibCorrection::applyCalibrationS21(correctionContext(), points, start_idx, length);
}

// ---- device connection ----

void SHXCalibration::slotPostDeviceStartup()
{
    // The calibration table is loaded again at each start-up.
    if (_store)
        _store->loadCalibTable();
    // A new start-up allows a new restore of the last used file.
    _restore_attempted = false;
    _discarded = false;
    _restore_attempts = 0;
    const quint16 type_code = MDevice::instance().deviceInfo().type_code;
    // The frequencies that values are never blended across depend on the connected device type.
    _no_interpolation = noInterpolationFrequencies(type_code);
    logLine(QtDebugMsg, QStringLiteral(">> SHXCalibration::slotPostDeviceStartup: device_type=") +
                            EnumPrinter::toDisplayName(EDeviceTypes(type_code)));
}

void SHXCalibration::slotScanProcessedScanRange()
{
    // The read goes from the transfer's preset slot, which initRequestFactoryCalibData sets to 0.
    if (_transfer)
        _transfer->initRequestFactoryCalibData();
    // Also points the store at this instrument's folder; a failure is logged and the read goes on.
    if (_store && !_store->setDevice(getConnectedDeviceId()))
        logLine(QtWarningMsg,
                QStringLiteral(">> failed to create calib device dir: ") + _store->getDeviceDir());
}

void SHXCalibration::slotInitRequestCalibData()
{
    if (_active_data) {
        // Put back when the read fails: a calibration with holes never replaces a good one.
        _read_backup = std::make_unique<HXCalibData>(*_active_data);
        // Cleared in place, so anyone holding the active record keeps the record the read refills.
        _active_data->clear();
    }
    emit signalStartedCalibration();
}

void SHXCalibration::applyFactoryTerms(bool reset_type)
{
    if (!_active_data || !_factory_data)
        return;
    // Both channels' terms are copied from the factory record; the type becomes FACTORY only when
    // asked.
    _active_data->copyTerms(*_factory_data, EHXCalibrationType::BASIC);
    _active_data->copyTerms(*_factory_data, EHXCalibrationType::THROUGH);
    if (reset_type)
        _active_data->setCalibrationType(EHXCalibrationType::FACTORY);
}

void SHXCalibration::slotFinishedRequestCalibData()
{
    logStep("ZData::HX::SHXCalibration::slotFinishedRequestCalibData");
    // A lost link empties the records; the next start-up reads them again.
    if (isTransferCancelled())
        return;
    // A failed read puts the backup back; a good one drops the backup and any draft.
    if (_transfer && _transfer->isLastReadFailed()) {
        handleFailedRead();
    } else {
        _read_backup.reset();
        // A calibration read from the instrument replaces one being measured.
        _draft_data.reset();
        // A FACTORY record takes the factory terms just read and keeps its type.
        if (_active_data && _active_data->getCalibrationType() == EHXCalibrationType::FACTORY)
            applyFactoryTerms(false);
    }
    // Only the first finished read after a start-up goes on to the file restore; later reads
    // finish directly.
    if (_restore_attempted) {
        logLine(QtDebugMsg, QStringLiteral(">> calling finishCalibration directly"));
        finishCalibration();
        logTrace(">> [TRACE] slotFinishedRequestCalibData finished at ");
        return;
    }
    logLine(QtDebugMsg, QStringLiteral(">> calling restoreLastUsedCalibFile"));
    restoreLastUsedCalibFile();
}

void SHXCalibration::handleFailedRead()
{
    // The transfer has told the user.
    const quint16 slot = _transfer ? _transfer->sequenceSlot() : 0;
    // Zeros where values were refused would correct every point wrongly: without a whole factory
    // calibration the factory correction stays off.
    if (slot == 0 && _factory_data)
        _factory_data->clear();
    // Copied back into the same record: whoever holds the calibration in force keeps holding it.
    if (_read_backup && _active_data) {
        *_active_data = *_read_backup;
        // Stamped again: the backup holds the bandwidth index from before the read.
        _active_data->setBandwidthIdx(getBandwidthIdx());
    }
    _read_backup.reset();
}

void SHXCalibration::restoreLastUsedCalibFile()
{
    logTrace(">> [TRACE] restoreLastUsedCalibFile called at ");
    logStep("ZData::HX::SHXCalibration::restoreLastUsedCalibFile");
    // The first read after the factory read begins the restore; its retries run only while it lasts.
    if (!isRestoring()) {
        beginRestore();
        // The attempt counter restarts only when a new restore begins, not on its retries.
        _restore_attempts = 0;
    }
    // An empty path, from no store or no recorded file, means the factory calibration is used.
    const QString path = _store ? _store->getLastUsedCalibFile(getConnectedDeviceId()) : QString();
    logLine(QtDebugMsg, QStringLiteral(">> last_calib_file:%1 attempt:%2/%3")
                            .arg(path)
                            .arg(_restore_attempts + 1)
                            .arg(MAX_RESTORE_ATTEMPTS));
    if (path.isEmpty()) {
        logLine(QtInfoMsg,
                QString::fromUtf8(
                    ">> no last used calibration file configured \u2014 using factory calibration"));
        // With no file, the factory terms are applied with type FACTORY and the restore ends at
        // once.
        applyFactoryTerms(true);
        _restore_attempted = true;
        _discarded = false;
        _restore_attempts = 0;
        _calibration_state = ECalibrationState::Idle;
        logLine(QtDebugMsg,
                QStringLiteral(
                    ">> restoreLastUsedCalibFile: applying factory calibration, resetting state to Idle"));
        endRestore();
        finishCalibration();
        return;
    }

    _restore_attempted = true;
    // readFile leaves _discarded true unless the formatter returned a record.
    readFile(path, false);
    logLine(QtDebugMsg, QStringLiteral(">> _discared_last_used_calib_file:%1")
                            .arg(_discarded ? QLatin1String("true") : QLatin1String("false")));
    // A loaded file is activated only after the scan's next iteration, so finishCalibration runs
    // from that callback, not here.
    if (!_discarded) {
        logLine(QtDebugMsg,
                QStringLiteral(">> file loaded successfully, waiting for signalFinishedIteration"));
        _restore_attempts = 0;
        return;
    }
    // Each discarded read counts; a retry is scheduled while the count stays below
    // MAX_RESTORE_ATTEMPTS, and reaching it gives up.
    ++_restore_attempts;
    if (_restore_attempts < MAX_RESTORE_ATTEMPTS) {
        logLine(QtWarningMsg, QStringLiteral(">> failed to restore last used calib file, scheduling retry"));
        // Belongs to the restore: an unload, a lost link or a calibration the user chooses in between
        // cancels the retry.
        QTimer::singleShot(_restore_retry_interval_ms, restoreContext(),
                           [this] { restoreLastUsedCalibFile(); });
        return;
    }
    // The file is gone for good: the instrument goes on with its factory calibration, as without a file.
    logLine(QtWarningMsg, QStringLiteral("[CalibrationState] => Idle (restoreLastUsedCalibFile failed, "
                                         "using factory calibration)"));
    logLine(QtDebugMsg, QStringLiteral(">> file not loaded after%1attempts, calling finishCalibration")
                            .arg(_restore_attempts));
    // The recorded file is forgotten, so the next start-up does not try it again.
    setLastUsedCalibFile(QString());
    _restore_attempts = 0;
    applyFactoryTerms(true);
    _calibration_state = ECalibrationState::Idle;
    endRestore();
    finishCalibration();
    logTrace(">> [TRACE] restoreLastUsedCalibFile finished at ");
}

void SHXCalibration::slotSerialPortClosed()
{
    // A measurement in progress is cancelled and its backup put back before the records are
    // emptied.
    cancelMeasurement();
    if (_transfer) {
        _transfer->cancel();
        // The next read starts from slot 0 again.
        _transfer->setPreset(0);
    }
    _draft_data.reset();
    _read_backup.reset();
    if (_active_data)
        _active_data->clear();
    if (_factory_data)
        _factory_data->clear();
    logLine(QtWarningMsg, QStringLiteral("[CalibrationState] => Failed (SerialPortClosed)"));
    // Failed holds until a later path sets another state: finishCalibration keeps it, and the
    // restore paths set Idle.
    _calibration_state = ECalibrationState::Failed;
    if (_hx_ds)
        _hx_ds->setIsCalibrationScanActive(false);
}

// ---- files ----

void SHXCalibration::readCalibrationFile(const QString& path)
{
    // Marked as the user's choice: its activation ends a restore in progress.
    readFile(path, true);
}

void SHXCalibration::readFile(const QString& path, bool chosen_by_user)
{
    logLine(QtDebugMsg,
            QStringLiteral(">> [TRACE] readCalibrationFile called at %1 with path: %2").arg(now(), path));
    // Set first, so every early return reports the file as discarded to the restore.
    _discarded = true;
    if (path.isEmpty()) {
        logLine(QtWarningMsg, QStringLiteral(">> given path is emtpy thus cannot read calibration file"));
        return;
    }
    if (!_formatter || !_hx_ds) {
        Z_ASSERT((_hx_ds) != nullptr);
        return;
    }
    std::unique_ptr<HXCalibData> read = _formatter->read(path);
    if (!read)
        return;
    _discarded = false;
    // Held by the one-shot connection: released with it when the service unloads first. The user's file
    // ends the restore; the restore's own file is dropped with it.
    auto pending = std::make_shared<std::unique_ptr<HXCalibData>>(std::move(read));
    activateAfterIteration(_hx_ds, chosen_by_user, [this, pending, chosen_by_user] {
        if (!chosen_by_user)
            endRestore();
        activate(std::move(*pending));
    });
    // Recorded as the last used file when read, before the record is activated.
    setLastUsedCalibFile(path);
    logTrace(">> [TRACE] readCalibrationFile finished at ");
}

void SHXCalibration::activate(std::unique_ptr<HXCalibData> data)
{
    if (!data)
        return;
    // Replaces the active record; any draft is dropped with it.
    _active_data = std::move(data);
    _active_data->setBandwidthIdx(getBandwidthIdx());
    _draft_data.reset();
    if (_adjust) {
        // The file names its kit: an empty name unloads the kit, any other name loads that kit.
        const QString kit = _active_data->getStandardsFilePath();
        if (kit.isEmpty())
            _adjust->unloadStandards();
        else
            _adjust->loadLocalStandardsFile(kit);
    }
    _calibration_state = ECalibrationState::Idle;
    logLine(QtDebugMsg,
            QStringLiteral(">> readCalibrationFile: loaded calibration file, resetting state to Idle"));
    finishCalibration();
}

bool SHXCalibration::writeActiveData(const QString& path)
{
    if (path.isEmpty()) {
        logLine(QtWarningMsg, QStringLiteral(">> given path is emtpy thus cannot save calibration file"));
        return false;
    }
    // The formatter writes the host's active record itself, so only the path is passed.
    if (!_formatter || !_formatter->write(path))
        return false;
    // The result comes from recording the path as last used, so a written file whose path is not
    // recorded reports false.
    return setLastUsedCalibFile(path);
}

bool SHXCalibration::saveCalibrationFile(const QString& path)
{
    return writeActiveData(path);
}

void SHXCalibration::autoSaveCalibration()
{
    // Only a complete active calibration is saved automatically.
    if (!_active_data || !_active_data->isCalibrationComplete() || !_store)
        return;
    logLine(QtWarningMsg, QStringLiteral(">> auto saving calibration data.."));
    // Written to the store's autosave path, which then becomes the last used file as well.
    writeActiveData(_store->getAutosaveDir());
}

// ---- measurement ----

void SHXCalibration::setupCalibration(quint8 type)
{
    emit signalStartedCalibration();
    // Clamped into the range OPEN to THROUGH: 0 becomes OPEN, and anything above THROUGH becomes
    // THROUGH.
    _calibrating_type = type > EHXCalibrationType::THROUGH ? quint8(EHXCalibrationType::THROUGH)
                                                           : std::max<quint8>(type, EHXCalibrationType::OPEN);
    if (_hx_ds) {
        // Kept so the scan returns to the user's channel after the pass or a cancel.
        _stored_channel = _hx_ds->getActiveScanChannel();
        logLine(QtDebugMsg, QStringLiteral("[CalibrationState] stored active channel before calibration:") +
                                EnumPrinter::toString(_stored_channel));
    }
    prepareMeasurement(_calibrating_type);
    startCalibration();
    logLine(QtWarningMsg, QStringLiteral("[TRACE] setupCalibration finished at ") + now());
}

HXCalibData* SHXCalibration::prepareMeasurement(quint8 type)
{
    // Each measurement starts with no backup and no draft of its own.
    _measure_backup.reset();
    _draft_started_by_measurement = false;
    const DS::HXRangeSliced* slicer = scanRange();
    if (!_active_data || !slicer)
        return nullptr;
    // A FACTORY record first takes the current factory terms, so the copies below start from them.
    if (_active_data->getCalibrationType() == EHXCalibrationType::FACTORY)
        applyFactoryTerms(false);
    const quint8 channel = channelOfType(type);
    const TScanRange grid = gridOf(*slicer);
    // A grid that differs from the active channel's opens a draft copy; a draft already open is
    // reused instead.
    if (!_draft_data && !sameGrid(_active_data->getRange(channel), grid)) {
        logLine(QtInfoMsg,
                QStringLiteral(">> the scan's grid differs from the calibration's: a new calibration is "
                               "measured, the one in force stays until it is complete"));
        _draft_data = std::make_unique<HXCalibData>(*_active_data);
        _draft_started_by_measurement = true;
    }
    HXCalibData* record = getMeasuredData();
    // A draft opened here is simply dropped on cancel; otherwise the record about to be written is
    // backed up.
    if (!_draft_started_by_measurement)
        _measure_backup = std::make_unique<HXCalibData>(*record);
    if (_draft_data && !sameGrid(_draft_data->getRange(channel), grid)) {
        // The standards of a channel share one grid: on the active calibration's grid the channel is
        // the active one's again; on another one its standards measured so far are dropped.
        if (sameGrid(_active_data->getRange(channel), grid)) {
            _draft_data->copyChannel(*_active_data, channel);
        } else {
            _draft_data->clearChannel(channel);
            _draft_data->getRange(channel).setRange(grid.getStart(), grid.getStop(), grid.getPoints());
        }
    }
    // Measuring changes the record, so it no longer stands for a file.
    record->clearSource();
    return record;
}

bool SHXCalibration::promoteDraftIfComplete()
{
    if (!_draft_data || !_active_data)
        return false;
    // Example: channel 0 on a new grid with all its standards measured and channel 1 still on the
    // active grid, so the draft is promoted.
    for (const quint8 channel : {quint8(0), quint8(1)}) {
        // A channel on the active calibration's grid holds the active one's standards (or ones measured
        // on that same grid); a channel on a grid of its own needs all of its standards.
        if (!sameGrid(_draft_data->getRange(channel), _active_data->getRange(channel)) &&
            !_draft_data->hasCalibrationType(HXCalibData::standardsOfChannel(channel)))
            return false;
    }
    logLine(QtInfoMsg, QStringLiteral(">> the new calibration is complete and becomes the active one"));
    // The draft becomes the active record and the old active record is destroyed.
    _active_data = std::move(_draft_data);
    _active_data->setBandwidthIdx(getBandwidthIdx());
    return true;
}

void SHXCalibration::startCalibration()
{
    logStep("ZData::HX::SHXCalibration::startCalibration", QtWarningMsg);
    HXCalibData* record = getMeasuredData();
    if (!_hx_ds || !record) {
        Z_ASSERT((_hx_ds) != nullptr);
        return;
    }
    _hx_ds->setIsCalibrationScanActive(true);
    const DS::HXRangeSliced* slicer = scanRange();
    if (!slicer)
        return;
    const TScanRange grid = gridOf(*slicer);
    // The standard's range takes the current scan grid, and its type is marked before any point
    // arrives.
    record->getRangeForType(_calibrating_type).setRange(grid.getStart(), grid.getStop(), grid.getPoints());
    record->addCalibrationType(_calibrating_type);
    // An earlier connection is dropped first, so each slice is stored only once.
    disconnect(_parsed_connection);
    // The load context as receiver ends this connection when the service unloads.
    _parsed_connection = connect(_hx_ds, &SHXDataScan::signalParsedScanChannelData, loadContext(),
                                 [this](EHXScanChannels channel, uint start_idx, ushort length) {
                                     slotParsedScanChannelData(channel, start_idx, length);
                                 });
    // Held, so that a cancel drops it: a pass finished after a reconnection is not this standard's.
    disconnect(_last_slice_connection);
    _last_slice_connection = connect(_hx_ds, &SHXDataScan::signalProcessedLastSlice, loadContext(), [this] {
        // One-shot: disconnected before the handler runs, so a second last slice does nothing.
        disconnect(_last_slice_connection);
        slotProcessedLastSlice();
    });
    beginStandardMeasurement(_calibrating_type);
    // The scan resumes; its data arrive through the two connections above.
    _hx_ds->setScanPause(false, false);
}

void SHXCalibration::cancelMeasurement()
{
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    endStandardMeasurement();
    // Without a standard in progress, only the connections are dropped.
    if (_calibrating_type == 0)
        return;
    const quint8 type = _calibrating_type;
    _calibrating_type = 0;
    // Undoes what the measurement changed: a draft it opened goes, otherwise the record returns to
    // its backup.
    if (_draft_started_by_measurement)
        _draft_data.reset();
    else if (HXCalibData* record = getMeasuredData(); record && _measure_backup)
        *record = *_measure_backup;
    _measure_backup.reset();
    _draft_started_by_measurement = false;
    if (_hx_ds) {
        _hx_ds->setIsCalibrationScanActive(false);
        // The channel saved in setupCalibration comes back.
        _hx_ds->setActiveScanChannel(_stored_channel);
    }
    logLine(QtWarningMsg, QStringLiteral(">> cancelled calibrating: ") + typeText(type));
    emit signalCancelledCalibType(type);
}

void SHXCalibration::abandonMeasurement()
{
    if (_calibrating_type == 0)
        return;
    // cancelMeasurement clears _calibrating_type, so the check above has to come first.
    cancelMeasurement();
    // As at the end of a pass: the scan goes on uncorrected no longer once the finish resumes it.
    if (_hx_ds)
        _hx_ds->setScanPause(true, true);
    // Deferred to the event loop, as at the end of a pass.
    QTimer::singleShot(0, loadContext(), [this] { finishCalibration(); });
}

void SHXCalibration::slotParsedScanChannelData(ZData::HX::EHXScanChannels target_channel_, uint start_idx,
                                               ushort length)
{
    logLine(QtDebugMsg, QStringLiteral(">> [TRACE] slotParsedScanChannelData called at %1 for channel %2, "
                                       "start_idx %3, length %4")
                            .arg(now())
                            .arg(quint16(target_channel_))
                            .arg(start_idx)
                            .arg(length));
    HXCalibData* record = getMeasuredData();
    // Slices arriving with no standard in progress are ignored.
    if (!_hx_ds || !record || _calibrating_type == 0)
        return;
    QVector<TScanPoint> points;
    // THROUGH reads raw S21 data; every other standard reads S11.
    const EHXScanChannels channel =
        _calibrating_type == EHXCalibrationType::THROUGH ? EHXScanChannels::S21 : EHXScanChannels::S11;
    _hx_ds->getRawScanData(channel, start_idx, length, points);
    // Stored at the slice's own start index, with the number of points actually returned.
    record->storeStandardPoints(_calibrating_type, points, int(start_idx), quint16(points.size()));
    logTrace(">> [TRACE] slotParsedScanChannelData finished at ");
}

void SHXCalibration::slotProcessedLastSlice()
{
    // A grid changed without notice still makes the pass another grid's.
    if (abandonIfGridChanged())
        return;
    logLine(QtInfoMsg, QStringLiteral(">> [TRACE] slotProcessedLastSlice called at ") + now());
    disconnect(_parsed_connection);
    endStandardMeasurement();
    if (_hx_ds) {
        _hx_ds->setIsCalibrationScanActive(false);
        _hx_ds->setScanPause(true, true);
        logLine(QtWarningMsg, QStringLiteral(">> [TRACE] restoring active channel to ") +
                                  EnumPrinter::toString(_stored_channel));
        _hx_ds->setActiveScanChannel(_stored_channel);
    }
    logLine(QtInfoMsg, QStringLiteral(">> finished calibrating: ") + typeText(_calibrating_type));
    // A calibration still incomplete on its own grid is not in force and not saved.
    const bool drafted = _draft_data != nullptr;
    // Promoted before the autosave, so the save writes the new calibration.
    const bool promoted = promoteDraftIfComplete();
    // The pass is kept, so its backup is no longer needed.
    _measure_backup.reset();
    _draft_started_by_measurement = false;
    if (!drafted || promoted)
        autoSaveCalibration();
    // Emitted before the type is cleared, so it carries the standard just measured.
    emit signalFinishedCalibType(_calibrating_type);
    _calibrating_type = 0;
    // After the scan loop has seen the pause: a finish that resumes the scan from inside the loop would
    // have it queue a second request beside the one the resume queues.
    QTimer::singleShot(0, loadContext(), [this] { finishCalibration(); });
    logLine(QtInfoMsg, QStringLiteral(">> [TRACE] slotProcessedLastSlice finished at ") + now());
}

bool SHXCalibration::isActiveDataValid() const
{
    // No record counts as valid, so the finish reports success.
    if (!_active_data)
        return true;
    // Channel 0 checks arrays 0 to 2 and channel 1 array 3, the same arrays the transfer reads for
    // each channel.
    return isRangeValid(*_active_data, 0, {0, 1, 2}) && isRangeValid(*_active_data, 1, {3});
}

void SHXCalibration::finishCalibration()
{
    logLine(QtInfoMsg, QStringLiteral(">> [TRACE] finishCalibration called at ") + now());
    logStep("ZData::HX::SHXCalibration::finishCalibration", QtInfoMsg);
    logLine(QtDebugMsg,
            QStringLiteral(">> finishCalibration: initial state=%1").arg(qint32(_calibration_state)));
    // Failed, set when the link closed, is kept; the range update and the finished signal still go
    // out.
    if (_calibration_state == ECalibrationState::Failed) {
        logLine(QtWarningMsg, QStringLiteral(">> finishCalibration called but calibration state is%1")
                                  .arg(qint32(_calibration_state)));
    } else if (isActiveDataValid()) {
        _calibration_state = ECalibrationState::Success;
        logLine(QtInfoMsg, QStringLiteral("[CalibrationState] => Success"));
    } else {
        logLine(QtWarningMsg,
                QString::fromUtf8(
                    ">> calibration data validation failed \u2014 falling back to factory calibration"));
        // An empty range or a non-finite value brings in the factory terms, and the state still
        // becomes Success.
        applyFactoryTerms(true);
        _calibration_state = ECalibrationState::Success;
        logLine(QtInfoMsg, QStringLiteral("[CalibrationState] => Success (factory fallback)"));
    }
    // The range matches are updated on every finish, whatever the state.
    slotRangeUpdated();
    logLine(QtInfoMsg, QStringLiteral(">> emitting signalFinishedCalibration"));
    emit signalFinishedCalibration();
    logLine(QtInfoMsg, QStringLiteral(">> [TRACE] finishCalibration finished at ") + now());
}

void SHXCalibration::removeCalibration(quint8 type)
{
    // Removing a standard is a user choice, so it ends any restore in progress.
    endRestoreByUser();
    logLine(QtWarningMsg,
            QStringLiteral(">> resetting channel [ %1 ] to factory data..").arg(typeText(type)));
    if (_draft_data) {
        // The standard goes from the calibration being measured; the one in force is not touched.
        _draft_data->removeCalibrationType(type);
    } else if (_active_data) {
        removeFromActive(type);
    }
    logLine(QtInfoMsg, QStringLiteral("[CalibrationState] => Idle (removeCalibration)"));
    _calibration_state = ECalibrationState::Idle;
    finishCalibration();
}

void SHXCalibration::removeFromActive(quint8 type)
{
    const quint8 channel = channelOfType(type);
    // On the factory channel's grid, the factory terms replace only this standard's terms.
    if (_factory_data && sameGrid(_active_data->getRange(channel), _factory_data->getRange(channel))) {
        _active_data->copyTerms(*_factory_data, type);
        _active_data->removeCalibrationType(type);
        _active_data->clearSource();
        return;
    }
    // Factory values on another grid cannot stand beside the standards left: the channel in force
    // becomes the factory one, and the standards left wait in a new calibration for the removed one.
    auto left = std::make_unique<HXCalibData>(*_active_data);
    left->removeCalibrationType(type);
    const quint8 standards = HXCalibData::standardsOfChannel(channel);
    if (_factory_data)
        _active_data->copyChannel(*_factory_data, channel);
    else
        _active_data->clearChannel(channel);
    _active_data->removeCalibrationType(standards);
    _active_data->clearSource();
    // The draft is kept only if some standard of the channel remains; otherwise the channel simply
    // stays factory.
    if ((left->getCalibrationType() & standards) != 0) {
        left->clearSource();
        _draft_data = std::move(left);
    }
}

void SHXCalibration::resetCalibration()
{
    // A reset by the user also ends a restore in progress.
    endRestoreByUser();
    logLine(QtWarningMsg, QStringLiteral(">> reverting to the factory calibration.."));
    _draft_data.reset();
    applyFactoryTerms(true);
    // Forgetting the file keeps the next start-up from restoring it.
    setLastUsedCalibFile(QString());
    if (_active_data)
        _active_data->clearSource();
    logLine(QtInfoMsg, QStringLiteral("[CalibrationState] => Idle (resetCalibration)"));
    _calibration_state = ECalibrationState::Idle;
    finishCalibration();
}

// ---- scan range ----

const DS::HXRangeSliced* SHXCalibration::scanRange() const
{
    const DS::HXRangeSliced* scan_range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    // A null scan range trips the assert, and callers still check the result.
    Z_ASSERT((scan_range) != nullptr);
    return scan_range;
}

void SHXCalibration::slotRangeUpdated()
{
    const DS::HXRangeSliced* slicer = scanRange();
    if (!slicer)
        return;
    // Each of the active record's ranges is checked against the scan's current grid.
    if (_active_data)
        _active_data->updateRangeMatches(slicer);
    emit signalUpdatedRangeMatches();
}

} // namespace ZData::HX
