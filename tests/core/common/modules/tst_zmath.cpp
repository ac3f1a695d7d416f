/*
 * Tests ZMath: the compile-time string hash, power-of-two rounding, small numeric and string
 * formatters, SI unit prefixes, and the FFT. UnitTranslator is installed once, before any test
 * runs, so prefix lookups return fixed English letters, and every test function gets a fresh
 * LogCapture. The FFT tests compare the library result with directTransform, a plain
 * double-precision sum that uses the same positive-exponent kernel. Its input is seeded random
 * samples, so any failing row can be reproduced.
 */
#include "core/common/modules/ZMath.h"

#include "support/LogCapture.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTranslator>
#include <cmath>
#include <limits>
#include <optional>

namespace ZMath = ZCore::UtilityModules::ZMath;
using Samples = QVector<std::complex<float>>;

namespace {

// English texts of the unit prefixes, so that the tests see which entry was chosen.
class UnitTranslator : public QTranslator {
public:
    // The prefix letter is found by source text alone; context, disambiguation and count are
    // ignored, and any other text gets an empty string.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        static const QHash<QByteArray, QString> texts = {
            {"wb_units_pico", QStringLiteral("p")},       {"wb_units_nano", QStringLiteral("n")},
            {"wb_units_micro", QStringLiteral("\u03bc")}, {"wb_units_milli", QStringLiteral("m")},
            {"wb_units_kilo", QStringLiteral("k")},       {"wb_units_mega", QStringLiteral("M")},
            {"wb_units_giga", QStringLiteral("G")},       {"wb_units_tera", QStringLiteral("T")},
            {"wb_units_peta", QStringLiteral("P")},       {"wb_units_exa", QStringLiteral("E")}};
        return texts.value(QByteArray(sourceText));
    }
    // This translator loads no file, so the base class would call it empty; the override makes it
    // count as holding translations.
    bool isEmpty() const override { return false; }
};

// X[f] = sum x[n] e^(+2 pi i f n / N), in double precision.
QVector<std::complex<double>> directTransform(const Samples& input, bool scale)
{
    // Each output bin sums all n inputs, so the cost is n squared: about a million terms at 1024
    // samples, which is still quick for a test.
    const int n = input.size();
    QVector<std::complex<double>> output(n);
    for (int f = 0; f < n; ++f) {
        std::complex<double> sum;
        for (int k = 0; k < n; ++k) {
            // f is converted to double first, so the whole angle is computed in double precision.
            const double angle = 2.0 * M_PI * static_cast<double>(f) * k / n;
            sum += std::complex<double>(input[k]) * std::polar(1.0, angle);
        }
        output[f] = scale ? sum / static_cast<double>(n) : sum;
    }
    return output;
}

Samples randomSamples(int size, QRandomGenerator& random)
{
    // Real and imaginary parts are each uniform in [-1, 1), since generateDouble gives [0, 1).
    Samples samples(size);
    for (auto& sample : samples)
        sample = {static_cast<float>(random.generateDouble() * 2.0 - 1.0),
                  static_cast<float>(random.generateDouble() * 2.0 - 1.0)};
    return samples;
}

} // namespace

class TestZMath : public QObject {
    Q_OBJECT

    UnitTranslator _translator;
    std::optional<LogCapture> _log;

private slots:
    // Installing it once here makes every unitPrefix and formatWithPrefix call below see the
    // letters above.
    void initTestCase() { QVERIFY(QCoreApplication::installTranslator(&_translator)); }

    void init() { _log.emplace(); }
    void cleanup() { _log.reset(); }

