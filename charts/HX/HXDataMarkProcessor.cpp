#include "charts/HX/HXDataMarkProcessor.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/abstract/Reflection.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/TranslateRegistry.h"
#include "core/services/HX/SHXDataScan.h"

#include <QDebug>
#include <cmath>
#include <complex>
#include <limits>

namespace ZChart::HX {

namespace {

using T = EHXChartType;
using M = EHXMarkType;
namespace ZMath = ZCore::UtilityModules::ZMath;

constexpr double MARK_PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;
constexpr float MARK_DEFAULT_Z0 = 50.0F;
constexpr float NEAR_ONE = 0.999999F;
constexpr float NEAR_ONE_DISTANCE = 1e-6F;
constexpr float PICO_PER_UNIT = 1e12F;
constexpr float NANO_PER_UNIT = 1e9F;
constexpr float THOUSAND = 1000.0F;
constexpr float MILLION = 1e6F;

const ZCore::LM::TranslateRegistry& registry()
{
    return ZCore::LM::TranslateRegistry::instance();
}

QString line(const QString& label, const QString& value, const QString& unit)
{
    return ZMath::justify(label, value, unit, QLatin1Char(' '), HXDataMarkProcessor::LINE_WIDTH);
}

QString number(double x, bool with_sign, int precision = 2)
{
    return ZMath::toSignedString(x, 'f', precision, with_sign);
}

QString spaced(const QString& unit)
{
    return QLatin1Char(' ') + unit;
}

QString lines(const QString& first, const QString& second)
{
    return QStringLiteral("%1\n%2").arg(first, second);
}

QString lines(const QString& first, const QString& second, const QString& third)
{
    return QStringLiteral("%1\n%2\n%3").arg(first, second, third);
}

bool hasPosition(const QPointF& point)
{
    return point.x() > HXDataMarkProcessor::NO_POSITION_X;
}

// Whole hertz of the frequency value.
double wholeHz(float frequency)
{
    return double(std::trunc(frequency));
}

QString scaledLine(const QString& label, float value, bool with_sign, const QString& small_unit,
                   const QString& large_unit)
{
    if (!std::isfinite(value))
        return line(label, registry().mark_inf, QString());
    // Differences of two marks may be negative: the unit follows the magnitude.
    if (std::abs(value) < THOUSAND)
        return line(label, number(value, with_sign), spaced(small_unit));
    if (std::abs(value) < MILLION)
        return line(label, number(value / THOUSAND, with_sign), spaced(large_unit));
    return line(label, registry().mark_inf, QString());
}

// The element a reactance (or susceptance) v at frequency f stands for: v * scale / (2 pi f) when v is
// positive, scale / (2 pi (-v) f) otherwise, each written by its own line in its scaled unit.
struct TReactiveElement {
    float scale;
    QString (*line)(float value, bool with_sign);
};

float positiveElement(float v, float frequency, const TReactiveElement& positive)
{
    return v * positive.scale / float(wholeHz(frequency) * TWO_PI);
}

float otherElement(float v, float frequency, const TReactiveElement& other)
{
    return other.scale / float(double(-v * 2.0F) * MARK_PI * wholeHz(frequency));
}

// values: [_, v, f] of one mark, or the delta layout [_, dv, f, v of the reference, f of the reference]:
// then the sign of the mark's own v picks the element, and each side is that element at its own
// frequency.
QString reactiveLine(const QVector<float>& values, bool with_sign, const TReactiveElement& positive,
                     const TReactiveElement& other)
{
    if (values.size() >= HXDataMarkProcessor::REACTIVE_DELTA_SIZE) {
        const float own = values[1] + values[3];
        if (own > 0.0F)
            return positive.line(positiveElement(own, values[2], positive) -
                                     positiveElement(values[3], values[4], positive),
                                 with_sign);
        return other.line(otherElement(own, values[2], other) - otherElement(values[3], values[4], other),
                          with_sign);
    }
    if (values[1] > 0.0F)
        return positive.line(positiveElement(values[1], values[2], positive), with_sign);
    return other.line(otherElement(values[1], values[2], other), with_sign);
}

} // namespace

QString markNoDataText()
{
    return registry().mark_no_data;
}

HXDataMarkProcessor::HXDataMarkProcessor(ZHXChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

HXDataMarkProcessor::~HXDataMarkProcessor() = default;

void HXDataMarkProcessor::initFactoryMethods()
{
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);

    const auto value = [this](ValueFunction function) {
        return [this, function](const ZData::TScanPoint& point) { return (this->*function)(point); };
    };
    const auto text = [this](TextFunction function) {
        return [this, function](const QVector<float>& values, const QPointF& point, bool with_sign) {
            return (this->*function)(values, point, with_sign);
        };
    };
    _values.clear();
    _texts.clear();
    const struct {
        M type;
        ValueFunction value;
        TextFunction text;
    } rows[] = {
        {M::TRACE, &HXDataMarkProcessor::dataAuto, &HXDataMarkProcessor::textAuto},
        {M::RE_IM, &HXDataMarkProcessor::dataReIm, &HXDataMarkProcessor::textReIm},
        {M::MAG, &HXDataMarkProcessor::dataMagPhase, &HXDataMarkProcessor::textMagPhase},
        {M::LMAG, &HXDataMarkProcessor::dataLogMagPhase, &HXDataMarkProcessor::textLogMagPhase},
        {M::SWR, &HXDataMarkProcessor::dataSWR, &HXDataMarkProcessor::textSWR},
        {M::IMPED, &HXDataMarkProcessor::dataImpedance, &HXDataMarkProcessor::textImpedance},
        {M::ADMIT, &HXDataMarkProcessor::dataAdmittance, &HXDataMarkProcessor::textAdmittance},
        {M::LOSS, nullptr, &HXDataMarkProcessor::textLoss},
        {M::DTF_POINT, nullptr, &HXDataMarkProcessor::textDTF},
        {M::DTF_PEAK, nullptr, &HXDataMarkProcessor::textDTF},
        {M::MIN_VALUE, &HXDataMarkProcessor::dataAuto, &HXDataMarkProcessor::textAuto},
        {M::MAX_VALUE, &HXDataMarkProcessor::dataAuto, &HXDataMarkProcessor::textAuto},
    };
    for (const auto& row : rows) {
        if (row.value)
            _values.insert(quint16(row.type), value(row.value));
        _texts.insert(quint16(row.type), text(row.text));
    }
}

QVector<float> HXDataMarkProcessor::markValues(quint16 mark_type, const ZData::TScanPoint& point) const
{
    const auto entry = _values.constFind(mark_type);
    return entry == _values.constEnd() ? QVector<float>() : (*entry)(point);
}

QVector<float> HXDataMarkProcessor::markDeltaValues(quint16 mark_type, const ZData::TScanPoint& a,
                                                    const ZData::TScanPoint& b) const
{
    const auto entry = _values.constFind(mark_type);
    if (entry == _values.constEnd())
        return {};
    QVector<float> delta = (*entry)(a);
    const QVector<float> reference = (*entry)(b);
    if (isReactive(mark_type) && delta.size() == 3 && reference.size() == 3) {
        // An element is read at its own mark's frequency: a difference of frequencies means nothing to it.
        delta[0] -= reference[0];
        delta[1] -= reference[1];
        delta << reference[1] << reference[2];
        return delta;
    }
    for (int i = 0; i < delta.size() && i < reference.size(); ++i)
        delta[i] -= reference[i];
    return delta;
}

QString HXDataMarkProcessor::markText(quint16 mark_type, const QVector<float>& values, const QPointF& point,
                                      bool with_sign) const
{
    const auto entry = _texts.constFind(mark_type);
    return entry == _texts.constEnd() ? markNoDataText() : (*entry)(values, point, with_sign);
}

bool HXDataMarkProcessor::isReactive(quint16 mark_type) const
{
    switch (M(mark_type)) {
    case M::IMPED:
    case M::ADMIT:
        return true;
    case M::TRACE:
    case M::MIN_VALUE:
    case M::MAX_VALUE:
        return chartType() == quint16(T::SMITH);
    default:
        return false;
    }
}

quint16 HXDataMarkProcessor::chartType() const
{
    return _chart_view ? _chart_view->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
}

float HXDataMarkProcessor::refResistance() const
{
    return _hx_ds ? _hx_ds->getRefResistance() : MARK_DEFAULT_Z0;
}

QVector<float> HXDataMarkProcessor::dataMagPhase(const ZData::TScanPoint& point) const
{
    return {Abstract::Reflection::magnitude(point.value), Abstract::Reflection::phaseDegrees(point.value)};
}

QVector<float> HXDataMarkProcessor::dataLogMagPhase(const ZData::TScanPoint& point) const
{
    return {20.0F * std::log10(Abstract::Reflection::magnitude(point.value)),
            Abstract::Reflection::phaseDegrees(point.value)};
}

QVector<float> HXDataMarkProcessor::dataReIm(const ZData::TScanPoint& point) const
{
    return {point.value.real() * 1000.0F, point.value.imag() * 1000.0F};
}

QVector<float> HXDataMarkProcessor::dataSWR(const ZData::TScanPoint& point) const
{
    const float m = Abstract::Reflection::magnitude(point.value);
    // Total reflection or more has no finite SWR (the formula would turn negative).
    if (m >= 1.0F)
        return {std::numeric_limits<float>::infinity()};
    return {(1.0F + m) / (1.0F - m)};
}

QVector<float> HXDataMarkProcessor::dataImpedance(const ZData::TScanPoint& point) const
{
    const float f = float(point.frequency);
    const float z0 = refResistance();
    std::complex<float> g = point.value;
    if (!std::isfinite(g.real()) || !std::isfinite(g.imag()) || !std::isfinite(z0)) {
        qWarning().noquote() << "HXDataMarkProcessor: dataImpedance: invalid input, returning zeros";
        return {0.0F, 0.0F, f};
    }
    const float m = Abstract::Reflection::magnitude(g);
    if (Abstract::Reflection::magnitude(std::complex<float>(1.0F, 0.0F) - g) < NEAR_ONE_DISTANCE &&
        m > NEAR_ONE) {
        qWarning().noquote() << "HXDataMarkProcessor: dataImpedance: |S| is near 1 (" << m
                             << "), clamping to avoid overflow";
        g = g / m * NEAR_ONE;
    }
    const std::complex<float> z = Abstract::Reflection::impedance(g, z0);
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        qWarning().noquote()
            << "HXDataMarkProcessor: dataImpedance: computed impedance is non-finite, returning zeros";
        return {0.0F, 0.0F, f};
    }
    return {z.real(), z.imag(), f};
}

