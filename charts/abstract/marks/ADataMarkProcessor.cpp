/*
 * Turns a scan point into the numbers a mark reports, and those numbers into the lines of its
 * label. registerMarkTypes fills two hashes keyed by mark type, one of value functions and one of
 * text functions, from a single table of member-function pointers. markValues, markDeltaValues and
 * markText only look up and call those entries. The automatic marks dispatch on the subclass's
 * chartType(), and the subclass also supplies the reference resistance, the loss unit and the DTF
 * domain texts. Impedance and admittance values carry the point's frequency so that the text side
 * can turn a reactance or susceptance into a capacitance or inductance.
 */
#include "charts/abstract/marks/ADataMarkProcessor.h"

#include "charts/abstract/Reflection.h"
#include "core/common/modules/ZMath.h"
#include "core/managers/TranslateRegistry.h"

#include <cmath>
#include <complex>
#include <limits>

namespace ZChart::Marks {

namespace {

namespace ZMath = ZCore::UtilityModules::ZMath;
namespace R = Abstract::Reflection;

// Chart and mark types every vector mode numbers alike.
enum SharedChart : quint16 {
    // dataAuto and textAuto switch on these numbers, so a mode's own chart types must use other
    // values to reach the ...Other hooks.
    SMITH = 0,
    POLAR = 1,
    PHASE = 2,
    LIN_MAG = 3,
    LOG_MAG = 4,
    SWR = 5,
    DTF = 6,
    LOSS = 7
};
// These are the keys of both hashes. The loss and DTF marks get no value function, so markValues
// returns nothing for them and their text reads the mark position instead.
enum SharedMark : quint16 {
    M_TRACE = 0,
    M_RE_IM = 1,
    M_MAG = 2,
    M_LMAG = 3,
    M_SWR = 4,
    M_IMPED = 5,
    M_ADMIT = 6,
    M_LOSS = 7,
    M_DTF_POINT = 8,
    M_DTF_PEAK = 9,
    M_MIN_VALUE = 10,
    M_MAX_VALUE = 11
};

constexpr double MARK_PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;
// Scales from farads to pF and from henries to nH, the units capacitanceLine and inductanceLine
// expect.
constexpr float PICO_PER_UNIT = 1e12F;
constexpr float NANO_PER_UNIT = 1e9F;
// THOUSAND is the step between the small and large unit in scaledLine and the
// siemens-to-millisiemens factor; MILLION is where scaledLine gives up and prints the infinity
// text.
constexpr float THOUSAND = 1000.0F;
constexpr float MILLION = 1e6F;

const ZCore::LM::TranslateRegistry& registry()
{
    // Every label, unit and no-data text comes from this translation singleton.
    return ZCore::LM::TranslateRegistry::instance();
}

QString spaced(const QString& unit)
{
    // Prefixes a space so the value and a non-empty unit stay apart; lines without a unit pass an
    // empty QString instead of calling this.
    return QLatin1Char(' ') + unit;
}

QString lines(const QString& first, const QString& second)
{
    // Each argument is already a justified line; these overloads only stack them.
    return QStringLiteral("%1\n%2").arg(first, second);
}

QString lines(const QString& first, const QString& second, const QString& third)
{
    return QStringLiteral("%1\n%2\n%3").arg(first, second, third);
}

// Whole hertz of the frequency value.
double wholeHz(float frequency)
{
    // The element formulas use whole hertz, so a fractional part of the frequency never enters
    // them.
    return double(std::trunc(frequency));
}

QString scaledLine(const QString& label, float value, bool with_sign, const QString& small_unit,
                   const QString& large_unit)
{
    // A zero frequency or zero reactance divides by zero upstream and lands here as infinity,
    // printed as the infinity text with no unit.
    if (!std::isfinite(value))
        return ADataMarkProcessor::line(label, registry().mark_inf, QString());
    // Differences of two marks may be negative: the unit follows the magnitude.
    if (std::abs(value) < THOUSAND)
        return ADataMarkProcessor::line(label, ADataMarkProcessor::number(value, with_sign),
                                        spaced(small_unit));
    // Between 1000 and 1e6 the value is divided by 1000: 4700 pF prints as 4.70 with the nF unit.
    if (std::abs(value) < MILLION)
        return ADataMarkProcessor::line(label, ADataMarkProcessor::number(value / THOUSAND, with_sign),
                                        spaced(large_unit));
    // 1e6 or more in the small unit is reported as infinity too.
    return ADataMarkProcessor::line(label, registry().mark_inf, QString());
}

// The element a reactance (or susceptance) v at frequency f stands for: v * scale / (2 pi f) when v is
// positive, scale / (2 pi (-v) f) otherwise, each written by its own line in its scaled unit.
struct TReactiveElement {
    // Multiplier from the SI unit to the small display unit (1e9 for nH, 1e12 for pF).
    float scale;
    // Formatter for the element, capacitanceLine or inductanceLine.
    QString (*line)(float value, bool with_sign);
};

float positiveElement(float v, float frequency, const TReactiveElement& positive)
{
    // Example: X = 31.4 Ohm at 1e6 Hz with scale 1e9 gives 31.4e9 / 6.283e6, about 4997 nH,
    // printed as 5.00 uH.
    return v * positive.scale / float(wholeHz(frequency) * TWO_PI);
}

float otherElement(float v, float frequency, const TReactiveElement& other)
{
    // Example: X = -159.15 Ohm at 1e6 Hz with scale 1e12 gives 1e12 / (2 pi * 159.15 * 1e6), about
    // 1000 pF, printed as 1.00 nF.
    return other.scale / float(double(-v * 2.0F) * MARK_PI * wholeHz(frequency));
}

// values: [_, v, f] of one mark, or the delta layout [_, dv, f, v of the reference, f of the reference]:
// then the sign of the mark's own v picks the element, and each side is that element at its own
// frequency.
QString reactiveLine(const QVector<float>& values, bool with_sign, const TReactiveElement& positive,
                     const TReactiveElement& other)
{
    // The delta layout is told apart only by its length of five values.
    if (values.size() >= ADataMarkProcessor::REACTIVE_DELTA_SIZE) {
        // dv + v of the reference restores the mark's own v, since markDeltaValues stored dv as
        // v(a) - v(b).
        const float own = values[1] + values[3];
        if (own > 0.0F)
            return positive.line(positiveElement(own, values[2], positive) -
                                     positiveElement(values[3], values[4], positive),
                                 with_sign);
        // Both sides use the element picked by the mark's own sign, even when the reference's v
        // has the other sign.
        return other.line(otherElement(own, values[2], other) - otherElement(values[3], values[4], other),
                          with_sign);
    }
    // A zero reactance takes the other branch and ends up as infinity.
    if (values[1] > 0.0F)
        return positive.line(positiveElement(values[1], values[2], positive), with_sign);
    return other.line(otherElement(values[1], values[2], other), with_sign);
}

} // namespace

QString markNoDataText()
{
    return registry().mark_no_data;
}

ADataMarkProcessor::ADataMarkProcessor() = default;

ADataMarkProcessor::~ADataMarkProcessor() = default;

QString ADataMarkProcessor::line(const QString& label, const QString& value, const QString& unit)
{
    // Pads between the label and the value with spaces so that each line is LINE_WIDTH characters
    // wide.
    return ZMath::justify(label, value, unit, QLatin1Char(' '), LINE_WIDTH);
}

QString ADataMarkProcessor::number(double x, bool with_sign, int precision)
{
    // Fixed notation at the given precision; with_sign puts "+" in front of positive numbers.
    return ZMath::toSignedString(x, 'f', precision, with_sign);
}

void ADataMarkProcessor::registerMarkTypes()
{
    // Binds this object and a member-function pointer into the callable form the hashes store.
    const auto value = [this](ValueFunction function) {
        return [this, function](const ZData::TScanPoint& point) { return (this->*function)(point); };
    };
    const auto text = [this](TextFunction function) {
        return [this, function](const QVector<float>& values, const QPointF& point, bool with_sign) {
            return (this->*function)(values, point, with_sign);
        };
    };
    // Clearing first means a repeated call rebuilds the same two tables instead of mixing in old
    // entries.
    _values.clear();
    _texts.clear();
    using P = ADataMarkProcessor;
    // The min and max value marks report exactly like the trace mark.
    const struct {
        quint16 type;
        ValueFunction value;
        TextFunction text;
    } rows[] = {
        {M_TRACE, &P::dataAuto, &P::textAuto},
        {M_RE_IM, &P::dataReIm, &P::textReIm},
        {M_MAG, &P::dataMagPhase, &P::textMagPhase},
        {M_LMAG, &P::dataLogMagPhase, &P::textLogMagPhase},
        {M_SWR, &P::dataSWR, &P::textSWR},
        {M_IMPED, &P::dataImpedance, &P::textImpedance},
        {M_ADMIT, &P::dataAdmittance, &P::textAdmittance},
        {M_LOSS, nullptr, &P::textLoss},
        {M_DTF_POINT, nullptr, &P::textDTF},
        {M_DTF_PEAK, nullptr, &P::textDTF},
        {M_MIN_VALUE, &P::dataAuto, &P::textAuto},
        {M_MAX_VALUE, &P::dataAuto, &P::textAuto},
    };
    for (const auto& row : rows) {
        // Rows without a value function get only a text entry.
        if (row.value)
            _values.insert(row.type, value(row.value));
        _texts.insert(row.type, text(row.text));
    }
}

QVector<float> ADataMarkProcessor::markValues(quint16 mark_type, const ZData::TScanPoint& point) const
{
    const auto entry = _values.constFind(mark_type);
    // An unknown mark type gives an empty vector, which every text function turns into the no-data
    // text.
    return entry == _values.constEnd() ? QVector<float>() : (*entry)(point);
}

QVector<float> ADataMarkProcessor::markDeltaValues(quint16 mark_type, const ZData::TScanPoint& a,
                                                   const ZData::TScanPoint& b) const
{
    const auto entry = _values.constFind(mark_type);
    if (entry == _values.constEnd())
        return {};
    // Both points go through the same value function, so the two layouts match.
    QVector<float> delta = (*entry)(a);
    const QVector<float> reference = (*entry)(b);
    // Example: a = [50, 31.4, 1e6] and b = [50, 10, 2e6] give [0, 21.4, 1e6, 10, 2e6]; a's
    // frequency stays in slot 2 and b's reactance and frequency are appended.
    if (isReactive(mark_type) && delta.size() == 3 && reference.size() == 3) {
        // An element is read at its own mark's frequency: a difference of frequencies means nothing to it.
        delta[0] -= reference[0];
        delta[1] -= reference[1];
        delta << reference[1] << reference[2];
        return delta;
    }
    // Only the common length is subtracted. Two infinite SWRs give NaN here, which textSWR prints
    // as infinity.
    for (int i = 0; i < delta.size() && i < reference.size(); ++i)
        delta[i] -= reference[i];
    return delta;
}

QString ADataMarkProcessor::markText(quint16 mark_type, const QVector<float>& values, const QPointF& point,
                                     bool with_sign) const
{
    const auto entry = _texts.constFind(mark_type);
    // A mark type never registered gets the no-data text, not an empty string.
    return entry == _texts.constEnd() ? markNoDataText() : (*entry)(values, point, with_sign);
}

bool ADataMarkProcessor::isReactive(quint16 mark_type) const
{
    // True exactly when the value function returns [R or G, X or B, f]; trace-like marks do so
    // only on the Smith chart, where dataAuto gives the impedance.
    switch (mark_type) {
    case M_IMPED:
    case M_ADMIT:
        return true;
    case M_TRACE:
    case M_MIN_VALUE:
    case M_MAX_VALUE:
        return chartType() == SMITH;
    default:
        return false;
    }
}

QVector<float> ADataMarkProcessor::dataMagPhase(const ZData::TScanPoint& point) const
{
    return {R::magnitude(point.value), R::phaseDegrees(point.value)};
}

QVector<float> ADataMarkProcessor::dataLogMagPhase(const ZData::TScanPoint& point) const
{
    // Example: |G| = 0.1 gives -20 dB; |G| = 0 gives minus infinity.
    return {20.0F * std::log10(R::magnitude(point.value)), R::phaseDegrees(point.value)};
}

QVector<float> ADataMarkProcessor::dataReIm(const ZData::TScanPoint& point) const
{
    // Both parts are multiplied by 1000, and textReIm prints them without a unit.
    return {point.value.real() * 1000.0F, point.value.imag() * 1000.0F};
}

QVector<float> ADataMarkProcessor::dataSWR(const ZData::TScanPoint& point) const
{
    const float m = R::magnitude(point.value);
    // Total reflection or more has no finite SWR (the formula would turn negative).
    if (m >= 1.0F)
        return {std::numeric_limits<float>::infinity()};
    // Example: m = 0.5 gives (1.5) / (0.5) = 3.
    return {(1.0F + m) / (1.0F - m)};
}

QVector<float> ADataMarkProcessor::dataImpedance(const ZData::TScanPoint& point) const
{
    const std::complex<float> z = R::impedance(point.value, refResistance());
    // The frequency is narrowed to float so that it fits the value vector.
    return {z.real(), z.imag(), float(point.frequency)};
}

QVector<float> ADataMarkProcessor::dataAdmittance(const ZData::TScanPoint& point) const
{
    const std::complex<float> z = R::impedance(point.value, refResistance());
    // Admittance is 1 / z, computed through R::divide.
    const std::complex<float> y = R::divide(std::complex<float>(1.0F, 0.0F), z);
    return {y.real(), y.imag(), float(point.frequency)};
}

QVector<float> ADataMarkProcessor::dataAuto(const ZData::TScanPoint& point) const
{
    const quint16 chart_type = chartType();
    switch (chart_type) {
    case SMITH:
        return dataImpedance(point);
    case POLAR:
        return dataReIm(point);
    case PHASE:
    // The phase chart shows the same log-magnitude and phase pair as the log-magnitude chart.
    case LOG_MAG:
        return dataLogMagPhase(point);
    case LIN_MAG:
        return dataMagPhase(point);
    case SWR:
        return dataSWR(point);
    case DTF:
    case LOSS:
        // DTF and loss marks take their text from the mark position, so they need no values.
        return {};
    default:
        return dataAutoOther(chart_type, point);
    }
}

QVector<float> ADataMarkProcessor::dataAutoOther(quint16, const ZData::TScanPoint&) const
{
    // A mode without its own chart types reports nothing there.
    return {};
}

QString ADataMarkProcessor::textMagPhase(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    // Fewer values than expected, such as the empty vector of an unknown type, fall back to the
    // no-data text.
    if (values.size() < 2)
        return markNoDataText();
    return lines(line(registry().mark_mag, number(values[0], with_sign), QString()),
                 line(registry().mark_ph, number(values[1], with_sign), registry().units_degree));
}

QString ADataMarkProcessor::textLogMagPhase(const QVector<float>& values, const QPointF&,
                                            bool with_sign) const
{
    if (values.size() < 2)
        return markNoDataText();
    return lines(line(registry().mark_lmag, number(values[0], with_sign), spaced(registry().units_decibel)),
                 line(registry().mark_ph, number(values[1], with_sign), registry().units_degree));
}

QString ADataMarkProcessor::textReIm(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.size() < 2)
        return markNoDataText();
    return lines(line(registry().complex_real, number(values[0], with_sign), QString()),
                 line(registry().complex_imag, number(values[1], with_sign), QString()));
}

