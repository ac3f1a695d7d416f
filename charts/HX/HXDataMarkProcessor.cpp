/*
 * Supplies the two-port specifics that the shared mark processor asks for: the chart type, the
 * reference resistance, unit texts from the view's config, a point's impedance, and values and
 * label text for types the shared code hands on as other. initFactoryMethods fetches the data scan
 * service before the mark types register. Until that fetch succeeds, the reference resistance
 * falls back to 50.
 */
#include "charts/HX/HXDataMarkProcessor.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/abstract/Reflection.h"
#include "core/common/ZAssert.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/HX/SHXDataScan.h"

#include <QDebug>
#include <cmath>
#include <complex>

namespace ZChart::HX {

namespace {

using T = EHXChartType;

constexpr float MARK_DEFAULT_Z0 = 50.0F;
constexpr float NEAR_ONE = 0.999999F;
constexpr float NEAR_ONE_DISTANCE = 1e-6F;

const ZCore::LM::TranslateRegistry& registry()
{
    return ZCore::LM::TranslateRegistry::instance();
}

} // namespace

HXDataMarkProcessor::HXDataMarkProcessor(ZHXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

HXDataMarkProcessor::~HXDataMarkProcessor() = default;

void HXDataMarkProcessor::initFactoryMethods()
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
    registerMarkTypes();
}

quint16 HXDataMarkProcessor::chartType() const
{
    // Without a view, the NO_CHART_TYPE sentinel is reported.
    return _chart_view ? _chart_view->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
}

float HXDataMarkProcessor::refResistance() const
{
    // The reference resistance is 50 until the data scan service has been fetched.
    return _hx_ds ? _hx_ds->getRefResistance() : MARK_DEFAULT_Z0;
}

std::optional<QString> HXDataMarkProcessor::lossUnits() const
{
    // With no view or no config there is no loss unit text to give.
    if (!_chart_view || !_chart_view->getConfig())
        return std::nullopt;
    return EnumPrinter::toUnits(EHXLossType(_chart_view->getConfig()->getLossConfig()->getDomain()));
}

std::optional<std::pair<QString, QString>> HXDataMarkProcessor::dtfDomainTexts() const
{
    if (!_chart_view || !_chart_view->getConfig())
        return std::nullopt;
    // The config stores the domain as a number, which is cast to the domain enum for both the name
    // and the unit.
    const auto domain = EHXDTFDomain(_chart_view->getConfig()->getDTFConfig()->getDomain());
    return std::make_pair(EnumPrinter::toString(domain), EnumPrinter::toUnits(domain));
}

QVector<float> HXDataMarkProcessor::dataImpedance(const ZData::TScanPoint& point) const
{
    const float f = float(point.frequency);
    const float z0 = refResistance();
    std::complex<float> g = point.value;
    // A non-finite reflection or reference gives [0, 0, f], so the frequency is still reported.
    if (!std::isfinite(g.real()) || !std::isfinite(g.imag()) || !std::isfinite(z0)) {
        qWarning().noquote() << "HXDataMarkProcessor: dataImpedance: invalid input, returning zeros";
        return {0.0F, 0.0F, f};
    }
    const float m = Abstract::Reflection::magnitude(g);
    // Only a value within 1e-6 of 1 + 0j whose magnitude is above 0.999999 is scaled back onto
    // that radius, keeping its angle. For example, g = 1.0000005 becomes 0.999999. Values near the
    // unit circle elsewhere pass through unchanged.
    if (Abstract::Reflection::magnitude(std::complex<float>(1.0F, 0.0F) - g) < NEAR_ONE_DISTANCE &&
        m > NEAR_ONE) {
        qWarning().noquote() << "HXDataMarkProcessor: dataImpedance: |S| is near 1 (" << m
                             << "), clamping to avoid overflow";
        g = g / m * NEAR_ONE;
    }
    const std::complex<float> z = Abstract::Reflection::impedance(g, z0);
    // The result is checked again after any clamping, and a non-finite impedance also gives zeros
    // with the frequency.
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        qWarning().noquote()
            << "HXDataMarkProcessor: dataImpedance: computed impedance is non-finite, returning zeros";
        return {0.0F, 0.0F, f};
    }
    return {z.real(), z.imag(), f};
}

QVector<float> HXDataMarkProcessor::dataAutoOther(quint16 chart_type, const ZData::TScanPoint& point) const
{
    // Only unwrapped phase carries values here, namely the point's log magnitude and phase. Every
    // other type carries none.
    return chart_type == quint16(T::UNWRAP_PHASE) ? dataLogMagPhase(point) : QVector<float>();
}

QString HXDataMarkProcessor::textAutoOther(quint16 chart_type, const QVector<float>&, const QPointF& point,
                                           bool with_sign) const
{
    switch (T(chart_type)) {
    // Unwrapped phase and group delay label the plotted Y value itself, so the label shows the
    // converted curve. A mark with no position gets the no-data text.
    case T::UNWRAP_PHASE:
        if (!hasPosition(point))
            return markNoDataText();
        return line(registry().mark_ph, number(point.y(), with_sign), registry().units_degree);
    case T::GROUP_DELAY:
        if (!hasPosition(point))
            return markNoDataText();
        return line(registry().mark_group_delay, number(point.y(), with_sign),
                    QLatin1Char(' ') + registry().units_nano_second);
    // The three impedance charts share one resistance-style label.
    case T::IMP_ABS:
    case T::IMP_RE:
    case T::IMP_IM:
        return textChartResistance(point, with_sign);
    default:
        return markNoDataText();
    }
}

} // namespace ZChart::HX
