#pragma once

#include "core/common/IComponentSettings.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/kmo/ds/EKMORangeNo.h"

namespace ZData::KMO::DS {

// One of the spectrum scan ranges, with its bandwidth, RF input and scan mode. A request asks for a
// slice by its first and last frequency and its point count; the slice size follows the tracking
// generator's mode.
class KMORangeSliced : public ZData::DS::ARangeSliced, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    // Limits of every spectrum range until the instrument reports its own.
    static constexpr quint64 MIN_LIMIT_HZ = 24000000ULL;
    static constexpr quint64 MAX_LIMIT_HZ = 12000000000ULL;
    // What a stored range that cannot be used falls back to.
    static constexpr quint64 DEFAULT_START_HZ = 24000000ULL;
    static constexpr quint64 DEFAULT_STOP_HZ = 1000000000ULL;
    static constexpr quint64 MIN_STORED_SPAN_HZ = 1000000ULL;
    // The generator's S21 mode sweeps fewer points in short slices; every other mode one long slice.
    static constexpr quint8 GENERATOR_MODE_S21 = 2;
    static constexpr quint16 S21_SLICE_POINTS = 100;
    static constexpr quint16 S21_POINTS = 500;
    static constexpr quint16 SLICE_POINTS = 1020;
    static constexpr quint16 POINTS = 1000;

    explicit KMORangeSliced(EKMORangeNo range_no);

    // "KMORangeSliced [ EKMORangeNo::FIRST ]" and so on.
    QString tag() const override;
    EKMORangeNo getRangeNo() const { return _range_no; }

    // Points per slice and points of the range for the generator's mode; the points change notifies.
    void setSliceMode(quint8 generator_mode);
    // The next slice's first and last frequency in whole Hz and its point count; moves the progress on.
    void getNextSlice(quint64& start_hz, quint64& stop_hz, quint16& count);
    // Emits signalUpdated and restarts the pass; full also forgets the end of the last pass.
    void resetProgress(bool full) { reset(full); }

    void setBWIndex(quint8 index);
    void setRFIIndex(quint8 index);
    void setScanMode(quint8 mode);
    quint8 getBWIndex() const { return _bw_index; }
    quint8 getRFIIndex() const { return _rfi_index; }
    quint8 getScanMode() const { return _scan_mode; }

    // Nothing: the data scan writes the defaults of every range.
    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    // Into the range's item of the "ranges" array the caller selected.
    void saveSettings(ZCore::ZSettings* settings) override;
    // A stored range outside 24 MHz .. 12 GHz, reversed or narrower than 1 MHz is replaced by the
    // defaults with a warning; then the instrument's limits apply through the setters.
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalChangedBWIndex();
    void signalChangedRFIIndex();
    void signalChangedScanMode();

private:
    void logWarning(const QString& text) const;

    EKMORangeNo _range_no;
    quint8 _bw_index = 0;
    quint8 _rfi_index = 0;
    quint8 _scan_mode = 0;
};

} // namespace ZData::KMO::DS
