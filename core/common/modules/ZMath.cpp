/*
 * Formatting and numeric helpers for the UI and the device layer: tolerance comparison,
 * power-of-two rounding, decimal flooring, engineering prefixes, signed and justified text,
 * file-filter splitting, and an in-place single-precision radix-2 FFT. unitPrefix feeds
 * formatWithPrefix through a fixed prefix table. fft rounds the length up with nextPowerOfTwo,
 * grows the vector with padVector, reorders the samples by bit reversal and then runs the
 * butterfly stages. The only shared state is the constant prefix table.
 */
#include "core/common/modules/ZMath.h"

#include "core/common/Utility.h"

#include <QDebug>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ZCore::UtilityModules::ZMath {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int NO_PREFIX_INDEX = 4;
constexpr int LAST_PREFIX_INDEX = 10;
// The decimal exponents whose prefix index the rule below keeps inside the table.
constexpr int MIN_EXPONENT = -12;
constexpr int MAX_EXPONENT = 20;

// Maps a prefix index in 0..10 to its translation id; pico is index 0 and each step is a factor of
// 1000.
const char* prefixId(int index)
{
    // Entry NO_PREFIX_INDEX (4) holds the no-prefix id, so index minus 4, times 3, gives the
    // decimal exponent of the prefix.
    static constexpr std::array<const char*, LAST_PREFIX_INDEX + 1> ids = {
        "wb_units_pico", "wb_units_nano", "wb_units_micro", "wb_units_milli", "",
        "wb_units_kilo", "wb_units_mega", "wb_units_giga",  "wb_units_tera",  "wb_units_peta",
        "wb_units_exa"};
    // at() throws std::out_of_range for an index outside 0..10; unitPrefix only passes indices
    // inside that range.
    return ids.at(static_cast<std::size_t>(index));
}

} // namespace

QString tag()
{
    return QStringLiteral("Utility::ZMath");
}

bool isNear(double a, double b, double eps)
{
    // The bound is inclusive, so an eps of 0 asks for exact equality.
    return std::abs(a - b) <= eps;
}

quint32 nextPowerOfTwo(quint32 n)
{
    // Decrementing first keeps exact powers unchanged. For n = 5: 4 smears to 7, plus 1 gives 8.
    // For n = 8: 7 stays 7, giving 8.
    --n;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

qint32 lastIndex(qint32 n)
{
    return n >= 2 ? n - 1 : 0;
}

double floorToDecimals(double x, quint16 decimals)
{
    const double factor = std::pow(10.0, decimals);
    // Rounds toward minus infinity, not toward zero: 2.567 with 2 decimals gives floor(256.7) /
    // 100 = 2.56, but -2.561 gives -257 / 100 = -2.57.
    return std::floor(x * factor) / factor;
}

void rescaleX(QVector<QPointF>& points, quint64 divisor, double step)
{
    const double d = static_cast<double>(divisor);
    for (int k = 0; k < points.size(); ++k) {
        QPointF& point = points[k];
        // k is the point's position in the vector, so the offset grows by step for each point.
        point.setX(point.x() / d + k * step);
    }
}

quint32 hashStr(const QStringRef& text)
{
    // Goes through the constexpr overload, so a string and its UTF-8 literal hash to the same
    // value.
    return hashStr(text.toUtf8().constData());
}

QString unitPrefix(double x, double& mantissa)
{
    // Zero, infinity and NaN have no usable log10; they come back unchanged with no prefix.
    if (x == 0.0 || !std::isfinite(x)) {
        mantissa = x;
        return QString();
    }
    const double magnitude = std::abs(x);
    // p is the decimal exponent, e.g. 2 for 250 and -4 for 0.00025.
    const int p = static_cast<int>(std::floor(std::log10(magnitude)));
    int index = 0;
    double scaled = 0.0;
    if (p >= MIN_EXPONENT && p <= MAX_EXPONENT) {
        // The index is the prefix whose power the value lies at or above. For 1500, p = 3 and
        // round(14 / 3) = 5 (kilo). For 250, round(13 / 3) = 4 (none). For 0.00025, round(7 / 3) =
        // 2 (micro).
        index = static_cast<int>(std::round(std::max(p + 11, 0) / 3.0));
        // The value is brought to [1, 10) and then multiplied by 1, 10 or 100 according to p's
        // place in its group of three; p + 12 is never negative in this branch. 1500 gives 1.5 and
        // 0.00025 gives 2.5 * 100 = 250 micro.
        scaled = magnitude / std::pow(10.0, p) * std::pow(10.0, (p + 12) % 3);
    } else {
        // Beyond pico and exa the prefix stays at the end of the table and the mantissa follows it.
        index = p < MIN_EXPONENT ? 0 : LAST_PREFIX_INDEX;
        // The mantissa leaves [1, 1000) here: 1e-13 becomes 0.1 pico and 1e22 becomes 10000 exa.
        scaled = magnitude / std::pow(10.0, 3 * (index - NO_PREFIX_INDEX));
    }
    mantissa = x < 0.0 ? -scaled : scaled;
    const char* id = prefixId(index);
    // The no-prefix entry yields an empty QString instead of a translation lookup through qtTrId.
    return *id == '\0' ? QString() : qtTrId(id);
}

QString formatWithPrefix(double x, const QString& unit)
{
    double mantissa = 0.0;
    const QString prefix = unitPrefix(x, mantissa);
    // Precision -1 with 'g' writes the shortest text that reads back as the same double, so 1.5
    // stays "1.5".
    return QString::number(mantissa, 'g', -1) + QStringLiteral(" ") + prefix + unit;
}

QString justify(const QString& label, const QString& value, const QString& unit, QChar fill, int width)
{
    // With label "Gain", value "12", unit "dB", fill '.' and width 10, the label is padded to 6:
    // "Gain..12dB". If value and unit already exceed the width, the label is not padded at all.
    return label.leftJustified(width - (value.length() + unit.length()), fill, false) + value + unit;
}

QStringList splitFilters(const QString& text)
{
    if (!text.contains(QLatin1Char('(')))
        return {};
    // SkipEmptyParts drops the empty piece that a trailing ";;" would leave.
    return text.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

QString toSignedString(int x, bool withSign, bool plainZero)
{
    if (!withSign)
        return QString::number(x);
    // "%+i" alone would print 0 as "+0".
    if (plainZero && x == 0)
        return QStringLiteral("0");
    return QString::asprintf("%+i", x);
}

QString toSignedString(double x, char format, int precision, bool withSign)
{
    if (!withSign)
        return QString::number(x, format, precision);
    // A negative precision has no printf form; it means the default precision, as in QString::number.
    if (precision < 0)
        return QString::asprintf("%+f", x);
    // Precision 2 builds the format "%+.2f"; the format character is not used on this path.
    return QString::asprintf(QStringLiteral("%+.%1f").arg(precision).toLatin1().constData(), x);
}

QString formatKeyValues(const QStringRef& key, const QVector<QStringRef>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const QStringRef& value : values)
        texts.append(value.toString().remove(QChar(0)));
    return QStringLiteral("[ %1 ] = { %2 }").arg(key.toString(), texts.join(QStringLiteral(", ")));
}

QString uintToString(quint32 value)
{
    return QString::number(value);
}

void padVector(QVector<std::complex<float>>& samples, int size, float fillRe, float fillIm)
{
    if (samples.size() < size) {
        // Inserts the missing count at the end in one step, so the new elements are the last ones.
        samples.insert(samples.end(), size - samples.size(), std::complex<float>(fillRe, fillIm));
        return;
    }
    // This branch runs when the size is equal as well as when it is larger.
    Utility::logStep(tag(), "ZCore::UtilityModules::ZMath::padVector", QtWarningMsg);
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> vector size must be smaller than target size: %1 > %2")
                                .arg(samples.size())
                                .arg(size));
}

