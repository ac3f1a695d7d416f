// The two-port scan data processor on a loaded chart view whose services come from the VNA_HX preset.
#include "charts/HX/HXChartAxesTransformer.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/TwoPortServices.h"

#include <QTest>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>

using namespace ZChart::HX;
using ZData::TScanPoint;
using T = EHXChartType;

namespace {

constexpr double PI = 3.14159265358979323846;
// The frequency of every single-point input and the start of constant traces.
constexpr quint64 F_HZ = 1000000000;
// NaN is a float for inputs; INF is a double for expected outputs.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Points f_k = start + k * step whose phase moves by degrees_per_point, starting at start_degrees.
QVector<TScanPoint> phaseRamp(int n, quint64 start_hz, quint64 step_hz, double start_degrees,
                              double degrees_per_point)
{
    QVector<TScanPoint> points(n);
    for (int k = 0; k < n; ++k) {
        // Degrees to radians; every point has magnitude 1, so only the phase moves.
        const double phase = (start_degrees + k * degrees_per_point) * PI / 180.0;
        points[k].frequency = start_hz + quint64(k) * step_hz;
        points[k].value = std::complex<float>(float(std::cos(phase)), float(std::sin(phase)));
    }
    return points;
}

// n equal points on a 1 MHz grid starting at F_HZ.
QVector<TScanPoint> constant(int n, std::complex<float> g)
{
    QVector<TScanPoint> points(n);
    for (int k = 0; k < n; ++k)
        points[k] = {F_HZ + quint64(k) * 1000000, g};
    return points;
}

// x is the index, so min/max and peak searches on these points return indices into values.
QVector<QPointF> ys(const QVector<double>& values)
{
    QVector<QPointF> points;
    for (int i = 0; i < values.size(); ++i)
        points << QPointF(i, values[i]);
    return points;
}

// eps is relative to the expected value where that is above 1.
bool same(double got, double expected, double eps)
{
    // A NaN expectation passes only when the result is NaN as well, since NaN compares unequal to
    // everything.
    if (std::isnan(expected))
        return std::isnan(got);
    // Infinities must match exactly; their difference would be NaN.
    if (std::isinf(expected))
        return got == expected;
    // E.g. expected -550 with eps 1e-4 allows 0.055; expected 0.5 allows 1e-4.
    return std::abs(got - expected) <= eps * std::max(1.0, std::abs(expected));
}

} // namespace

// One chart view serves every test function; init resets the scan range and chart settings before
// each one.
class TestHXChartScanDataProcessor : public QObject {
    Q_OBJECT

    std::unique_ptr<ZHXChartView> _view;

    // The accessors dereference without checks; initTestCase verifies that the processor exists.
    HXChartScanDataProcessor& processor() { return *_view->getScanDataProcessor(); }
    ZHXChartConfig& config() { return *_view->getConfig(); }
    Config::HXConfigDTF& dtf() { return *config().getDTFConfig(); }

private slots:
    void initTestCase()
    {
        // The two-port data scan is set up before the view is created and loaded.
        TqsTest::twoPortDataScan();
        _view = std::make_unique<ZHXChartView>();
        QVERIFY(_view->load());
        QVERIFY(_view->getScanDataProcessor());
    }

    void init()
    {
        TqsTest::setScanRange(1e9, 3e9, 1001); // DTF: 1000 steps of 2 MHz, 250 ns
        // These ranges are the limits the converter rows expect, e.g. LIN_MAG 1.2 clamps to 1.1,
        // LOG_MAG of 0 goes to -100 and SWR stops at 5.
        config().getLinMagConfig()->setRange(0.0, 1.1);
        config().getLogMagConfig()->setRange(-100.0, 1.0);
        config().getPhaseConfig()->setRange(-90.0, 90.0);
        config().getSWRConfig(quint16(T::SWR))->setRange(1.0, 5.0);
        // Domain 0 with a 2 m cable; lossPerMetre switches to domain 1, which divides by this
        // length.
        config().getLossConfig()->setDomain(0);
        config().getLossConfig()->setCableLength(2.0);
        dtf().setDomain(0);
        dtf().resetToFullRange();
        // -95 is the floor that dtfEdges expects for a trace with no reflection.
        dtf().setRange(-95.0, 5.0);
    }

    void cleanupTestCase() { _view.reset(); }

    void converters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");

