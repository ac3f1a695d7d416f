// The reflectometer scan data processor on a stand-in chart view whose data scan comes from the VNA_TQ
// preset: each chart type's conversion with its clamps, the distance-to-fault transform and its peaks.
#include "charts/TQ/TQChartScanDataProcessor.h"
#include "charts/TQ/ZTQChartConfig.h"

#include "support/LogCapture.h"
#include "support/TQChartFixtures.h"

#include <QTest>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <memory>

using namespace ZChart::TQ;
using T = ETQChartType;
using TqsTest::TQCharts::ChartHost;
using ZData::TScanPoint;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr quint64 F_HZ = 1234567890;
const double INF = std::numeric_limits<double>::infinity();
const double NAN_ = std::nan("");

// Within eps, relative to the value beyond 1.
bool same(double actual, double expected, double eps)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    if (std::isinf(expected))
        return actual == expected;
    return std::abs(actual - expected) <= eps * std::max(1.0, std::abs(expected));
}

TScanPoint point(std::complex<float> g, quint64 hz = F_HZ)
{
    TScanPoint p;
    p.frequency = hz;
    p.value = g;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(std::complex<float>)

class TestTQChartScanDataProcessor : public QObject {
    Q_OBJECT

    std::unique_ptr<ChartHost> _host;
    std::unique_ptr<TQChartScanDataProcessor> _processor;

    ZTQChartConfig& config() { return *_host->config; }

    QPointF convert(std::complex<float> g, T type)
    {
        QVector<TScanPoint> input{point(g)};
        QVector<QPointF> output(1, QPointF(-1.0, -1.0));
        _processor->processScanData(input, output, type);
        return output[0];
    }

    // 1 to 3 GHz in n points, one-way extent 250 ns for n = 1000.
    static QVector<TScanPoint> sweep(int n, const std::function<std::complex<float>(int, double)>& gamma)
    {
        QVector<TScanPoint> points;
        for (int i = 0; i < n; ++i) {
            const double hz = 1e9 + i * 2e9 / n;
            points << point(gamma(i, hz), quint64(hz));
        }
        return points;
    }

private slots:
    void initTestCase()
    {
        TqsTest::TQCharts::dataScan();
        const LogCapture log;
        _host = std::make_unique<ChartHost>();
        _processor = std::make_unique<TQChartScanDataProcessor>(_host.get());
        _processor->initFactoryMethods();
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), 0);
    }

    void init()
    {
        TqsTest::TQCharts::setScanRange(1e9, 3e9, 1000);
        _host->config = std::make_unique<ZTQChartConfig>();
        ZTQChartConfig& cfg = config();
        cfg.getPhaseConfig()->setRange(-180.0, 180.0);
        cfg.getLinMagConfig()->setRange(0.0, 1.0);
        cfg.getLogMagConfig()->setRange(-100.0, 20.0);
        cfg.getSWRLineConfig()->setRange(1.0, 20.0);
        Config::TQConfigDTF& dtf = *cfg.getDTFConfig();
        dtf.setRange(-95.0, 5.0);
        dtf.updateTimeLimits();
        dtf.resetToRange();
    }

    void converters_data()
    {
        QTest::addColumn<std::complex<float>>("gamma");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("x"); // NaN: the frequency in Hz
        QTest::addColumn<double>("y");

        const double hz = NAN_;
        const std::complex<float> nan_g(std::nanf(""), 0.0F);
        // Per reflection coefficient: circle x, y; phase; |G|; dB; SWR; loss dB; |Z|, Re Z, Im Z at 50 Ohm.
        struct Row {
            const char* name;
            std::complex<float> g;
            double cx, cy, phase, lin, log, swr, loss, z_abs, z_re, z_im;
        };
        const Row rows[] = {
            // No reflection: -inf dB clamped to the range's minimum, not 0 dB (total reflection); loss 0.
            {"0", {0.0F, 0.0F}, 0, 0, 0, 0, -100, 1, 0, 50, 50, 0},
            {"0.5", {0.5F, 0.0F}, 0.5, 0, 0, 0.5, 20 * std::log10(0.5), 3, 10 * std::log10(0.5), 150, 150, 0},
            {"j0.5",
             {0.0F, 0.5F},
             0,
             0.5,
             90,
             0.5,
             20 * std::log10(0.5),
             3,
             10 * std::log10(0.5),
             50,
             30,
             40},
            // A short: on the circle of 0.99 at 180 degrees, phase at the range's edge, Z = 0.
            {"-1", {-1.0F, 0.0F}, -0.99, 0, 180, 1, 0, 20, 0, 0, 0, 0},
            // An ideal open: SWR at the maximum, Z = (inf, nan) by the complex division.
            {"1", {1.0F, 0.0F}, 0.99, 0, 0, 1, 0, 20, 0, INF, INF, NAN_},
            // Beyond the unit circle: the magnitude is clamped, the logarithms are not.
            {"1.2",
             {1.2F, 0.0F},
             0.99,
             0,
             0,
             1,
             20 * std::log10(1.2),
             20,
             10 * std::log10(1.2),
             550,
             -550,
             0},
            // Not a number: the circle's centre; the clamps give the minimum, SWR its maximum, loss 0.
            {"NaN", nan_g, 0, 0, -180, 0, -100, 20, 0, NAN_, NAN_, NAN_},
        };
        for (const Row& r : rows) {
            const auto row = [&](const char* type_name, T type, double x, double y) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(type_name), r.name)))
                    << r.g << int(type) << x << y;
            };
            row("SMITH", T::SMITH, r.cx, r.cy);
            row("POLAR", T::POLAR, r.cx, r.cy);
            row("PHASE", T::PHASE, hz, r.phase);
            row("LIN_MAG", T::LIN_MAG, hz, r.lin);
            row("LOG_MAG", T::LOG_MAG, hz, r.log);
            row("SWR", T::SWR, hz, r.swr);
            row("LOSS", T::LOSS, hz, r.loss);
            row("IMP_ABS", T::IMP_ABS, hz, r.z_abs);
            row("IMP_RE", T::IMP_RE, hz, r.z_re);
            row("IMP_IM", T::IMP_IM, hz, r.z_im);
        }
    }

    void converters()
    {
        QFETCH(std::complex<float>, gamma);
        QFETCH(int, type);
        QFETCH(double, x);
        QFETCH(double, y);
        const QPointF p = convert(gamma, T(type));
        const double expected_x = std::isnan(x) ? double(F_HZ) : x;
        QVERIFY2(same(p.x(), expected_x, 1e-5), qPrintable(QString::number(p.x(), 'g', 12)));
        QVERIFY2(same(p.y(), y, 1e-4), qPrintable(QString::number(p.y(), 'g', 12)));
    }

    // Points beyond 0.99 keep their angle on the circle.
    void circleKeepsAngle()
    {
        const std::complex<float> g = std::polar(3.0F, 0.7F);
        const QPointF p = convert(g, T::SMITH);
        QVERIFY(same(std::hypot(p.x(), p.y()), 0.99, 1e-6));
        QVERIFY(same(std::atan2(p.y(), p.x()), 0.7, 1e-6));
    }

    // Just below total reflection the ratio is large and clamped to the maximum.
    void swrNearOne()
    {
        QCOMPARE(convert({0.9999F, 0.0F}, T::SWR).y(), 20.0);
        // An inverted range: the minimum wins.
        config().getSWRLineConfig()->setRange(5.0, 2.0);
        QCOMPARE(convert({0.5F, 0.0F}, T::SWR).y(), 5.0);
    }

    void lossPerMetre_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<double>("factor");
        QTest::newRow("dB") << 0 << 1.0;
        QTest::newRow("dB/m over 10 m") << 1 << 0.1;
    }

    void lossPerMetre()
    {
        QFETCH(int, domain);
        QFETCH(double, factor);
        config().getLossConfig()->setDomain(quint16(domain));
        config().getLossConfig()->setCableLength(10.0);
        QVERIFY(same(convert({0.1F, 0.0F}, T::LOSS).y(), -10.0 * factor, 1e-5));
        QCOMPARE(convert({0.0F, 0.0F}, T::LOSS).y(), 0.0);
    }

    // With the reference-resistance step on, the impedances refer to its value.
    void referenceResistance()
    {
        auto& scan = TqsTest::TQCharts::dataScan();
        scan.setRefResistValue(25);
        scan.setRefResistEnabled(true);
        const QPointF on = convert({0.5F, 0.0F}, T::IMP_RE);
        scan.setRefResistEnabled(false);
        const QPointF off = convert({0.5F, 0.0F}, T::IMP_RE);
        QVERIFY(same(on.y(), 75.0, 1e-4));
        QVERIFY(same(off.y(), 150.0, 1e-4));
    }

    // Every point is converted in order; a type without a converter leaves the output alone.
    void wholeSweep()
    {
        QVector<TScanPoint> input{point({0.5F, 0.0F}, 1000), point({0.0F, 0.5F}, 2000)};
        QVector<QPointF> output(2);
        _processor->processScanData(input, output, T::PHASE);
        QCOMPARE(output[0], QPointF(1000.0, 0.0));
        QVERIFY(same(output[1].x(), 2000.0, 0) && same(output[1].y(), 90.0, 1e-4));

        QVector<QPointF> untouched(2, QPointF(7.0, 7.0));
        _processor->processScanData(input, untouched, T::END);
        QCOMPARE(untouched, QVector<QPointF>(2, QPointF(7.0, 7.0)));
    }

    // One reflection at the start of the sweep spreads evenly: after the normalised transform and the
    // factor N/n every bin holds 1/n, whatever the padding.
    void dtfPaddingAndScale_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("padded");
        QTest::newRow("1000 pads to 1024") << 1000 << 1024;
        QTest::newRow("1024 needs no padding") << 1024 << 1024;
        QTest::newRow("one point") << 1 << 1;
    }

    void dtfPaddingAndScale()
    {
        QFETCH(int, n);
        QFETCH(int, padded);
        QVector<TScanPoint> input = sweep(n, [](int i, double) { return i == 0 ? 1.0F : 0.0F; });
        const quint64 last_hz = input.last().frequency;
        QVector<QPointF> output;
        _processor->processScanData(input, output, T::DTF);
        QCOMPARE(input.size(), padded);
        QCOMPARE(output.size(), padded);
        for (int k = 0; k < padded; ++k)
            QVERIFY2(same(std::abs(input[k].value), 1.0 / n, 1e-4 / n), qPrintable(QString::number(k)));
        // The measured frequencies stay; the padding is zero.
        QCOMPARE(input[n - 1].frequency, last_hz);
        if (padded > n)
            QCOMPARE(input[n].frequency, quint64(0));
        // 20 log10 (1/n), clamped into [-95, 5].
        QVERIFY(same(output[0].y(), std::max(-95.0, 20 * std::log10(1.0 / n)), 1e-4));
    }

    // 1 to 3 GHz in 1000 points: 250 ns (or 49.47 m at 0.66) over 1024 bins.
    void dtfSteps_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<double>("step");
        QTest::newRow("time") << 0 << 0.244140625;
        QTest::newRow("distance") << 1 << 0.66 * 299792458.0 * 250e-9 / 1024;
    }

    void dtfSteps()
    {
        QFETCH(int, domain);
        QFETCH(double, step);
        config().getDTFConfig()->setDomain(quint16(domain));
        config().getDTFConfig()->setVelocityFactor(0.66);
        QVector<TScanPoint> input = sweep(1000, [](int, double) { return std::complex<float>(0.5F, 0.0F); });
        QVector<QPointF> output;
        _processor->processScanData(input, output, T::DTF);
        QCOMPARE(output.size(), 1024);
        QCOMPARE(output[0].x(), 0.0);
        QVERIFY(same(output[1].x(), step, 1e-12));
        QVERIFY(same(output[1023].x(), 1023 * step, 1e-9));
        QVERIFY(output[1023].x() < config().getDTFConfig()->getMaxRange());
        // Every bin lies inside the range.
        for (const QPointF& p : output)
            QVERIFY(p.y() >= -95.0 && p.y() <= 5.0);
    }

    // A line 50 ns long reflects with a phase that turns 2 pi f 100 ns: the strongest peak is there.
    void dtfDelayLine()
    {
        const double one_way_s = 50e-9;
        QVector<TScanPoint> input = sweep(1000, [one_way_s](int, double hz) {
            return std::complex<float>(std::polar(0.5, -2.0 * PI * hz * 2.0 * one_way_s));
        });
        QVector<QPointF> curve;
        _processor->processScanData(input, curve, T::DTF);
        QVector<int> peaks;
        _processor->findDTFPeaks(curve, peaks);
        QCOMPARE(peaks.size(), 10);
        QVERIFY2(std::abs(curve[peaks[0]].x() - 50.0) <= 0.244140625,
                 qPrintable(QString::number(curve[peaks[0]].x())));
        // Half a bin off the peak the level falls a little below the line's 20 log10 0.5.
        QVERIFY(std::abs(curve[peaks[0]].y() - 20 * std::log10(0.5)) <= 1.0);
    }

    void dtfEmptySweep()
    {
        QVector<TScanPoint> input;
        QVector<QPointF> output(3);
        _processor->processScanData(input, output, T::DTF);
        QVERIFY(input.isEmpty());
        QVERIFY(output.isEmpty());
    }

    // Peaks inside the window [start, start + span) only, highest first, ties to the lower index; each
    // removes trunc(7.5 % of the window) points on either side.
    void peaks_data()
    {
        QTest::addColumn<double>("start_steps"); // the window in bins of the 1024-point curve
        QTest::addColumn<double>("span_steps");
        QTest::addColumn<QVector<QPointF>>("marks"); // (index, y) over a floor of -80 dB
        QTest::addColumn<QVector<int>>("peaks");

        // Window of bins 100 .. 139: the guard is 3 bins.
        const QVector<QPointF> outside{{50, 0}, {140, 0}, {99, 0}};
        QTest::newRow("highest first, outside ignored")
            << 100.0 << 40.0 << (outside + QVector<QPointF>{{120, -10}, {110, -20}, {130, -5}})
            << QVector<int>{130, 120, 110, 100, 104, 114, 124, 134, 138, 100};
        QTest::newRow("tie goes to the lower index")
            << 100.0 << 40.0 << QVector<QPointF>{{125, -10}, {105, -10}}
            << QVector<int>{105, 125, 100, 109, 113, 117, 121, 129, 133, 137};
        // The neighbour within the guard is swallowed by the peak before it.
        QTest::newRow("neighbour within the guard")
            << 100.0 << 40.0 << QVector<QPointF>{{120, -10}, {123, -11}, {124, -12}}
            << QVector<int>{120, 124, 100, 104, 108, 112, 116, 128, 132, 136};
        // A peak on the window's last bin: its guard is cut at the window's end.
        QTest::newRow("peak at the window's end")
            << 100.0 << 40.0 << QVector<QPointF>{{139, -10}, {100, -12}}
            << QVector<int>{139, 100, 104, 108, 112, 116, 120, 124, 128, 132};
        // A window of 8 bins (guard 0): after eight peaks only suppressed bins are left.
        QTest::newRow("fewer than ten maxima")
            << 200.0 << 8.0 << QVector<QPointF>{{203, -10}}
            << QVector<int>{203, 200, 201, 202, 204, 205, 206, 207, 200, 200};
    }

    void peaks()
    {
        QFETCH(double, start_steps);
        QFETCH(double, span_steps);
        QFETCH(QVector<QPointF>, marks);
        QFETCH(QVector<int>, peaks);
        const double step = 0.244140625;
        // Half a bin more, so that the window is whole bins whatever the rounding of the extent; set
        // directly, as the setters keep a window this narrow out.
        Config::TQConfigDTF& dtf = *config().getDTFConfig();
        dtf.start = (start_steps + 0.5) * step;
        dtf.span = (span_steps + 0.5) * step;

        QVector<QPointF> curve(1024);
        for (int k = 0; k < curve.size(); ++k)
            curve[k] = QPointF(k * step, -80.0);
        for (const QPointF& m : marks)
            curve[int(m.x())].setY(m.y());
        const QVector<QPointF> before = curve;
        QVector<int> found{1, 2, 3};
        _processor->findDTFPeaks(curve, found);
        QCOMPARE(found, peaks);
        QCOMPARE(curve, before);
    }

    // A window the curve cannot be measured against gives ten zeros.
    void peaksWithoutStep_data()
    {
        QTest::addColumn<double>("max_time");
        QTest::addColumn<int>("points");
        QTest::newRow("zero extent") << 0.0 << 1024;
        QTest::newRow("NaN extent") << NAN_ << 1024;
        QTest::newRow("negative extent") << -250e-9 << 1024;
        QTest::newRow("infinite extent") << INF << 1024;
        QTest::newRow("no points") << 250e-9 << 0;
    }

    void peaksWithoutStep()
    {
        QFETCH(double, max_time);
        QFETCH(int, points);
        config().getDTFConfig()->max_time = max_time;
        QVector<QPointF> curve(points, QPointF(0.0, -10.0));
        QVector<int> found;
        _processor->findDTFPeaks(curve, found);
        QCOMPARE(found, QVector<int>(10, 0));
    }

    // A processor without a view warns once; DTF still transforms the input, nothing else is written.
    void withoutView()
    {
        const LogCapture log;
        TQChartScanDataProcessor processor(nullptr);
        QCOMPARE(log.count(QtWarningMsg, "(_chart_view) != nullptr"), 1);
        processor.initFactoryMethods();
        QVector<TScanPoint> input = sweep(1000, [](int i, double) { return i == 0 ? 1.0F : 0.0F; });
        QVector<QPointF> output(2, QPointF(7.0, 7.0));
        processor.processScanData(input, output, T::DTF);
        QCOMPARE(input.size(), 1024);
        QCOMPARE(output, QVector<QPointF>(2, QPointF(7.0, 7.0)));
        processor.processScanData(input, output, T::LOG_MAG);
        QCOMPARE(output, QVector<QPointF>(2, QPointF(7.0, 7.0)));
        QVector<int> found;
        processor.findDTFPeaks(QVector<QPointF>(4), found);
        QCOMPARE(found, QVector<int>(10, 0));
        QCOMPARE(log.count(QtWarningMsg), 1);
    }
};

QTEST_MAIN(TestTQChartScanDataProcessor)
#include "tst_tqchartscandataprocessor.moc"
