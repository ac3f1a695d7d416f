// The two-port data mark processor: values and the 20-column label lines, on a loaded chart view whose
// services come from the VNA_HX preset.
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>

using namespace ZChart::HX;
using ZData::TScanPoint;
using T = EHXChartType;
using M = EHXMarkType;

namespace {

// Frequency of every point made by at(); the IMPED, ADMIT and Smith TRACE rows expect it back as
// their third value.
constexpr quint64 F_HZ = 1000000000;
const float INF = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();
// Position the rows use for a mark with nothing under it. The LOSS, DTF, UNWRAP_PHASE and
// GROUP_DELAY texts turn it into "No data.", while the impedance charts ignore it.
const QPointF NO_POSITION(-1e9, 5.0);

// Builds a point at F_HZ with reflection re + j·im. With im left at 0, at(0.5F) is a purely real
// reflection of 0.5.
TScanPoint at(float re, float im = 0.0F)
{
    return {F_HZ, {re, im}};
}

// The tolerance is relative times the larger of 1 and |expected|. With 1e-5, an expected 500
// allows 0.005 and an expected 0.02 allows 1e-5 absolute.
bool same(float got, float expected, float relative)
{
    // Infinities must match exactly, sign included, because inf minus inf is NaN and would fail
    // any tolerance.
    if (std::isinf(expected))
        return got == expected;
    return std::abs(got - expected) <= relative * std::max(1.0F, std::abs(expected));
}

} // namespace

class TestHXDataMarkProcessor : public QObject {
    Q_OBJECT

    std::unique_ptr<ZHXChartView> _view;

    // Both helpers dereference the view's parts, so they rely on initTestCase having built and
    // loaded the view.
    HXDataMarkProcessor& processor() { return *_view->getDataMarkProcessor(); }
    ZHXChartConfig& config() { return *_view->getConfig(); }

private slots:
    void initTestCase()
    {
        // The two-port data scan is set up before the view is constructed, so the view and its
        // helpers find the service when they are built.
        TqsTest::twoPortDataScan();
        TqsTest::useLanguage(QStringLiteral("en"));
        _view = std::make_unique<ZHXChartView>();
        // load() must succeed before the mark processor is asked for; the next line checks that it
        // exists.
        QVERIFY(_view->load());
        QVERIFY(_view->getDataMarkProcessor());
    }

    // Runs before each test function. noDataText switches to Russian, and this puts English back
    // so the text rows keep matching.
    void init() { TqsTest::useLanguage(QStringLiteral("en")); }

    void cleanupTestCase() { _view.reset(); }

    // Each row gives the mark type, the chart type the configuration is set to, the reflection,
    // and the expected values in order.
    void values_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("chart");
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<QVector<float>>("values");

