#pragma once

#include "core/services/TQ/cal/ATQCalibData.h"
#include "core/services/TQ/cal/ETQCalibrationType.h"
#include "core/services/TQ/cal/TQCalibVCO.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/TScanRange.h"

#include <QDataStream>
#include <QString>
#include <QVector>
#include <array>
#include <complex>

namespace ZData::TQ::CAL {

// One reflectometer calibration: the measured reflection of the OPEN, SHORT and LOAD standards on
// the grid of _range, the VCO tables, which standards were measured, the bandwidth index, where the
// data came from and the kit it was made with.
class TQCalibData : public ATQCalibData {
public:
    static constexpr int POINTS_CAPACITY = 1000;
    using Complex = std::complex<float>;
    using TermArray = std::array<Complex, POINTS_CAPACITY>;

    TQCalibData();

    // Empties everything but the kit name.
    void clear() override;
    void resetFilledPoints() override;
    // Arrays zero, type FACTORY, no source.
    void clearData() override;

    quint8 getCalibrationType() const { return _calib_type; }
    void setCalibrationType(quint8 type) { _calib_type = type; }
    void addCalibrationType(quint8 bits) { _calib_type = quint8(_calib_type | bits); }
    void removeCalibrationType(quint8 bits) { _calib_type = quint8(_calib_type & ~bits); }
    bool hasCalibrationType(quint8 bits) const { return (_calib_type & bits) == bits; }
    bool isFull() const { return hasCalibrationType(FULL); }

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 index) { _bandwidth_idx = index; }

    TScanRange& getRange() { return _range; }
    const TScanRange& getRange() const { return _range; }
    template <typename TSlicer> void updateRangeMatch(const TSlicer* slicer)
    {
        _range.updateMatchState(slicer);
    }

    TQCalibVCO& getVCO() { return _vco; }
    const TQCalibVCO& getVCO() const { return _vco; }

    // The array of a single standard bit (OPEN, SHORT, LOAD); null for any other type.
    Complex* getTermArray(quint8 type);
    const Complex* getTermArray(quint8 type) const;

    void clearSource();
    void setPresetSlot(int slot);
    int getPresetSlot() const { return _preset_slot; }
    // Keeps the file's name only, not its folder.
    void setSourceFile(const QString& path);
    const QString& getSourcePath() const { return _source_path; }
    // The calibration indicator's text: the user slot, else the file name, else none.
    QString getSourceText() const;

    const QString& getStandardsFilePath() const { return _standards_file_path; }
    void setStandardsFilePath(const QString& name) { _standards_file_path = name; }

    // Takes one standard (OPEN, SHORT, LOAD) or all of them with the VCO tables (FULL) from another
    // record; any other type copies nothing. The type bits stay for the caller to adjust.
    void copyFrom(const TQCalibData& source, quint8 type);

    // The next at most max points of the range from its filled count on; advances the filled count.
    TTQChunk nextChunk(quint16 max);

    // Reads length points of OPEN, SHORT and LOAD (real, imaginary floats each) from start_idx on.
    // Refused whole, nothing read, when the chunk passes the range's points or the arrays.
    bool readTerms(QDataStream& stream, quint16 start_idx, quint16 length);
    // Writes length values of one standard's array from start_idx on, each real then imaginary.
    bool writeTerms(QDataStream& stream, quint16 start_idx, quint16 length, quint8 type) const;
    // Stores the values of the first length points into one standard's array from start_idx on.
    bool setTermPoints(quint8 type, const QVector<TScanPoint>& points, quint16 start_idx, quint16 length);

    QString toString() const;

private:
    // Points of the range the arrays hold.
    int storedPoints() const;

    TScanRange _range;
    TQCalibVCO _vco;
    quint8 _calib_type = FACTORY;
    quint8 _bandwidth_idx = 0;
    int _preset_slot = -1;
    QString _source_path;
    std::array<TermArray, 3> _terms{};
    QString _standards_file_path;
};

} // namespace ZData::TQ::CAL