QVector<float> HXDataMarkProcessor::dataAdmittance(const ZData::TScanPoint& point) const
{
    const std::complex<float> z = Abstract::Reflection::impedance(point.value, refResistance());
    const std::complex<float> y = Abstract::Reflection::divide(std::complex<float>(1.0F, 0.0F), z);
    return {y.real(), y.imag(), float(point.frequency)};
}

QVector<float> HXDataMarkProcessor::dataAuto(const ZData::TScanPoint& point) const
{
    switch (T(chartType())) {
    case T::SMITH:
        return dataImpedance(point);
    case T::POLAR:
        return dataReIm(point);
    case T::PHASE:
    case T::LOG_MAG:
    case T::UNWRAP_PHASE:
        return dataLogMagPhase(point);
    case T::LIN_MAG:
        return dataMagPhase(point);
    case T::SWR:
        return dataSWR(point);
    default:
        return {};
    }
}

QString HXDataMarkProcessor::textMagPhase(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.size() < 2)
        return markNoDataText();
    return lines(line(registry().mark_mag, number(values[0], with_sign), QString()),
                 line(registry().mark_ph, number(values[1], with_sign), registry().units_degree));
}

QString HXDataMarkProcessor::textLogMagPhase(const QVector<float>& values, const QPointF&,
                                             bool with_sign) const
{
    if (values.size() < 2)
        return markNoDataText();
    return lines(line(registry().mark_lmag, number(values[0], with_sign), spaced(registry().units_decibel)),
                 line(registry().mark_ph, number(values[1], with_sign), registry().units_degree));
}

