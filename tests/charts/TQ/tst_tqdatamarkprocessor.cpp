// The reflectometer data mark processor on a stand-in chart view whose data scan comes from the VNA_TQ
// preset: values by mark type and the 20-column label lines, byte for byte.
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/TQDataMarkProcessor.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "core/services/TQ/STQDataScan.h"

#include "support/TQChartFixtures.h"
#include "support/TwoPortServices.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>

using namespace ZChart::TQ;
using T = ETQChartType;
using M = ETQMarkType;
using TqsTest::TQCharts::ChartHost;
using ZData::TScanPoint;

namespace {

constexpr quint64 F_100MHZ = 100000000;
const float INF = std::numeric_limits<float>::infinity();
// A point whose text is built from its position and not from values gets this x of -1e9; the LOSS
// and DTF rows below expect such a point to read "No data."
const QPointF NO_POSITION(-1e9, 5.0);

// The reflection of an impedance on 50 Ohm.
TScanPoint ofImpedance(std::complex<float> z, quint64 hz = F_100MHZ)
{
    // Reflection coefficient on a fixed 50 Ohm: z = 150 gives (150 - 50) / (150 + 50) = 0.5, and z
    // = 50 gives 0. The value is therefore only exact while the scan's reference resistance is
    // off, as init() leaves it.
    const std::complex<float> g = (z - 50.0F) / (z + 50.0F);
    return {hz, g};
}

TScanPoint at(float re, float im = 0.0F, quint64 hz = F_100MHZ)
{
    // Builds a point directly from the reflection coefficient rather than from an impedance, so
    // the expected mark values can be worked out by hand from re and im.
    return {hz, {re, im}};
}

// Equal lengths, infinities equal, finite values within 1e-4 relative.
bool near(const QVector<float>& got, const QVector<float>& expected)
{
    // A size mismatch fails at once, so an empty expected vector checks that the processor
    // returned no values at all.
    if (got.size() != expected.size())
        return false;
    for (int i = 0; i < got.size(); ++i) {
        // The tolerance is relative with a floor of 1: expected 500 allows 0.05, while expected 0
        // or -0.25 allows 1e-4 absolute.
        const float tolerance = 1e-4F * std::max(1.0F, std::abs(expected[i]));
        // An infinity must match exactly, because inf - inf is NaN and would fail the <= test; the
        // negated <= also fails on a NaN result.
        if (std::isinf(expected[i]) ? got[i] != expected[i] : !(std::abs(got[i] - expected[i]) <= tolerance))
            return false;
    }
    return true;
}

// Every line of a label is exactly as wide as the marks table's column.
bool fillsColumns(const QString& text)
{
    // A trailing '\n' would produce an empty last line of width 0, so text that ends in a newline
    // fails this check.
    const QStringList lines = text.split('\n');
    return std::all_of(lines.begin(), lines.end(),
                       [](const QString& line) { return line.size() == TQDataMarkProcessor::LINE_WIDTH; });
}

} // namespace

class TestTQDataMarkProcessor : public QObject {
    Q_OBJECT

    ChartHost _host;
    // Created once in initTestCase and shared by every row; each test steers it only through the
    // host's config and the data scan.
    std::unique_ptr<TQDataMarkProcessor> _processor;

    ZTQChartConfig& config() { return *_host.config; }
    TQDataMarkProcessor& processor() { return *_processor; }

    // The chart type, and the DTF domain and loss scale of its configuration.
    void useChart(T type, quint16 option = 0)
    {
        // Only the chart type, DTF domain and loss domain change between rows; every other setting
        // carries over from earlier tests.
        config().setChartType(quint16(type));
        // Both domains get the same option because a row sets only one of them; the other is not
        // read for that row's mark.
        config().getDTFConfig()->setDomain(option);
        config().getLossConfig()->setDomain(option);
    }

private slots:
    void initTestCase()
    {
        TqsTest::TQCharts::dataScan();
        // The data scan fixture is fetched first, and the processor is then built on the host.
        _processor = std::make_unique<TQDataMarkProcessor>(&_host);
        // Called before any markValues or markText call in this class.
        _processor->initFactoryMethods();
    }

