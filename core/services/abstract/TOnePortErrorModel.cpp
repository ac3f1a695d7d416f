/*
 * Turns measured short, open and load reflections into one-port error terms and applies them to
 * measured points. The shortReflection, openReflection and loadReflection functions give each
 * standard's actual reflection at a frequency, in double, from the kit's polynomials and offset
 * delays. computeErrorTerms solves the three standard equations with those values, toTerms narrows
 * the result to float and derives Er, and correct inverts the model for each measured point.
 * idealTerms skips the kit and takes the standards as +1, -1 and 0.
 */
#include "core/services/abstract/TOnePortErrorModel.h"

namespace ZData {

namespace {

using CD = TOnePortErrorModel::CD;
using CF = TOnePortErrorModel::CF;

const double PI = 3.14159265358979323846;

// Reflection of an impedance in a Z0 system.
CD reflectionOf(CD z)
{
    // Example: z = 50 gives zn = 1 and Γ = 0; z = 0 gives Γ = -1.
    const CD zn = z / TOnePortErrorModel::Z0;
    return TOnePortErrorModel::divide(zn - 1.0, zn + 1.0);
}

// Two-way phase of an offset delay: exp(j·(-4π·f)·τ).
CD offsetDelay(double f, double delay)
{
    // Two-way travel, hence 4π: f = 1 GHz and τ = 10 ps give an angle of -0.04π rad.
    const double angle = -4.0 * PI * f * delay;
    return {std::cos(angle), std::sin(angle)};
}

CD widen(CF v)
{
    return {static_cast<double>(v.real()), static_cast<double>(v.imag())};
}

CF narrow(CD v)
{
    return {static_cast<float>(v.real()), static_cast<float>(v.imag())};
}

} // namespace

CD TOnePortErrorModel::shortReflection(double f, const TCalibKit& kit)
{
    const double omega = 2.0 * PI * f;
    // Reactance of the frequency-dependent short inductance, ωL(f).
    const double x =
        omega * (kit.short_l0 + kit.short_l1 * f + kit.short_l2 * f * f + kit.short_l3 * f * f * f);
    return reflectionOf({0.0, x}) * offsetDelay(f, kit.short_delay);
}

CD TOnePortErrorModel::openReflection(double f, const TCalibKit& kit)
{
    const double omega = 2.0 * PI * f;
    const double b = omega * (kit.open_c0 + kit.open_c1 * f + kit.open_c2 * f * f + kit.open_c3 * f * f * f);
    // Without capacitance the open is ideal, and its offset delay is not applied.
    if (!(std::abs(b) >= 1e-300))
        return {1.0, 0.0};
    // Impedance of the capacitance, 1/(jωC) = -j/(ωC), normalised by Z0.
    const CD zn(0.0, -1.0 / (Z0 * b));
    return divide(zn - 1.0, zn + 1.0) * offsetDelay(f, kit.open_delay);
}

CD TOnePortErrorModel::loadReflection(double f, const TCalibKit& kit)
{
    const double omega = 2.0 * PI * f;
    return reflectionOf({kit.load_resistance, omega * kit.load_inductance}) * offsetDelay(f, kit.load_delay);
}

TOnePortErrorModel::TSolvedTerms TOnePortErrorModel::computeErrorTerms(float f, CF ms_, CF mo_, CF ml_,
                                                                       const TCalibKit& kit)
{
    const double fd = static_cast<double>(f);
    const CD gs = shortReflection(fd, kit);
    const CD go = openReflection(fd, kit);
    const CD gl = loadReflection(fd, kit);
    const CD ms = widen(ms_);
    const CD mo = widen(mo_);
    const CD ml = widen(ml_);

    // Cramer's rule over the three standards.
    const CD d = mo * go * (gl - gs) + ml * gl * (gs - go) + ms * gs * (go - gl);
    if (std::hypot(d.real(), d.imag()) <= 1e-300)
        return {CD(0.0, 0.0), CD(0.0, 0.0), CD(-1.0, 0.0)};
    TSolvedTerms t;
    t.ed = divide(ms * gl * go * (mo - ml) - ms * gs * (gl * mo - go * ml) - mo * ml * gs * (go - gl), d);
    t.es = divide(gl * mo - go * ml + ms * (go - gl) - gs * (mo - ml), d);
    t.delta = -divide(ml * mo * (go - gl) + ms * (gs * (mo - ml) - mo * go + gl * ml), d);
    return t;
}

TOnePortErrorModel::TTerms TOnePortErrorModel::toTerms(const TSolvedTerms& solved)
{
    TTerms t;
    t.ed = narrow(solved.ed);
    t.es = narrow(solved.es);
    // Follows from the header's definition Δ = Ed·Es - Er.
    t.er = t.ed * t.es - narrow(solved.delta);
    return t;
}

bool TOnePortErrorModel::idealTerms(CF mo, CF ms, CF ml, TTerms& out)
{
    const CF span = mo - ms;
    if (std::hypot(span.real(), span.imag()) < 1e-6f)
        return false;
    // An ideal load reflects nothing, so its measurement is the directivity itself.
    out.ed = ml;
    out.es = divide(mo + ms - 2.0f * out.ed, span);
    out.er = divide(2.0f * (out.ed * ms - mo * ms + out.ed * mo - out.ed * out.ed), span);
    return true;
}

CF TOnePortErrorModel::correct(CF m, const TTerms& t, CF& den)
{
    // The divisor is handed back so the caller can inspect it; divide yields NaN when it is zero.
    den = t.es * m + t.er - t.es * t.ed;
    return divide(m - t.ed, den);
}

} // namespace ZData
