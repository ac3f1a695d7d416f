#pragma once

#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/cal/THXCalibStandards.h"
#include "core/services/abstract/TCalibGrid.h"
#include "core/services/abstract/TOnePortErrorModel.h"
#include "core/services/abstract/TScanPoint.h"

#include <QVector>

namespace ZData::HX::CAL {

// Corrects raw S11 and S21 points with the standards stored in a calibration. The error terms are
// computed for every point at its frequency, after the stored values are brought onto the scan's
// grid. The calibration service supplies the context; the scan pipeline's calibration step runs
// the corrections over a processed channel.
class HXCalibCorrection {
public:
    struct TContext {
        TCalibGrid grid;                                    // the running scan
        const HXCalibData* data = nullptr;                  // the active calibration
        const QVector<quint64>* no_interpolation = nullptr; // Hz; none when null
        const THXCalibStandards* standards = nullptr;       // the loaded kit; ideal standards when null
    };

    // Corrects points start_idx .. start_idx + length - 1 in place (only the values). Nothing
    // happens when the data's matching range has no points; points past the vector are not touched.
    static void applyCalibrationS11(const TContext& context, QVector<TScanPoint>& points, quint16 start_idx,
                                    quint16 length);
    static void applyCalibrationS21(const TContext& context, QVector<TScanPoint>& points, quint16 start_idx,
                                    quint16 length);
    // Ed, Es and Δ from the measured short, open and load with the kit's models of them.
    static TOnePortErrorModel::TSolvedTerms computeErrorTerms(float f, std::complex<float> ms,
                                                              std::complex<float> mo, std::complex<float> ml,
                                                              const THXCalibStandards& standards);
};

} // namespace ZData::HX::CAL