    void init()
    {
        // init runs before every test function, so the Russian set by russianTexts cannot leak
        // into the English string comparisons.
        TqsTest::useLanguage(QStringLiteral("en"));
        auto& scan = TqsTest::TQCharts::dataScan();
        // With the correction off, Z0 is 50 Ohm; referenceResistance turns it on and this resets
        // it for every later test.
        scan.setRefResistEnabled(false);
    }

    void values_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("chart");
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<QVector<float>>("values");

        // The third IMPED or ADMIT value is the point's frequency as a float; at() and ofImpedance
        // default to 100 MHz.
        const float f = float(F_100MHZ);
        const int lin = int(T::LIN_MAG);
        // RE_IM scales both parts by 1000: 0.5 and -0.25 give 500 and -250.
        QTest::newRow("RE_IM") << int(M::RE_IM) << lin << 0.5F << -0.25F << QVector<float>{500.0F, -250.0F};
        // 0 - j0.5 has magnitude 0.5 and phase -90 degrees.
        QTest::newRow("MAG") << int(M::MAG) << lin << 0.0F << -0.5F << QVector<float>{0.5F, -90.0F};
        // 20·log10(0.5) = -6.0206 dB, with phase 0 for a real coefficient.
        QTest::newRow("LMAG") << int(M::LMAG) << lin << 0.5F << 0.0F << QVector<float>{-6.0206F, 0.0F};
        // SWR = (1 + |g|) / (1 - |g|) = 1.5 / 0.5 = 3.
        QTest::newRow("SWR 0.5") << int(M::SWR) << lin << 0.5F << 0.0F << QVector<float>{3.0F};
        // |g| = 1 gives infinity, and so does |g| = 1.2 in the next row, rather than a negative
        // SWR.
        QTest::newRow("SWR total reflection") << int(M::SWR) << lin << -1.0F << 0.0F << QVector<float>{INF};
        QTest::newRow("SWR above 1") << int(M::SWR) << lin << 1.2F << 0.0F << QVector<float>{INF};
        // g = 0 is a matched load: R = Z0 = 50, X = 0 and the point's frequency. ADMIT gives 1/50
        // = 0.02 S.
        QTest::newRow("IMPED match") << int(M::IMPED) << lin << 0.0F << 0.0F
                                     << QVector<float>{50.0F, 0.0F, f};
        QTest::newRow("ADMIT match") << int(M::ADMIT) << lin << 0.0F << 0.0F
                                     << QVector<float>{0.02F, 0.0F, f};
        // LOSS and DTF marks return no values from a scan point; their text is built from the
        // marker position instead.
        QTest::newRow("LOSS") << int(M::LOSS) << int(T::LOSS) << 0.5F << 0.0F << QVector<float>{};
        QTest::newRow("DTF_POINT") << int(M::DTF_POINT) << int(T::DTF) << 0.5F << 0.0F << QVector<float>{};
        QTest::newRow("DTF_PEAK") << int(M::DTF_PEAK) << int(T::DTF) << 0.5F << 0.0F << QVector<float>{};
        // TRACE, MIN_VALUE and MAX_VALUE take the values of the chart's own kind: SMITH gives
        // impedance, POLAR gives RE_IM, PHASE gives LMAG, LIN_MAG gives MAG and SWR gives SWR. DTF
        // and IMP_IM give nothing.
        QTest::newRow("TRACE on SMITH")
            << int(M::TRACE) << int(T::SMITH) << 0.0F << 0.0F << QVector<float>{50.0F, 0.0F, f};
        QTest::newRow("TRACE on POLAR")
            << int(M::TRACE) << int(T::POLAR) << 0.5F << 0.25F << QVector<float>{500.0F, 250.0F};
        QTest::newRow("MIN_VALUE on PHASE")
            << int(M::MIN_VALUE) << int(T::PHASE) << 0.5F << 0.0F << QVector<float>{-6.0206F, 0.0F};
        QTest::newRow("MAX_VALUE on LIN_MAG")
            << int(M::MAX_VALUE) << lin << 0.5F << 0.0F << QVector<float>{0.5F, 0.0F};
        QTest::newRow("TRACE on SWR") << int(M::TRACE) << int(T::SWR) << 0.5F << 0.0F << QVector<float>{3.0F};
        QTest::newRow("TRACE on DTF") << int(M::TRACE) << int(T::DTF) << 0.5F << 0.0F << QVector<float>{};
        QTest::newRow("TRACE on IMP_IM")
            << int(M::TRACE) << int(T::IMP_IM) << 0.5F << 0.0F << QVector<float>{};
        // 12 is not among the mark types this file uses, and it yields an empty vector.
        QTest::newRow("unknown type") << 12 << lin << 0.5F << 0.0F << QVector<float>{};
    }

    void values()
    {
        QFETCH(QVector<float>, values);
        QFETCH(float, im);
        QFETCH(float, re);
        QFETCH(int, chart);
        QFETCH(int, mark);
        useChart(T(chart));
        // The int columns are cast back to the enums, and the point is built from re and im at 100
        // MHz.
        QVERIFY(near(processor().markValues(quint16(mark), at(re, im)), values));
    }

    void texts_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("option"); // DTF domain or loss type
        QTest::addColumn<QVector<float>>("values");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("with_sign");
        QTest::addColumn<QString>("text");

        const int lin = int(T::LIN_MAG);
        // Marks that format values get this point, which none of their expected texts shows.
        const QPointF p(1000.0, 0.0);
        const float f = float(F_100MHZ);
        // L = X / (2πf) = 31.4 / (2π·1e8) ≈ 49.97 nH.
        QTest::newRow("inductive 50 + j31.4")
            << int(M::IMPED) << lin << 0 << QVector<float>{50.0F, 31.4F, f} << p << false
            << "R:         50.00 Ohm\nX:         31.40 Ohm\nL:          49.97 nH";
        // C = 1 / (2πf·|X|) = 1 / (2π·1e8·31.8) ≈ 50.05 pF.
        QTest::newRow("capacitive 50 - j31.8")
            << int(M::IMPED) << lin << 0 << QVector<float>{50.0F, -31.8F, f} << p << false
            << "R:         50.00 Ohm\nX:        -31.80 Ohm\nC:          50.05 pF";
        // The element's scale follows its size; 10^6 pF or more, or no finite value, reads "Inf."; a
        // reactance that rounds to zero keeps its sign, as printf writes it.
        QTest::newRow("1500 pF") << int(M::IMPED) << lin << 0 << QVector<float>{50.0F, -1.0610329F, f} << p
                                 << false
                                 << "R:         50.00 Ohm\nX:         -1.06 Ohm\nC:           1.50 nF";
        // 1 / (2π·1e8·1e-3) ≈ 1.59e6 pF, which is past the limit and reads "Inf."; the X of -1e-3
        // prints as -0.00.
        QTest::newRow("10^6 pF") << int(M::IMPED) << lin << 0 << QVector<float>{50.0F, -1e-3F, f} << p
                                 << false
                                 << "R:         50.00 Ohm\nX:         -0.00 Ohm\nC:              Inf.";
        // A zero reactance is shown as a capacitor of infinite value.
        QTest::newRow("no reactance")
            << int(M::IMPED) << lin << 0 << QVector<float>{50.0F, 0.0F, f} << p << false
            << "R:         50.00 Ohm\nX:          0.00 Ohm\nC:              Inf.";
        // At 0 Hz no element value can be derived, so L reads "Inf." while R and X still print.
        QTest::newRow("inductance at 0 Hz")
            << int(M::IMPED) << lin << 0 << QVector<float>{50.0F, 10.0F, 0.0F} << p << false
            << "R:         50.00 Ohm\nX:         10.00 Ohm\nL:              Inf.";
        // X = 2500e-9 · 2π · 1e8 ≈ 1570.80 Ohm; 2500 nH moves up one scale to 2.50 μH.
        QTest::newRow("2500 nH") << int(M::IMPED) << lin << 0
                                 << QVector<float>{0.0F, float(2500e-9 * 6.283185307179586 * 1e8), f} << p
                                 << false
                                 << "R:          0.00 Ohm\nX:       1570.80 Ohm\nL:           2.50 μH";
        // Admittance is shown in mS. C = B / (2πf) = 1e-3 / (2π·1e8) ≈ 1.59 pF.
        QTest::newRow("ADMIT capacitive")
            << int(M::ADMIT) << lin << 0 << QVector<float>{0.0F, 0.001F, f} << p << false
            << "G:           0.00 mS\nB:           1.00 mS\nC:           1.59 pF";
        // G = 0.02 S reads 20.00 mS. A zero susceptance reads as an infinite inductor, where a
        // zero reactance reads as a capacitor.
        QTest::newRow("ADMIT no susceptance")
            << int(M::ADMIT) << lin << 0 << QVector<float>{0.02F, 0.0F, f} << p << false
            << "G:          20.00 mS\nB:           0.00 mS\nL:              Inf.";
        QTest::newRow("RE_IM") << int(M::RE_IM) << lin << 0 << QVector<float>{500.0F, -250.0F} << p << false
                               << "Re:           500.00\nIm:          -250.00";
        QTest::newRow("MAG") << int(M::MAG) << lin << 0 << QVector<float>{0.5F, 0.0F} << p << false
                             << "Mg:             0.50\nPh:            0.00°";
        // with_sign puts '+' before positive numbers, while negative ones keep their own '-'.
        QTest::newRow("LMAG signed") << int(M::LMAG) << lin << 0 << QVector<float>{3.0F, -10.0F} << p << true
                                     << "LMg:        +3.00 dB\nPh:          -10.00°";
        QTest::newRow("SWR") << int(M::SWR) << lin << 0 << QVector<float>{1.5F} << p << false
                             << "SWR:            1.50";
        // An infinite SWR prints "Inf." in the number's place.
        QTest::newRow("SWR infinite")
            << int(M::SWR) << lin << 0 << QVector<float>{INF} << p << false << "SWR:            Inf.";
        // The loss text reads the point's y with three decimals: -1.23456 prints as -1.235. Option
        // 0 is dB.
        QTest::newRow("LOSS dB three decimals")
            << int(M::LOSS) << int(T::LOSS) << 0 << QVector<float>{} << QPointF(1000.0, -1.23456) << false
            << "Loss:      -1.235 dB";
        // Loss option 1 switches the unit to dB/m.
        QTest::newRow("LOSS dB/m") << int(M::LOSS) << int(T::LOSS) << 1 << QVector<float>{}
                                   << QPointF(1000.0, -0.5) << false << "Loss:    -0.500 dB/m";
        QTest::newRow("LOSS no position")
            << int(M::LOSS) << int(T::LOSS) << 1 << QVector<float>{} << NO_POSITION << false << "No data.";
        // DTF domain 0 labels x as time in ns; the second line is the point's y in dB.
        QTest::newRow("DTF_POINT time")
            << int(M::DTF_POINT) << int(T::DTF) << 0 << QVector<float>{} << QPointF(100.0, -3.0) << false
            << "Time:      100.00 ns\nLMg:        -3.00 dB";
        // DTF domain 1 labels x as distance in m, rounded to two decimals: 12.3456 gives 12.35.
        QTest::newRow("DTF_PEAK distance")
            << int(M::DTF_PEAK) << int(T::DTF) << 1 << QVector<float>{} << QPointF(12.3456, -20.5) << false
            << "Distance:    12.35 m\nLMg:       -20.50 dB";
        QTest::newRow("DTF_POINT no position") << int(M::DTF_POINT) << int(T::DTF) << 0 << QVector<float>{}
                                               << NO_POSITION << false << "No data.";
        // An x of -2e9, further left than NO_POSITION, also gives "No data."
        QTest::newRow("DTF_POINT far left") << int(M::DTF_POINT) << int(T::DTF) << 0 << QVector<float>{}
                                            << QPointF(-2e9, 0.0) << false << "No data.";
        // TRACE on DTF formats the same as DTF_POINT, and TRACE on LOSS the same as LOSS.
        QTest::newRow("TRACE on DTF")
            << int(M::TRACE) << int(T::DTF) << 0 << QVector<float>{} << QPointF(100.0, -3.0) << false
            << "Time:      100.00 ns\nLMg:        -3.00 dB";
        // On IMP_IM and IMP_ABS the single line shows the point's y as R in Ohm.
        QTest::newRow("TRACE on IMP_IM") << int(M::TRACE) << int(T::IMP_IM) << 0 << QVector<float>{}
                                         << QPointF(1000.0, 5.0) << false << "R:          5.00 Ohm";
        QTest::newRow("MAX_VALUE on IMP_ABS") << int(M::MAX_VALUE) << int(T::IMP_ABS) << 0 << QVector<float>{}
                                              << QPointF(1000.0, 75.0) << true << "R:        +75.00 Ohm";
        QTest::newRow("TRACE on LOSS") << int(M::TRACE) << int(T::LOSS) << 0 << QVector<float>{}
                                       << QPointF(1000.0, -0.25) << false << "Loss:      -0.250 dB";
        QTest::newRow("TRACE on LOG_MAG")
            << int(M::TRACE) << int(T::LOG_MAG) << 0 << QVector<float>{-6.0F, 45.0F} << p << false
            << "LMg:        -6.00 dB\nPh:           45.00°";
        // A value count that does not fit the mark gives "No data.": none for MAG, and two for
        // IMPED, which needs three.
        QTest::newRow("MAG without values")
            << int(M::MAG) << lin << 0 << QVector<float>{} << p << false << "No data.";
        QTest::newRow("IMPED with two values")
            << int(M::IMPED) << lin << 0 << QVector<float>{1.0F, 2.0F} << p << false << "No data.";
        QTest::newRow("type without text")
            << 12 << lin << 0 << QVector<float>{1.0F} << p << false << "No data.";
    }

    void texts()
    {
        QFETCH(QString, text);
        QFETCH(int, chart);
        QFETCH(int, option);
        QFETCH(int, mark);
        QFETCH(QPointF, point);
        QFETCH(QVector<float>, values);
        QFETCH(bool, with_sign);
        useChart(T(chart), quint16(option));
        // markText is given the mark as ETQMarkType here, while impedanceOfReflection passes a
        // quint16.
        const QString got = processor().markText(ETQMarkType(mark), values, point, with_sign);
        QCOMPARE(got, text);
        // Only real labels are held to the column width; "No data." is exempt.
        QVERIFY(text == QLatin1String("No data.") || fillsColumns(got));
    }

    // From the measured reflection through the values to the element line, on the reference resistance.
    void impedanceOfReflection_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<QString>("element");
        QTest::newRow("50 + j31.4 Ohm") << 31.4F << "L:          49.97 nH";
        QTest::newRow("50 - j31.8 Ohm") << -31.8F << "C:          50.05 pF";
    }

    void impedanceOfReflection()
    {
        QFETCH(float, x);
        QFETCH(QString, element);
        // On SMITH, TRACE resolves to impedance, so both marks in the loop must give the same
        // three values and element line.
        config().setChartType(quint16(T::SMITH));
        for (const int mark : {int(M::IMPED), int(M::TRACE)}) {
            // Round trip from impedance to g and back, which holds to 1e-3 in float.
            const QVector<float> values = processor().markValues(quint16(mark), ofImpedance({50.0F, x}));
            QCOMPARE(values.size(), 3);
            QVERIFY(std::abs(values[0] - 50.0F) < 1e-3F);
            QVERIFY(std::abs(values[1] - x) < 1e-3F);
            // The position argument is default-built, since the impedance text comes from the
            // values alone.
            const QStringList lines = processor().markText(quint16(mark), values, {}, false).split('\n');
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[2], element);
        }
    }

    // Z0 follows the data scan's reference resistance while its correction step is on.
    void referenceResistance()
    {
        auto& scan = TqsTest::TQCharts::dataScan();
        // The value is set before the correction is enabled.
        scan.setRefResistValue(25);
        scan.setRefResistEnabled(true);
        // g = 0 now maps to Z0 = 25, so ADMIT gives 1/25 = 0.04 S.
        QCOMPARE(processor().markValues(M::IMPED, at(0.0F)).value(0), 25.0F);
        QCOMPARE(processor().markValues(M::ADMIT, at(0.0F)).value(0), 0.04F);
        scan.setRefResistEnabled(false);
        QCOMPARE(processor().markValues(M::IMPED, at(0.0F)).value(0), 50.0F);
    }

    // A delta above its reference carries "+" signs; the same values without sign read plain.
    void deltaSigns()
    {
        config().setChartType(quint16(T::LIN_MAG));
        // The reflections 0.5 and 0.25 are both real, so the delta is magnitude 0.25 and phase 0.
        const QVector<float> delta = processor().markDeltaValues(M::MAG, at(0.5F), at(0.25F));
        QCOMPARE(delta.size(), 2);
        QCOMPARE(processor().markText(M::MAG, delta, QPointF(1.0, 0.0), true),
                 QStringLiteral("Mg:            +0.25\nPh:           +0.00°"));
        QCOMPARE(processor().markText(M::MAG, delta, QPointF(1.0, 0.0), false),
                 QStringLiteral("Mg:             0.25\nPh:            0.00°"));
        // LOSS and DTF marks have no values, so their deltas are empty too.
        QVERIFY(processor().markDeltaValues(M::LOSS, at(0.5F), at(0.25F)).isEmpty());
        QVERIFY(processor().markDeltaValues(M::DTF_POINT, at(0.5F), at(0.25F)).isEmpty());
    }

    // A delta L of two impedance marks is the difference of each mark's L at its own frequency.
    void reactiveDeltaAtOwnFrequencies()
    {
        config().setChartType(quint16(T::LIN_MAG));
        // 50 nH at 100 MHz and at 200 MHz: the same inductor, so the delta L is 0.
        const float x100 = float(2.0 * 3.141592653589793 * 1e8 * 50e-9);
        const TScanPoint a = ofImpedance({50.0F, 2.0F * x100}, 2 * F_100MHZ);
        const TScanPoint b = ofImpedance({50.0F, x100}, F_100MHZ);
        const QVector<float> delta = processor().markDeltaValues(M::IMPED, a, b);
        // The delta of two impedance marks has its own length, REACTIVE_DELTA_SIZE, and still
        // formats as three lines.
        QCOMPARE(delta.size(), TQDataMarkProcessor::REACTIVE_DELTA_SIZE);
        const QStringList lines = processor().markText(M::IMPED, delta, {}, true).split('\n');
        QCOMPARE(lines.size(), 3);
        // Each L is derived at its own mark's frequency, so both are 50 nH and the signed
        // difference prints +0.00.
        QCOMPARE(lines[2], QStringLiteral("L:          +0.00 nH"));
    }

    void deltaSWROfTotalReflections()
    {
        // Both points have |g| = 1, so each SWR is infinite, and the signed delta text must read
        // "Inf."
        const QVector<float> delta = processor().markDeltaValues(M::SWR, at(1.0F), at(-1.0F));
        QCOMPARE(processor().markText(M::SWR, delta, QPointF(1.0, 0.0), true),
                 QStringLiteral("SWR:            Inf."));
    }

    void russianTexts()
    {
        // Only this test switches to Russian; init() restores English before the next test.
        TqsTest::useLanguage(QStringLiteral("ru"));
        QCOMPARE(ZChart::Marks::markNoDataText(), QStringLiteral("Нет данных."));
        config().setChartType(quint16(T::LOSS));
        // The LOSS path with no position returns the same translated no-data text.
        QCOMPARE(processor().markText(M::LOSS, {}, NO_POSITION, false), QStringLiteral("Нет данных."));
    }
};

QTEST_MAIN(TestTQDataMarkProcessor)
#include "tst_tqdatamarkprocessor.moc"
