#pragma once

#include <QChar>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVector>
#include <complex>

namespace ZCore::UtilityModules::ZMath {

QString tag();

bool isNear(double a, double b, double eps);
// Smallest power of two not below n; 0 gives 0.
quint32 nextPowerOfTwo(quint32 n);
// n - 1 for n >= 2, otherwise 0.
qint32 lastIndex(qint32 n);
double floorToDecimals(double x, quint16 decimals);
// In place: x of point k becomes x / divisor + k * step.
void rescaleX(QVector<QPointF>& points, quint64 divisor, double step);

// 28-bit string hash; the device option codes are this hash of their keys. Bytes are taken as signed.
constexpr quint32 hashStr(const char* text)
{
    quint32 h = 0;
    for (; *text != '\0'; ++text) {
        const quint32 t = h * 16U + static_cast<quint32>(static_cast<qint8>(*text));
        h = (t ^ ((t >> 23) & 0x1E0U)) & 0x0FFFFFFFU;
    }
    return h;
}
// The hash of the UTF-8 bytes.
quint32 hashStr(const QStringRef& text);

// Engineering prefix of x (translated text of pico .. exa, empty for none); writes x scaled to it.
QString unitPrefix(double x, double& mantissa);
// "<mantissa> <prefix><unit>", e.g. "1.5 kHz".
QString formatWithPrefix(double x, const QString& unit);
// The label padded with the fill character so that label, value and unit take width characters;
// a longer label is kept whole.
QString justify(const QString& label, const QString& value, const QString& unit, QChar fill, int width);
// File dialog filters "A (*.a);;B (*.b)" as a list; a text without "(" gives an empty list.
QStringList splitFilters(const QString& text);
// "%+i" with sign; plainZero writes 0 without "+".
QString toSignedString(int x, bool withSign, bool plainZero);
// With sign always fixed-point with the precision ("%+.2f"); without sign QString::number.
QString toSignedString(double x, char format, int precision, bool withSign);
// "[ key ] = { v1, v2 }" with NUL characters removed from the values.
QString formatKeyValues(const QStringRef& key, const QVector<QStringRef>& values);
QString uintToString(quint32 value);

// Appends the fill value until the vector has size elements; a vector that is not shorter is
// left as it is with a warning.
void padVector(QVector<std::complex<float>>& samples, int size, float fillRe, float fillIm);
// In-place radix-2 transform with the positive exponent, X[f] = sum x[n] e^(+2 pi i f n / N).
// A length that is not a power of two is first padded with zeros; scale divides by the padded length.
void fft(QVector<std::complex<float>>& samples, bool scale);
// The same transform under the name the time-domain views use.
inline void inverseFFT(QVector<std::complex<float>>& samples, bool normalise)
{
    fft(samples, normalise);
}

} // namespace ZCore::UtilityModules::ZMath