QString HXDataMarkProcessor::textReIm(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.size() < 2)
        return markNoDataText();
    return lines(line(registry().complex_real, number(values[0], with_sign), QString()),
                 line(registry().complex_imag, number(values[1], with_sign), QString()));
}

QString HXDataMarkProcessor::textSWR(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.isEmpty())
        return markNoDataText();
    // Two total reflections differ by inf - inf: no more a number than either of them.
    const QString value = std::isfinite(values[0]) ? number(values[0], with_sign) : registry().mark_inf;
    return line(registry().mark_swr, value, QString());
}

QString HXDataMarkProcessor::textImpedance(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.size() < 3)
        return markNoDataText();
    // A positive reactance is an inductance, any other a capacitance.
    const QString reactance =
        reactiveLine(values, with_sign, {NANO_PER_UNIT, &inductanceLine}, {PICO_PER_UNIT, &capacitanceLine});
    const QString ohm = spaced(registry().units_ohm);
    return lines(line(registry().mark_imp_r, number(values[0], with_sign), ohm),
                 line(registry().mark_imp_x, number(values[1], with_sign), ohm), reactance);
}

QString HXDataMarkProcessor::textAdmittance(const QVector<float>& values, const QPointF&,
                                            bool with_sign) const
{
    if (values.size() < 3)
        return markNoDataText();
    // A positive susceptance is a capacitance, any other an inductance.
    const QString susceptance =
        reactiveLine(values, with_sign, {PICO_PER_UNIT, &capacitanceLine}, {NANO_PER_UNIT, &inductanceLine});
    const QString millisiemens = spaced(registry().units_milli_siemens);
    return lines(line(registry().mark_adm_g, number(values[0] * THOUSAND, with_sign), millisiemens),
                 line(registry().mark_adm_b, number(values[1] * THOUSAND, with_sign), millisiemens),
                 susceptance);
}

