/*
 * Checks TQCalibCorrection::applyCalibration, which rewrites scan points in place from the OPEN,
 * SHORT and LOAD arrays of a TQCalibData. Each test builds a Context of the scan grid, a pointer
 * to the record, optional band edges and an optional kit, then corrects a slice given by a start
 * index and a count. The records come from one of two places. EmuDut measures standards and a
 * device through its error terms, so the true Γ is known. probeData's LOAD values show which
 * calibration points the frequency lookup used. The cases cover recovery of Γ, a kit that corrects
 * like none, inputs left as they are or turned to NaN, and the lookup between grids that differ.
 */
#include "core/services/TQ/cal/TQCalibCorrection.h"

#include "support/CalibTestHelpers.h"
#include "support/EmuDut.h"
#include "support/LogCapture.h"

#include <QTest>
#include <cmath>

using ZData::TCalibGrid;
using ZData::TCalibKit;
using ZData::TScanPoint;
using ZData::TScanRange;
using namespace ZData::TQ::CAL;
using TqsTest::EmuCalKit;
using TqsTest::EmuComplex;
using TqsTest::EmuDut;
using TqsTest::EmuStandard;

namespace {

using CF = std::complex<float>;
using Context = TQCalibCorrection::TContext;

constexpr double MHz = 1e6;

using TqsTest::toDouble;
using TqsTest::toFloat;
// Builds a TCalibGrid from a start, a stop and a point count; the tests read its frequencies back
// with frequencyAt.
const auto gridOf = TqsTest::calibGridOf;

// Gives the record the grid's start, stop and point count, so each scan point falls on a
// calibration point; the count is narrowed to quint16.
void setRangeToGrid(TQCalibData& data, const TCalibGrid& grid)
{
    data.getRange().setRange(TScanRange::hzFromDouble(grid.start), TScanRange::hzFromDouble(grid.stop),
                             quint16(grid.points));
}

// n points that all hold the same value, so any change made by the correction shows against one
// known input.
QVector<TScanPoint> pointsOf(int n, CF value)
{
    QVector<TScanPoint> points(n);
    for (TScanPoint& p : points)
        p.value = value;
    return points;
}

// The emulator's kit, as the correction reads a kit.
TCalibKit kitOf(const EmuCalKit& emu)
{
    // Copies field by field: the four short and four open coefficients, the three delays, and the
    // load's resistance and inductance.
    TCalibKit kit;
    kit.short_l0 = emu.shortL[0];
    kit.short_l1 = emu.shortL[1];
    kit.short_l2 = emu.shortL[2];
    kit.short_l3 = emu.shortL[3];
    kit.short_delay = emu.shortDelay;
    kit.open_c0 = emu.openC[0];
    kit.open_c1 = emu.openC[1];
    kit.open_c2 = emu.openC[2];
    kit.open_c3 = emu.openC[3];
    kit.open_delay = emu.openDelay;
    kit.load_resistance = emu.loadR;
    kit.load_inductance = emu.loadL;
    kit.load_delay = emu.loadDelay;
    return kit;
}

// Nonzero first and second coefficients, nonzero delays and a 49 Ω load make every standard differ
// from ideal; the same kit goes to the emulator and, through kitOf, to the correction.
EmuCalKit realisticKit()
{
    EmuCalKit kit;
    kit.shortL = {20e-12, 5e-24, 0.0, 0.0};
    kit.shortDelay = 15e-12;
    kit.openC = {40e-15, 2e-27, 0.0, 0.0};
    kit.openDelay = 12e-12;
    kit.loadR = 49.0;
    kit.loadL = 30e-12;
    kit.loadDelay = 5e-12;
    return kit;
}

// Magnitude is 0.2 + 0.7 × the fractional part of f / 2000 MHz, so it stays within [0.2, 0.9), and
// the phase grows by 1.7 rad per 1000 MHz; at 1000 MHz that is magnitude 0.55 and phase 1.7 rad.
EmuComplex dutGamma(double f)
{
    return std::polar(0.2 + 0.7 * std::fmod(f / (2000.0 * MHz), 1.0), f / 1000.0 / MHz * 1.7);
}

// OPEN +1 and SHORT -1 everywhere and LOAD load(k): a measured 0 is then corrected to minus the
// LOAD value found for the point, which shows what the lookup took.
TQCalibData probeData(quint64 start, quint64 stop, quint16 points, const std::function<float(int)>& load)
{
    TQCalibData data;
    data.getRange().setRange(start, stop, points);
    // Every entry up to POINTS_CAPACITY is set, not just the range's points, so the values are
    // defined wherever the lookup reads.
    for (int k = 0; k < TQCalibData::POINTS_CAPACITY; ++k) {
        data.getTermArray(OPEN)[k] = CF(1.0f, 0.0f);
        data.getTermArray(SHORT)[k] = CF(-1.0f, 0.0f);
        data.getTermArray(LOAD)[k] = CF(load(k), 0.0f);
    }
    return data;
}

} // namespace

