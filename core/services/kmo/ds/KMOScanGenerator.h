#pragma once

#include "core/common/IComponentSettings.h"
#include "core/common/ITaggable.h"
#include "core/common/TFrequency.h"

#include <QList>
#include <QObject>

namespace ZData::KMO {
class SKMODataScan;
class SKMODeviceParams;
} // namespace ZData::KMO

namespace ZData::KMO::DS {

// Settings of the analyzer's tracking generator: the mode (off, a fixed frequency or S21 tracking of the
// scan), the target frequency of the fixed mode and the RF output level, with the output levels the target
// frequency allows. A change to or from S21 waits for the end of the slice in flight, restarts the first
// range and resumes the scan.
class KMOScanGenerator : public QObject, public ZCore::ITaggable, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr quint8 MODE_OFF = 0;
    static constexpr quint8 MODE_POINT = 1;
    static constexpr quint8 MODE_S21 = 2;
    static constexpr quint64 MIN_FREQ_HZ = 24000000ULL;
    static constexpr quint64 MAX_FREQ_HZ = 12000000000ULL;
    // Above this target only the -14 dBm output can be used.
    static constexpr quint64 OUTPUT_THRESHOLD_HZ = 6200000000ULL;
    static constexpr qint8 HIGH_BAND_OUTPUT = -14;
    // The allowed index above the threshold when no output is -14 dBm.
    static constexpr quint8 NO_OUTPUT_INDEX = 255;
    static constexpr quint8 FALLBACK_RFO_INDEX = 2;
    static constexpr quint64 DEFAULT_TARGET_HZ = 2000000000ULL;

    KMOScanGenerator(ZData::KMO::SKMODataScan* kmo_ds, ZData::KMO::SKMODeviceParams* kmo_dp);

    QString tag() const override;

    quint8 getMode() const { return _mode; }
    bool isEnabled() const { return _mode != MODE_OFF; }
    quint8 getRFOIndex() const { return _rfo_index; }
    const ZCore::TFrequency& getTargetFreq() const { return _target_freq; }
    const ZCore::TFrequency& getFreqMin() const { return _min_freq; }
    const ZCore::TFrequency& getFreqMax() const { return _max_freq; }
    const QList<quint8>& getAllowedRFOIndexes() const { return _allowed_rfo_indexes; }

    // 0 and 1 switch at once; a change to or from 2 (or 2 again) waits for the end of the slice in flight.
    void setMode(quint8 mode);
    // Not checked against the allowed list.
    void setRFOIndex(quint8 index);
    // Clamped into the limits; crossing the output threshold recomputes the allowed outputs.
    void setTargetFreq(const ZCore::TFrequency& frequency);
    // The target is not clamped again.
    void setFreqLimits(const ZCore::TFrequency& min, const ZCore::TFrequency& max);
    void updateAllowedRFOIndexes();

    // The group "generator" inside the group the caller has open.
    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    void saveSettings(ZCore::ZSettings* settings) override;
    // Silent: a mode it applies at once (the scan paused, or no change involving S21) is announced by
    // announceRestoredMode; one that waits for the end of the slice announces itself then.
    void restoreSettings(ZCore::ZSettings* settings) override;
    // Emits signalModeChanged once for the mode the last restore applied silently; false when there is
    // none (nothing restored since, or the mode still waits for the end of the slice).
    bool announceRestoredMode();

signals:
    void signalModeChanged();
    void signalRFOIndexChanged();
    void signalTargetFreqChanged();
    void signalAllowedRFOIndexesChanged();
    void signalFreqMinMaxChanged();

private:
    // Stores the clamped target; true when the given value lies across the threshold from the old target.
    bool storeTarget(const ZCore::TFrequency& frequency);
    // Applies the mode once the scan service finished its iteration, then resumes the scan.
    void changeModeAfterIteration(quint16 mode);
    // Stores the mode and announces it; while the signals are blocked it is left to announceRestoredMode.
    void applyMode(quint16 mode);

    ZData::KMO::SKMODataScan* _kmo_ds;
    ZData::KMO::SKMODeviceParams* _kmo_dp;
    quint8 _mode = MODE_OFF;
    quint8 _rfo_index = 0;
    QList<quint8> _allowed_rfo_indexes;
    ZCore::TFrequency _target_freq;
    ZCore::TFrequency _min_freq{double(MIN_FREQ_HZ)};
    ZCore::TFrequency _max_freq{double(MAX_FREQ_HZ)};
    // A mode was applied while the signals were blocked and nobody has heard of it yet.
    bool _mode_unannounced = false;
};

} // namespace ZData::KMO::DS
