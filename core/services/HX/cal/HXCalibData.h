#pragma once

#include "core/common/TVersion.h"
#include "core/services/HX/cal/AHXCalibData.h"
#include "core/services/HX/cal/EHXCalibrationType.h"
#include "core/services/HX/cal/HXCalibVCO.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/TScanRange.h"

#include <QDataStream>
#include <QString>
#include <QVarLengthArray>
#include <QVector>
#include <array>
#include <complex>

namespace ZData::HX::CAL {

// One two-port calibration: the measured responses of the standards (not error terms), the ranges
// they were measured on, where the calibration came from and the kit it was made with.
// Arrays 0 OPEN, 1 SHORT, 2 LOAD follow range 0 (S11); array 3 THROUGH follows range 1 (S21).
class HXCalibData : public AHXCalibData {
public:
    static constexpr int POINTS_CAPACITY = 1000;
    static constexpr int TERM_ARRAYS = 4;
    using Complex = std::complex<float>;
    using TermArray = std::array<Complex, POINTS_CAPACITY>;

    HXCalibData();

    void clear() override;
    void resetFilledPoints() override;
    void clearData() override;

    quint8 getCalibrationType() const { return _calib_type; }
    // Each of these also sets how many arrays a transfer block brings for the resulting type.
    void setCalibrationType(quint8 type);
    void addCalibrationType(quint8 type);
    void removeCalibrationType(quint8 type);
    // Every bit of type is present.
    bool hasCalibrationType(quint8 type) const { return (_calib_type & type) == type; }
    // Open, short and load together (with or without through), or through alone.
    bool isCalibrationComplete() const;

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 index) { _bandwidth_idx = index; }
    const ZCore::TVersion& getVersion() const { return _version; }
    void setVersion(const ZCore::TVersion& version) { _version = version; }

    // Channel 0: reflection range, 1: transmission range.
    TScanRange& getRange(quint8 channel);
    const TScanRange& getRange(quint8 channel) const;
    // The range of a type's array: transmission above BASIC, reflection otherwise.
    TScanRange& getRangeForType(quint8 type) { return getRange(type > BASIC ? 1 : 0); }
    template <typename TSlicer> void updateRangeMatches(const TSlicer* slicer)
    {
        for (TScanRange& range : _ranges)
            range.updateMatchState(slicer);
    }

    const HXCalibVCO& getVCO() const { return _vco; }
    HXCalibVCO& getVCO() { return _vco; }

    // Array 0..3, or null for another index.
    const Complex* getTermArray(int index) const;
    Complex* getTermArray(int index);

    // Next block of a range to transfer: start is the range's filled count, count at most chunk.
    // Only the points the arrays can hold are handed out; a longer range is marked filled once they
    // have been, so a transfer ends. Count 0: the range is complete.
    void takeNextChunk(quint8 channel, quint16& start, quint16& count, quint16 chunk);
    // Reads count (real, imaginary) float pairs into array index from point start on. A block that
    // passes the array's end, or an unknown array, is refused whole and nothing is read.
    bool fillTermArray(QDataStream& stream, quint16 start, quint16 count, quint8 index);
    // Copies the values of count measured points into the array of a standard (one type bit) from
    // point index on. Refused whole when the block passes the array's end or the points given.
    bool storeStandardPoints(quint8 type, const QVector<TScanPoint>& points, int index, quint16 count);
    // Takes one standard, or the reflection set, from another calibration, resampled onto this
    // data's ranges; the calibration type is left to the caller.
    void copyTerms(const HXCalibData& other, quint8 type);
    // Takes a channel from another calibration as it is there: its range, the arrays that follow it
    // and which of its standards are present.
    void copyChannel(const HXCalibData& other, quint8 channel);
    // Empties a channel: its range, the arrays that follow it and its standards' type bits.
    void clearChannel(quint8 channel);
    // The standards of a channel: BASIC for 0 (S11), THROUGH for 1 (S21).
    static quint8 standardsOfChannel(quint8 channel) { return channel == 0 ? BASIC : THROUGH; }
    // Resamples src_points values onto dst_points (each at most 1000) linearly; dst is zeroed first.
    static void resampleScanReplyArray(const Complex* src, quint16 src_points, Complex* dst,
                                       quint16 dst_points);

    void setPresetSlot(int slot);
    int getPresetSlot() const { return _preset_slot; }
    // The file the calibration was read from; only its name is kept.
    void setSourceFile(const QString& path);
    const QString& getSourceFileName() const { return _source_file_name; }
    void clearSource();
    // Text of the calibration source indicator: the user slot, the file name or none.
    QString getSourceText() const;

    const QString& getStandardsFilePath() const { return _standards_file_path; }
    void setStandardsFilePath(const QString& path) { _standards_file_path = path; }

    QString toString() const;

private:
    void updateTermCount();

    ZCore::TVersion _version{1, 0, 0};
    // Fixed storage: no sharing to detach on every write.
    QVarLengthArray<TScanRange, 2> _ranges{TScanRange(), TScanRange()};
    TScanRange _invalid_range; // handed out for a channel other than 0 or 1
    HXCalibVCO _vco;
    quint8 _calib_type = FACTORY;
    quint8 _bandwidth_idx = 0;
    int _preset_slot = -1;
    QString _source_file_name;
    std::array<TermArray, TERM_ARRAYS> _terms{};
    QString _standards_file_path;
};

} // namespace ZData::HX::CAL