class TstTQCalibCorrection : public QObject {
    Q_OBJECT

private slots:
    // Standards and a device measured through the emulator's error terms are corrected back to the
    // device's Γ, with ideal standards and with a kit whose standards the emulator models.
    void recoversGamma_data()
    {
        QTest::addColumn<bool>("kit");
        QTest::newRow("ideal standards") << false;
        QTest::newRow("kit") << true;
    }

    // Without the kit the emulator keeps ideal standards and the context gets no kit; with it both
    // sides use realisticKit, so the correction models the same standards the emulator measured.
    void recoversGamma()
    {
        QFETCH(bool, kit);
        EmuDut dut;
        if (kit)
            dut.setCalKit(realisticKit());
        dut.attachLoad(&dutGamma);
        const TCalibKit standards = kitOf(realisticKit());

        // 1000 points, the whole capacity of the record's arrays, from 1 MHz to 6.2 GHz.
        const TCalibGrid grid = gridOf(1 * MHz, 6200 * MHz, 1000);
        TQCalibData data;
        setRangeToGrid(data, grid);
        QVector<TScanPoint> points(int(grid.points));
        for (int i = 0; i < int(grid.points); ++i) {
            const double f = double(grid.frequencyAt(i));
            data.getTermArray(OPEN)[i] = toFloat(dut.measuredStandard(EmuStandard::Open, f));
            data.getTermArray(SHORT)[i] = toFloat(dut.measuredStandard(EmuStandard::Short, f));
            data.getTermArray(LOAD)[i] = toFloat(dut.measuredStandard(EmuStandard::Load, f));
            points[i].value = toFloat(dut.measuredS11(f));
        }
        // No band edges, so the lookup only interpolates; here the scan and calibration grids
        // coincide anyway.
        Context context{grid, &data, nullptr, kit ? &standards : nullptr};
        // Corrects the whole vector: start 0 and a count of all points.
        TQCalibCorrection::applyCalibration(context, points, 0, quint16(points.size()));
        for (int i = 0; i < points.size(); ++i) {
            const double f = double(grid.frequencyAt(i));
            const double error = std::abs(toDouble(points[i].value) - dut.actualS11(f));
            // The terms are stored as float, so agreement is checked to 1e-4 instead of exactly.
            QVERIFY2(error < 1e-4, qPrintable(QStringLiteral("point %1: error %2").arg(i).arg(error)));
        }
    }

