/*
 * Corrects a span of scan points in place with one-port error terms built from the active
 * calibration's OPEN, SHORT and LOAD values, which are looked up on the running scan's grid. The
 * terms come from the kit's models of the standards when a kit is set, and from ideal standards
 * otherwise. Without calibration data nothing is changed.
 */
#include "core/services/TQ/cal/TQCalibCorrection.h"

#include "core/services/abstract/TCalibLookup.h"

namespace ZData::TQ::CAL {

namespace {

using CF = std::complex<float>;
using Model = TOnePortErrorModel;

} // namespace

Model::TSolvedTerms TQCalibCorrection::computeErrorTerms(float f, CF ms, CF mo, CF ml,
                                                         const TCalibKit& standards)
{
    return Model::computeErrorTerms(f, ms, mo, ml, standards);
}

Model::TTerms TQCalibCorrection::idealTerms(CF mo, CF ms, CF ml)
{
    // Example: perfect readings mo 1, ms -1 and ml 0 give ed 0, es 0/2 = 0 and er 2·1·1/2 = 1.
    const CF span = mo - ms;
    Model::TTerms terms;
    terms.ed = ml;
    terms.es = Model::divide(mo + ms - 2.0f * ml, span);
    terms.er = Model::divide(2.0f * (mo - ml) * (ml - ms), span);
    return terms;
}

void TQCalibCorrection::applyCalibration(const TContext& context, QVector<TScanPoint>& points,
                                         quint16 start_idx, quint16 length)
{
    // This shared empty list stands in when the context has no band edges.
    static const QVector<quint64> no_edges;
    if (context.data == nullptr)
        return;
    const CF* open = context.data->getTermArray(OPEN);
    const CF* short_ = context.data->getTermArray(SHORT);
    const CF* load = context.data->getTermArray(LOAD);
    TCalibLookup::forEachPoint(
        context.data->getRange(), context.grid,
        context.band_edges != nullptr ? *context.band_edges : no_edges, TQCalibData::POINTS_CAPACITY,
        points.size(), start_idx, length, [&](int i, float f, const TCalibLookup& cell) {
            // Each standard's stored value for point i is taken through the lookup cell that
            // matches the point's frequency f.
            const CF mo = cell.valueIn(open);
            const CF ms = cell.valueIn(short_);
            const CF ml = cell.valueIn(load);
            const Model::TTerms terms =
                context.standards != nullptr
                    ? Model::toTerms(computeErrorTerms(f, ms, mo, ml, *context.standards))
                    : idealTerms(mo, ms, ml);
            // den receives the denominator from correct and is not used here.
            CF den;
            points[i].value = Model::correct(points[i].value, terms, den);
        });
}

} // namespace ZData::TQ::CAL