QString ADataMarkProcessor::textSWR(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.isEmpty())
        return markNoDataText();
    // Two total reflections differ by inf - inf: no more a number than either of them.
    const QString value = std::isfinite(values[0]) ? number(values[0], with_sign) : registry().mark_inf;
    return line(registry().mark_swr, value, QString());
}

QString ADataMarkProcessor::textImpedance(const QVector<float>& values, const QPointF&, bool with_sign) const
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

QString ADataMarkProcessor::textAdmittance(const QVector<float>& values, const QPointF&, bool with_sign) const
{
    if (values.size() < 3)
        return markNoDataText();
    // A positive susceptance is a capacitance, any other an inductance.
    const QString susceptance =
        reactiveLine(values, with_sign, {PICO_PER_UNIT, &capacitanceLine}, {NANO_PER_UNIT, &inductanceLine});
    const QString millisiemens = spaced(registry().units_milli_siemens);
    // Siemens times 1000 gives mS: G = 0.02 S prints as 20.00 mS.
    return lines(line(registry().mark_adm_g, number(values[0] * THOUSAND, with_sign), millisiemens),
                 line(registry().mark_adm_b, number(values[1] * THOUSAND, with_sign), millisiemens),
                 susceptance);
}

QString ADataMarkProcessor::textLoss(const QVector<float>&, const QPointF& point, bool with_sign) const
{
    // No position, or no unit from the subclass, gives the no-data text. The loss value is the
    // chart Y, printed with three decimals.
    const std::optional<QString> units = hasPosition(point) ? lossUnits() : std::nullopt;
    if (!units)
        return markNoDataText();
    return line(registry().mark_loss, number(point.y(), with_sign, 3), spaced(*units));
}