QString HXDataMarkProcessor::textLoss(const QVector<float>&, const QPointF& point, bool with_sign) const
{
    if (!hasPosition(point) || !_chart_view || !_chart_view->getConfig())
        return markNoDataText();
    const auto loss_type = EHXLossType(_chart_view->getConfig()->getLossConfig()->getDomain());
    return line(registry().mark_loss, number(point.y(), with_sign, 3),
                spaced(EnumPrinter::toUnits(loss_type)));
}

QString HXDataMarkProcessor::textDTF(const QVector<float>&, const QPointF& point, bool with_sign) const
{
    if (!hasPosition(point) || !_chart_view || !_chart_view->getConfig())
        return markNoDataText();
    const auto domain = EHXDTFDomain(_chart_view->getConfig()->getDTFConfig()->getDomain());
    return lines(line(EnumPrinter::toString(domain) + QLatin1Char(':'), number(point.x(), with_sign),
                      spaced(EnumPrinter::toUnits(domain))),
                 line(registry().mark_lmag, number(point.y(), with_sign), spaced(registry().units_decibel)));
}

QString HXDataMarkProcessor::textAuto(const QVector<float>& values, const QPointF& point,
                                      bool with_sign) const
{
    switch (T(chartType())) {
    case T::SMITH:
        return textImpedance(values, point, with_sign);
    case T::POLAR:
        return textReIm(values, point, with_sign);
    case T::PHASE:
    case T::LOG_MAG:
        return textLogMagPhase(values, point, with_sign);
    case T::LIN_MAG:
        return textMagPhase(values, point, with_sign);
    case T::SWR:
        return textSWR(values, point, with_sign);
    case T::DTF:
        return textDTF(values, point, with_sign);
    case T::LOSS:
        return textLoss(values, point, with_sign);
    case T::UNWRAP_PHASE:
        if (!hasPosition(point))
            return markNoDataText();
        return line(registry().mark_ph, number(point.y(), with_sign), registry().units_degree);
    case T::GROUP_DELAY:
        if (!hasPosition(point))
            return markNoDataText();
        return line(registry().mark_group_delay, number(point.y(), with_sign),
                    spaced(registry().units_nano_second));
    case T::IMP_ABS:
    case T::IMP_RE:
    case T::IMP_IM:
        return line(registry().mark_resistance_short, number(point.y(), with_sign),
                    spaced(registry().units_ohm));
    default:
        return markNoDataText();
    }
}

QString HXDataMarkProcessor::capacitanceLine(float c, bool with_sign)
{
    return scaledLine(registry().mark_cap_c, c, with_sign, registry().units_pico_farad,
                      registry().units_nano_farad);
}

QString HXDataMarkProcessor::inductanceLine(float l, bool with_sign)
{
    return scaledLine(registry().mark_ind_l, l, with_sign, registry().units_nano_henry,
                      registry().units_micro_henry);
}

} // namespace ZChart::HX
