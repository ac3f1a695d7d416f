/*
 * Models the device on the ports as functions of frequency: the stored error-terms function and
 * the attached S11 and S21 functions are evaluated on each call. The measured values combine them
 * through the one-port reflection formula and through transmission tracking. Attaching a standard
 * captures the kit as it is at that moment, so setCalKit must come before attachStandard for the
 * standard to use that kit.
 */
#include "EmuDut.h"

#include <cmath>

namespace TqsTest {

namespace {

const double TWO_PI = 2.0 * M_PI;
const double SPEED_OF_LIGHT = 299792458.0; // m/s

// Turns the delay into a phase slope: at 1 GHz a 1 ns delay subtracts 2π, a full turn, so the
// phase wraps back to where it started.
EmuComplex delayed(double magnitude, double phase, double delaySeconds, double hz)
{
    return std::polar(magnitude, phase - TWO_PI * hz * delaySeconds);
}

} // namespace

EmuDut::EmuDut() : m_terms(&EmuDut::typicalTerms)
{
    attachStandard(EmuStandard::Load);
}

void EmuDut::setErrorTerms(const EmuErrorTerms& fixed)
{
    // The lambda holds its own copy of the terms, so every frequency gets the same values and
    // later changes to the caller's variable do not reach the dut.
    m_terms = [fixed](double) { return fixed; };
}

void EmuDut::setErrorTerms(TermsFunction terms)
{
    // An empty function falls back to typicalTerms, so m_terms is never empty and errorTerms can
    // always call it.
    m_terms = terms ? std::move(terms) : TermsFunction(&EmuDut::typicalTerms);
}

EmuErrorTerms EmuDut::errorTerms(double hz) const
{
    return m_terms(hz);
}

void EmuDut::attachStandard(EmuStandard standard)
{
    const EmuComplex s21 = standard == EmuStandard::Through ? EmuComplex(1.0, 0.0) : EmuComplex(0.0, 0.0);
    m_s21 = [s21](double) { return s21; };
    // The kit is captured by value, so a later setCalKit leaves the attached standard as it is;
    // for the through, standardReflection gives S11 = 0.
    m_s11 = [kit = m_kit, standard](double hz) { return standardReflection(kit, standard, hz); };
}

void EmuDut::attachLoad(ResponseFunction gamma, ResponseFunction s21)
{
    // Empty functions become zero responses, so actualS11 and actualS21 never call an empty
    // std::function.
    m_s11 = gamma ? std::move(gamma) : ResponseFunction([](double) { return EmuComplex(); });
    m_s21 = s21 ? std::move(s21) : ResponseFunction([](double) { return EmuComplex(); });
}

EmuComplex EmuDut::actualS11(double hz) const
{
    return m_s11(hz);
}

EmuComplex EmuDut::actualS21(double hz) const
{
    return m_s21(hz);
}

EmuComplex EmuDut::measuredS11(double hz) const
{
    return measureReflection(errorTerms(hz), actualS11(hz));
}

EmuComplex EmuDut::measuredS21(double hz) const
{
    return measureTransmission(errorTerms(hz), actualS21(hz));
}

EmuComplex EmuDut::standardReflection(const EmuCalKit& kit, EmuStandard standard, double hz)
{
    // An ideal kit skips the per-frequency models and uses the fixed values of idealReflection.
    if (kit.isIdeal())
        return idealReflection(standard);
    switch (standard) {
    case EmuStandard::Open:
        return kit.openReflection(hz);
    case EmuStandard::Short:
        return kit.shortReflection(hz);
    case EmuStandard::Load:
        return kit.loadReflection(hz);
    case EmuStandard::Through:
        break;
    }
    // Reached only for the through, which has no reflection of its own.
    return {0.0, 0.0};
}

EmuComplex EmuDut::measuredStandard(EmuStandard standard, double hz) const
{
    const EmuErrorTerms terms = errorTerms(hz);
    // The through is always measured as a perfect S21 = 1, whatever the kit holds.
    if (standard == EmuStandard::Through)
        return measureTransmission(terms, EmuComplex(1.0, 0.0));
    return measureReflection(terms, standardReflection(m_kit, standard, hz));
}

EmuComplex EmuDut::measureReflection(const EmuErrorTerms& t, EmuComplex gamma)
{
    // With ideal terms (ed 0, er 1, es 0) gamma comes back unchanged; with es = 0.1 and Γ = 1, the
    // result is 1/0.9 ≈ 1.111 before ed is added.
    return t.ed + t.er * gamma / (1.0 - t.es * gamma);
}

EmuComplex EmuDut::measureTransmission(const EmuErrorTerms& t, EmuComplex s21)
{
    return t.et * s21;
}

EmuComplex EmuDut::idealReflection(EmuStandard standard)
{
    switch (standard) {
    case EmuStandard::Open:
        return {1.0, 0.0};
    case EmuStandard::Short:
        return {-1.0, 0.0};
    case EmuStandard::Load:
    case EmuStandard::Through:
        break;
    }
    return {0.0, 0.0};
}

EmuDut::ResponseFunction EmuDut::delayLine(double length_m, double velocity_factor, EmuComplex end_gamma)
{
    // Example: 0.1 m at velocity factor 0.66 gives 2·0.1/(0.66·299792458) ≈ 1.01 ns for the round
    // trip.
    const double round_trip_s = 2.0 * length_m / (velocity_factor * SPEED_OF_LIGHT);
    return [round_trip_s, end_gamma](double hz) {
        return end_gamma * std::polar(1.0, -TWO_PI * hz * round_trip_s);
    };
}

EmuErrorTerms EmuDut::typicalTerms(double hz)
{
    // x runs from 0 to 1 across 0..9 GHz, so each magnitude moves linearly; at 9 GHz ed reaches
    // 0.05, er 0.85 and et 0.76.
    const double x = hz / 9.0e9;
    EmuErrorTerms t;
    t.ed = delayed(0.03 + 0.02 * x, 0.4, 0.15e-9, hz);
    t.es = delayed(0.06 + 0.04 * x, -1.1, 0.25e-9, hz);
    t.er = delayed(0.93 - 0.08 * x, 0.0, 0.70e-9, hz);
    t.et = delayed(0.88 - 0.12 * x, 0.0, 1.10e-9, hz);
    return t;
}

} // namespace TqsTest