QString ADataMarkProcessor::textDTF(const QVector<float>&, const QPointF& point, bool with_sign) const
{
    const std::optional<std::pair<QString, QString>> domain =
        hasPosition(point) ? dtfDomainTexts() : std::nullopt;
    if (!domain)
        return markNoDataText();
    // The first line is the chart X in the domain's unit, the second the chart Y in dB.
    return lines(line(domain->first + QLatin1Char(':'), number(point.x(), with_sign), spaced(domain->second)),
                 line(registry().mark_lmag, number(point.y(), with_sign), spaced(registry().units_decibel)));
}

QString ADataMarkProcessor::textChartResistance(const QPointF& point, bool with_sign) const
{
    // Prints the chart Y as a resistance in Ohm, on a single line.
    return line(registry().mark_resistance_short, number(point.y(), with_sign), spaced(registry().units_ohm));
}

QString ADataMarkProcessor::textAuto(const QVector<float>& values, const QPointF& point, bool with_sign) const
{
    // Mirrors dataAuto case by case, so the values passed in should come from dataAuto on the same
    // chart type.
    const quint16 chart_type = chartType();
    switch (chart_type) {
    case SMITH:
        return textImpedance(values, point, with_sign);
    case POLAR:
        return textReIm(values, point, with_sign);
    case PHASE:
    case LOG_MAG:
        return textLogMagPhase(values, point, with_sign);
    case LIN_MAG:
        return textMagPhase(values, point, with_sign);
    case SWR:
        return textSWR(values, point, with_sign);
    case DTF:
        return textDTF(values, point, with_sign);
    case LOSS:
        return textLoss(values, point, with_sign);
    default:
        return textAutoOther(chart_type, values, point, with_sign);
    }
}

QString ADataMarkProcessor::textAutoOther(quint16, const QVector<float>&, const QPointF&, bool) const
{
    // Any chart type not handled by a mode shows the no-data text.
    return markNoDataText();
}

QString ADataMarkProcessor::capacitanceLine(float c, bool with_sign)
{
    // Capacitance stays in pF below 1000 and switches to nF above that.
    return scaledLine(registry().mark_cap_c, c, with_sign, registry().units_pico_farad,
                      registry().units_nano_farad);
}

QString ADataMarkProcessor::inductanceLine(float l, bool with_sign)
{
    // Inductance stays in nH below 1000 and switches to uH above that.
    return scaledLine(registry().mark_ind_l, l, with_sign, registry().units_nano_henry,
                      registry().units_micro_henry);
}

} // namespace ZChart::Marks