    void hashStr_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<uint>("hash");
        // Each row pins the exact hash of a key, so any change to the hash function shows up here.
        QTest::newRow("BW") << QByteArray("BW") << 1143U;
        QTest::newRow("PC") << QByteArray("PC") << 1347U;
        QTest::newRow("PR") << QByteArray("PR") << 1362U;
        QTest::newRow("SR") << QByteArray("SR") << 1410U;
        QTest::newRow("RFI") << QByteArray("RFI") << 22185U;
        QTest::newRow("RFO") << QByteArray("RFO") << 22191U;
        QTest::newRow("RFP") << QByteArray("RFP") << 22192U;
        // The empty key hashes to 0.
        QTest::newRow("empty") << QByteArray("") << 0U;
        QTest::newRow("long key folds into 28 bits") << QByteArray("max_slice_points_long_key") << 149210857U;
        QTest::newRow("byte above 0x7F is negative") << QByteArray("\xC3") << 0x0FFFFE23U;
        QTest::newRow("two-byte character") << QByteArray("\xC3\xA9") << 268427321U;
    }

    void hashStr()
    {
        QFETCH(QByteArray, key);
        QFETCH(uint, hash);
        QCOMPARE(ZMath::hashStr(key.constData()), hash);
        // The text overload is checked only where the bytes survive a UTF-8 round trip; for the
        // two-byte row it must hash the single character é to the same value as its two UTF-8
        // bytes.
        const QString text = QString::fromUtf8(key);
        if (text.toUtf8() == key) // a lone lead byte has no text form
            QCOMPARE(ZMath::hashStr(QStringRef(&text)), hash);
    }

    void hashStrIsConstant()
    {
        static_assert(ZMath::hashStr("BW") == 1143U, "usable for enumerator values");
        const QString reply = QStringLiteral("SR=1,2;BW=10");
        // midRef(7, 2) of SR=1,2;BW=10 is BW (indices 7 and 8), so hashing the slice must stop at
        // the view's length and not run on to the rest of the reply.
        QCOMPARE(ZMath::hashStr(reply.midRef(7, 2)), 1143U);
    }

    void nextPowerOfTwo_data()
    {
        QTest::addColumn<uint>("n");
        QTest::addColumn<uint>("result");
        // 0 maps to 0, not 1.
        QTest::newRow("0") << 0U << 0U;
        QTest::newRow("1") << 1U << 1U;
        QTest::newRow("2") << 2U << 2U;
        QTest::newRow("3") << 3U << 4U;
        QTest::newRow("5") << 5U << 8U;
        QTest::newRow("8") << 8U << 8U;
        QTest::newRow("1000") << 1000U << 1024U;
        QTest::newRow("1025") << 1025U << 2048U;
        QTest::newRow("2^31") << 0x80000000U << 0x80000000U;
        // Above 2^31 the next power does not fit in 32 bits, and the result wraps to 0.
        QTest::newRow("above 2^31 wraps") << 0x80000001U << 0U;
    }

    void nextPowerOfTwo()
    {
        QFETCH(uint, n);
        QTEST(ZMath::nextPowerOfTwo(n), "result");
    }

    void smallArithmetic()
    {
        // The result is the count minus one, held at 0 for zero and negative counts.
        QCOMPARE(ZMath::lastIndex(-1), 0);
        QCOMPARE(ZMath::lastIndex(0), 0);
        QCOMPARE(ZMath::lastIndex(1), 0);
        QCOMPARE(ZMath::lastIndex(2), 1);
        QCOMPARE(ZMath::lastIndex(1000), 999);

        QVERIFY(ZMath::isNear(1.0, 1.0 + 1e-7, 1e-6));
        // The tolerance is inclusive: a difference of exactly 0.5, which binary represents
        // exactly, still counts as near.
        QVERIFY(ZMath::isNear(0.0, 0.5, 0.5));
        QVERIFY(ZMath::isNear(-2.0, -2.0, 0.0));
        QVERIFY(!ZMath::isNear(1.0, 1.1, 0.05));
        // NaN is never near anything, even with a wide tolerance.
        QVERIFY(!ZMath::isNear(1.0, std::numeric_limits<double>::quiet_NaN(), 1.0));

        QCOMPARE(ZMath::floorToDecimals(1.239, 2), 1.23);
        // Flooring goes toward minus infinity, so -1.231 becomes -1.24, not -1.23.
        QCOMPARE(ZMath::floorToDecimals(-1.231, 2), -1.24);
        QCOMPARE(ZMath::floorToDecimals(2.99, 0), 2.0);
        // 8.8 has no exact binary form; the floored result must still compare equal to it.
        QCOMPARE(ZMath::floorToDecimals(8.8, 3), 8.8);

        QCOMPARE(ZMath::uintToString(0), QStringLiteral("0"));
        QCOMPARE(ZMath::uintToString(4294967295U), QStringLiteral("4294967295"));
    }

    void rescaleX()
    {
        QVector<QPointF> points = {{1e6, -1.0}, {2e6, -2.0}, {3e6, -3.0}};
        // Each x is divided by 1,000,000 and the point at index i gains i times the step: index 2
        // becomes 3e6 / 1e6 + 2 * 1e-9.
        ZMath::rescaleX(points, 1000000, 1e-9);
        QCOMPARE(points.at(0), QPointF(1.0, -1.0));
        QCOMPARE(points.at(1).x(), 2.0 + 1e-9);
        QCOMPARE(points.at(2).x(), 3.0 + 2e-9);
        // QCOMPARE compares doubles fuzzily, so this exact inequality confirms the step really was
        // added.
        QVERIFY(points.at(1).x() != 2.0);
        QCOMPARE(points.at(2).y(), -3.0);

        QVector<QPointF> none;
        ZMath::rescaleX(none, 1000000, 1.0);
        QVERIFY(none.isEmpty());
    }

    void unitPrefix_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("mantissa");
        QTest::addColumn<QString>("prefix");
        // The mantissa is x divided by the chosen power of 1000, so 1500 gives 1.5 with k.
        QTest::newRow("1500") << 1500.0 << 1.5 << "k";
        QTest::newRow("15000") << 15000.0 << 15.0 << "k";
        QTest::newRow("150000") << 150000.0 << 150.0 << "k";
        QTest::newRow("0.015") << 0.015 << 15.0 << "m";
        QTest::newRow("0.5") << 0.5 << 500.0 << "m";
        QTest::newRow("7") << 7.0 << 7.0 << "";
        QTest::newRow("150") << 150.0 << 150.0 << "";
        QTest::newRow("999") << 999.0 << 999.0 << "";
        // 999 keeps no prefix, while 1000 is the first value to get k.
        QTest::newRow("1000") << 1000.0 << 1.0 << "k";
        QTest::newRow("8.8 GHz") << 8.8e9 << 8.8 << "G";
        QTest::newRow("3 MHz") << 3e6 << 3.0 << "M";
        QTest::newRow("2.5e-6") << 2.5e-6 << 2.5 << QStringLiteral("\u03bc");
        QTest::newRow("1e-9") << 1e-9 << 1.0 << "n";
        QTest::newRow("pico") << 1e-12 << 1.0 << "p";
        QTest::newRow("tera") << 4e12 << 4.0 << "T";
        QTest::newRow("peta") << 4e15 << 4.0 << "P";
        QTest::newRow("exa") << 1e18 << 1.0 << "E";
        QTest::newRow("largest in table") << 5e20 << 500.0 << "E";
        // Outside the table and the logarithm's domain.
        QTest::newRow("zero") << 0.0 << 0.0 << "";
        QTest::newRow("negative") << -1500.0 << -1.5 << "k";
        QTest::newRow("negative small") << -0.015 << -15.0 << "m";
        // Values below the table clamp to p, so the mantissa drops under 1: 5e-13 / 1e-12 = 0.5.
        QTest::newRow("below pico") << 5e-13 << 0.5 << "p";
        QTest::newRow("far below pico") << 1e-15 << 0.001 << "p";
        // Values above the table clamp to E, so the mantissa grows past 999: 1e21 / 1e18 = 1000.
        QTest::newRow("beyond exa") << 1e21 << 1000.0 << "E";
        QTest::newRow("far beyond exa") << 2e24 << 2e6 << "E";
        QTest::newRow("negative beyond exa") << -1e21 << -1000.0 << "E";
        // Even the smallest subnormal and the largest double stay clamped to the two table ends.
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min()
                                            << std::numeric_limits<double>::denorm_min() / 1e-12 << "p";
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << std::numeric_limits<double>::max() / 1e18 << "E";
        // Infinity and NaN come back as the mantissa, with an empty prefix.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN()
                             << std::numeric_limits<double>::quiet_NaN() << "";
    }

    void unitPrefix()
    {
        QFETCH(double, x);
        // The mantissa starts at an unusual value, so a row fails if the helper does not write it.
        double mantissa = -12345.0;
        QTEST(ZMath::unitPrefix(x, mantissa), "prefix");
        QTEST(mantissa, "mantissa");
    }

    void formatWithPrefix_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("kHz") << 1000.0 << "Hz"
                             << "1 kHz";
        QTest::newRow("Hz") << 500.0 << "Hz"
                            << "500 Hz";
        // The mantissa 1.234567 is printed with six significant digits, giving 1.23457.
        QTest::newRow("six digits") << 1234567.0 << "Hz"
                                    << "1.23457 MHz";
        QTest::newRow("zero") << 0.0 << "Hz"
                              << "0 Hz";
        QTest::newRow("negative") << -2.5e6 << "Hz"
                                  << "-2.5 MHz";
        // Clamped mantissas are printed as they are, such as 1000 EHz and 0.001 pF.
        QTest::newRow("beyond exa") << 1e21 << "Hz"
                                    << "1000 EHz";
        QTest::newRow("below pico") << 1e-15 << "F"
                                    << "0.001 pF";
        QTest::newRow("micro") << 1.5e-6 << "s" << QStringLiteral("1.5 \u03bcs");
    }

    void formatWithPrefix()
    {
        QFETCH(double, x);
        QFETCH(QString, unit);
        QTEST(ZMath::formatWithPrefix(x, unit), "text");
    }

    void justify_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QChar>("fill");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        // Fill characters go between label and value so the total reaches the width: Freq (4) plus
        // 10MHz (5) is 9, so width 12 adds three dots.
        QTest::newRow("padded") << "Freq"
                                << "10"
                                << "MHz" << QChar('.') << 12 << "Freq...10MHz";
        QTest::newRow("exact fit") << "Freq"
                                   << "10"
                                   << "MHz" << QChar('.') << 9 << "Freq10MHz";
        // When the parts already exceed the width, nothing is cut and no fill is added.
        QTest::newRow("label not shortened") << "Frequency"
                                             << "10"
                                             << "MHz" << QChar('.') << 12 << "Frequency10MHz";
        QTest::newRow("value wider than width") << "A"
                                                << "12345"
                                                << "Hz" << QChar(' ') << 3 << "A12345Hz";
        // S11: (4), +1.25 (5) and " dB" (3) total 12, so width 20 inserts eight spaces.
        QTest::newRow("marker line") << "S11:"
                                     << "+1.25"
                                     << " dB" << QChar(' ') << 20 << "S11:        +1.25 dB";
        // With an empty label, the fill pads the value on the left: one character at width 4 gets
        // three dashes.
        QTest::newRow("empty label") << ""
                                     << "1"
                                     << "" << QChar('-') << 4 << "---1";
    }

    void justify()
    {
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        QFETCH(QChar, fill);
        QFETCH(int, width);
        QTEST(ZMath::justify(label, value, unit, fill, width), "text");
    }

    void splitFilters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("two") << "Config (*.yaml);;Log file (*.log)"
                             << QStringList{"Config (*.yaml)", "Log file (*.log)"};
        QTest::newRow("one") << "All (*)" << QStringList{"All (*)"};
        QTest::newRow("empty parts dropped")
            << ";;Text (*.txt);;;;Log (*.log);;" << QStringList{"Text (*.txt)", "Log (*.log)"};
        // Parts without a parenthesis are not kept, so a and b give an empty list.
        QTest::newRow("separators without parenthesis") << "a;;b" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void splitFilters()
    {
        QFETCH(QString, text);
        QTEST(ZMath::splitFilters(text), "filters");
    }

    void toSignedInt_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<bool>("plainZero");
        QTest::addColumn<QString>("text");
        // withSign adds a plus to positive values and zero; plainZero drops that plus for zero
        // only.
        QTest::newRow("zero signed") << 0 << true << false << "+0";
        QTest::newRow("zero plain") << 0 << true << true << "0";
        QTest::newRow("zero unsigned") << 0 << false << false << "0";
        QTest::newRow("negative signed") << -3 << true << false << "-3";
        QTest::newRow("negative plain") << -3 << true << true << "-3";
        QTest::newRow("negative unsigned") << -3 << false << false << "-3";
        QTest::newRow("positive signed") << 5 << true << true << "+5";
        QTest::newRow("positive unsigned") << 5 << false << true << "5";
        // The minimum int must print all ten digits with a single minus sign.
        QTest::newRow("minimum") << std::numeric_limits<int>::min() << true << false << "-2147483648";
    }

    void toSignedInt()
    {
        QFETCH(int, x);
        QFETCH(bool, withSign);
        QFETCH(bool, plainZero);
        QTEST(ZMath::toSignedString(x, withSign, plainZero), "text");
    }

    void toSignedDouble_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<char>("format");
        QTest::addColumn<int>("precision");
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<QString>("text");
        // With a sign, the format letter is ignored and fixed notation is used at the given
        // precision; unsigned values keep the given format.
        QTest::newRow("signed ignores exponent format") << 2.5 << 'e' << 2 << true << "+2.50";
        QTest::newRow("unsigned keeps format") << 2.5 << 'e' << 2 << false << "2.50e+00";
        QTest::newRow("signed zero") << 0.0 << 'f' << 2 << true << "+0.00";
        QTest::newRow("signed negative") << -12.345 << 'f' << 1 << true << "-12.3";
        // Signed 'g' prints three decimals in fixed notation, while unsigned 'g' prints three
        // significant digits.
        QTest::newRow("signed general") << 1234.5 << 'g' << 3 << true << "+1234.500";
        QTest::newRow("unsigned general") << 1234.5 << 'g' << 3 << false << "1.23e+03";
        // Zero decimals round 7.6 up to 8.
        QTest::newRow("signed no decimals") << 7.6 << 'f' << 0 << true << "+8";
        // A negative precision falls back to six decimals.
        QTest::newRow("signed negative precision") << 3.25 << 'f' << -1 << true << "+3.250000";
        QTest::newRow("unsigned negative precision") << 3.25 << 'f' << -1 << false << "3.250000";
        // A negative value that rounds to zero keeps its minus, as printf writes it.
        QTest::newRow("unsigned -0.004 at 2") << -0.004 << 'f' << 2 << false << "-0.00";
        // An exact negative zero loses its minus, unlike a small negative value that rounds to
        // zero.
        QTest::newRow("unsigned negative zero") << -0.0 << 'f' << 2 << false << "0.00";
        QTest::newRow("signed -0.004 at 2") << -0.004 << 'f' << 2 << true << "-0.00";
        QTest::newRow("signed -0.0004 at 3") << -0.0004 << 'f' << 3 << true << "-0.000";
        QTest::newRow("unsigned -0.4 at 0") << -0.4 << 'f' << 0 << false << "-0";
        // -0.006 rounds away from zero to -0.01.
        QTest::newRow("unsigned -0.006 at 2") << -0.006 << 'f' << 2 << false << "-0.01";
        QTest::newRow("signed -0.006 at 2") << -0.006 << 'f' << 2 << true << "-0.01";
        QTest::newRow("unsigned tiny at default precision") << -1e-9 << 'f' << -1 << false << "-0.000000";
    }

    void toSignedDouble()
    {
        QFETCH(double, x);
        QFETCH(char, format);
        QFETCH(int, precision);
        QFETCH(bool, withSign);
        QTEST(ZMath::toSignedString(x, format, precision, withSign), "text");
    }

    void formatKeyValues()
    {
        // The 15 characters include two NULs; splitting after XX= gives 12, ab NUL c, an empty
        // part and 7 NUL, and the expected text shows that the NULs are dropped while the empty
        // value is kept.
        const QString reply = QString::fromLatin1("XX=12,ab\0c,,7\0", 15);
        const QVector<QStringRef> values = reply.midRef(3).split(QLatin1Char(','));
        QCOMPARE(ZMath::formatKeyValues(reply.leftRef(2), values),
                 QStringLiteral("[ XX ] = { 12, abc, , 7 }"));
        // With no values, the braces hold only their two spaces.
        QCOMPARE(ZMath::formatKeyValues(reply.leftRef(2), {}), QStringLiteral("[ XX ] = {  }"));
    }

    void padVectorAppends()
    {
        Samples samples = {{1.0F, 1.0F}};
        // Copies of (2, 3) are appended until the size reaches 4, so three are added.
        ZMath::padVector(samples, 4, 2.0F, 3.0F);
        QCOMPARE(samples, (Samples{{1.0F, 1.0F}, {2.0F, 3.0F}, {2.0F, 3.0F}, {2.0F, 3.0F}}));
        Samples empty;
        ZMath::padVector(empty, 2, 0.0F, 0.0F);
        QCOMPARE(empty, (Samples{{0.0F, 0.0F}, {0.0F, 0.0F}}));
        QVERIFY(_log->texts().isEmpty());
    }

    void padVectorRefuses_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("target");
        // A target that is not larger than the current size leaves the vector unchanged and logs
        // the entry line and a message with both sizes.
        QTest::newRow("larger") << 4 << 3;
        QTest::newRow("equal") << 3 << 3;
        QTest::newRow("negative target") << 1 << -5;
    }

    void padVectorRefuses()
    {
        QFETCH(int, size);
        QFETCH(int, target);
        Samples samples(size, {1.0F, -1.0F});
        const Samples before = samples;
        ZMath::padVector(samples, target, 0.0F, 0.0F);
        QCOMPARE(samples, before);
        QCOMPARE(_log->texts(),
                 (QStringList{QStringLiteral("Utility::ZMath >> ZCore::UtilityModules::ZMath::padVector.."),
                              QStringLiteral("Utility::ZMath >> vector size must be smaller than target "
                                             "size: %1 > %2")
                                  .arg(size)
                                  .arg(target)}));
    }

    void fftMatchesDirectTransform_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("scale");
        // Powers of two are tested with and without scaling, then sizes that fft must pad.
        for (const int size : {2, 4, 8, 64, 1024})
            for (const bool scale : {false, true})
                QTest::addRow("%d%s", size, scale ? " scaled" : "") << size << scale;
        QTest::newRow("3 pads to 4") << 3 << true;
        QTest::newRow("5 pads to 8") << 5 << false;
        QTest::newRow("1000 pads to 1024") << 1000 << true;
    }

    void fftMatchesDirectTransform()
    {
        QFETCH(int, size);
        QFETCH(bool, scale);
        // The seed, size * 7 + scale, differs for every row, so each row has its own fixed
        // samples.
        QRandomGenerator random(static_cast<quint32>(size * 7 + scale));
        Samples samples = randomSamples(size, random);
        Samples padded = samples;
        // resize fills new elements with zero, so the reference also checks that fft pads with
        // zeros up to the next power of two.
        padded.resize(static_cast<int>(ZMath::nextPowerOfTwo(static_cast<quint32>(size))));
        const QVector<std::complex<double>> expected = directTransform(padded, scale);

        ZMath::fft(samples, scale);
        QCOMPARE(samples.size(), padded.size());
        // The tolerance is relative to the largest reference magnitude, because float arithmetic
        // over 1024 points cannot match the double sums exactly.
        double peak = 0.0;
        for (const auto& value : expected)
            peak = std::max(peak, std::abs(value));
        for (int f = 0; f < samples.size(); ++f) {
            const double error = std::abs(std::complex<double>(samples[f]) - expected[f]);
            // Each bin may differ from the reference by at most 1e-4 of the peak.
            if (error > 1e-4 * peak)
                QFAIL(qPrintable(QStringLiteral("bin %1: error %2, peak %3").arg(f).arg(error).arg(peak)));
        }
        // Valid input, padded or not, must log nothing.
        QVERIFY(_log->texts().isEmpty());
    }

    void fftUsesPositiveExponent()
    {
        // e^(-2 pi i 3 n / 8) lands in bin 3 only with the kernel e^(+2 pi i f n / N).
        Samples tone(8);
        // With scaling on, bin 3 sums eight ones and divides by 8, giving 1, while every other bin
        // cancels to 0.
        for (int n = 0; n < 8; ++n)
            tone[n] = std::polar(1.0F, static_cast<float>(-2.0 * M_PI * 3 * n / 8));
        ZMath::fft(tone, true);
        for (int f = 0; f < 8; ++f) {
            QVERIFY2(std::abs(tone[f] - std::complex<float>(f == 3 ? 1.0F : 0.0F, 0.0F)) < 1e-5F,
                     qPrintable(QString::number(f)));
        }
    }

    void fftSmallSizes()
    {
        // An empty input stays empty, and a single sample is unchanged with or without scaling,
        // since dividing by 1 changes nothing.
        Samples none;
        ZMath::fft(none, true);
        QVERIFY(none.isEmpty());

        Samples one = {{2.5F, -1.5F}};
        ZMath::fft(one, true);
        QCOMPARE(one, (Samples{{2.5F, -1.5F}}));
        ZMath::fft(one, false);
        QCOMPARE(one, (Samples{{2.5F, -1.5F}}));

        // Three ones are padded to four with a zero, so unscaled bin 0 is their sum, 3.
        Samples three = {{1.0F, 0.0F}, {1.0F, 0.0F}, {1.0F, 0.0F}};
        ZMath::fft(three, false);
        QCOMPARE(three.size(), 4);
        QCOMPARE(three[0], std::complex<float>(3.0F, 0.0F));
        QVERIFY(_log->texts().isEmpty());
    }

    void inverseFFTIsTheScaledTransform()
    {
        // Twelve samples pad to 16 in both calls, and the comparison is exact, so the two calls
        // must do the same arithmetic, not merely agree within rounding.
        QRandomGenerator random(99);
        Samples a = randomSamples(12, random);
        Samples b = a;
        ZMath::fft(a, true);
        ZMath::inverseFFT(b, true);
        QCOMPARE(a, b);
    }
};

QTEST_GUILESS_MAIN(TestZMath)
#include "tst_zmath.moc"
