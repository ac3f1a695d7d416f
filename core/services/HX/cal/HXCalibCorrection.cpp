/*
 * Applies a stored two-port calibration to scan points in place. For each point in the requested
 * span, the shared lookup finds the calibration cell for that point's frequency on the scan grid.
 * S11 takes open, short and load from that cell, forms the one-port error terms from the kit or
 * from ideal standards, and corrects the value. S21 divides the value by the through response,
 * with the kit's through delay removed. Points whose terms or result cannot be computed keep their
 * raw value and are logged.
 */
#include "core/services/HX/cal/HXCalibCorrection.h"

#include "core/common/Utility.h"
#include "core/services/abstract/TCalibLookup.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace ZData::HX::CAL {

namespace {

using CF = std::complex<float>;
using Model = TOnePortErrorModel;

const QString CALIBRATION_TAG = QStringLiteral("SHXCalibration");
// PI is kept in double, so the through-delay angle is computed in double before it is narrowed to
// float.
const double PI = 3.14159265358979323846;

// Runs visit (i, f, cell) for the points start_idx .. start_idx + length - 1 that exist in the vector,
// with the cell of the calibration range of the channel (0 S11, 1 S21). Nothing when that range is
// empty.
template <typename TVisit>
void forEachPoint(const HXCalibCorrection::TContext& context, quint8 channel,
                  const QVector<TScanPoint>& points, quint16 start_idx, quint16 length, TVisit visit)
{
    // A shared empty split list used when the context gives none, so the lookup always receives a
    // reference.
    static const QVector<quint64> no_splits;
    if (context.data == nullptr)
        return;
    TCalibLookup::forEachPoint(context.data->getRange(channel), context.grid,
                               context.no_interpolation != nullptr ? *context.no_interpolation : no_splits,
                               HXCalibData::POINTS_CAPACITY, points.size(), start_idx, length, visit);
}

} // namespace

// Forwards to the one-port model's solver, which takes the kit's standard models.
Model::TSolvedTerms HXCalibCorrection::computeErrorTerms(float f, CF ms, CF mo, CF ml,
                                                         const THXCalibStandards& standards)
{
    return Model::computeErrorTerms(f, ms, mo, ml, standards);
}

void HXCalibCorrection::applyCalibrationS11(const TContext& context, QVector<TScanPoint>& points,
                                            quint16 start_idx, quint16 length)
{
    // Without an active calibration the points stay as measured.
    if (context.data == nullptr)
        return;
    // Arrays 0, 1 and 2 hold the measured open, short and load, in that order.
    const CF* open = context.data->getTermArray(0);
    const CF* short_ = context.data->getTermArray(1);
    const CF* load = context.data->getTermArray(2);
    forEachPoint(context, 0, points, start_idx, length, [&](int i, float f, const TCalibLookup& cell) {
        const CF mo = cell.valueIn(open);
        const CF ms = cell.valueIn(short_);
        const CF ml = cell.valueIn(load);

        Model::TTerms terms;
        // With a kit the terms come from the solved model. Without one, idealTerms assumes ideal
        // standards and fails when open and short are too close to tell apart; such a point keeps
        // its raw value.
        if (context.standards != nullptr) {
            terms = Model::toTerms(computeErrorTerms(f, ms, mo, ml, *context.standards));
        } else if (!Model::idealTerms(mo, ms, ml, terms)) {
            qWarning() << "SHXCalibration: open/short S11 values are equal or too close at idx" << i << "freq"
                       << f << "S11_8_real:" << mo.real() << "S11_8_imag:" << mo.imag()
                       << "S11_0_real:" << ms.real() << "S11_0_imag:" << ms.imag()
                       << "-> skipping calibration for this point";
            return;
        }

        const CF m = points[i].value;
        CF den;
        const CF gamma = Model::correct(m, terms, den);
        // A non-finite result is dropped, so a NaN or infinity never replaces a measured value.
        if (!Model::isFinite(gamma)) {
            qWarning() << "SHXCalibration: computed scan_result is non-finite at idx" << i << "freq" << f
                       << "denom_real:" << den.real() << "denom_imag:" << den.imag()
                       << "old_real:" << m.real() << "old_imag:" << m.imag() << "Ed_real:" << terms.ed.real()
                       << "Ed_imag:" << terms.ed.imag() << "Es_real:" << terms.es.real()
                       << "Es_imag:" << terms.es.imag() << "Er_real:" << terms.er.real()
                       << "Er_imag:" << terms.er.imag();
            return;
        }
        points[i].value = gamma;
    });
}

void HXCalibCorrection::applyCalibrationS21(const TContext& context, QVector<TScanPoint>& points,
                                            quint16 start_idx, quint16 length)
{
    // Without an active calibration the points stay as measured.
    if (context.data == nullptr)
        return;
    const CF* through = context.data->getTermArray(3);
    forEachPoint(context, 1, points, start_idx, length, [&](int i, float f, const TCalibLookup& cell) {
        CF phase(1.0f, 0.0f);
        if (context.standards != nullptr) {
            // The angle is -2π·f·delay. For example, f·delay = 0.25 gives -π/2, so the phase
            // factor is (0, -1). Without a kit the factor stays 1.
            const double angle = static_cast<double>(f) * (-2.0 * PI) * context.standards->through_delay;
            phase = CF(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        }
        // The through's own delay is not part of the response being normalised.
        const CF tracking = Model::divide(cell.valueIn(through), phase);
        // A tracking value near zero in both parts would make the division explode, so such points
        // keep their raw value.
        if (std::abs(tracking.real()) < 1e-12f && std::abs(tracking.imag()) < 1e-12f) {
            // Logs only indices 0, 128, 256 and so on, so a through that reads zero everywhere
            // does not flood the log.
            if ((i & 127) == 0)
                ZCore::Utility::logLine(
                    CALIBRATION_TAG, QtWarningMsg,
                    QStringLiteral(">> applyCalibrationS21: divisor is near-zero at idx: %1, skipping")
                        .arg(i));
            return;
        }
        points[i].value = Model::divide(points[i].value, tracking);
    });
}

} // namespace ZData::HX::CAL
