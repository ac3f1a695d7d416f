#pragma once

#include "core/services/abstract/TCalibKit.h"

#include <cmath>
#include <complex>
#include <limits>

namespace ZData {

// One-port error model shared by the vector modes. With M measured and Γ actual:
//     M = Ed + Er·Γ / (1 - Es·Γ)
// Ed directivity, Es source match, Er reflection tracking; Δ = Ed·Es - Er.
class TOnePortErrorModel {
public:
    using CF = std::complex<float>;
    using CD = std::complex<double>;

    // Solution of Ed + Γk·Mk·Es - Γk·Δ = Mk over three standards, in double.
    struct TSolvedTerms {
        CD ed;
        CD es;
        CD delta;
    };

    // The terms the correction uses, in float.
    struct TTerms {
        CF ed;
        CF es;
        CF er;
    };

    static constexpr double Z0 = 50.0;

    // Reflection of the kit's standards at f (Hz), offset delays included.
    static CD shortReflection(double f, const TCalibKit& kit);
    static CD openReflection(double f, const TCalibKit& kit);
    static CD loadReflection(double f, const TCalibKit& kit);

    // Terms from the measured short, open and load with the standards modelled by the kit. A
    // degenerate set (the determinant vanishes) gives Ed = 0, Es = 0, Δ = -1: the identity.
    static TSolvedTerms computeErrorTerms(float f, CF ms, CF mo, CF ml, const TCalibKit& kit);
    // To float, with Er = Ed·Es - Δ.
    static TTerms toTerms(const TSolvedTerms& solved);
    // Terms for ideal standards: open +1, short -1, load 0. False when the measured open and short
    // lie closer than 1e-6 and no terms can be solved.
    static bool idealTerms(CF mo, CF ms, CF ml, TTerms& out);
    // Γ = (M - Ed) / (Es·M + Er - Es·Ed); den receives the divisor.
    static CF correct(CF m, const TTerms& terms, CF& den);

    // Scaled (Smith) division. A divisor that is zero, or has an infinite or NaN part, gives NaN in
    // both parts, so a correction that cannot be made never yields a finite value.
    template <typename T> static std::complex<T> divide(std::complex<T> a, std::complex<T> b)
    {
        const T nan = std::numeric_limits<T>::quiet_NaN();
        const T br = b.real();
        const T bi = b.imag();
        if (!std::isfinite(br) || !std::isfinite(bi) || (br == T(0) && bi == T(0)))
            return {nan, nan};
        if (std::abs(br) >= std::abs(bi)) {
            const T r = bi / br;
            const T den = br + bi * r;
            return {(a.real() + a.imag() * r) / den, (a.imag() - a.real() * r) / den};
        }
        const T r = br / bi;
        const T den = bi + br * r;
        return {(a.real() * r + a.imag()) / den, (a.imag() * r - a.real()) / den};
    }

    template <typename T> static bool isFinite(std::complex<T> v)
    {
        return std::isfinite(v.real()) && std::isfinite(v.imag());
    }
};

} // namespace ZData
