#pragma once

#include <QDataStream>
#include <complex>

namespace ZCore {

// Complex values in a binary data stream: the real part, then the imaginary part, each a float in
// the stream's own byte order and precision.
class IFormatScanReplyBin {
public:
    using Complex = std::complex<float>;

    virtual ~IFormatScanReplyBin() = default;

    virtual void writeComplex(QDataStream& stream, const Complex& value) const
    {
        stream << value.real() << value.imag();
    }

    virtual void readComplex(QDataStream& stream, Complex& value) const
    {
        float re = 0.0f;
        float im = 0.0f;
        stream >> re >> im;
        value = Complex(re, im);
    }
};

} // namespace ZCore
