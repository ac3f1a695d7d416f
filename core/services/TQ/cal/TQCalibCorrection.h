#pragma once

#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/abstract/TCalibGrid.h"
#include "core/services/abstract/TCalibKit.h"
#include "core/services/abstract/TOnePortErrorModel.h"
#include "core/services/abstract/TScanPoint.h"

#include <QVector>

namespace ZData::TQ::CAL {

// Corrects reflectometer points with the OPEN, SHORT and LOAD values of a calibration, brought onto
// the scan's grid, and the standards of the loaded kit (ideal standards without one).
class TQCalibCorrection {
public:
    struct TContext {
        TCalibGrid grid;                              // the running scan
        const TQCalibData* data = nullptr;            // the active calibration
        const QVector<quint64>* band_edges = nullptr; // Hz; none when null
        const TCalibKit* standards = nullptr;         // the loaded kit; ideal standards when null
    };

    // Corrects points start_idx .. start_idx + length - 1 in place (only the values). Nothing happens
    // without calibration points; points past the vector are not touched. Degenerate standards give
    // NaN values.
    static void applyCalibration(const TContext& context, QVector<TScanPoint>& points, quint16 start_idx,
                                 quint16 length);
    // e00, e11 and Δe from the measured standards with the kit's models of them, in double.
    static TOnePortErrorModel::TSolvedTerms computeErrorTerms(float f, std::complex<float> ms,
                                                              std::complex<float> mo, std::complex<float> ml,
                                                              const TCalibKit& standards);
    // Terms for ideal standards (open +1, short -1, load 0), in single precision.
    static TOnePortErrorModel::TTerms idealTerms(std::complex<float> mo, std::complex<float> ms,
                                                 std::complex<float> ml);
};

} // namespace ZData::TQ::CAL