        // f is the x expected on frequency-axis charts; SMITH and POLAR rows expect the reflection
        // point itself as x and y, pulled in to radius 0.99 when its magnitude is 1 or more with
        // its direction kept (1+1j becomes 0.99/√2 on each axis), and NaN at the centre.
        const double f = double(F_HZ);
        struct Row {
            const char* name;
            T type;
            float re;
            float im;
            double x;
            double y;
        };
        // Expected values follow the reflection formulas with Z0 = 50: LOG_MAG is 20·log10|Γ|, so
        // 0.5 gives -6.0206; LOSS is 10·log10|Γ|, so 0.5 gives -3.0103 and 1.2 gives 0.79181; SWR
        // is (1+|Γ|)/(1-|Γ|), so 0.5 gives 3 and 0.8 gives 9, clamped to 5; impedance is
        // 50(1+Γ)/(1-Γ), so 0.5 gives 150, 1.2 gives -550 and j gives 50j. PHASE of -1 is 180°,
        // clamped to 90.
        const Row rows[] = {
            {"LIN_MAG 0", T::LIN_MAG, 0, 0, f, 0},
            {"LIN_MAG 0.5", T::LIN_MAG, 0.5F, 0, f, 0.5},
            {"LIN_MAG -1", T::LIN_MAG, -1, 0, f, 1},
            {"LIN_MAG 1.2 clamped", T::LIN_MAG, 1.2F, 0, f, 1.1},
            {"LIN_MAG nan to min", T::LIN_MAG, NaN, 0, f, 0},
            // No reflection is the bottom of the range, not 0 dB.
            {"LOG_MAG 0 to min", T::LOG_MAG, 0, 0, f, -100},
            {"LOG_MAG 0.5", T::LOG_MAG, 0.5F, 0, f, -6.0206},
            {"LOG_MAG -1", T::LOG_MAG, -1, 0, f, 0},
            {"LOG_MAG 1.2 clamped", T::LOG_MAG, 1.2F, 0, f, 1},
            {"LOG_MAG nan to min", T::LOG_MAG, NaN, 0, f, -100},
            {"PHASE 0", T::PHASE, 0, 0, f, 0},
            {"PHASE 0.5j", T::PHASE, 0, 0.5F, f, 90},
            {"PHASE -0.5j", T::PHASE, 0, -0.5F, f, -90},
            {"PHASE -1 clamped", T::PHASE, -1, 0, f, 90},
            {"PHASE 1+1j", T::PHASE, 1, 1, f, 45},
            {"PHASE nan to min", T::PHASE, NaN, 0, f, -90},
            {"SWR 0", T::SWR, 0, 0, f, 1},
            {"SWR 0.5", T::SWR, 0.5F, 0, f, 3},
            {"SWR 0.8 clamped", T::SWR, 0.8F, 0, f, 5},
            {"SWR -1 at max", T::SWR, -1, 0, f, 5},
            {"SWR 1 at max", T::SWR, 1, 0, f, 5},
            {"SWR 1.2 at max", T::SWR, 1.2F, 0, f, 5},
            {"LOSS 0", T::LOSS, 0, 0, f, 0},
            {"LOSS 0.5", T::LOSS, 0.5F, 0, f, -3.0103},
            {"LOSS 1.2 not clamped", T::LOSS, 1.2F, 0, f, 0.79181},
            {"IMP_ABS 0", T::IMP_ABS, 0, 0, f, 50},
            {"IMP_RE 0.5", T::IMP_RE, 0.5F, 0, f, 150},
            {"IMP_IM 0.5", T::IMP_IM, 0.5F, 0, f, 0},
            {"IMP_RE -1", T::IMP_RE, -1, 0, f, 0},
            {"IMP_IM j", T::IMP_IM, 0, 1, f, 50},
            {"IMP_RE 1.2", T::IMP_RE, 1.2F, 0, f, -550},
            {"IMP_ABS 1", T::IMP_ABS, 1, 0, f, INF},
            {"IMP_RE 1", T::IMP_RE, 1, 0, f, INF},
            {"IMP_IM 1", T::IMP_IM, 1, 0, f, double(NaN)},
            {"IMP_RE nan", T::IMP_RE, NaN, 0, f, double(NaN)},
            {"SMITH 0", T::SMITH, 0, 0, 0, 0},
            {"SMITH 0.5", T::SMITH, 0.5F, 0, 0.5, 0},
            {"POLAR 0.5j", T::POLAR, 0, 0.5F, 0, 0.5},
            {"SMITH -1 on the 0.99 circle", T::SMITH, -1, 0, -0.99, 0},
            {"POLAR 1 on the 0.99 circle", T::POLAR, 1, 0, 0.99, 0},
            {"POLAR 1.2 on the 0.99 circle", T::POLAR, 1.2F, 0, 0.99, 0},
            {"POLAR 1+1j on the 0.99 circle", T::POLAR, 1, 1, 0.99 / std::sqrt(2.0), 0.99 / std::sqrt(2.0)},
            {"SMITH nan at the centre", T::SMITH, NaN, 0, 0, 0},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << int(row.type) << row.re << row.im << row.x << row.y;
    }