void fft(QVector<std::complex<float>>& samples, bool scale)
{
    if (samples.isEmpty())
        return;
    // The padded length is at least the current length; fft only calls padVector when the two
    // differ, so padVector always grows the vector here.
    const quint32 padded = nextPowerOfTwo(static_cast<quint32>(samples.size()));
    if (padded != static_cast<quint32>(samples.size())) {
        // No vector can hold more than INT_MAX samples, so such a length cannot be padded.
        if (padded == 0 || padded > static_cast<quint32>(std::numeric_limits<int>::max()))
            return;
        padVector(samples, static_cast<int>(padded), 0.0F, 0.0F);
    }
    const int n = samples.size();
    std::complex<float>* data = samples.data();

    // Bit-reversal permutation.
    for (int i = 0, j = 0; i < n; ++i) {
        // j runs through i's bit reversal, and swapping only when i < j exchanges each pair once.
        // For n = 8, i = 1 meets j = 4 and i = 3 meets j = 6.
        if (i < j)
            std::swap(data[i], data[j]);
        // Adds one to j from its top bit down: carried 1-bits are cleared, then the first 0-bit is
        // set.
        int bit = n >> 1;
        while (bit != 0 && (j & bit) != 0) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }

    // Butterflies; the twiddle advances by a recurrence, all in single precision.
    const auto pi = static_cast<float>(PI);
    // m is the half-size of the blocks being merged: 1, 2, 4, up to n / 2.
    for (int m = 1; m < n; m <<= 1) {
        const float theta = pi / static_cast<float>(m);
        const float halfSine = std::sin(theta / 2.0F);
        // t is cos(theta) - 1 written as -2 sin^2(theta / 2), which keeps precision when theta is
        // small.
        const float t = -2.0F * halfSine * halfSine;
        const float s = std::sin(theta);
        float wRe = 1.0F;
        float wIm = 0.0F;
        for (int k = 0; k < m; ++k) {
            for (int g = k; g < n; g += 2 * m) {
                const std::complex<float> a = data[g];
                const std::complex<float> b = data[g + m];
                // u is the twiddle times the odd half, written out in real and imaginary parts.
                const std::complex<float> u(wRe * b.real() - wIm * b.imag(), wRe * b.imag() + wIm * b.real());
                data[g + m] = a - u;
                data[g] = a + u;
            }
            // Rotating w by +theta, w * (1 + t + i s), yields e^(+i pi (k + 1) / m) at step k + 1;
            // this gives the transform its positive exponent.
            const float nextRe = wRe + (wRe * t - wIm * s);
            wIm = wIm + (wRe * s + wIm * t);
            wRe = nextRe;
        }
    }

    if (scale) {
        // The padded length n is the divisor, so zero padding lowers every scaled value.
        const float factor = 1.0F / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            data[i] *= factor;
    }
}

} // namespace ZCore::UtilityModules::ZMath
