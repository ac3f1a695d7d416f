/*
 * Tests the HX calibration correction: one-port S11 correction from measured open, short and load
 * standards, S21 division by a measured through, and the lookup that places a scan point on a
 * stored calibration range. Each test sets the stored range with setRangeToGrid or setRange, fills
 * the term arrays, builds scan points, then passes a Context of grid, data, optional splits and
 * optional kit to applyCalibrationS11 or applyCalibrationS21. In the S11 tests range 0 and term
 * arrays 0, 1 and 2 hold open, short and load; in the S21 tests range 1 and array 3 hold the
 * through. Results are checked against double-precision models or exact values, and LogCapture
 * checks the warnings the correction emits for the points it skips.
 */
#include "core/services/HX/cal/HXCalibCorrection.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/abstract/TCalibLookup.h"

#include "support/CalibTestHelpers.h"
#include "support/EmuDut.h"
#include "support/LogCapture.h"

#include <QTest>
#include <cmath>

using ZData::TCalibGrid;
using ZData::TCalibLookup;
using ZData::TScanPoint;
using ZData::TScanRange;
using namespace ZData::HX::CAL;
using TqsTest::EmuComplex;
using TqsTest::EmuDut;
using TqsTest::EmuErrorTerms;
using TqsTest::EmuStandard;

namespace {

using CF = std::complex<float>;
using Context = HXCalibCorrection::TContext;

constexpr double GHz = 1e9;
constexpr double MHz = 1e6;
const double PI = 3.14159265358979323846;

using TqsTest::toDouble;
using TqsTest::toFloat;
// Alias for TqsTest::calibGridOf, which turns start, stop and a point count into a TCalibGrid.
const auto gridOf = TqsTest::calibGridOf;

// A calibration measured on the grid itself.
void setRangeToGrid(HXCalibData& data, quint8 channel, const TCalibGrid& grid)
{
    // Stores the grid's start, stop and point count as the channel's calibration range, so that
    // scan point k reads stored point k with no interpolation.
    data.getRange(channel).setRange(TScanRange::hzFromDouble(grid.start), TScanRange::hzFromDouble(grid.stop),
                                    quint16(grid.points));
}

// Returns grid.points scan points; the callback gets each point's index and frequency and supplies
// its value.
QVector<TScanPoint> pointsOf(const TCalibGrid& grid, const std::function<CF(int, double)>& value)
{
    QVector<TScanPoint> points(int(grid.points));
    for (int i = 0; i < points.size(); ++i)
        points[i].value = value(i, double(grid.frequencyAt(i)));
    return points;
}

// The kit's standards modelled here on their own, in double, to check the correction against.
EmuComplex reflectionOf(EmuComplex z)
{
    // Γ relative to 50 Ω: z = 50 gives 0, z = 0 gives -1, and z going to infinity gives 1.
    return (z / 50.0 - 1.0) / (z / 50.0 + 1.0);
}

EmuComplex delayOf(double f, double tau)
{
    // The phase is -2·(2πfτ) because a reflected wave crosses the offset twice; the one-way
    // through delay in throughTrackingIsRemoved uses -2πfτ.
    return std::polar(1.0, -4.0 * PI * f * tau);
}

EmuComplex kitShort(const THXCalibStandards& k, double f)
{
    // Cubic inductance in f; the short is then the pure reactance jωL.
    const double l = k.short_l0 + k.short_l1 * f + k.short_l2 * f * f + k.short_l3 * f * f * f;
    return reflectionOf({0.0, 2.0 * PI * f * l}) * delayOf(f, k.short_delay);
}

EmuComplex kitOpen(const THXCalibStandards& k, double f)
{
    const double c = k.open_c0 + k.open_c1 * f + k.open_c2 * f * f + k.open_c3 * f * f * f;
    // A zero capacitance is taken as the ideal open Γ = 1, which avoids dividing by zero in the
    // reactance; in that case no delay is applied.
    if (c == 0.0)
        return 1.0;
    return reflectionOf({0.0, -1.0 / (2.0 * PI * f * c)}) * delayOf(f, k.open_delay);
}

EmuComplex kitLoad(const THXCalibStandards& k, double f)
{
    // The load is modelled as a series R + jωL behind its own delay.
    return reflectionOf({k.load_resistance, 2.0 * PI * f * k.load_inductance}) * delayOf(f, k.load_delay);
}

// Non-ideal values for every standard; the through delay is used only by the S21 test.
THXCalibStandards realisticKit()
{
    THXCalibStandards kit;
    kit.short_l0 = 20e-12;
    kit.short_l1 = 5e-24;
    kit.short_delay = 15e-12;
    kit.open_c0 = 40e-15;
    kit.open_c1 = 2e-27;
    kit.open_delay = 12e-12;
    kit.load_resistance = 49.0;
    kit.load_inductance = 30e-12;
    kit.load_delay = 5e-12;
    kit.through_delay = 25e-12;
    return kit;
}

// What the device under test is: Γ varies over the sweep and reaches well into the chart.
EmuComplex dutGamma(double f)
{
    // The magnitude is a 3 GHz sawtooth from 0.2 up to 0.9 and the phase turns 1.7 rad per GHz.
    // For example, at 1.5 GHz |Γ| = 0.2 + 0.7·0.5 = 0.55 and the phase is 2.55 rad.
    return std::polar(0.2 + 0.7 * std::fmod(f / (3.0 * GHz), 1.0), f / GHz * 1.7);
}

// Frequency-independent error terms that replace the emulator's defaults in the "fixed terms"
// rows.
EmuErrorTerms fixedTerms()
{
    EmuErrorTerms t;
    t.ed = {0.05, -0.02};
    t.es = {0.12, 0.07};
    t.er = {0.85, -0.25};
    t.et = {0.7, 0.3};
    return t;
}

} // namespace