    void converters()
    {
        QFETCH(int, type);
        QFETCH(float, re);
        QFETCH(float, im);
        QFETCH(double, x);
        QFETCH(double, y);

        // One point per call, so each row checks a single conversion.
        QVector<TScanPoint> input = {{F_HZ, {re, im}}};
        QVector<QPointF> output(1);
        processor().process(input, output, quint16(type));
        // x is checked to 1e-6 and y to 1e-4, relative above 1; a failure prints the value it got.
        QVERIFY2(same(output[0].x(), x, 1e-6), qPrintable(QString::number(output[0].x())));
        QVERIFY2(same(output[0].y(), y, 1e-4), qPrintable(QString::number(output[0].y())));
    }

    void lossPerMetre()
    {
        // -3.0103 dB spread over the 2 m cable from init gives -1.50515 dB/m.
        config().getLossConfig()->setDomain(1);
        QVector<TScanPoint> input = {{F_HZ, {0.5F, 0}}};
        QVector<QPointF> output(1);
        processor().process(input, output, quint16(T::LOSS));
        QVERIFY(same(output[0].y(), -3.0103 / 2.0, 1e-4));
    }

    // Z0 is the reference resistance while its correction is on, else 50 Ohm.
    void referenceResistance()
    {
        ZData::HX::SHXDataScan& scan = TqsTest::twoPortDataScan();
        // With Γ = 0 the impedance equals Z0, so IMP_RE shows directly which reference is in use.
        scan.setRefResistValue(25);
        QVector<TScanPoint> input = {{F_HZ, {0, 0}}};
        QVector<QPointF> output(1);
        scan.setRefResistEnabled(true);
        processor().process(input, output, quint16(T::IMP_RE));
        QCOMPARE(output[0].y(), 25.0);
        scan.setRefResistEnabled(false);
        processor().process(input, output, quint16(T::IMP_RE));
        QCOMPARE(output[0].y(), 50.0);
    }

    void withoutConverter()
    {
        QVector<TScanPoint> input = {{F_HZ, {0.5F, 0}}};
        QVector<QPointF> output = {QPointF(7, 7)};
        // END has no converter, so the output must keep its (7, 7) point untouched.
        processor().process(input, output, quint16(T::END));
        QCOMPARE(output, QVector<QPointF>{QPointF(7, 7)});
    }

