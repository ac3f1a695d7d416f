// The reflectometer's averaging and correction stages: accumulator, pipeline builder, steps and processor.
#include "core/services/TQ/ds/ETQScanPP.h"
#include "core/services/TQ/ds/ITQCalibrationCorrection.h"
#include "core/services/TQ/ds/TQDataScanAccumulator.h"
#include "core/services/TQ/ds/TQDataScanProcessor.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/ds/TQScanPipelineBuilder.h"
#include "core/services/abstract/ds/IDataScanState.h"

#include "support/LogCapture.h"

#include <QTest>

#include <complex>
#include <memory>

// Lets QTest::addColumn and QFETCH carry std::complex<float> and std::complex<double> columns, as
// corrections_data does for its input and expected values.
Q_DECLARE_METATYPE(std::complex<float>)
Q_DECLARE_METATYPE(std::complex<double>)

using ZData::TScanPoint;
using ZData::TQ::ETQScanPP;
using namespace ZData::TQ::DS;

namespace {

// The data scan as the stages see it: a slicer with the sweep's points, the delay and the resistance.
class ScanState : public ZData::DS::IDataScanState {
public:
    // Gives the slicer its point count at construction. The default 6 is what feedSlice's two
    // slices of 3 fill, and neverWritesPastTheHistory asks for 1200.
    explicit ScanState(quint32 points = 6) { range.setPoints(points, false); }
    // range is mutable so this const getter can hand out a non-const pointer to it.
    TQRangeSliced* getRangeSliced() const override { return &range; }
    qint32 getElDelayValue() const override { return delay_ps; }
    quint16 getRefResistValue() const override { return resist; }

    mutable TQRangeSliced range;
    // corrections sets delay_ps and resist before it builds the processor, and the steps read them
    // through the getters above.
    qint32 delay_ps = 0;
    quint16 resist = 50;
};

// Records what the calibration step hands over, and marks the points it corrected.
class Correction : public ITQCalibrationCorrection {
public:
    // Logs each call's start and length, then adds 0.1 to the real part of every point it was
    // given, whatever start_idx and length say. A calibrated result can then be told from an
    // untouched one.
    void applyCalibration(QVector<TScanPoint>& points, quint16 start_idx, quint16 length) override
    {
        calls << qMakePair(int(start_idx), int(length));
        for (TScanPoint& point : points)
            point.value += std::complex<float>(0.1f, 0.0f);
    }
    QList<QPair<int, int>> calls;
};

// Builds count identical points, each with the same frequency and value.
QVector<TScanPoint> points(std::complex<float> value, quint64 frequency, int count = 1)
{
    return QVector<TScanPoint>(count, TScanPoint{frequency, value});
}

// Names each step by casting it to its concrete type, in pipeline order, joined with commas. An
// unknown type shows as "?" and an empty pipeline gives "".
QString stepKinds(const TQScanPipeline& pipeline)
{
    QStringList kinds;
    for (int i = 0; i < pipeline.stepsCount(); ++i) {
        ZData::IPipelineStep<TScanPoint>* step = pipeline.step(i);
        if (dynamic_cast<TQPSCalibration*>(step))
            kinds << "calibration";
        else if (dynamic_cast<TQPSElDelay*>(step))
            kinds << "delay";
        else if (dynamic_cast<TQPSRefResist*>(step))
            kinds << "resistance";
        else
            kinds << "?";
    }
    return kinds.join(',');
}

// Compares in double against an absolute tolerance of 1e-5 on the complex distance, because
// rotating a float value rarely lands exactly on the expected one.
bool near(std::complex<float> actual, std::complex<double> expected)
{
    return std::abs(std::complex<double>(actual) - expected) < 1e-5;
}

// One pass over a sweep of 6 points in two slices of 3, every value (pass, 0).
void feedSlice(TQDataScanAccumulator& acc, int start, float pass)
{
    QVector<TScanPoint> slice;
    // Point i gets frequency 1000+i, so index 1 must read 1001 and index 4 must read 1004.
    for (int i = start; i < start + 3; ++i)
        slice.append(TScanPoint{quint64(1000 + i), {pass, 0.0f}});
    acc.addSlice(slice, quint32(start), 3);
}

} // namespace

