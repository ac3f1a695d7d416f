#pragma once

#include "EmuCalKit.h"

#include <complex>
#include <functional>

namespace TqsTest {

using EmuComplex = std::complex<double>;

// Error terms of a two-port measurement at one frequency.
struct EmuErrorTerms {
    EmuComplex ed{0.0, 0.0}; // directivity
    EmuComplex es{0.0, 0.0}; // source match
    EmuComplex er{1.0, 0.0}; // reflection tracking
    EmuComplex et{1.0, 0.0}; // transmission tracking

    static EmuErrorTerms ideal() { return {}; }
};

enum class EmuStandard { Open, Short, Load, Through };

// The device under test on the instrument's ports and the error terms between them and the readings.
// Reflection: M = Ed + Er·Γ / (1 - Es·Γ). Transmission: M = Et·S21. Open, short and load are the
// standards of a calibration kit, ideal unless a test gives a kit with real ones.
// Every function is a plain calculation; the owner serialises access.
class EmuDut {
public:
    using TermsFunction = std::function<EmuErrorTerms(double hz)>;
    using ResponseFunction = std::function<EmuComplex(double hz)>;

    // Starts with typicalTerms and a matched load attached.
    EmuDut();

    void setErrorTerms(const EmuErrorTerms& fixed);
    void setErrorTerms(TermsFunction terms);
    EmuErrorTerms errorTerms(double hz) const;

    // The kit whose standards attachStandard and measuredStandard use; ideal by default.
    void setCalKit(const EmuCalKit& kit) { m_kit = kit; }
    const EmuCalKit& calKit() const { return m_kit; }

    // Attaches a standard of the kit (ideal: open Γ = +1, short Γ = -1, load Γ = 0); through S11 = 0 and
    // S21 = 1. A later kit does not change what is attached.
    void attachStandard(EmuStandard standard);
    // Attaches a load of reflection gamma(f); transmission s21(f), none when empty.
    void attachLoad(ResponseFunction gamma, ResponseFunction s21 = {});

    EmuComplex actualS11(double hz) const;
    EmuComplex actualS21(double hz) const;
    EmuComplex measuredS11(double hz) const;
    EmuComplex measuredS21(double hz) const;

    // Actual S11 of a standard of a kit; 0 for the through.
    static EmuComplex standardReflection(const EmuCalKit& kit, EmuStandard standard, double hz);
    // What the instrument reads for a standard of the kit: S11 for open, short and load, S21 for through.
    EmuComplex measuredStandard(EmuStandard standard, double hz) const;

    // Reflection seen through a lossless line of length_m metres and the velocity factor, ended in a load
    // of reflection end_gamma: the wave crosses the line twice.
    static ResponseFunction delayLine(double length_m, double velocity_factor, EmuComplex end_gamma);

    static EmuComplex measureReflection(const EmuErrorTerms& terms, EmuComplex gamma);
    static EmuComplex measureTransmission(const EmuErrorTerms& terms, EmuComplex s21);
    static EmuComplex idealReflection(EmuStandard standard);

    // Smooth, clearly non-ideal terms over 0..9 GHz: small directivity and source match with phase
    // slopes, tracking a little below 1 with the delay of the test cables.
    static EmuErrorTerms typicalTerms(double hz);

private:
    TermsFunction m_terms;
    EmuCalKit m_kit;
    ResponseFunction m_s11;
    ResponseFunction m_s21;
};

} // namespace TqsTest