    // A kit of a 50 Ω load and nothing else has ideal standards: it corrects like no kit.
    void matchedLoadKitEqualsIdeal()
    {
        // The emulator keeps ideal standards; the same measurements are corrected once with no kit
        // and once with the matched-load kit.
        EmuDut dut;
        dut.attachLoad(&dutGamma);
        const TCalibGrid grid = gridOf(1 * MHz, 3000 * MHz, 201);
        TQCalibData data;
        setRangeToGrid(data, grid);
        QVector<TScanPoint> ideal(int(grid.points));
        for (int i = 0; i < ideal.size(); ++i) {
            const double f = double(grid.frequencyAt(i));
            data.getTermArray(OPEN)[i] = toFloat(dut.measuredStandard(EmuStandard::Open, f));
            data.getTermArray(SHORT)[i] = toFloat(dut.measuredStandard(EmuStandard::Short, f));
            data.getTermArray(LOAD)[i] = toFloat(dut.measuredStandard(EmuStandard::Load, f));
            ideal[i].value = toFloat(dut.measuredS11(f));
        }
        // Copied before either correction, because applyCalibration overwrites the vector it is
        // given.
        QVector<TScanPoint> with_kit = ideal;
        // Only load_resistance is set; every other field keeps what TCalibKit's construction gives
        // it.
        TCalibKit matched;
        matched.load_resistance = 50.0;
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, nullptr}, ideal, 0, quint16(ideal.size()));
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, &matched}, with_kit, 0,
                                            quint16(with_kit.size()));
        for (int i = 0; i < ideal.size(); ++i)
            QVERIFY2(std::abs(ideal[i].value - with_kit[i].value) < 1e-5f, qPrintable(QString::number(i)));
    }

    void idealMeasuredStandardsChangeNothing()
    {
        const TCalibGrid grid = gridOf(1 * MHz, 200 * MHz, 11);
        // LOAD 0 together with OPEN +1 and SHORT -1 are the ideal reflections, so the error terms
        // are the identity and QCOMPARE can demand exact equality.
        TQCalibData data = probeData(1000000, 200000000, 11, [](int) { return 0.0f; });
        QVector<TScanPoint> points(11);
        // Values run from -0.5 + 0.25j at i = 0 to 0.5 + 0.25j at i = 10, all different, so a
        // shifted or swapped point would show.
        for (int i = 0; i < points.size(); ++i)
            points[i].value = CF(0.1f * float(i) - 0.5f, 0.25f);
        const QVector<TScanPoint> before = points;
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, nullptr}, points, 0, 11);
        for (int i = 0; i < points.size(); ++i)
            QCOMPARE(points[i].value, before[i].value);
    }

    void emptyCalibrationLeavesPoints()
    {
        const TCalibGrid grid = gridOf(1 * MHz, 200 * MHz, 3);
        // OPEN[0] is set but the range stays empty: a record without points corrects nothing,
        // whatever its arrays hold.
        TQCalibData data; // no points
        data.getTermArray(OPEN)[0] = CF(0.3f, 0.0f);
        QVector<TScanPoint> points = pointsOf(3, CF(0.5f, 0.5f));
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, nullptr}, points, 0, 3);
        for (const TScanPoint& p : points)
            QCOMPARE(p.value, CF(0.5f, 0.5f));
    }

    // Identical standards give the kit system no solution: the points stay as measured.
    void vanishingKitDeterminantLeavesPoints()
    {
        const TCalibGrid grid = gridOf(1 * MHz, 200 * MHz, 3);
        TQCalibData data;
        setRangeToGrid(data, grid);
        // OPEN, SHORT and LOAD all read 0.2 - 0.1j at the three points, so the standards cannot be
        // told apart.
        for (quint8 type : {OPEN, SHORT, LOAD})
            std::fill_n(data.getTermArray(type), 3, CF(0.2f, -0.1f));
        TCalibKit kit;
        kit.load_resistance = 50.0;
        QVector<TScanPoint> points = pointsOf(3, CF(0.4f, 0.3f));
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, &kit}, points, 0, 3);
        for (const TScanPoint& p : points)
            QCOMPARE(p.value, CF(0.4f, 0.3f));
    }

    // Ideal standards with OPEN equal to SHORT cannot be solved; the points become NaN.
    void degenerateIdealStandardsGiveNaN()
    {
        const TCalibGrid grid = gridOf(1 * MHz, 200 * MHz, 2);
        TQCalibData data;
        setRangeToGrid(data, grid);
        // LOAD stays as constructed; OPEN equal to SHORT already leaves no solution.
        std::fill_n(data.getTermArray(OPEN), 2, CF(0.5f, 0.5f));
        std::fill_n(data.getTermArray(SHORT), 2, CF(0.5f, 0.5f));
        QVector<TScanPoint> points = pointsOf(2, CF(0.4f, 0.3f));
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, nullptr}, points, 0, 2);
        // Checks the real part of the first point and the imaginary part of the second, so both
        // points must have become NaN.
        QVERIFY(std::isnan(points[0].value.real()));
        QVERIFY(std::isnan(points[1].value.imag()));
    }

    // Where the lookup takes the values (the edge 99999999 Hz is 100 MHz in single precision, so a
    // point at 100 MHz still counts as below it) when the scan's grid is not the calibration's: the
    // calibration spans 1..201 MHz in steps of 50 MHz with LOAD 0.01, 0.02, ... 0.05.
    void lookup_data()
    {
        QTest::addColumn<double>("scan_start");
        QTest::addColumn<double>("scan_stop");
        QTest::addColumn<int>("scan_points");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("band_edge");
        QTest::addColumn<float>("load");
        // 9 points over 1..201 MHz lie 25 MHz apart; index 1 is 26 MHz, halfway between 1 and 51
        // MHz, so LOAD is (0.01 + 0.02) / 2 = 0.015.
        QTest::newRow("halfway: the mean") << 1 * MHz << 201 * MHz << 9 << 1 << true << 0.015f;
        // 17 points lie 12.5 MHz apart; index 1 is 13.5 MHz, a quarter of the way to 51 MHz: 0.01
        // + 0.25 × 0.01 = 0.0125.
        QTest::newRow("quarter way") << 1 * MHz << 201 * MHz << 17 << 1 << true << 0.0125f;
        // 401 points lie 0.5 MHz apart. Index 197 is 99.5 MHz and index 199 is 100.5 MHz. Both
        // fall in the 51..101 MHz interval, whose ends hold 0.02 and 0.03 and which contains the
        // edge.
        QTest::newRow("edge interval, below the edge: lower")
            << 1 * MHz << 201 * MHz << 401 << 197 << true << 0.02f;
        QTest::newRow("edge interval, above the edge: upper")
            << 1 * MHz << 201 * MHz << 401 << 199 << true << 0.03f;
        // Without edges, 100.5 MHz lies (100.5 - 51) / 50 = 0.99 of the way across: 0.02 + 0.99 ×
        // 0.01 = 0.0299.
        QTest::newRow("same point without edges interpolates")
            << 1 * MHz << 201 * MHz << 401 << 199 << false << 0.0299f;
        // 5 points land on the calibration's own points; index 1 is 51 MHz, exactly point 1, with
        // no interpolation.
        QTest::newRow("the calibration's own grid") << 1 * MHz << 201 * MHz << 5 << 1 << true << 0.02f;
        // 0.5 MHz lies below the calibration's start and, in the next row, 250 MHz lies above its
        // stop; neither is extrapolated, and the end value is taken.
        QTest::newRow("below start: first") << 0.5 * MHz << 201 * MHz << 3 << 0 << true << 0.01f;
        QTest::newRow("above stop: last") << 1 * MHz << 250 * MHz << 2 << 1 << true << 0.05f;
    }

    void lookup()
    {
        QFETCH(double, scan_start);
        QFETCH(double, scan_stop);
        QFETCH(int, scan_points);
        QFETCH(int, index);
        QFETCH(bool, band_edge);
        QFETCH(float, load);
        // Five calibration points at 1, 51, 101, 151 and 201 MHz; k = 0..4 give LOAD 0.01..0.05.
        const TQCalibData data = probeData(1000000, 201000000, 5, [](int k) { return 0.01f * float(k + 1); });
        const TCalibGrid grid = gridOf(scan_start, scan_stop, quint32(scan_points));
        const QVector<quint64> edges{99999999};
        QVector<TScanPoint> points = pointsOf(scan_points, CF());
        // Only the point at index is corrected (count 1); the others stay zero.
        TQCalibCorrection::applyCalibration({grid, &data, band_edge ? &edges : nullptr, nullptr}, points,
                                            quint16(index), 1);
        QVERIFY2(std::abs(points[index].value - CF(-load, 0.0f)) < 1e-6f,
                 qPrintable(QStringLiteral("%1").arg(double(points[index].value.real()))));
    }

    // Just under the stop of a 1000-point calibration the single-precision cell index reaches the
    // last point; the value there is the last point's, never one past the array.
    void lastCellStaysInsideTheArray()
    {
        // Only points 998 and 999 hold 0.05, so a value read or interpolated within the last
        // interval gives 0.05, while one taken from an earlier interval gives 0.
        TQCalibData data = probeData(1000000, 200000000, 1000, [](int k) { return k >= 998 ? 0.05f : 0.0f; });
        // 199999984 Hz: the largest single-precision frequency below the stop.
        const TCalibGrid grid = gridOf(199999984.0, 210000000.0, 2);
        QVector<TScanPoint> points = pointsOf(2, CF());
        TQCalibCorrection::applyCalibration({grid, &data, nullptr, nullptr}, points, 0, 1);
        QVERIFY2(std::abs(points[0].value - CF(-0.05f, 0.0f)) < 1e-6f,
                 qPrintable(QString::number(double(points[0].value.real()))));
    }
};

QTEST_GUILESS_MAIN(TstTQCalibCorrection)
#include "tst_tqcalibcorrection.moc"