class TestTQScanPipeline : public QObject {
    Q_OBJECT

private slots:
    void builtSteps_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("steps");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("calibration") << int(ETQScanPP::PS_CALIBRATION) << "calibration";
        // 6 and 7 are flag sums. The rows expect 6 to build the delay and resistance steps, and 7
        // to build all three with calibration first.
        QTest::newRow("delay and resistance") << 6 << "delay,resistance";
        QTest::newRow("all, in order") << 7 << "calibration,delay,resistance";
    }

    void builtSteps()
    {
        QFETCH(int, flags);
        QFETCH(QString, steps);
        Correction correction;
        ScanState scan;
        std::unique_ptr<TQScanPipeline> pipeline(
            TQScanPipelineBuilder::build(quint16(flags), TTQStepServices{&correction, &scan}));
        QCOMPARE(stepKinds(*pipeline), steps);
        QVERIFY(!pipeline->isSkipSteps());
    }

    // Without the services of a loaded TQ preset the steps say so once each and leave the points alone.
    void stepsWithoutPresetServices()
    {
        LogCapture log;
        // With no services passed, the calibration step warns once about _tq_calib, while the
        // delay and resistance steps each warn about _tq_ds, which gives 2.
        std::unique_ptr<TQScanPipeline> pipeline(TQScanPipelineBuilder::build(7));
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_tq_calib) != nullptr"), 1);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_tq_ds) != nullptr"), 2);
        const QVector<TScanPoint> source = points({0.25f, -0.5f}, 1000000000ULL, 2);
        QVector<TScanPoint> result;
        // The steps without services pass the points through, so size and values match the source.
        pipeline->execute(source, result);
        QCOMPARE(result.size(), 2);
        QCOMPARE(result[1].value, source[1].value);
    }

    void corrections_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("delay_ps");
        QTest::addColumn<int>("resist");
        QTest::addColumn<quint64>("frequency");
        QTest::addColumn<std::complex<float>>("input");
        QTest::addColumn<std::complex<double>>("expected");
        const int delay = int(ETQScanPP::PS_EL_DELAY);
        const int resist = int(ETQScanPP::PS_REF_RESIST);
        // The phase is 2π·f·τ = 2π·250e6·1000e-12 = π/2, so the value is multiplied by j: j·(0.5 −
        // 0.25j) = (0.25, 0.5).
        QTest::newRow("1000 ps at 250 MHz turns by j")
            << delay << 1000 << 50 << 250000000ULL << std::complex<float>(0.5f, -0.25f)
            << std::complex<double>(0.25, 0.5);
        QTest::newRow("1000 ps at 1 GHz turns by a full turn")
            << delay << 1000 << 50 << 1000000000ULL << std::complex<float>(0.5f, -0.25f)
            << std::complex<double>(0.5, -0.25);
        // A negative delay turns the other way: −π/2 multiplies (1, 0) by −j, giving (0, −1).
        QTest::newRow("-1000 ps at 250 MHz turns by -j")
            << delay << -1000 << 50 << 250000000ULL << std::complex<float>(1.0f, 0.0f)
            << std::complex<double>(0.0, -1.0);
        // The rows fit Γ' = (Z−R)/(Z+R) with Z = 50(1+Γ)/(1−Γ). For Γ = 0, Z is 50, and
        // (50−25)/(50+25) gives 1/3.
        QTest::newRow("R 25 with a matched load gives 1/3")
            << resist << 0 << 25 << 1000000000ULL << std::complex<float>(0.0f, 0.0f)
            << std::complex<double>(1.0 / 3.0, 0.0);
        QTest::newRow("R 50 leaves the value")
            << resist << 0 << 50 << 1000000000ULL << std::complex<float>(0.3f, -0.2f)
            << std::complex<double>(0.3, -0.2);
        // An open, Γ = 1, makes Z infinite, so the result is not finite. The NaN only marks that
        // case for the check below.
        QTest::newRow("R 100 with an open stays open")
            << resist << 0 << 100 << 1000000000ULL << std::complex<float>(1.0f, 0.0f)
            << std::complex<double>(NAN, NAN);
        // Calibration adds 0.1, the delay turns the sum by j, the renormalisation runs last.
        QTest::newRow("calibration, delay, resistance in order")
            << 7 << 1000 << 50 << 250000000ULL << std::complex<float>(0.0f, 0.0f)
            << std::complex<double>(0.0, 0.1);
    }

    void corrections()
    {
        QFETCH(int, flags);
        QFETCH(int, delay_ps);
        QFETCH(int, resist);
        QFETCH(quint64, frequency);
        QFETCH(std::complex<float>, input);
        QFETCH(std::complex<double>, expected);
        Correction correction;
        ScanState scan;
        scan.delay_ps = delay_ps;
        scan.resist = quint16(resist);
        TQDataScanProcessor processor(TTQStepServices{&correction, &scan});
        // rebuild makes the pipeline from the flags, and process runs it over 3 points. Only the
        // last point is inspected.
        processor.rebuild(quint16(flags));
        processor.process(points(input, frequency, 3));
        QCOMPARE(processor.getOutput().size(), 3);
        const std::complex<float> out = processor.getOutput()[2].value;
        // NaN never compares equal, so the open-circuit row only checks that some part of the
        // output is not finite.
        if (std::isnan(expected.real()))
            QVERIFY(!std::isfinite(out.real()) || !std::isfinite(out.imag()));
        else
            QVERIFY2(near(out, expected), qPrintable(QString("%1 %2").arg(out.real()).arg(out.imag())));
        QCOMPARE(processor.getOutput()[2].frequency, frequency);
        // The calibration step is called once, over the whole input: start 0, length 3.
        if (flags & int(ETQScanPP::PS_CALIBRATION))
            QCOMPARE(correction.calls, (QList<QPair<int, int>>{{0, 3}}));
    }

    // A rebuild keeps the bypass; while bypassed the output is the input; an empty input keeps the output.
    void processorBypassAndEmptyInput()
    {
        Correction correction;
        ScanState scan;
        TQDataScanProcessor processor(TTQStepServices{&correction, &scan});
        // A processor has no pipeline until its first rebuild.
        QVERIFY(processor.getPipeline() == nullptr);
        processor.rebuild(7);
        processor.getPipeline()->setSkipSteps(true);
        // Rebuilding with other flags replaces the steps, yet the skip flag set on the previous
        // pipeline carries over.
        processor.rebuild(6);
        QVERIFY(processor.getPipeline()->isSkipSteps());
        QCOMPARE(stepKinds(*processor.getPipeline()), QStringLiteral("delay,resistance"));
        const QVector<TScanPoint> source = points({0.5f, 0.5f}, 250000000ULL, 2);
        processor.process(source);
        QCOMPARE(processor.getOutput()[0].value, source[0].value);
        // No calibration calls happen, since the rebuilt pipeline has no calibration step.
        QVERIFY(correction.calls.isEmpty());
        // An empty input leaves the previous two-point output in place.
        processor.process({});
        QCOMPARE(processor.getOutput().size(), 2);
    }

    void windowOfThree_data()
    {
        QTest::addColumn<int>("pass");
        QTest::addColumn<float>("first_slice");
        QTest::addColumn<float>("last_slice");
        // Pass k measures the value k everywhere.
        QTest::newRow("first pass: raw") << 1 << 1.0f << 1.0f;
        QTest::newRow("second pass: the first") << 2 << 1.0f << 1.5f;
        QTest::newRow("third pass: the first two") << 3 << 1.5f << 2.0f;
        QTest::newRow("fourth pass: the last three") << 4 << 3.0f << 3.0f;
        QTest::newRow("fifth pass: the last three") << 5 << 4.0f << 4.0f;
    }

    // Averaging over three passes from a cleared state; each result read right after its slice.
    void windowOfThree()
    {
        QFETCH(int, pass);
        QFETCH(float, first_slice);
        QFETCH(float, last_slice);
        ScanState scan(6);
        TQDataScanAccumulator acc(&scan);
        acc.setEnabled(true);
        acc.setWindowSize(3);
        // clear starts the averaging from an empty history, so pass 1 is the first one counted.
        acc.clear();
        for (int p = 1; p < pass; ++p) {
            feedSlice(acc, 0, float(p));
            feedSlice(acc, 3, float(p));
        }
        feedSlice(acc, 0, float(pass));
        QCOMPARE(acc.getResultData()[1].value.real(), first_slice);
        QCOMPARE(acc.getResultData()[1].frequency, quint64(1001));
        feedSlice(acc, 3, float(pass));
        QCOMPARE(acc.getResultData()[4].value.real(), last_slice);
        // The raw data always holds the latest pass, whatever the average reads.
        QCOMPARE(acc.getRawData()[4].value.real(), float(pass));

        // Bypassed, off or with a window of one, the result is the raw data.
        acc.setBypassed(true);
        QCOMPARE(acc.getResultData()[4].value.real(), float(pass));
        acc.setBypassed(false);
        acc.setWindowSize(1);
        QCOMPARE(acc.getResultData()[4].value.real(), float(pass));
    }

    void windowClamps_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("window");
        // The window is clamped: 0 becomes 1, and anything above 100 becomes 100.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("150") << 150 << 100;
    }

    void windowClamps()
    {
        QFETCH(int, size);
        QFETCH(int, window);
        ScanState scan;
        TQDataScanAccumulator acc(&scan);
        acc.setWindowSize(quint16(size));
        QCOMPARE(int(acc.getWindowSize()), window);
    }

    // A slice reaching past the 1000 points of the history is refused, once with a warning.
    void neverWritesPastTheHistory()
    {
        ScanState scan(1200);
        TQDataScanAccumulator acc(&scan);
        acc.setEnabled(true);
        acc.setWindowSize(3);
        LogCapture log;
        // 992+124 = 1116 reaches past 1000, and so does the slice at 1076. Both are refused, but
        // only one warning is logged.
        acc.addSlice(points({1.0f, 0.0f}, 5, 124), 992, 124);
        acc.addSlice(points({1.0f, 0.0f}, 5, 124), 1076, 124);
        QCOMPARE(log.count(QtWarningMsg, "TQDataScanAccumulator >> refused slice"), 1);
        QVERIFY(acc.getRawData().isEmpty());
        // 992+8 = 1000 just fits, and the raw data becomes 1000 points long.
        acc.addSlice(points({1.0f, 0.0f}, 5, 8), 992, 8);
        QCOMPARE(acc.getRawData().size(), 1000);
    }

    void missingDataScan()
    {
        LogCapture log;
        // A null data scan warns once at construction, and tag still answers.
        TQDataScanAccumulator acc(nullptr);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_tq_ds) != nullptr"), 1);
        QCOMPARE(acc.tag(), QStringLiteral("TQDataScanAccumulator"));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTQScanPipeline)
#include "tst_tqscanpipeline.moc"
