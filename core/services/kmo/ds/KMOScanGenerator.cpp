/*
 * Keeps the tracking generator's mode, target frequency and output index, together with the
 * outputs the target allows, and stores them in the settings group "generator". A mode change
 * involving S21 is deferred. It makes a one-shot connection to the scan service's
 * finished-iteration signal and asks the service to rewind the first range after its iteration.
 * When that signal arrives it applies the mode and unpauses the scan. Restore runs with this
 * object's signals blocked, so a mode applied at once is marked unannounced until
 * announceRestoredMode emits it.
 */
#include "core/services/kmo/ds/KMOScanGenerator.h"

#include "core/common/ZAssert.h"
#include "core/managers/stm/SettingsValue.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"

#include <QSignalBlocker>
#include <algorithm>
#include <memory>

namespace ZData::KMO::DS {

namespace {

const QString GROUP = QStringLiteral("generator");
const QString MODE_KEY = QStringLiteral("mode");
const QString TARGET_KEY = QStringLiteral("target_freq");
const QString RFO_INDEX_KEY = QStringLiteral("rfo_index");

// The 6.2 GHz threshold is built once and used for every comparison with the target.
const ZCore::TFrequency THRESHOLD{double(KMOScanGenerator::OUTPUT_THRESHOLD_HZ)};

quint8 clampedMode(quint16 mode)
{
    // Any mode above S21 becomes S21; for example, a stored 7 becomes 2.
    return quint8(std::min<quint16>(mode, KMOScanGenerator::MODE_S21));
}

} // namespace

KMOScanGenerator::KMOScanGenerator(ZData::KMO::SKMODataScan* kmo_ds, ZData::KMO::SKMODeviceParams* kmo_dp)
    : _kmo_ds(kmo_ds), _kmo_dp(kmo_dp)
{
    Z_ASSERT((_kmo_ds) != nullptr);
    Z_ASSERT((_kmo_dp) != nullptr);
}

QString KMOScanGenerator::tag() const
{
    return QStringLiteral("KMOScanGenerator");
}

void KMOScanGenerator::setMode(quint8 mode)
{
    // Only a change between off and point is applied at once. For example, 0 to 1 is immediate,
    // while 1 to 2, 2 to 0 or 2 to 2 wait for the iteration.
    if (mode != MODE_S21 && _mode != MODE_S21) {
        applyMode(mode);
        return;
    }
    changeModeAfterIteration(mode);
}

void KMOScanGenerator::changeModeAfterIteration(quint16 mode)
{
    if (!_kmo_ds)
        return;
    // The generator is the context: a generator deleted with its service's unload drops the connection.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        connect(_kmo_ds, &ZData::KMO::SKMODataScan::signalFinishedIteration, this, [this, connection, mode] {
            // Disconnects on the first delivery, so each request applies its mode once. Each call
            // makes its own connection, so two pending requests both run on the same signal, and
            // the later one applies last.
            QObject::disconnect(*connection);
            applyMode(mode);
            _kmo_ds->setScanPause(false, true);
        });
    // The mode waits for the finished-iteration signal that follows this rewind of the first
    // range.
    _kmo_ds->rewindAfterIteration(EKMORangeNo::FIRST);
}

void KMOScanGenerator::applyMode(quint16 mode)
{
    _mode = clampedMode(mode);
    // While the signals are blocked the emit below is dropped, so the flag keeps the announcement
    // owed.
    _mode_unannounced = signalsBlocked();
    emit signalModeChanged();
}

bool KMOScanGenerator::announceRestoredMode()
{
    if (!_mode_unannounced)
        return false;
    _mode_unannounced = false;
    emit signalModeChanged();
    return true;
}

void KMOScanGenerator::setRFOIndex(quint8 index)
{
    _rfo_index = index;
    emit signalRFOIndexChanged();
}

bool KMOScanGenerator::storeTarget(const ZCore::TFrequency& frequency)
{
    // Judged on the given frequency, before the clamp below. Example: old 2 GHz, new 7 GHz gives
    // true.
    const bool crossed = (_target_freq < THRESHOLD && frequency >= THRESHOLD) ||
                         (_target_freq >= THRESHOLD && frequency < THRESHOLD);
    ZCore::TFrequency target = frequency;
    if (_max_freq < target)
        target = _max_freq;
    // A target at or below the minimum becomes the minimum; for example, 10 MHz becomes 24 MHz
    // with the default limits.
    if (!(target > _min_freq))
        target = _min_freq;
    _target_freq = target;
    return crossed;
}

