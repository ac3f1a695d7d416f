#include "charts/HX/HXChartScanDataProcessor.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/HXReflection.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"
#include "core/services/HX/SHXDataScan.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace ZChart::HX {

namespace {

using T = EHXChartType;
namespace ZMath = ZCore::UtilityModules::ZMath;

constexpr double PI = 3.14159265358979323846;
constexpr double DEG_PER_RAD = 57.295780181884766;
constexpr double GROUP_DELAY_FACTOR = -0.002777777777777778; // -1 / 360
constexpr float CIRCLE_MAX_RADIUS = 0.99F;
constexpr float DEFAULT_Z0 = 50.0F;
constexpr double PEAK_GUARD = 0.075;
constexpr double SUPPRESSED_Y = -999.0;
constexpr double NO_LOG = -std::numeric_limits<double>::infinity();

// Into [min, max]; not-a-number becomes min.
double clampY(double y, const Config::HXConfigBase* config)
{
    double min = 0.0;
    double max = 0.0;
    config->getRange(min, max);
    if (!(y >= min))
        return min;
    return y > max ? max : y;
}

// 20 log10 m with the logarithm in single precision; no magnitude gives minus infinity, which the
// clamp turns into the range's minimum rather than 0 dB (total reflection).
double logMagnitude(float m)
{
    return m > 0.0F ? 20.0 * double(std::log10(m)) : NO_LOG;
}

QVector<double> phasesOf(const QVector<ZData::TScanPoint>& input)
{
    QVector<double> phases(input.size());
    for (int i = 0; i < input.size(); ++i) {
        const std::complex<float>& g = input[i].value;
        phases[i] = double(float(std::atan2(double(g.imag()), double(g.real()))));
    }
    HXChartScanDataProcessor::unwrapPhase(phases);
    return phases;
}

} // namespace

void findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out)
{
    if (points.isEmpty()) {
        out = {0, 0};
        return;
    }
    const auto [lowest, highest] = std::minmax_element(
        points.cbegin(), points.cend(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    out = {int(lowest - points.cbegin()), int(highest - points.cbegin())};
}

void HXChartScanDataProcessor::toMegahertzX(QVector<QPointF>& points, quint16 chart_type)
{
    using T = EHXChartType;
    if (chart_type == quint16(T::DTF) || chart_type == quint16(T::SMITH) || chart_type == quint16(T::POLAR))
        return;
    for (int k = 0; k < points.size(); ++k)
        points[k].setX(points[k].x() / 1e6 + k * 1e-9);
}

HXChartScanDataProcessor::HXChartScanDataProcessor(ZHXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

HXChartScanDataProcessor::~HXChartScanDataProcessor() = default;

void HXChartScanDataProcessor::initFactoryMethods()
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);

    const auto bind = [this](QPointF (HXChartScanDataProcessor::*method)(const ZData::TScanPoint&) const) {
        return Converter([this, method](const ZData::TScanPoint& point) { return (this->*method)(point); });
    };
    _converters.clear();
    _converters.insert(quint16(T::SMITH), bind(&HXChartScanDataProcessor::toCircular));
    _converters.insert(quint16(T::POLAR), bind(&HXChartScanDataProcessor::toCircular));
    _converters.insert(quint16(T::PHASE), bind(&HXChartScanDataProcessor::toPhase));
    _converters.insert(quint16(T::LIN_MAG), bind(&HXChartScanDataProcessor::toLinMag));
    _converters.insert(quint16(T::LOG_MAG), bind(&HXChartScanDataProcessor::toLogMag));
    _converters.insert(quint16(T::SWR), bind(&HXChartScanDataProcessor::toSWR));
    _converters.insert(quint16(T::LOSS), bind(&HXChartScanDataProcessor::toLoss));
    _converters.insert(quint16(T::IMP_ABS), bind(&HXChartScanDataProcessor::toImpAbs));
    _converters.insert(quint16(T::IMP_RE), bind(&HXChartScanDataProcessor::toImpRe));
    _converters.insert(quint16(T::IMP_IM), bind(&HXChartScanDataProcessor::toImpIm));
}

void HXChartScanDataProcessor::process(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output,
                                       quint16 chart_type) const
{
    switch (T(chart_type)) {
    case T::DTF:
        processDTF(input, output);
        return;
    case T::UNWRAP_PHASE:
        processUnwrapPhase(input, output);
        return;
    case T::GROUP_DELAY:
        processGroupDelay(input, output);
        return;
    default:
        break;
    }
    const auto entry = _converters.constFind(chart_type);
    if (entry == _converters.constEnd())
        return;
    const Converter& convert = *entry;
    const int count = std::min(input.size(), output.size());
    for (int i = 0; i < count; ++i)
        output[i] = convert(input[i]);
}

float HXChartScanDataProcessor::refResistance() const
{
    return _hx_ds ? _hx_ds->getRefResistance() : DEFAULT_Z0;
}

QPointF HXChartScanDataProcessor::toCircular(const ZData::TScanPoint& point) const
{
    const float m = Reflection::magnitude(point.value);
    // Not-a-number gives the centre.
    const float r = m >= 0.0F ? std::min(m, CIRCLE_MAX_RADIUS) : 0.0F;
    float a = float(std::atan2(point.value.imag(), point.value.real()));
    if (std::isnan(a))
        a = 0.0F;
    return {double(r * std::cos(a)), double(r * std::sin(a))};
}

QPointF HXChartScanDataProcessor::toPhase(const ZData::TScanPoint& point) const
{
    return {double(point.frequency), clampY(double(Reflection::phaseDegrees(point.value)),
                                            _chart_view->getConfig()->getPhaseConfig())};
}

QPointF HXChartScanDataProcessor::toLinMag(const ZData::TScanPoint& point) const
{
    return {double(point.frequency),
            clampY(double(Reflection::magnitude(point.value)), _chart_view->getConfig()->getLinMagConfig())};
}

QPointF HXChartScanDataProcessor::toLogMag(const ZData::TScanPoint& point) const
{
    return {double(point.frequency), clampY(logMagnitude(Reflection::magnitude(point.value)),
                                            _chart_view->getConfig()->getLogMagConfig())};
}

QPointF HXChartScanDataProcessor::toSWR(const ZData::TScanPoint& point) const
{
    const Config::HXConfigBase* config = _chart_view->getConfig()->getSWRConfig(quint16(T::SWR));
    const float m = Reflection::magnitude(point.value);
    const double swr = m < 1.0F ? double((1.0F + m) / (1.0F - m)) : config->max;
    return {double(point.frequency), clampY(swr, config)};
}

QPointF HXChartScanDataProcessor::toLoss(const ZData::TScanPoint& point) const
{
    const Config::HXConfigLoss* config = _chart_view->getConfig()->getLossConfig();
    const float m = Reflection::magnitude(point.value);
    double loss = m > 0.0F ? double(10.0F * std::log10(m)) : 0.0;
    if (config->getDomain() == quint16(EHXLossType::DB_PER_METER))
        loss /= config->getCableLength();
    return {double(point.frequency), loss};
}

QPointF HXChartScanDataProcessor::toImpAbs(const ZData::TScanPoint& point) const
{
    const std::complex<float> z = Reflection::impedance(point.value, refResistance());
    return {double(point.frequency), double(std::hypot(z.real(), z.imag()))};
}

QPointF HXChartScanDataProcessor::toImpRe(const ZData::TScanPoint& point) const
{
    return {double(point.frequency), double(Reflection::impedance(point.value, refResistance()).real())};
}

QPointF HXChartScanDataProcessor::toImpIm(const ZData::TScanPoint& point) const
{
    return {double(point.frequency), double(Reflection::impedance(point.value, refResistance()).imag())};
}

void HXChartScanDataProcessor::transformDTF(QVector<ZData::TScanPoint>& points)
{
    const int n = points.size();
    if (n == 0)
        return;
    QVector<std::complex<float>> samples(n);
    for (int k = 0; k < n; ++k)
        samples[k] = points[k].value;
    ZMath::fft(samples, true);
    const int m = samples.size();
    const float scale = float(m) / float(n);
    points.resize(m);
    for (int i = 0; i < m; ++i) {
        if (i >= n)
            points[i].frequency = 0;
        points[i].value = samples[i] * scale;
    }
}

void HXChartScanDataProcessor::processDTF(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output) const
{
    transformDTF(input);
    const ZHXChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (!config)
        return;
    const int m = input.size();
    output.resize(m);
    if (m == 0)
        return;
    const Config::HXConfigDTF* dtf = config->getDTFConfig();
    const double step = dtf->getMaxRange() / m;
    for (int i = 0; i < m; ++i) {
        const float magnitude = Reflection::magnitude(input[i].value);
        const double y = magnitude > 0.0F ? double(20.0F * std::log10(magnitude)) : NO_LOG;
        output[i] = QPointF(i * step, clampY(y, dtf));
    }
}

void HXChartScanDataProcessor::unwrapPhase(QVector<double>& phases)
{
    const int n = phases.size();
    if (n < 2)
        return;
    // Corrections of the n - 1 steps, summed as they go.
    QVector<double> cumulative(n - 1);
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double dp = phases[i + 1] - phases[i];
        double dps = (dp + PI) - std::floor((dp + PI) / (2.0 * PI)) * (2.0 * PI) - PI;
        if (ZMath::isNear(dps, -PI, 1e-6) && dp > 0.0)
            dps = PI;
        const double correction = std::abs(dp) < PI ? 0.0 : dps - dp;
        sum += correction;
        cumulative[i] = sum;
    }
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
            const int j = std::min(i, n - 2);
            delay = (degrees[j + 1] - degrees[j]) / df * GROUP_DELAY_FACTOR * 1e9;
        }
        output[i] = QPointF(double(input[i].frequency), delay);
    }
}

void HXChartScanDataProcessor::findDTFPeaks(const QVector<QPointF>& points, QVector<int>& out) const
{
    out.fill(0, DTF_PEAKS);
    const ZHXChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (!config || points.isEmpty())
        return;
    const Config::HXConfigDTF* dtf = config->getDTFConfig();
    const double step = dtf->getMaxRange() / points.size();
    // Limits still 0 (no range yet): there is no window to search.
    if (!std::isfinite(step) || !(step > 0.0))
        return;
    const double first_real = std::trunc(dtf->getStart() / step);
    const double len_real = std::trunc(dtf->getSpan() / step);
    if (!std::isfinite(first_real) || !std::isfinite(len_real))
        return;
    const int first = int(std::clamp(first_real, 0.0, double(points.size())));
    const int len = int(std::clamp(len_real, 0.0, double(points.size())));
    const int guard = int(std::trunc(len * PEAK_GUARD));

    QVector<QPointF> window = points.mid(first, len);
    const int copied = window.size();
    const auto bound = [copied](int v) { return std::max(0, std::min(copied, v)); };
    for (int k = 0; k < DTF_PEAKS; ++k) {
        const auto highest = std::max_element(
            window.cbegin(), window.cend(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        const int idx = copied > 0 ? int(highest - window.cbegin()) : 0;
        out[k] = idx + first;
        for (int i = bound(idx - guard); i < bound(idx + guard + 1); ++i)
            window[i] = QPointF(0.0, SUPPRESSED_Y);
    }
}

void HXChartScanDataProcessor::findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out)
{
    HX::findMinMaxByY(points, out);
}

} // namespace ZChart::HX
