#pragma once

#include <QtGlobal>

namespace ZCore {

// A frequency in Hz.
class TFrequency {
public:
    TFrequency() = default;
    TFrequency(double hz) : _hz(hz) {}
    // For constants written in a unit: TFrequency(8800, 1000000) is 8800 MHz.
    TFrequency(double mantissa, quint64 multiplier) : _hz(static_cast<double>(multiplier) * mantissa) {}

    static TFrequency zero();

    double hz() const { return _hz; }
    double mhz() const { return _hz / 1e6; }

    bool operator<(const TFrequency& other) const { return _hz < other._hz; }
    bool operator>(const TFrequency& other) const { return _hz > other._hz; }
    // Written as negations, so both are true when a value is NaN.
    bool operator<=(const TFrequency& other) const { return !(*this > other); }
    bool operator>=(const TFrequency& other) const { return !(*this < other); }

private:
    double _hz = 0.0;
};

} // namespace ZCore