void KMOScanGenerator::setTargetFreq(const ZCore::TFrequency& frequency)
{
    const bool crossed = storeTarget(frequency);
    emit signalTargetFreqChanged();
    if (crossed)
        updateAllowedRFOIndexes();
}

void KMOScanGenerator::setFreqLimits(const ZCore::TFrequency& min, const ZCore::TFrequency& max)
{
    _min_freq = min;
    _max_freq = max;
    emit signalFreqMinMaxChanged();
}

void KMOScanGenerator::updateAllowedRFOIndexes()
{
    Z_ASSERT((_kmo_dp) != nullptr);
    _allowed_rfo_indexes.clear();
    if (!_kmo_dp)
        return;
    // With no outputs the list stays empty and no signal is sent.
    const QByteArray& outputs = _kmo_dp->getRFOutputs();
    if (outputs.isEmpty())
        return;
    if (_target_freq >= THRESHOLD) {
        // Example: outputs {0, -7, -14} give the list {2}. Above the threshold the current index
        // is left as it is.
        const int index = outputs.indexOf(char(HIGH_BAND_OUTPUT));
        // At most 255 outputs fit the index byte; a later one counts as none.
        _allowed_rfo_indexes << (index >= 0 && index < NO_OUTPUT_INDEX ? quint8(index) : NO_OUTPUT_INDEX);
        emit signalAllowedRFOIndexesChanged();
        return;
    }
    // Below the threshold every output up to index 254 is allowed; for example, three outputs give
    // {0, 1, 2}.
    const int count = std::min(outputs.size(), int(NO_OUTPUT_INDEX));
    for (int i = 0; i < count; ++i)
        _allowed_rfo_indexes << quint8(i);
    emit signalAllowedRFOIndexesChanged();
    // An index missing from the list is replaced by the fallback index 2, and the change is
    // announced.
    if (!_allowed_rfo_indexes.contains(_rfo_index)) {
        _rfo_index = FALLBACK_RFO_INDEX;
        emit signalRFOIndexChanged();
    }
}

void KMOScanGenerator::generateDefaultSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    settings->beginGroup(GROUP);
    settings->setValue(MODE_KEY, quint16(MODE_OFF));
    // Defaults are mode off, a 2 GHz target and output index 2.
    settings->setValue(TARGET_KEY, DEFAULT_TARGET_HZ);
    settings->setValue(RFO_INDEX_KEY, quint16(FALLBACK_RFO_INDEX));
    settings->endGroup();
}

void KMOScanGenerator::saveSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    settings->beginGroup(GROUP);
    settings->setValue(MODE_KEY, quint16(_mode));
    const double hz = _target_freq.hz();
    // A target at or below 0 Hz is stored as 0; a fraction of a hertz is dropped.
    settings->setValue(TARGET_KEY, hz > 0.0 ? quint64(hz) : quint64(0));
    settings->setValue(RFO_INDEX_KEY, quint16(_rfo_index));
    settings->endGroup();
}

void KMOScanGenerator::restoreSettings(ZCore::ZSettings* settings)
{
    if (!settings)
        return;
    settings->beginGroup(GROUP);
    {
        // The service sends the restored values to the instrument itself, once.
        const QSignalBlocker blocker(this);
        const quint64 target_hz = ZCore::settingsValue<quint64>(*settings, TARGET_KEY, DEFAULT_TARGET_HZ);
        // Compared with the target held before the restore, so the allowed outputs are recomputed
        // only when the threshold is crossed.
        const bool crossed = storeTarget(ZCore::TFrequency(double(target_hz)));
        emit signalTargetFreqChanged();
        if (crossed)
            updateAllowedRFOIndexes();

        const quint16 rfo_index = ZCore::settingsValue<quint16>(*settings, RFO_INDEX_KEY, FALLBACK_RFO_INDEX);
        // Only the low byte of the stored value is kept, and it is not checked against the allowed
        // list.
        _rfo_index = quint8(rfo_index & 0xFF);
        emit signalRFOIndexChanged();

        // Whatever an earlier block kept back is superseded by this restore.
        _mode_unannounced = false;
        const quint16 mode = ZCore::settingsValue<quint16>(*settings, MODE_KEY, MODE_OFF);
        // As in setMode, S21 on either side waits for the iteration. By then the blocker has
        // ended, so the deferred applyMode emits and leaves the flag cleared.
        if (mode == MODE_S21 || _mode == MODE_S21)
            changeModeAfterIteration(mode);
        else
            applyMode(mode);
    }
    // Closes the "generator" group after the blocker's scope has ended.
    settings->endGroup();
}

} // namespace ZData::KMO::DS