    // G_k = e^(-2 pi i f_k tau) puts the top of the response at n = round(M df tau).
    void dtfDelayLine_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("tau_ns");
        QTest::addColumn<int>("peak");
        QTest::newRow("1000 points, 50 ns") << 1000 << 50.0 << 102;   // 1024 * 2 MHz * 50 ns = 102.4
        QTest::newRow("1000 points, 100 ns") << 1000 << 100.0 << 205; // 204.8
        QTest::newRow("512 points, 30 ns") << 512 << 30.0 << 31;      // 512 * 2 MHz * 30 ns = 30.72
    }

    void dtfDelayLine()
    {
        QFETCH(int, n);
        QFETCH(double, tau_ns);
        QFETCH(int, peak);
        // The same 2 MHz step as the sweep set in init, so x spacing comes out as 250 ns over the
        // padded length.
        const quint64 df = 2000000;
        QVector<TScanPoint> input(n);
        for (int k = 0; k < n; ++k) {
            const quint64 f = F_HZ + quint64(k) * df;
            const double phase = -2.0 * PI * double(f) * tau_ns * 1e-9;
            input[k] = {f, std::complex<float>(float(std::cos(phase)), float(std::sin(phase)))};
        }
        // Starts empty; the processor sizes the output itself.
        QVector<QPointF> output;
        processor().process(input, output, quint16(T::DTF));
        // 1000 points are padded to the next power of two, 1024; 512 already is one and stays.
        const int m = n == 1000 ? 1024 : n;
        QCOMPARE(output.size(), m);
        // The input vector is padded in place as well.
        QCOMPARE(input.size(), m);
        std::pair<int, int> extrema;
        // extrema.second is the index of the largest y.
        ZChart::Abstract::ChartConversions::findMinMaxByY(output, extrema);
        QCOMPARE(extrema.second, peak);
        // X in the domain's unit: the longest time over M.
        QVERIFY(same(output[1].x(), 250.0 / m, 1e-12));
        // The peak bin must stand above -4 on the DTF scale set in init.
        QVERIFY(output[peak].y() > -4.0);
    }

    // 1000 points become 1024, scaled by 1024 / 1000: a constant 1 gives x_0 = 1.
    void dtfScaling_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::newRow("1000 padded") << 1000 << 1024;
        QTest::newRow("512 as it is") << 512 << 512;
        QTest::newRow("3 padded") << 3 << 4;
    }

    void dtfScaling()
    {
        QFETCH(int, n);
        QFETCH(int, m);
        QVector<TScanPoint> points = constant(n, {1.0F, 0.0F});
        // The static transform works on the points in place, padding them to the length in m.
        HXChartScanDataProcessor::transformDTF(points);
        QCOMPARE(points.size(), m);
        // A constant 1 puts everything in bin 0, which the padding scale brings back to 1.
        QVERIFY(same(points[0].value.real(), 1.0, 1e-5));
        QVERIFY(same(points[0].value.imag(), 0.0, 1e-5));
        // The frequencies stay; the added points have none.
        QCOMPARE(points[n - 1].frequency, F_HZ + quint64(n - 1) * 1000000);
        // Padding points keep a zero frequency.
        for (int i = n; i < m; ++i)
            QCOMPARE(points[i].frequency, quint64(0));
    }

    void dtfEdges()
    {
        QVector<TScanPoint> empty;
        QVector<QPointF> output = {QPointF(1, 1)};
        // Empty input clears the output and adds no padding points.
        processor().process(empty, output, quint16(T::DTF));
        QVERIFY(output.isEmpty());
        QVERIFY(empty.isEmpty());

        // No reflection anywhere is the bottom of the range, not 0 dB.
        QVector<TScanPoint> silent = constant(8, {0.0F, 0.0F});
        // Reuses the now empty output; eight points are already a power of two.
        processor().process(silent, output, quint16(T::DTF));
        QCOMPARE(output.size(), 8);
        for (const QPointF& point : qAsConst(output))
            QCOMPARE(point.y(), -95.0);
    }

    void unwrap_data()
    {
        QTest::addColumn<QVector<double>>("degrees");
        QTest::addColumn<QVector<double>>("unwrapped");
        // A step larger than 180° in either direction is corrected by a whole turn; -170 is kept
        // as it is.
        QTest::newRow("-350 step becomes +10") << QVector<double>{0, -350} << QVector<double>{0, 10};
        QTest::newRow("+179 to -179 gives +181") << QVector<double>{179, -179} << QVector<double>{179, 181};
        QTest::newRow("-170 step kept") << QVector<double>{0, -170} << QVector<double>{0, -170};
        // 170→-170 is -340, so +20 gives 190; then +20 gives 210; then -150→170 is +320, so -40
        // gives 170.
        QTest::newRow("corrections add up")
            << QVector<double>{170, -170, -150, 170} << QVector<double>{170, 190, 210, 170};
        // Each -200° step becomes +160°, so 10, 170, 330, 490, 650.
        QTest::newRow("rising past two turns")
            << QVector<double>{10, 170, -30, 130, -70} << QVector<double>{10, 170, 330, 490, 650};
        QTest::newRow("one point") << QVector<double>{42} << QVector<double>{42};
        QTest::newRow("no points") << QVector<double>{} << QVector<double>{};
    }

    void unwrap()
    {
        QFETCH(QVector<double>, degrees);
        QFETCH(QVector<double>, unwrapped);
        // Points are 1 Hz apart; the output x must be each point's frequency.
        QVector<TScanPoint> input(degrees.size());
        for (int i = 0; i < degrees.size(); ++i) {
            const double phase = degrees[i] * PI / 180.0;
            input[i] = {F_HZ + quint64(i),
                        std::complex<float>(float(std::cos(phase)), float(std::sin(phase)))};
        }
        // Seven sentinel points, more than any row has, so the output must be resized to the input
        // length, down to empty.
        QVector<QPointF> output = {QPointF(9, 9), QPointF(9, 9), QPointF(9, 9), QPointF(9, 9),
                                   QPointF(9, 9), QPointF(9, 9), QPointF(9, 9)};
        processor().process(input, output, quint16(T::UNWRAP_PHASE));
        QCOMPARE(output.size(), unwrapped.size());
        for (int i = 0; i < unwrapped.size(); ++i) {
            QCOMPARE(output[i].x(), double(F_HZ + quint64(i)));
            QVERIFY2(same(output[i].y(), unwrapped[i], 1e-5), qPrintable(QString::number(output[i].y())));
        }
    }

    // Longer than a sweep: the working arrays follow the input.
    void unwrapLongTrace()
    {
        // 1500 points, more than the 1001-point sweep; -36° per point unwraps to a straight line
        // ending at -36 × 1499 = -53964.
        const QVector<TScanPoint> input = phaseRamp(1500, 500000000, 1000000, 0.0, -36.0);
        QVector<QPointF> output;
        HXChartScanDataProcessor::processUnwrapPhase(input, output);
        QCOMPARE(output.size(), 1500);
        QVERIFY(same(output.last().y(), -36.0 * 1499, 1e-6));
    }

    // A phase falling 36 degrees per MHz is a delay of 100 ns, at every point, on any grid.
    void groupDelay_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<quint64>("start_hz");
        QTest::addColumn<quint64>("step_hz");
        QTest::addColumn<double>("degrees_per_point");
        // -36° per 1 MHz is 0.1 turn per MHz, which is 100 ns; with a 0.5 MHz step, -18° per point
        // gives the same 100 ns.
        QTest::newRow("sweep of 1000 points") << 1000 << quint64(1000000000) << quint64(1000000) << -36.0;
        QTest::newRow("stored trace of 1500 points, other grid")
            << 1500 << quint64(500000000) << quint64(1000000) << -36.0;
        QTest::newRow("half the step") << 800 << quint64(2000000000) << quint64(500000) << -18.0;
        // Two points, the shortest trace that has a step.
        QTest::newRow("two points") << 2 << quint64(1000000000) << quint64(1000000) << -36.0;
    }

    void groupDelay()
    {
        QFETCH(int, n);
        QFETCH(quint64, start_hz);
        QFETCH(quint64, step_hz);
        QFETCH(double, degrees_per_point);
        QVector<TScanPoint> input = phaseRamp(n, start_hz, step_hz, 0.0, degrees_per_point);
        QVector<QPointF> output;
        processor().process(input, output, quint16(T::GROUP_DELAY));
        QCOMPARE(output.size(), n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(output[i].x(), double(start_hz + quint64(i) * step_hz));
            // The first and last points must read 100 ns as well.
            QVERIFY2(same(output[i].y(), 100.0, 1e-4),
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(output[i].y())));
        }
    }

    void groupDelayEdges_data()
    {
        QTest::addColumn<QVector<quint64>>("frequencies");
        QTest::newRow("no points") << QVector<quint64>{};
        QTest::newRow("one point") << QVector<quint64>{F_HZ};
        // Equal frequencies give no step to divide by; every point must read 0.
        QTest::newRow("no step") << QVector<quint64>{F_HZ, F_HZ, F_HZ};
    }

    void groupDelayEdges()
    {
        QFETCH(QVector<quint64>, frequencies);
        QVector<TScanPoint> input;
        for (int i = 0; i < frequencies.size(); ++i)
            input << TScanPoint{frequencies[i], std::polar(1.0F, -0.5F * float(i))};
        // The output is resized to the input length, becoming empty when there are no points.
        QVector<QPointF> output = {QPointF(9, 9)};
        processor().process(input, output, quint16(T::GROUP_DELAY));
        QCOMPARE(output.size(), frequencies.size());
        for (const QPointF& point : qAsConst(output))
            QCOMPARE(point.y(), 0.0);
    }

    void minMaxByY_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("empty") << QVector<double>{} << 0 << 0;
        QTest::newRow("one") << QVector<double>{3} << 0 << 0;
        // Ties go to the first smallest value (index 1, not 2) and the last largest (index 4, not
        // 3).
        QTest::newRow("first smallest, last largest") << QVector<double>{3, 1, 1, 5, 5, 2} << 1 << 4;
    }

    void minMaxByY()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, min);
        QFETCH(int, max);
        // The -1 sentinels show that both indices are written, even for empty input.
        std::pair<int, int> out{-1, -1};
        ZChart::Abstract::ChartConversions::findMinMaxByY(ys(values), out);
        QCOMPARE(out.first, min);
        QCOMPARE(out.second, max);
        out = {-1, -1};
        // The processor's own findMinMaxByY must give the same pair as ChartConversions.
        HXChartScanDataProcessor::findMinMaxByY(ys(values), out);
        QCOMPARE(out, std::make_pair(min, max));
    }

    // 1000 DTF points over 250 ns: 0.25 ns per point.
    void dtfPeaks_data()
    {
        QTest::addColumn<double>("start_ns");
        QTest::addColumn<double>("span_ns");
        QTest::addColumn<QVector<double>>("window"); // y of the window's points; -90 elsewhere
        QTest::addColumn<QVector<int>>("peaks");

        // The whole range: guard trunc(1000 * 0.075) = 75 points on each side.
        QVector<double> whole(1000, -90.0);
        whole[100] = 0;
        whole[175] = -1; // within the guard of 100
        whole[176] = -2; // just outside it
        whole[600] = -3;
        // Then the flat rest: each time the first point left, which removes the next 75.
        const QVector<int> whole_peaks = {100, 176, 600, 0, 252, 328, 404, 480, 676, 752};
        // Peaks come highest first; equal values go to the first index still present, and each
        // pick removes itself and 75 points on each side, e.g. after 100 removes 25–175 and 176
        // removes 101–251, the first flat pick after 0 is 252.
        QTest::newRow("descending with guard") << 0.0 << 250.0 << whole << whole_peaks;

        // 13 points from index 40: guard 0, each peak removes only itself.
        const QVector<double> thirteen = {5, 1, 9, 3, 7, 2, 8, 4, 6, 0, 11, 10, 12};
        // 10 ns is index 40 and 3.25 ns is 13 points, so the guard is trunc(13 × 0.075) = 0 and
        // the ten highest values are returned in order: 12 at 52, 11 at 50, 10 at 51, and so on.
        QTest::newRow("13 points, guard 0")
            << 10.0 << 3.25 << thirteen << QVector<int>{52, 50, 51, 42, 46, 44, 48, 40, 47, 43};
        // Four points: once all are removed the search returns the window's first index.
        QTest::newRow("all removed") << 10.0 << 1.0 << QVector<double>{1, 3, 2, 0}
                                     << QVector<int>{41, 42, 40, 43, 40, 40, 40, 40, 40, 40};
    }

    void dtfPeaks()
    {
        QFETCH(double, start_ns);
        QFETCH(double, span_ns);
        QFETCH(QVector<double>, window);
        QFETCH(QVector<int>, peaks);
        dtf().start = start_ns;
        dtf().span = span_ns;
        QVector<double> values(1000, -90.0);
        // The window's first index, 0.25 ns per point, e.g. 10 ns gives 40.
        const int first = int(start_ns / 0.25);
        for (int i = 0; i < window.size(); ++i)
            values[first + i] = window[i];
        // Two sentinels; the result must be exactly ten entries.
        QVector<int> out = {7, 7};
        processor().findDTFPeaks(ys(values), out);
        QCOMPARE(out, peaks);
    }

    // Without limits (no range yet) or without points there is no step: ten zeros.
    void dtfPeaksWithoutStep()
    {
        QVector<int> out = {7, 7, 7};
        // No points at all.
        processor().findDTFPeaks({}, out);
        QCOMPARE(out, QVector<int>(10, 0));
        dtf().max_time = 0.0;
        out = {7};
        // With max_time at 0, even 100 points give no step.
        processor().findDTFPeaks(ys(QVector<double>(100, -50.0)), out);
        QCOMPARE(out, QVector<int>(10, 0));
    }

    // A window that ends past the points suppresses only what was copied.
    void dtfPeaksWindowBeyondPoints()
    {
        dtf().start = 240.0;
        dtf().span = 50.0; // 180 points from index 864, of which 36 exist
        QVector<double> values(900, -90.0);
        values[899] = 0;
        values[880] = -1;
        // The lower bound for every peak: the window's first index when 900 points cover 250 ns.
        const int first = int(std::trunc(240.0 / (250.0 / 900)));
        QVector<int> out;
        processor().findDTFPeaks(ys(values), out);
        QCOMPARE(out.size(), 10);
        // The two raised points come first, highest first; the rest come from the flat part of the
        // window that exists.
        QCOMPARE(out[0], 899);
        QCOMPARE(out[1], 880);
        // Every peak lies in the copied part of the window, none before it and none past the last
        // point.
        for (int peak : qAsConst(out))
            QVERIFY(peak >= first && peak < 900);
    }
};

QTEST_MAIN(TestHXChartScanDataProcessor)
#include "tst_hxchartscandataprocessor.moc"