// Each private slot is a QTest case; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestHXCalibCorrection : public QObject {
    Q_OBJECT

private slots:
    // Measured standards and a measured device made from known error terms are corrected back to
    // the device's Γ: with ideal standards and with a kit, with fixed terms and with the emulator's
    // frequency-dependent ones.
    void reflectionRoundTrip_data()
    {
        // emulator selects the emulator's frequency-dependent error terms instead of fixedTerms.
        QTest::addColumn<bool>("emulator");
        // kit switches between the emulator's ideal standards with a null kit and the realisticKit
        // model.
        QTest::addColumn<bool>("kit");
        QTest::newRow("fixed terms, ideal standards") << false << false;
        QTest::newRow("fixed terms, kit") << false << true;
        QTest::newRow("emulator terms, ideal standards") << true << false;
        QTest::newRow("emulator terms, kit") << true << true;
    }

    void reflectionRoundTrip()
    {
        QFETCH(bool, emulator);
        QFETCH(bool, kit);
        EmuDut dut;
        // Without this call the emulator keeps its own frequency-dependent terms.
        if (!emulator)
            dut.setErrorTerms(fixedTerms());
        // The emulated device presents dutGamma, so measuredS11 and actualS11 are derived from it.
        dut.attachLoad(&dutGamma);
        const THXCalibStandards standards = realisticKit();

        // There are 401 points from 0.1 to 8.8 GHz, spaced 21.75 MHz apart, so the sweep covers
        // several periods of dutGamma.
        const TCalibGrid grid = gridOf(100 * MHz, 8800 * MHz, 401);
        HXCalibData data;
        setRangeToGrid(data, 0, grid);
        for (int i = 0; i < int(grid.points); ++i) {
            const double f = double(grid.frequencyAt(i));
            const EmuErrorTerms terms = dut.errorTerms(f);
            // With a kit, the modelled kit standard is passed through the same error terms;
            // without one, the emulator measures its ideal standard.
            const auto measured = [&](EmuStandard s, EmuComplex modelled) {
                return toFloat(kit ? EmuDut::measureReflection(terms, modelled) : dut.measuredStandard(s, f));
            };
            // The arrays are filled in the order the correction reads them: open in array 0, short
            // in array 1, load in array 2.
            data.getTermArray(0)[i] = measured(EmuStandard::Open, kitOpen(standards, f));
            data.getTermArray(1)[i] = measured(EmuStandard::Short, kitShort(standards, f));
            data.getTermArray(2)[i] = measured(EmuStandard::Load, kitLoad(standards, f));
        }
        QVector<TScanPoint> points =
            pointsOf(grid, [&](int, double f) { return toFloat(dut.measuredS11(f)); });

        Context context;
        context.grid = grid;
        context.data = &data;
        // A null kit tells the correction to assume ideal standards, so the pointer has to match
        // how the arrays were filled.
        context.standards = kit ? &standards : nullptr;
        LogCapture log;
        HXCalibCorrection::applyCalibrationS11(context, points, 0, quint16(points.size()));
        // No point may be skipped: a single warning would mean a point left uncorrected.
        QCOMPARE(log.count(QtWarningMsg), 0);
        for (int i = 0; i < points.size(); ++i) {
            const double f = double(grid.frequencyAt(i));
            const double error = std::abs(toDouble(points[i].value) - dut.actualS11(f));
            // The 1e-4 tolerance covers the float storage of the standards and the points against
            // the double-precision truth.
            QVERIFY2(error < 1e-4, qPrintable(QStringLiteral("point %1: error %2").arg(i).arg(error)));
        }
    }

    // Kit terms solved for standards that are exactly the ideal ones give back the measured terms.
    void kitTermsMatchTheModel()
    {
        const EmuErrorTerms t = fixedTerms();
        THXCalibStandards standards;
        // This is the only field set, so the load's resistance is 50 Ω.
        standards.load_resistance = 50.0;
        const CF mo = toFloat(EmuDut::measureReflection(t, 1.0));
        const CF ms = toFloat(EmuDut::measureReflection(t, -1.0));
        const CF ml = toFloat(EmuDut::measureReflection(t, 0.0));
        // The measured reflections are passed in the order short, open, load.
        const auto solved = HXCalibCorrection::computeErrorTerms(float(GHz), ms, mo, ml, standards);
        QVERIFY(std::abs(solved.ed - t.ed) < 1e-6);
        QVERIFY(std::abs(solved.es - t.es) < 1e-6);
        // Er is not returned directly; since delta = Ed·Es − Er, the check recovers it as Ed·Es −
        // delta.
        QVERIFY(std::abs((solved.ed * solved.es - solved.delta) - t.er) < 1e-6);
    }

    void idealMeasuredStandardsChangeNothing()
    {
        // The range is stored at 11 points from 1 to 2 GHz.
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 11);
        HXCalibData data;
        setRangeToGrid(data, 0, grid);
        // An open of exactly 1 and a short of exactly -1, with the load array left at zero, give
        // Ed = 0, Es = 0 and Er = 1, so the correction is the identity.
        std::fill_n(data.getTermArray(0), 11, CF(1.0f, 0.0f));
        std::fill_n(data.getTermArray(1), 11, CF(-1.0f, 0.0f));
        QVector<TScanPoint> points =
            pointsOf(grid, [](int i, double) { return CF(0.1f * float(i) - 0.5f, 0.25f); });
        const QVector<TScanPoint> before = points;
        Context context{grid, &data, nullptr, nullptr};
        HXCalibCorrection::applyCalibrationS11(context, points, 0, 11);
        for (int i = 0; i < points.size(); ++i)
            QVERIFY(std::abs(points[i].value - before[i].value) < 1e-6f);
    }

    void openEqualToShortLeavesThePoints()
    {
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 4);
        HXCalibData data;
        setRangeToGrid(data, 0, grid);
        // The open and short differ by only 5e-7 in the imaginary part, which the correction
        // treats as equal.
        std::fill_n(data.getTermArray(0), 4, CF(0.5f, 0.5f));
        std::fill_n(data.getTermArray(1), 4, CF(0.5f, 0.5000005f));
        QVector<TScanPoint> points = pointsOf(grid, [](int, double) { return CF(0.3f, 0.1f); });
        Context context{grid, &data, nullptr, nullptr};
        LogCapture log;
        HXCalibCorrection::applyCalibrationS11(context, points, 0, 4);
        // The correction logs one warning per point, four in all, and leaves each of those points
        // as it was.
        QCOMPARE(
            log.count(QtWarningMsg, "SHXCalibration: open/short S11 values are equal or too close at idx"),
            4);
        // The values are printed with default precision, so 0.5000005 shows as 0.5 in the message.
        QVERIFY(log.contains(QtWarningMsg,
                             "SHXCalibration: open/short S11 values are equal or too close at idx 0 "
                             "freq 1e+09 S11_8_real: 0.5 S11_8_imag: 0.5 S11_0_real: 0.5 "
                             "S11_0_imag: 0.5 -> skipping calibration for this point"));
        for (const TScanPoint& p : points)
            QCOMPARE(p.value, CF(0.3f, 0.1f));
    }

    void nonFiniteResultKeepsThePoint()
    {
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 2);
        HXCalibData data;
        setRangeToGrid(data, 0, grid);
        // Open = 2, short = -1 and load = 0 solve to the terms below: with Ed = 0, the open gives
        // 2 = Er/(1−Es) and the short gives -1 = −Er/(1+Es), hence Es = 1/3 and Er = 4/3.
        std::fill_n(data.getTermArray(0), 2, CF(2.0f, 0.0f));
        std::fill_n(data.getTermArray(1), 2, CF(-1.0f, 0.0f));
        // With Ed = 0, Es = 1/3 and Er = 4/3, M = -4 makes the divisor zero.
        QVector<TScanPoint> points =
            pointsOf(grid, [](int i, double) { return i == 0 ? CF(-4.0f, 0.0f) : CF(0.5f, 0.0f); });
        Context context{grid, &data, nullptr, nullptr};
        LogCapture log;
        HXCalibCorrection::applyCalibrationS11(context, points, 0, 2);
        // Only point 0 fails. Point 1 is corrected to 0.5/(4/3 + 1/6) = 1/3.
        QCOMPARE(log.count(QtWarningMsg), 1);
        QVERIFY(log.texts(QtWarningMsg)
                    .value(0)
                    .startsWith("SHXCalibration: computed scan_result is non-finite at idx 0 freq 1e+09 "
                                "denom_real: 0 denom_imag: 0 "
                                "old_real: -4 old_imag: 0 Ed_real: 0 Ed_imag: 0 Es_real: 0.333333 Es_imag: 0 "
                                "Er_real: 1.33333"));
        // A non-finite result is discarded and the measured value is kept.
        QCOMPARE(points[0].value, CF(-4.0f, 0.0f));
        QVERIFY(std::abs(points[1].value - CF(1.0f / 3.0f, 0.0f)) < 1e-6f);
    }

    // The kit that createStandardsFile writes models the load like the short.
    void allZeroKit_data()
    {
        // The load is measured either at its own value or exactly at the short's value.
        QTest::addColumn<bool>("load_equals_short");
        QTest::newRow("short and load differ") << false;
        QTest::newRow("short equals load") << true;
    }

    void allZeroKit()
    {
        QFETCH(bool, load_equals_short);
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 3);
        HXCalibData data;
        setRangeToGrid(data, 0, grid);
        std::fill_n(data.getTermArray(0), 3, CF(0.9f, 0.1f));
        std::fill_n(data.getTermArray(1), 3, CF(-0.8f, 0.05f));
        std::fill_n(data.getTermArray(2), 3, load_equals_short ? CF(-0.8f, 0.05f) : CF(0.02f, -0.01f));
        QVector<TScanPoint> points = pointsOf(grid, [](int i, double) { return CF(0.2f * float(i), -0.3f); });
        const QVector<TScanPoint> before = points;
        // A default-constructed kit, passed as a real kit rather than as null.
        const THXCalibStandards zeros;
        Context context{grid, &data, nullptr, &zeros};
        HXCalibCorrection::applyCalibrationS11(context, points, 0, 3);
        for (int i = 0; i < 3; ++i) {
            // When the load and short readings differ, every point is corrected to -1; when they
            // are equal, each point must stay as measured.
            const CF expected = load_equals_short ? before[i].value : CF(-1.0f, 0.0f);
            QVERIFY2(std::abs(points[i].value - expected) < 1e-4f, qPrintable(QString::number(i)));
        }
    }

    void emptyRangeTouchesNothing()
    {
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 3);
        // With no range set, neither correction finds a calibrated value for any point.
        HXCalibData data; // both ranges empty, arrays zero
        QVector<TScanPoint> points = pointsOf(grid, [](int, double) { return CF(0.5f, 0.5f); });
        Context context{grid, &data, nullptr, nullptr};
        LogCapture log;
        HXCalibCorrection::applyCalibrationS11(context, points, 0, 3);
        HXCalibCorrection::applyCalibrationS21(context, points, 0, 3);
        // An empty range skips the points silently, with no warning.
        QCOMPARE(log.count(QtWarningMsg), 0);
        for (const TScanPoint& p : points)
            QCOMPARE(p.value, CF(0.5f, 0.5f));
    }

    // Points are placed by their index on the grid; a run is cut at the end of the vector.
    void runOfPointsWithinTheVector()
    {
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 11);
        HXCalibData data;
        setRangeToGrid(data, 1, grid);
        for (int i = 0; i < 11; ++i)
            data.getTermArray(3)[i] = CF(float(i + 1), 0.0f);
        QVector<TScanPoint> points = pointsOf(grid, [](int, double) { return CF(12.0f, 0.0f); });
        Context context{grid, &data, nullptr, nullptr};
        // The run starts at index 8 and asks for 60000 points; only indices 8, 9 and 10 exist, so
        // the run stops there.
        HXCalibCorrection::applyCalibrationS21(context, points, 8, 60000);
        // Points before the start index are left untouched.
        QCOMPARE(points[7].value, CF(12.0f, 0.0f));
        QCOMPARE(points[8].value, CF(12.0f / 9.0f, 0.0f));
        QCOMPARE(points[10].value, CF(12.0f / 11.0f, 0.0f));
    }

    void throughTrackingIsRemoved_data()
    {
        QTest::addColumn<bool>("kit");
        QTest::newRow("no kit") << false;
        QTest::newRow("kit with through delay") << true;
    }

    void throughTrackingIsRemoved()
    {
        QFETCH(bool, kit);
        const THXCalibStandards standards = realisticKit();
        const TCalibGrid grid = gridOf(100 * MHz, 8800 * MHz, 201);
        // |S21| rises from 0.5 toward 0.8 over the sweep, while the phase turns -1 rad per GHz.
        const auto s21 = [](double f) { return std::polar(0.5 + 0.3 * f / (8.8 * GHz), -f / GHz); };
        HXCalibData data;
        setRangeToGrid(data, 1, grid);
        QVector<TScanPoint> points(int(grid.points));
        for (int i = 0; i < points.size(); ++i) {
            const double f = double(grid.frequencyAt(i));
            const EmuComplex et = EmuDut::typicalTerms(f).et;
            // The kit's through has its own delay, which is no part of the tracking.
            const EmuComplex through =
                kit ? et * std::polar(1.0, -2.0 * PI * f * standards.through_delay) : et;
            data.getTermArray(3)[i] = toFloat(through);
            // The measured point is the true S21 passed through the same typical terms whose Et is
            // stored as the through.
            points[i].value = toFloat(EmuDut::measureTransmission(EmuDut::typicalTerms(f), s21(f)));
        }
        Context context{grid, &data, nullptr, kit ? &standards : nullptr};
        HXCalibCorrection::applyCalibrationS21(context, points, 0, quint16(points.size()));
        for (int i = 0; i < points.size(); ++i) {
            const double error = std::abs(toDouble(points[i].value) - s21(double(grid.frequencyAt(i))));
            QVERIFY2(error < 1e-4, qPrintable(QStringLiteral("point %1: error %2").arg(i).arg(error)));
        }
    }

    void zeroThroughIsSkipped()
    {
        // The through array stays all zero apart from index 5, so all 300 divisors are near zero.
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 300);
        HXCalibData data;
        setRangeToGrid(data, 1, grid);
        data.getTermArray(3)[5] = CF(1e-13f, -1e-13f); // near zero counts as zero
        QVector<TScanPoint> points = pointsOf(grid, [](int, double) { return CF(0.25f, 0.5f); });
        LogCapture log;
        Context context{grid, &data, nullptr, nullptr};
        HXCalibCorrection::applyCalibrationS21(context, points, 0, 300);
        // Of the 300 skipped points, only indices 0, 128 and 256 produce a warning; index 5 is
        // skipped without one.
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList(
                     {"SHXCalibration >> applyCalibrationS21: divisor is near-zero at idx: 0, skipping",
                      "SHXCalibration >> applyCalibrationS21: divisor is near-zero at idx: 128, skipping",
                      "SHXCalibration >> applyCalibrationS21: divisor is near-zero at idx: 256, skipping"}));
        for (const TScanPoint& p : points)
            QCOMPARE(p.value, CF(0.25f, 0.5f));
    }

    void nonFiniteThroughGivesANonFinitePoint()
    {
        const TCalibGrid grid = gridOf(1 * GHz, 2 * GHz, 2);
        HXCalibData data;
        setRangeToGrid(data, 1, grid);
        // Infinity and NaN pass the near-zero check, so these points are divided rather than
        // skipped.
        data.getTermArray(3)[0] = CF(std::numeric_limits<float>::infinity(), 0.0f);
        data.getTermArray(3)[1] = CF(std::numeric_limits<float>::quiet_NaN(), 0.0f);
        QVector<TScanPoint> points = pointsOf(grid, [](int, double) { return CF(0.25f, 0.5f); });
        Context context{grid, &data, nullptr, nullptr};
        HXCalibCorrection::applyCalibrationS21(context, points, 0, 2);
        // Neither point keeps its value: each comes out NaN.
        QVERIFY(std::isnan(points[0].value.real()));
        QVERIFY(std::isnan(points[1].value.real()));
    }

    // Where a calibrated array's value is taken for a scan point. Arrays hold value k at point k.
    void lookup_data()
    {
        // The range columns describe the stored calibration; the grid columns describe the running
        // scan; i is the scan point being looked up.
        QTest::addColumn<double>("range_start");
        QTest::addColumn<double>("range_stop");
        QTest::addColumn<int>("range_points");
        QTest::addColumn<double>("grid_start");
        QTest::addColumn<double>("grid_stop");
        QTest::addColumn<int>("grid_points");
        QTest::addColumn<int>("i");
        // Split frequencies, in Hz, across which stored points are not blended.
        QTest::addColumn<QVector<quint64>>("splits");
        QTest::addColumn<float>("expected");
        QTest::addColumn<bool>("interpolated");

        const QVector<quint64> none;
        // A list of nine split frequencies; it has a split at 2 GHz and none at 3 GHz.
        const QVector<quint64> type23{2500000ULL,    140000000ULL,  2000000000ULL,
                                      4400000000ULL, 4500000000ULL, 6500000000ULL,
                                      8000000000ULL, 8400000000ULL, 8800000000ULL};
        // Calibration every 10 MHz from 1.9 GHz.
        QTest::newRow("same grid ignores the splits")
            << 1.9 * GHz << 2.1 * GHz << 21 << 1.9 * GHz << 2.1 * GHz << 21 << 11 << type23 << 11.0f << false;
        // The slicer's step is not whole Hz, the range's is: still the stored point, not a blend.
        QTest::newRow("same grid, uneven step") << 1.0 * GHz << 3.0 * GHz << 1000 << 1.0 * GHz << 3.0 * GHz
                                                << 1000 << 500 << none << 500.0f << false;
        // With 999 grid points over the same span, point 500 falls at 500·999/998 ≈ 500.5 stored
        // steps, so two stored points are blended.
        QTest::newRow("almost the same grid") << 1.0 * GHz << 3.0 * GHz << 1000 << 1.0 * GHz << 3.0 * GHz
                                              << 999 << 500 << none << 500.5f << true;
        QTest::newRow("same grid, last point")
            << 1.9 * GHz << 2.1 * GHz << 21 << 1.9 * GHz << 2.1 * GHz << 21 << 20 << none << 20.0f << false;
        // (1.9025 − 1.9) GHz / 10 MHz = 0.25 of the way from point 0 to point 1.
        QTest::newRow("between two points")
            << 1.9 * GHz << 2.1 * GHz << 21 << 1.9025 * GHz << 2.1 * GHz << 5 << 0 << none << 0.25f << true;
        // 3.005 GHz is 10.5 steps into the range, and with no split at 3 GHz the two neighbours
        // are blended.
        QTest::newRow("across 3 GHz on type 23")
            << 2.9 * GHz << 3.1 * GHz << 21 << 3.005 * GHz << 3.1 * GHz << 5 << 0 << type23 << 10.5f << true;
        // 2.005 GHz lies between the stored points at 2.0 and 2.01 GHz, but the 2 GHz split lies
        // below it, so it takes the upper point, 11, without blending.
        QTest::newRow("above the 2 GHz split")
            << 1.9 * GHz << 2.1 * GHz << 21 << 2.005 * GHz << 2.1 * GHz << 5 << 0 << type23 << 11.0f << false;
        // A point exactly on the split takes the stored point there, 10.
        QTest::newRow("at the 2 GHz split")
            << 1.9 * GHz << 2.1 * GHz << 21 << 2.0 * GHz << 2.1 * GHz << 5 << 0 << type23 << 10.0f << false;
        // 2.003 GHz is above the 2.0 GHz split but below the 2.005 GHz split, and the nearer split
        // above it sends it to the lower point, 10.
        QTest::newRow("a later split wins")
            << 1.9 * GHz << 2.1 * GHz << 21 << 2.003 * GHz << 2.1 * GHz << 5 << 0
            << QVector<quint64>{2000000000ULL, 2005000000ULL} << 10.0f << false;
        // A frequency below the range clamps to the first stored point and one above it to the
        // last.
        QTest::newRow("below the start")
            << 1.9 * GHz << 2.1 * GHz << 21 << 1.0 * GHz << 1.5 * GHz << 5 << 0 << none << 0.0f << false;
        QTest::newRow("above the stop")
            << 1.9 * GHz << 2.1 * GHz << 21 << 3.0 * GHz << 3.5 * GHz << 5 << 0 << none << 20.0f << false;
        // A one-point range gives its single value at any frequency.
        QTest::newRow("one-point range")
            << 2.0 * GHz << 2.0 * GHz << 1 << 1.0 * GHz << 3.0 * GHz << 5 << 2 << none << 0.0f << false;
        // Ranges longer than the arrays are read only up to their end.
        QTest::newRow("long range, inside")
            << 1.0 * GHz << 2.999 * GHz << 2000 << 1.5 * GHz << 2.0 * GHz << 3 << 0 << none << 500.0f << true;
        // At 1 MHz per step, 2.9 GHz is point 1900, past the arrays' end, so the last entry, 999,
        // holds.
        QTest::newRow("long range, past the arrays") << 1.0 * GHz << 2.999 * GHz << 2000 << 2.9 * GHz
                                                     << 2.95 * GHz << 3 << 0 << none << 999.0f << false;
        QTest::newRow("long range, same grid past the arrays")
            << 1.0 * GHz << 2.999 * GHz << 2000 << 1.0 * GHz << 2.999 * GHz << 2000 << 1500 << none << 999.0f
            << false;
        // The integer step ends the grid short of the stop: the last point holds there.
        QTest::newRow("gap before the stop")
            << 0.0 << 1000.0 << 7 << 999.0 << 1000.0 << 2 << 0 << none << 6.0f << false;
    }

    void lookup()
    {
        QFETCH(double, range_start);
        QFETCH(double, range_stop);
        QFETCH(int, range_points);
        QFETCH(double, grid_start);
        QFETCH(double, grid_stop);
        QFETCH(int, grid_points);
        QFETCH(int, i);
        QFETCH(QVector<quint64>, splits);
        QFETCH(float, expected);
        QFETCH(bool, interpolated);

        TScanRange range;
        // The range takes whole Hz, so the fractional doubles in the rows are truncated here.
        range.setRange(quint64(range_start), quint64(range_stop), quint16(range_points));
        const TCalibGrid grid = gridOf(grid_start, grid_stop, quint32(grid_points));
        // Entry k holds k − jk, so the expected value is read back from the real part and checked
        // again, with opposite sign, in the imaginary part.
        HXCalibData::TermArray values;
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = CF(float(k), -float(k));

        // The lookup is given the point's frequency and index, the stored range, the scan grid,
        // the splits and the number of stored points.
        const TCalibLookup cell =
            TCalibLookup::at(grid.frequencyAt(i), i, range, grid, splits, HXCalibData::POINTS_CAPACITY);
        QCOMPARE(cell.isInterpolated(), interpolated);
        const CF value = cell.valueIn(values.data());
        // The 5e-3 tolerance allows for float rounding in blended values such as 500.5.
        QVERIFY2(std::abs(value.real() - expected) < 5e-3f,
                 qPrintable(QString::number(double(value.real()))));
        QVERIFY(std::abs(value.imag() + expected) < 5e-3f);

        // The correction takes the through from the same place: M = 1 becomes 1 / value.
        if (expected == 0.0f)
            return;
        HXCalibData data;
        data.getRange(1) = range;
        std::copy(values.begin(), values.end(), data.getTermArray(3));
        QVector<TScanPoint> points(grid_points);
        for (TScanPoint& p : points)
            p.value = CF(1.0f, 0.0f);
        Context context{grid, &data, &splits, nullptr};
        // Only point i is corrected; every other point stays at 1.
        HXCalibCorrection::applyCalibrationS21(context, points, quint16(i), 1);
        // The correction divides by the through taken from the same lookup, so the product comes
        // back to 1.
        QVERIFY(std::abs(points[i].value * value - CF(1.0f, 0.0f)) < 1e-5f);
    }

    // A standard measured with the running scan is stored on the slicer's own grid (start and stop
    // truncated to whole Hz, the slicer's points): every point then takes its stored value as it is.
    void measuredOnTheSlicersGrid()
    {
        ZData::HX::DS::HXRangeSliced slicer;
        // The start is 1000000000.7 Hz, which is not a whole number of Hz.
        slicer.setStart(1000.0000007e6, false);
        slicer.setStop(2999.9e6, false);
        slicer.setPoints(997, false);
        // The grid is taken from the slicer itself; the checks confirm it carries the slicer's
        // start, step and point count.
        const TCalibGrid grid = TCalibGrid::fromSlicer(slicer);
        QCOMPARE(grid.start, slicer.getStartFreq().hz());
        QCOMPARE(grid.step, slicer.getStep().hz());
        QCOMPARE(grid.points, 997U);

        HXCalibData data;
        // The stored range uses the slicer's frequencies truncated to whole Hz, as a standard
        // measured during this scan would be.
        data.getRange(1).setRange(quint64(slicer.getStartFreq().hz()), quint64(slicer.getStopFreq().hz()),
                                  quint16(slicer.getPoints()));
        for (int i = 0; i < 997; ++i)
            data.getTermArray(3)[i] = CF(float(i + 1), 0.0f);
        QVector<TScanPoint> points(997);
        for (TScanPoint& p : points)
            p.value = CF(1.0f, 0.0f);
        Context context{grid, &data, nullptr, nullptr};
        HXCalibCorrection::applyCalibrationS21(context, points, 0, 997);
        // The comparison is exact: each point must divide by its own stored through, with no
        // blending of neighbours.
        for (int i = 0; i < 997; ++i)
            QCOMPARE(points[i].value, CF(1.0f / float(i + 1), 0.0f));
    }

    void nanFrequencyReadsZero()
    {
        TScanRange range;
        range.setRange(1000, 2000, 3);
        // A NaN start makes every grid frequency NaN.
        TCalibGrid grid{std::numeric_limits<double>::quiet_NaN(), 2000.0, 500.0, 3};
        HXCalibData::TermArray values;
        values.fill(CF(1.0f, 1.0f));
        // No splits, and 1000 stored points.
        const TCalibLookup cell = TCalibLookup::at(grid.frequencyAt(1), 1, range, grid, {}, 1000);
        // A NaN frequency is placed nowhere, and the lookup reads zero instead of an array entry.
        QVERIFY(cell.isZero());
        QCOMPARE(cell.valueIn(values.data()), CF());
    }
};

// The tests run without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHXCalibCorrection)
#include "tst_hxcalibcorrection.moc"
