/*
 * Converts the measured points of a scan channel into the points a two-port view draws. process
 * sends UNWRAP_PHASE and GROUP_DELAY to the local converters and every other type to the shared
 * conversions; initFactoryMethods registers the data scan service with those conversions. Both
 * local converters start from phasesOf, which takes the angle of each point's complex value and
 * unwraps the resulting sequence.
 */
#include "charts/HX/HXChartScanDataProcessor.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"
#include "core/services/HX/SHXDataScan.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace ZChart::HX {

namespace {

using T = EHXChartType;
namespace ZMath = ZCore::UtilityModules::ZMath;

constexpr double PI = 3.14159265358979323846;
constexpr double DEG_PER_RAD = 57.295780181884766;
constexpr double GROUP_DELAY_FACTOR = -0.002777777777777778; // -1 / 360

QVector<double> phasesOf(const QVector<ZData::TScanPoint>& input)
{
    QVector<double> phases(input.size());
    for (int i = 0; i < input.size(); ++i) {
        const std::complex<float>& g = input[i].value;
        // The angle is computed in double and then rounded to float precision before it is widened
        // back.
        phases[i] = double(float(std::atan2(double(g.imag()), double(g.real()))));
    }
    HXChartScanDataProcessor::unwrapPhase(phases);
    return phases;
}

} // namespace

HXChartScanDataProcessor::HXChartScanDataProcessor(ZHXChartView* chart_view)
    : TChartScanDataProcessor(chart_view)
{
}

HXChartScanDataProcessor::~HXChartScanDataProcessor() = default;

void HXChartScanDataProcessor::initFactoryMethods()
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
    registerConverters(_hx_ds);
}

void HXChartScanDataProcessor::process(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output,
                                       quint16 chart_type) const
{
    if (chart_type == quint16(T::UNWRAP_PHASE))
        processUnwrapPhase(input, output);
    else if (chart_type == quint16(T::GROUP_DELAY))
        processGroupDelay(input, output);
    else
        TChartScanDataProcessor::process(input, output, chart_type);
}

void HXChartScanDataProcessor::unwrapPhase(QVector<double>& phases)
{
    const int n = phases.size();
    // Fewer than two phases have no step to correct.
    if (n < 2)
        return;
    // Corrections of the n - 1 steps, summed as they go.
    QVector<double> cumulative(n - 1);
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double dp = phases[i + 1] - phases[i];
        // Wraps the step into [-pi, pi). For example, dp = 5.9 gives 9.0416 - 6.2832 - pi ≈
        // -0.383.
        double dps = (dp + PI) - std::floor((dp + PI) / (2.0 * PI)) * (2.0 * PI) - PI;
        // A step that lands on -pi from a positive jump is taken as +pi, so an upward half-turn of
        // exactly pi needs no correction.
        if (ZMath::isNear(dps, -PI, 1e-6) && dp > 0.0)
            dps = PI;
        // Steps smaller than pi are left alone. A larger step gets the offset that brings it into
        // range: for dp = 5.9 the offset is -0.383 - 5.9 ≈ -6.283, one full turn.
        const double correction = std::abs(dp) < PI ? 0.0 : dps - dp;
        sum += correction;
        cumulative[i] = sum;
    }
    // Each point after the first is shifted by the sum of the corrections of all the steps before
    // it.
    for (int i = 1; i < n; ++i)
        phases[i] += cumulative[i - 1];
}

void HXChartScanDataProcessor::processUnwrapPhase(const QVector<ZData::TScanPoint>& input,
                                                  QVector<QPointF>& output)
{
    const QVector<double> phases = phasesOf(input);
    output.clear();
    output.resize(input.size());
    for (int i = 0; i < input.size(); ++i)
        output[i] = QPointF(double(input[i].frequency), phases[i] * DEG_PER_RAD);
}

void HXChartScanDataProcessor::processGroupDelay(const QVector<ZData::TScanPoint>& input,
                                                 QVector<QPointF>& output)
{
    const int n = input.size();
    output.clear();
    output.resize(n);
    // An empty input leaves an empty output before any phase or step is computed.
    if (n == 0)
        return;
    QVector<double> degrees = phasesOf(input);
    for (double& phase : degrees)
        phase *= DEG_PER_RAD;
    // The step of the points themselves: a stored trace may come from another range than the scan's.
    const double df =
        n > 1 ? (double(input[n - 1].frequency) - double(input[0].frequency)) / double(n - 1) : 0.0;
    for (int i = 0; i < n; ++i) {
        double delay = 0.0;
        if (df != 0.0) {
            // The last point has no next point, so it reuses the step before it. With n = 3, i = 2
            // gives j = 1.
            const int j = std::min(i, n - 2);
            // Worked example: a drop of 36 degrees over df = 1e6 gives -36 / 1e6 * (-1/360) * 1e9
            // = 100.
            delay = (degrees[j + 1] - degrees[j]) / df * GROUP_DELAY_FACTOR * 1e9;
        }
        output[i] = QPointF(double(input[i].frequency), delay);
    }
}

void HXChartScanDataProcessor::findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out)
{
    // The point indices of the smallest and largest Y are found by the shared conversions.
    Abstract::ChartConversions::findMinMaxByY(points, out);
}

} // namespace ZChart::HX