        // Expected third value of the impedance and admittance rows: the point's frequency as a
        // float.
        const float f = float(F_HZ);
        const int lin = int(T::LIN_MAG);
        // MAG gives the magnitude and the phase in degrees: 0.5 gives (0.5, 0) and -0.5j gives
        // (0.5, -90).
        QTest::newRow("MAG 0.5") << int(M::MAG) << lin << 0.5F << 0.0F << QVector<float>{0.5F, 0.0F};
        QTest::newRow("MAG -0.5j") << int(M::MAG) << lin << 0.0F << -0.5F << QVector<float>{0.5F, -90.0F};
        // LMAG is 20·log10|Γ|, so 20·log10(0.5) = -6.0206 dB; a zero magnitude gives minus
        // infinity.
        QTest::newRow("LMAG 0.5") << int(M::LMAG) << lin << 0.5F << 0.0F << QVector<float>{-6.0206F, 0.0F};
        QTest::newRow("LMAG 0") << int(M::LMAG) << lin << 0.0F << 0.0F << QVector<float>{-INF, 0.0F};
        // RE_IM scales both parts by 1000, so 0.5 - 0.25j reads (500, -250).
        QTest::newRow("RE_IM") << int(M::RE_IM) << lin << 0.5F << -0.25F << QVector<float>{500.0F, -250.0F};
        // SWR is (1 + |Γ|) / (1 - |Γ|), so 1.5 / 0.5 = 3.
        QTest::newRow("SWR 0.5") << int(M::SWR) << lin << 0.5F << 0.0F << QVector<float>{3.0F};
        // Total reflection or more: infinite, never negative.
        QTest::newRow("SWR 1") << int(M::SWR) << lin << 1.0F << 0.0F << QVector<float>{INF};
        QTest::newRow("SWR 1.2") << int(M::SWR) << lin << 1.2F << 0.0F << QVector<float>{INF};
        // With Z0 = 50, Z = 50·(1 + Γ)/(1 - Γ). Γ = 0 gives 50 Ohm, and Γ = j gives 50·(1 + j)/(1
        // - j) = 50j; the frequency follows.
        QTest::newRow("IMPED 0") << int(M::IMPED) << lin << 0.0F << 0.0F << QVector<float>{50.0F, 0.0F, f};
        QTest::newRow("IMPED j") << int(M::IMPED) << lin << 0.0F << 1.0F << QVector<float>{0.0F, 50.0F, f};
        // Admittance is 1/Z: 1/50 = 0.02 S, and 1/(50j) = -0.02j S.
        QTest::newRow("ADMIT 0") << int(M::ADMIT) << lin << 0.0F << 0.0F << QVector<float>{0.02F, 0.0F, f};
        QTest::newRow("ADMIT j") << int(M::ADMIT) << lin << 0.0F << 1.0F << QVector<float>{0.0F, -0.02F, f};
        // TRACE takes the values of the configured chart. Smith reads as impedance (50·1.5/0.5 =
        // 150 Ohm), polar as RE_IM, unwrapped phase as LMAG, and SWR as SWR.
        QTest::newRow("TRACE on SMITH")
            << int(M::TRACE) << int(T::SMITH) << 0.5F << 0.0F << QVector<float>{150.0F, 0.0F, f};
        QTest::newRow("TRACE on POLAR")
            << int(M::TRACE) << int(T::POLAR) << 0.5F << 0.0F << QVector<float>{500.0F, 0.0F};
        QTest::newRow("TRACE on UNWRAP_PHASE")
            << int(M::TRACE) << int(T::UNWRAP_PHASE) << 0.5F << 0.0F << QVector<float>{-6.0206F, 0.0F};
        QTest::newRow("TRACE on SWR") << int(M::TRACE) << int(T::SWR) << 0.5F << 0.0F << QVector<float>{3.0F};
        // The group delay, loss and DTF rows return no values; their texts are built from the
        // position alone.
        QTest::newRow("TRACE on GROUP_DELAY")
            << int(M::TRACE) << int(T::GROUP_DELAY) << 0.5F << 0.0F << QVector<float>{};
        // MIN_VALUE and MAX_VALUE follow the configured chart type, as TRACE does.
        QTest::newRow("MAX_VALUE on LIN_MAG")
            << int(M::MAX_VALUE) << lin << 0.5F << 0.0F << QVector<float>{0.5F, 0.0F};
        QTest::newRow("MIN_VALUE on LOG_MAG")
            << int(M::MIN_VALUE) << int(T::LOG_MAG) << 0.5F << 0.0F << QVector<float>{-6.0206F, 0.0F};
        QTest::newRow("LOSS") << int(M::LOSS) << int(T::LOSS) << 0.5F << 0.0F << QVector<float>{};
        QTest::newRow("DTF_POINT") << int(M::DTF_POINT) << int(T::DTF) << 0.5F << 0.0F << QVector<float>{};
        QTest::newRow("DTF_PEAK") << int(M::DTF_PEAK) << int(T::DTF) << 0.5F << 0.0F << QVector<float>{};
        // Mark type 12 yields no values.
        QTest::newRow("unknown type") << 12 << lin << 0.5F << 0.0F << QVector<float>{};
    }

    // The chart type is set first because TRACE, MIN_VALUE and MAX_VALUE read it from the
    // configuration. Sizes must match before each element is compared.
    void values()
    {
        QFETCH(int, mark);
        QFETCH(int, chart);
        QFETCH(float, re);
        QFETCH(float, im);
        QFETCH(QVector<float>, values);
        config().setChartType(quint16(chart));
        const QVector<float> got = processor().markValues(quint16(mark), at(re, im));
        QCOMPARE(got.size(), values.size());
        for (int i = 0; i < values.size(); ++i)
            QVERIFY2(same(got[i], values[i], 1e-5F), qPrintable(QStringLiteral("%1: %2").arg(i).arg(got[i])));
    }

    // Each row gives the values or the position the text is built from, whether positives get a
    // sign, and the exact label lines expected.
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
        // Default position for rows whose text comes from the values and not from the position.
        const QPointF p(1000.0, 0.0);
        const float f = 1e6F;
        // Each line is a left-hand label and a right-aligned value filling 20 characters: "Mg:",
        // then 13 spaces, then "0.50".
        QTest::newRow("MAG") << int(M::MAG) << lin << 0 << QVector<float>{0.5F, 0.0F} << p << false
                             << "Mg:             0.50\nPh:            0.00°";
        // With with_sign set, positive values get a "+", so 3 dB reads "+3.00 dB".
        QTest::newRow("LMAG signed") << int(M::LMAG) << lin << 0 << QVector<float>{3.0F, -10.0F} << p << true
                                     << "LMg:        +3.00 dB\nPh:          -10.00°";
        QTest::newRow("RE_IM") << int(M::RE_IM) << lin << 0 << QVector<float>{500.0F, -250.0F} << p << false
                               << "Re:           500.00\nIm:          -250.00";
        QTest::newRow("SWR") << int(M::SWR) << lin << 0 << QVector<float>{1.5F} << p << false
                             << "SWR:            1.50";
        QTest::newRow("SWR infinite")
            << int(M::SWR) << lin << 0 << QVector<float>{INF} << p << false << "SWR:            Inf.";
        // X = -50 Ohm at 1 MHz is a capacitance of 1/(2π·1e6·50) = 3.183e-9 F, shown as 3.18 nF.
        QTest::newRow("IMPED capacitive")
            << int(M::IMPED) << lin << 0 << QVector<float>{25.0F, -50.0F, f} << p << false
            << "R:         25.00 Ohm\nX:        -50.00 Ohm\nC:           3.18 nF";
        // X = 100 Ohm at 1 MHz is an inductance of 100/(2π·1e6) = 15.915e-6 H, shown as 15.92 μH.
        QTest::newRow("IMPED inductive")
            << int(M::IMPED) << lin << 0 << QVector<float>{0.0F, 100.0F, f} << p << false
            << "R:          0.00 Ohm\nX:        100.00 Ohm\nL:          15.92 μH";
        // At 0 Hz the inductance line prints "Inf." instead of a number.
        QTest::newRow("IMPED at 0 Hz")
            << int(M::IMPED) << lin << 0 << QVector<float>{0.0F, 100.0F, 0.0F} << p << false
            << "R:          0.00 Ohm\nX:        100.00 Ohm\nL:              Inf.";
        // Conductance and susceptance print in mS, so 0.02 S reads 20.00 mS. Zero susceptance
        // gives an "Inf." inductance line.
        QTest::newRow("ADMIT no susceptance")
            << int(M::ADMIT) << lin << 0 << QVector<float>{0.02F, 0.0F, f} << p << false
            << "G:          20.00 mS\nB:           0.00 mS\nL:              Inf.";
        // B = 1 mS at 1 MHz is C = 0.001/(2π·1e6) = 159.15 pF; the next row's B = -1 mS is L =
        // 1/(2π·1e6·0.001) = 159.15 μH.
        QTest::newRow("ADMIT capacitive")
            << int(M::ADMIT) << lin << 0 << QVector<float>{0.0F, 0.001F, f} << p << false
            << "G:           0.00 mS\nB:           1.00 mS\nC:         159.15 pF";
        QTest::newRow("ADMIT inductive")
            << int(M::ADMIT) << lin << 0 << QVector<float>{0.0F, -0.001F, f} << p << false
            << "G:           0.00 mS\nB:          -1.00 mS\nL:         159.15 μH";
        // Loss prints the position's y with three decimals: option 1 gives dB/m and option 0 plain
        // dB.
        QTest::newRow("LOSS dB/m") << int(M::LOSS) << int(T::LOSS) << 1 << QVector<float>{}
                                   << QPointF(1000.0, -1.23456) << false << "Loss:    -1.235 dB/m";
        QTest::newRow("LOSS dB signed") << int(M::LOSS) << int(T::LOSS) << 0 << QVector<float>{}
                                        << QPointF(1000.0, 0.5) << true << "Loss:      +0.500 dB";
        QTest::newRow("LOSS no position")
            << int(M::LOSS) << int(T::LOSS) << 1 << QVector<float>{} << NO_POSITION << false << "No data.";
        // DTF texts take x as a distance in metres under option 1, or as a time in ns under option
        // 0, and take y as LMg in dB.
        QTest::newRow("DTF_POINT distance")
            << int(M::DTF_POINT) << int(T::DTF) << 1 << QVector<float>{} << QPointF(12.3456, -20.5) << false
            << "Distance:    12.35 m\nLMg:       -20.50 dB";
        QTest::newRow("DTF_PEAK time")
            << int(M::DTF_PEAK) << int(T::DTF) << 0 << QVector<float>{} << QPointF(100.0, -3.0) << false
            << "Time:      100.00 ns\nLMg:        -3.00 dB";
        QTest::newRow("DTF_POINT no position") << int(M::DTF_POINT) << int(T::DTF) << 0 << QVector<float>{}
                                               << NO_POSITION << false << "No data.";
        // A position at -2e9 is also treated as no data.
        QTest::newRow("DTF_PEAK far left") << int(M::DTF_PEAK) << int(T::DTF) << 0 << QVector<float>{}
                                           << QPointF(-2e9, 0.0) << false << "No data.";
        // Too few values for the mark type give "No data.": MAG with none, and IMPED with two
        // where three are needed.
        QTest::newRow("MAG without values")
            << int(M::MAG) << lin << 0 << QVector<float>{} << p << false << "No data.";
        QTest::newRow("IMPED with too few values")
            << int(M::IMPED) << lin << 0 << QVector<float>{1.0F, 2.0F} << p << false << "No data.";
        QTest::newRow("type without text")
            << 12 << lin << 0 << QVector<float>{1.0F} << p << false << "No data.";
        QTest::newRow("TRACE on LIN_MAG") << int(M::TRACE) << lin << 0 << QVector<float>{0.5F, 0.0F} << p
                                          << false << "Mg:             0.50\nPh:            0.00°";
        // Unwrapped phase and group delay print the position's y as given, so 181.5 stays 181.50°.
        QTest::newRow("TRACE on UNWRAP_PHASE")
            << int(M::TRACE) << int(T::UNWRAP_PHASE) << 0 << QVector<float>{} << QPointF(1000.0, 181.5)
            << false << "Ph:          181.50°";
        QTest::newRow("TRACE on UNWRAP_PHASE no position")
            << int(M::TRACE) << int(T::UNWRAP_PHASE) << 0 << QVector<float>{} << NO_POSITION << false
            << "No data.";
        QTest::newRow("MAX_VALUE on GROUP_DELAY")
            << int(M::MAX_VALUE) << int(T::GROUP_DELAY) << 0 << QVector<float>{} << QPointF(1000.0, 100.0)
            << false << "GD:        100.00 ns";
        QTest::newRow("TRACE on GROUP_DELAY no position")
            << int(M::TRACE) << int(T::GROUP_DELAY) << 0 << QVector<float>{} << NO_POSITION << false
            << "No data.";
        // The impedance charts show the point without looking at its position.
        QTest::newRow("TRACE on IMP_RE") << int(M::TRACE) << int(T::IMP_RE) << 0 << QVector<float>{}
                                         << NO_POSITION << false << "R:          5.00 Ohm";
        // TRACE on DTF gives the same text as DTF_PEAK does under option 0.
        QTest::newRow("TRACE on DTF")
            << int(M::TRACE) << int(T::DTF) << 0 << QVector<float>{} << QPointF(100.0, -3.0) << false
            << "Time:      100.00 ns\nLMg:        -3.00 dB";
        QTest::newRow("TRACE on SWR") << int(M::TRACE) << int(T::SWR) << 0 << QVector<float>{2.0F} << p
                                      << false << "SWR:            2.00";
    }

    // Both the DTF and the loss domains are set from option, since each row uses at most one of
    // them.
    void texts()
    {
        QFETCH(int, mark);
        QFETCH(int, chart);
        QFETCH(int, option);
        QFETCH(QVector<float>, values);
        QFETCH(QPointF, point);
        QFETCH(bool, with_sign);
        QFETCH(QString, text);
        config().setChartType(quint16(chart));
        config().getDTFConfig()->setDomain(quint16(option));
        config().getLossConfig()->setDomain(quint16(option));
        const QString got = processor().markText(quint16(mark), values, point, with_sign);
        QCOMPARE(got, text);
        // Every line of a real text is exactly LINE_WIDTH characters long; "No data." is exempt.
        if (text != QLatin1String("No data.")) {
            for (const QString& line : got.split('\n'))
                QCOMPARE(line.size(), HXDataMarkProcessor::LINE_WIDTH);
        }
    }

    // Capacitance is passed in pF and inductance in nH. Values of 1000 or more move up a unit,
    // while very large, minus-infinite or NaN values print "Inf.".
    void reactanceLines_data()
    {
        QTest::addColumn<bool>("capacitance");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // 999.5 pF stays in pF, 4700 pF becomes 4.70 nF, and 2e6 pF is past what is printed and
        // reads "Inf.".
        QTest::newRow("C 999.5 pF") << true << 999.5F << "C:         999.50 pF";
        QTest::newRow("C 4700 pF") << true << 4700.0F << "C:           4.70 nF";
        QTest::newRow("C 2e6 pF") << true << 2e6F << "C:              Inf.";
        // No reactance: minus infinity is no number to print.
        QTest::newRow("C -inf") << true << -INF << "C:              Inf.";
        QTest::newRow("C nan") << true << NaN << "C:              Inf.";
        // 500 nH stays in nH, 1500 nH becomes 1.50 μH, and 1e6 nH reads "Inf.".
        QTest::newRow("L 500 nH") << false << 500.0F << "L:         500.00 nH";
        QTest::newRow("L 1500 nH") << false << 1500.0F << "L:           1.50 μH";
        QTest::newRow("L 1e6 nH") << false << 1e6F << "L:              Inf.";
        QTest::newRow("L -inf") << false << -INF << "L:              Inf.";
    }

    // The static line builders are called directly with with_sign false, so no view state is
    // involved.
    void reactanceLines()
    {
        QFETCH(bool, capacitance);
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(capacitance ? HXDataMarkProcessor::capacitanceLine(value, false)
                             : HXDataMarkProcessor::inductanceLine(value, false),
                 text);
    }

    // A short on a Smith chart: no resistance, no reactance, and no finite capacitance.
    void smithShort()
    {
        // Γ = -1 gives Z = 50·0/2 = 0, so both the resistance and the reactance are zero. No
        // warning is expected, since 1 - Γ = 2 is far from zero.
        config().setChartType(quint16(T::SMITH));
        const LogCapture log;
        const QVector<float> values = processor().markValues(quint16(M::TRACE), at(-1.0F));
        QCOMPARE(processor().markText(quint16(M::TRACE), values, QPointF(0.0, 0.0), false),
                 QStringLiteral("R:          0.00 Ohm\nX:          0.00 Ohm\nC:              Inf."));
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // An open: the reflection is pulled just inside the unit circle, with a warning.
    void smithOpen()
    {
        config().setChartType(quint16(T::SMITH));
        const LogCapture log;
        // Γ = 1 makes 1 - Γ zero. The processor pulls |Γ| below 1 and warns once, which gives a
        // large finite resistance near 1e8 Ohm and a reactance under 1 Ohm.
        const QVector<float> values = processor().markValues(quint16(M::TRACE), at(1.0F));
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{
                     "HXDataMarkProcessor: dataImpedance: |S| is near 1 ( 1 ), clamping to avoid overflow"});
        QCOMPARE(values.size(), 3);
        QVERIFY2(same(values[0], 1e8F, 0.05F), qPrintable(QString::number(double(values[0]))));
        QVERIFY(std::abs(values[1]) < 1.0F);
    }

    // Rows with a NaN or infinite part of the reflection; each must log the same single warning.
    void impedanceWarnings_data()
    {
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<QString>("warning");
        const QString invalid =
            QStringLiteral("HXDataMarkProcessor: dataImpedance: invalid input, returning zeros");
        QTest::newRow("nan") << NaN << 0.0F << invalid;
        QTest::newRow("nan imaginary") << 0.0F << NaN << invalid;
        QTest::newRow("infinite") << INF << 0.0F << invalid;
    }

    void impedanceWarnings()
    {
        QFETCH(float, re);
        QFETCH(float, im);
        QFETCH(QString, warning);
        const LogCapture log;
        const QVector<float> values = processor().markValues(quint16(M::IMPED), at(re, im));
        // The rejected point gives zero resistance and zero reactance but still carries its
        // frequency.
        QCOMPARE(values, (QVector<float>{0.0F, 0.0F, float(F_HZ)}));
        QCOMPARE(log.texts(QtWarningMsg), QStringList{warning});
    }

    // Z0 is the reference resistance while its correction is on, else 50 Ohm.
    void referenceResistance()
    {
        // This is the scan service the processor reads Z0 from, so a change to it shows in the
        // next markValues call.
        ZData::HX::SHXDataScan& scan = TqsTest::twoPortDataScan();
        // With Z0 = 25 and Γ = 0, Z = 25 Ohm and Y = 1/25 = 0.04 S.
        scan.setRefResistValue(25);
        scan.setRefResistEnabled(true);
        QCOMPARE(processor().markValues(quint16(M::IMPED), at(0.0F)).first(), 25.0F);
        QCOMPARE(processor().markValues(quint16(M::ADMIT), at(0.0F)).first(), 0.04F);
        // Turning the correction off gives 50 Ohm again, even though the stored value is still 25.
        scan.setRefResistEnabled(false);
        QCOMPARE(processor().markValues(quint16(M::IMPED), at(0.0F)).first(), 50.0F);
    }

    void deltaValues()
    {
        // The delta is the first mark minus the second: 0.5 gives -6.0206 dB and 0.25 gives
        // -12.0412 dB, a difference of +6.0206 dB.
        const QVector<float> delta = processor().markDeltaValues(quint16(M::LMAG), at(0.5F), at(0.25F));
        QCOMPARE(delta.size(), 2);
        QVERIFY(same(delta[0], 6.0206F, 1e-5F));
        // With a sign, the zero phase delta prints "+0.00°".
        QCOMPARE(processor().markText(quint16(M::LMAG), delta, QPointF(1.0, 0.0), true),
                 QStringLiteral("LMg:        +6.02 dB\nPh:           +0.00°"));
        // Loss marks have no values to subtract, so the delta is empty.
        QVERIFY(processor().markDeltaValues(quint16(M::LOSS), at(0.5F), at(0.25F)).isEmpty());
    }

    // Each row is two marks, each a series R-L or R-C at its own frequency. The expected value is
    // a_element - b_element in nH or pF.
    void reactiveDelta_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<double>("r_ohm");
        QTest::addColumn<double>("a_element"); // H or F by the kind
        QTest::addColumn<double>("a_mhz");
        QTest::addColumn<double>("b_element");
        QTest::addColumn<double>("b_mhz");
        QTest::addColumn<bool>("inductive");
        QTest::addColumn<double>("expected"); // nH or pF
        QTest::addColumn<QString>("unit");
        const int imped = int(M::IMPED);
        const int admit = int(M::ADMIT);
        // The same inductor seen at two frequencies differs by nothing.
        QTest::newRow("one inductor, two frequencies")
            << imped << 20.0 << 10e-9 << 1000.0 << 10e-9 << 600.0 << true << 0.0 << "nH";
        // 18.84 nH - 10 nH = 8.84 nH, although the two frequencies differ.
        QTest::newRow("two inductors, two frequencies")
            << imped << 50.0 << 18.84e-9 << 1000.0 << 10e-9 << 850.0 << true << 8.84 << "nH";
        QTest::newRow("two inductors, one frequency")
            << imped << 30.0 << 25e-9 << 800.0 << 10e-9 << 800.0 << true << 15.0 << "nH";
        // 1.5 pF - 2 pF = -0.5 pF; the order of the marks sets the sign.
        QTest::newRow("two capacitors")
            << imped << 40.0 << 1.5e-12 << 900.0 << 2e-12 << 700.0 << false << -0.5 << "pF";
        // With r_ohm 0 the load is purely reactive; 3 pF - 1 pF = 2 pF.
        QTest::newRow("admittance of two capacitors")
            << admit << 0.0 << 3e-12 << 1000.0 << 1e-12 << 500.0 << false << 2.0 << "pF";
        QTest::newRow("admittance of one inductor")
            << admit << 0.0 << 12e-9 << 1000.0 << 12e-9 << 400.0 << true << 0.0 << "nH";
    }

    // Each mark's inductance or capacitance is read at its own frequency and the delta is their difference.
    void reactiveDelta()
    {
        QFETCH(int, mark);
        QFETCH(double, r_ohm);
        QFETCH(double, a_element);
        QFETCH(double, a_mhz);
        QFETCH(double, b_element);
        QFETCH(double, b_mhz);
        QFETCH(bool, inductive);
        QFETCH(double, expected);
        QFETCH(QString, unit);
        // A series R-L or R-C in front of the 50 Ohm port: G = (Z - 50) / (Z + 50).
        const auto point = [&](double element, double mhz) {
            // Angular frequency in rad/s from the frequency in MHz.
            const double w = 2.0 * M_PI * mhz * 1e6;
            // An inductor's reactance is ωL and a capacitor's is -1/(ωC).
            const std::complex<double> z(r_ohm, inductive ? w * element : -1.0 / (w * element));
            const std::complex<double> g = (z - 50.0) / (z + 50.0);
            // The frequency is truncated to whole Hz, and Γ is narrowed to the float the scan
            // point holds.
            return TScanPoint{quint64(mhz * 1e6), std::complex<float>(g)};
        };
        const QVector<float> delta =
            processor().markDeltaValues(quint16(mark), point(a_element, a_mhz), point(b_element, b_mhz));
        // The third line holds the element delta.
        const QStringList lines =
            processor().markText(quint16(mark), delta, QPointF(1.0, 0.0), true).split('\n');
        QCOMPARE(lines.size(), 3);
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("([-+]\\d+\\.\\d\\d) (\\S+)$")).match(lines[2]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[2]));
        QCOMPARE(match.captured(2), unit);
        // The 0.011 margin covers the two-decimal rounding plus the float error of the reflection.
        QVERIFY2(std::abs(match.captured(1).toDouble() - expected) <= 0.011, qPrintable(lines[2]));
    }

    // Two total reflections: a delta SWR reads "Inf." as each of them does.
    void deltaSWROfTotalReflections()
    {
        // Γ = 1 alone gives an infinite SWR, shown as "Inf.".
        const QString single = processor().markText(
            quint16(M::SWR), processor().markValues(quint16(M::SWR), at(1.0F)), QPointF(1.0, 0.0), false);
        QVERIFY(single.contains(QStringLiteral("Inf.")));
        // Γ = 1 and Γ = -1 both give an infinite SWR. The signed delta text must equal the
        // unsigned single text, so no sign and no NaN may appear.
        const QVector<float> delta = processor().markDeltaValues(quint16(M::SWR), at(1.0F), at(-1.0F));
        QCOMPARE(processor().markText(quint16(M::SWR), delta, QPointF(1.0, 0.0), true), single);
    }

    void noDataText()
    {
        // markNoDataText follows the language currently in use.
        QCOMPARE(markNoDataText(), QStringLiteral("No data."));
        TqsTest::useLanguage(QStringLiteral("ru"));
        QCOMPARE(markNoDataText(), QStringLiteral("Нет данных."));
        // markText with no values and NO_POSITION returns the translated text.
        QCOMPARE(processor().markText(quint16(M::LOSS), {}, NO_POSITION, false),
                 QStringLiteral("Нет данных."));
    }
};

QTEST_MAIN(TestHXDataMarkProcessor)
#include "tst_hxdatamarkprocessor.moc"
