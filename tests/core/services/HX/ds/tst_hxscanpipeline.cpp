/*
 * Exercises the HX scan correction pipeline: HXScanPipelineBuilder turns flag bits into
 * calibration, electrical-delay and reference-resistance steps, and HXDataScanProcessor runs them
 * over scan points. Fakes stand in for the calibration correction and the scan state. Correction
 * records which channel range was corrected and overwrites it with a fixed value, and ScanState
 * supplies the delay and reference resistance. Double-precision reference formulas check the float
 * results of the delay and resistance steps. Other tests cover how channels are stored, the
 * skip-steps flag kept across rebuilds, empty input, and a processor with no pipeline.
 */
#include "core/services/HX/ds/EHXScanPP.h"
#include "core/services/HX/ds/HXDataScanProcessor.h"
#include "core/services/HX/ds/HXPSCalibration.h"
#include "core/services/HX/ds/HXPSElDelay.h"
#include "core/services/HX/ds/HXPSRefResist.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanPipelineBuilder.h"
#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/HX/ds/IHXDataScanState.h"

#include "support/LogCapture.h"

#include <QTest>

#include <complex>

using ZData::TScanPoint;
using namespace ZData::HX::DS;

namespace {

// Records each correction asked for and sets the corrected points to a known value.
class Correction : public IHXCalibrationCorrection {
public:
    // Records the call and sets the S11 range to the s11 value.
    void applyCalibrationS11(QVector<TScanPoint>& points, quint16 start_idx, quint16 length) override
    {
        apply("S11", points, start_idx, length, s11);
    }
    void applyCalibrationS21(QVector<TScanPoint>& points, quint16 start_idx, quint16 length) override
    {
        apply("S21", points, start_idx, length, s21);
    }

    // One entry per correction, as "channel start length", for example "S21 0 4".
    QStringList calls;
    std::complex<float> s11{0.0f, 0.0f};
    // Defaults to a real 0.5 so corrected points are easy to tell apart from typical inputs.
    std::complex<float> s21{0.5f, 0.0f};

private:
    void apply(const QString& name, QVector<TScanPoint>& points, quint16 start_idx, quint16 length,
               std::complex<float> value)
    {
        calls << QStringLiteral("%1 %2 %3").arg(name).arg(start_idx).arg(length);
        // Covers the half-open range [start_idx, start_idx + length), so start 0 and length 3 set
        // points 0 to 2.
        for (int i = start_idx; i < start_idx + length; ++i)
            points[i].value = value;
    }
};

// Returns no range slicing; the steps under test only read the delay and the reference resistance.
class ScanState : public IHXDataScanState {
public:
    HXRangeSliced* getRangeSliced() const override { return nullptr; }
    qint32 getElDelayValue() const override { return delay_ps; }
    quint16 getRefResistValue() const override { return ohms; }

    qint32 delay_ps = 0;
    // 50 ohms is the reference that renormalised() converts from, so by default the resistance
    // step is checked against no change.
    quint16 ohms = 50;
};

// Builds count identical points sharing one frequency and one value.
QVector<TScanPoint> points(std::complex<float> value, quint64 frequency, int count = 3)
{
    return QVector<TScanPoint>(count, TScanPoint{frequency, value});
}

// Names the step kinds of a pipeline in order.
QString stepKinds(const HXScanPipeline& pipeline)
{
    QStringList kinds;
    // Unrecognised step types show up as "?", so the test fails rather than skipping them.
    for (int i = 0; i < pipeline.stepsCount(); ++i) {
        ZData::IPipelineStep<TScanPoint>* step = pipeline.step(i);
        if (dynamic_cast<HXPSCalibration*>(step))
            kinds << "calibration";
        else if (dynamic_cast<HXPSElDelay*>(step))
            kinds << "delay";
        else if (dynamic_cast<HXPSRefResist*>(step))
            kinds << "resistance";
        else
            kinds << "?";
    }
    return kinds.join(',');
}

// Reference, in double: reflection renormalised from 50 ohms to r.
std::complex<double> renormalised(std::complex<double> g, double r)
{
    // Impedance from reflection against 50 ohms; for g = 0 this is z = 50, and with r = 25 the
    // result is 25/75 = 1/3.
    const std::complex<double> z = 50.0 * (1.0 + g) / (1.0 - g);
    return (z - r) / (z + r);
}

bool near(std::complex<float> actual, std::complex<double> expected, double tolerance = 1e-5)
{
    // Compares in double precision by the complex distance, so real and imaginary errors together
    // must stay under the tolerance.
    return std::abs(std::complex<double>(actual) - expected) < tolerance;
}

} // namespace

class TestHXScanPipeline : public QObject {
    Q_OBJECT

private slots:
    void builtSteps_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("steps");

        // No flag bits give an empty pipeline.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "calibration";
        QTest::newRow("2") << 2 << "delay";
        QTest::newRow("4") << 4 << "resistance";
        // Bits 2 and 4 together give delay before resistance, the same order as in the full set of
        // 7.
        QTest::newRow("6") << 6 << "delay,resistance";
        QTest::newRow("7") << 7 << "calibration,delay,resistance";
        // 0xF8 sets only bits above the three step bits, so no step is built.
        QTest::newRow("other bits ignored") << 0xF8 << "";
    }

    void builtSteps()
    {
        QFETCH(int, flags);
        QFETCH(QString, steps);

        Correction correction;
        ScanState scan;
        std::unique_ptr<HXScanPipeline> pipeline(
            HXScanPipelineBuilder::build(quint16(flags), THXStepServices{&correction, &scan}));
        QCOMPARE(stepKinds(*pipeline), steps);
        // A newly built pipeline has no channel yet and does not skip its steps.
        QCOMPARE(pipeline->getChannel(), HXScanPipeline::CHANNEL_UNSET);
        QVERIFY(!pipeline->isSkipSteps());
    }

    // Without services of the HX preset the steps report it and leave the points alone.
    void stepsWithoutPresetServices()
    {
        LogCapture log;
        // Built with no services, each step still gets created but asserts on its missing service.
        std::unique_ptr<HXScanPipeline> pipeline(HXScanPipelineBuilder::build(7));
        QCOMPARE(stepKinds(*pipeline), QStringLiteral("calibration,delay,resistance"));
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_hx_calib) != nullptr"), 1);
        // Two warnings about _hx_ds, one each from the delay and the resistance steps.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_hx_ds) != nullptr"), 2);

        pipeline->setChannel(1);
        const QVector<TScanPoint> source = points({0.25f, -0.5f}, 1000000000ULL);
        QVector<TScanPoint> result;
        // With no services, execute copies the points through unchanged.
        pipeline->execute(source, result);
        QCOMPARE(result.size(), source.size());
        QCOMPARE(result.first().value, source.first().value);
    }

    void channel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("calls");

        // Channel 0 is stored as 1, so the correction asked for is S11.
        QTest::newRow("both becomes S11") << 0 << 1 << QStringList{"S11 0 3"};
        QTest::newRow("S11") << 1 << 1 << QStringList{"S11 0 3"};
        QTest::newRow("S21") << 2 << 2 << QStringList{"S21 0 3"};
        // Any channel other than 0 or 1 is stored as 2 and corrected as S21.
        QTest::newRow("5 becomes S21") << 5 << 2 << QStringList{"S21 0 3"};
    }

    // The calibration step corrects the pipeline's channel over all points.
    void channel()
    {
        QFETCH(int, channel);
        QFETCH(int, stored);
        QFETCH(QStringList, calls);

        Correction correction;
        HXScanPipeline pipeline;
        pipeline.addStep(new HXPSCalibration(&correction));
        QVector<TScanPoint> result;
        // While the channel is unset, the calibration step asks for no correction.
        pipeline.execute(points({1, 1}, 1), result);
        QCOMPARE(correction.calls, QStringList{});

        pipeline.setChannel(quint16(channel));
        QCOMPARE(int(pipeline.getChannel()), stored);
        pipeline.execute(points({1, 1}, 1), result);
        // Start 0 and length 3 span all three points of the input.
        QCOMPARE(correction.calls, calls);
    }

    void electricalDelay_data()
    {
        QTest::addColumn<int>("delayPs");
        QTest::addColumn<quint64>("frequency");
        QTest::addColumn<double>("turn");

        // 2·π·1e9 Hz·100e-12 s ≈ 0.6283 rad of phase turn.
        QTest::newRow("100 ps at 1 GHz") << 100 << 1000000000ULL << 0.6283185;
        QTest::newRow("-100 ps at 1 GHz") << -100 << 1000000000ULL << -0.6283185;
        QTest::newRow("0 ps") << 0 << 1000000000ULL << 0.0;
        // 2·π·2.5e8·1e-9 = π/2.
        QTest::newRow("1000 ps at 250 MHz") << 1000 << 250000000ULL << 1.5707963;
        QTest::newRow("9999 ps at 8.8 GHz") << 9999 << 8800000000ULL << 2 * M_PI * 8.8e9 * 9999e-12;
    }

    // The phase turns by 2 pi f tau; the magnitude stays.
    void electricalDelay()
    {
        QFETCH(int, delayPs);
        QFETCH(quint64, frequency);
        QFETCH(double, turn);

        ScanState scan;
        scan.delay_ps = delayPs;
        HXPSElDelay step(&scan);
        // Starts at magnitude 0.8 and phase 0.3 rad, so only the phase is expected to move.
        const std::complex<float> value = std::polar(0.8f, 0.3f);
        QVector<TScanPoint> data = points(value, frequency);
        step.execute(data);
        for (const TScanPoint& point : data) {
            QCOMPARE(point.frequency, frequency);
            // The looser 5e-4 tolerance covers float phase error at large turns such as the 8.8
            // GHz row.
            QVERIFY2(near(point.value, std::polar(0.8, 0.3 + turn), 5e-4),
                     qPrintable(QString::number(std::arg(point.value))));
        }
        QVERIFY(std::abs(std::abs(data.first().value) - 0.8f) < 1e-6f);
    }

    void referenceResistance_data()
    {
        QTest::addColumn<int>("ohms");
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");

        // "Matched" here means matched to 50 ohms; against 25 ohms a zero reflection becomes 1/3,
        // not 0.
        QTest::newRow("25 ohms, matched") << 25 << 0.0f << 0.0f;
        QTest::newRow("100 ohms, matched") << 100 << 0.0f << 0.0f;
        QTest::newRow("50 ohms") << 50 << 0.3f << -0.2f;
        QTest::newRow("25 ohms") << 25 << 0.3f << -0.2f;
        // g = −1 gives z = 0, so (0 − 75)/(0 + 75) = −1 and a short stays a short at any
        // resistance.
        QTest::newRow("75 ohms, short") << 75 << -1.0f << 0.0f;
        QTest::newRow("100 ohms, inductive") << 100 << 0.0f << 0.9f;
        QTest::newRow("25 ohms, large imaginary part") << 25 << 0.99f << 0.1f;
    }

    void referenceResistance()
    {
        QFETCH(int, ohms);
        QFETCH(float, re);
        QFETCH(float, im);

        ScanState scan;
        scan.ohms = quint16(ohms);
        HXPSRefResist step(&scan);
        // The frequency 5 plays no part in the formula and is only checked to be kept.
        QVector<TScanPoint> data = points({re, im}, 5);
        step.execute(data);
        const std::complex<double> expected = renormalised({re, im}, ohms);
        QVERIFY2(near(data.first().value, expected, 1e-4),
                 qPrintable(
                     QStringLiteral("%1 %2").arg(data.first().value.real()).arg(data.first().value.imag())));
        QCOMPARE(data.first().frequency, quint64(5));
    }

    void referenceResistanceFixedPoints()
    {
        ScanState scan;
        scan.ohms = 25;
        HXPSRefResist step(&scan);
        QVector<TScanPoint> data = points({0, 0}, 1);
        // Second point with Γ = 1, where 1 − g is zero in the impedance formula.
        data.append(TScanPoint{2, {1.0f, 0.0f}});
        step.execute(data);
        // From z = 50 and r = 25: (50 − 25)/(50 + 25) = 1/3.
        QCOMPARE(data.first().value.real(), 1.0f / 3.0f);
        QCOMPARE(data.first().value.imag(), 0.0f);
        // Γ = 1 has no finite impedance: the value comes out non-finite and is passed on.
        QVERIFY(!std::isfinite(data.last().value.real()) || !std::isfinite(data.last().value.imag()));
    }

    // Calibration, then delay, then resistance, each on the output of the one before.
    void processorCorrectsInOrder()
    {
        Correction correction;
        // Calibration sets every point to 0.5, so the result does not depend on the 0.1+0.1i
        // input.
        correction.s21 = {0.5f, 0.0f};
        ScanState scan;
        scan.delay_ps = 100;
        scan.ohms = 25;
        HXDataScanProcessor processor(2, THXStepServices{&correction, &scan});
        QCOMPARE(processor.getChannel(), quint16(2));
        // The rebuilt pipeline takes over the processor's channel 2.
        processor.rebuild(7);
        QCOMPARE(processor.getPipeline()->getChannel(), quint16(2));

        processor.process(points({0.1f, 0.1f}, 1000000000ULL, 4));
        // One S21 correction over all 4 points, which shows the channel reached the calibration
        // step.
        QCOMPARE(correction.calls, QStringList{"S21 0 4"});
        QCOMPARE(processor.getOutput().size(), 4);
        // Expected result: 0.5 turned by 2·π·1e9·100e-12 ≈ 0.628 rad, then renormalised to 25
        // ohms.
        const std::complex<double> delayed = std::polar(0.5, 2 * M_PI * 1e9 * 100e-12);
        QVERIFY(near(processor.getOutput().last().value, renormalised(delayed, 25), 1e-4));
    }

    void processorChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stored");

        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("7") << 7 << 2;
    }

    void processorChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, stored);

        // The constructor stores the channel the same way as the pipeline does (0 becomes 1, above
        // 2 becomes 2) and builds no pipeline.
        HXDataScanProcessor processor(quint16(channel), THXStepServices{});
        QCOMPARE(int(processor.getChannel()), stored);
        QVERIFY(processor.getPipeline() == nullptr);
        // rebuild(0) creates an empty pipeline that still carries the stored channel.
        processor.rebuild(0);
        QCOMPARE(int(processor.getPipeline()->getChannel()), stored);
    }

    // A rebuild during a calibration keeps the steps skipped.
    void rebuildKeepsSkippedSteps()
    {
        Correction correction;
        ScanState scan;
        HXDataScanProcessor processor(1, THXStepServices{&correction, &scan});
        processor.rebuild(0);
        processor.getPipeline()->setSkipSteps(true);
        // The skip flag set on the old pipeline carries over to the one rebuilt from flag 1.
        processor.rebuild(1);
        QVERIFY(processor.getPipeline()->isSkipSteps());
        QCOMPARE(stepKinds(*processor.getPipeline()), QStringLiteral("calibration"));

        const QVector<TScanPoint> input = points({0.7f, 0.1f}, 9);
        processor.process(input);
        // With steps skipped, no correction is asked for and the output equals the input.
        QCOMPARE(correction.calls, QStringList{});
        QCOMPARE(processor.getOutput().first().value, input.first().value);

        processor.getPipeline()->setSkipSteps(false);
        // Once cleared, the flag stays cleared across the rebuild, so the S11 correction runs over
        // all three points.
        processor.rebuild(1);
        QVERIFY(!processor.getPipeline()->isSkipSteps());
        processor.process(input);
        QCOMPARE(correction.calls, QStringList{"S11 0 3"});
    }

    void emptyInputKeepsOutput()
    {
        ScanState scan;
        // No calibration service is needed because rebuild(0) builds no steps.
        HXDataScanProcessor processor(1, THXStepServices{nullptr, &scan});
        processor.rebuild(0);
        const QVector<TScanPoint> input = points({0.2f, 0.3f}, 11, 5);
        processor.process(input);
        QCOMPARE(processor.getOutput().size(), 5);

        LogCapture log;
        // Empty input is logged at debug level and leaves the previous 5-point output in place.
        processor.process({});
        QCOMPARE(log.lines(), QStringList{"debug: APipeline >> source data is empty, skipping execution.."});
        QCOMPARE(processor.getOutput().size(), 5);
        QCOMPARE(processor.getOutput().last().value, input.last().value);

        // getOutput() gives write access, so callers can clear the output themselves.
        processor.getOutput().clear();
        QVERIFY(processor.getOutput().isEmpty());
    }

    void processWithoutPipeline()
    {
        HXDataScanProcessor processor(1, THXStepServices{});
        LogCapture log;
        processor.process(points({1, 0}, 1));
        // With no rebuild there is no pipeline, so process() asserts once and leaves the output
        // empty.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_scan_pipeline) != nullptr"), 1);
        QVERIFY(processor.getOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHXScanPipeline)
#include "tst_hxscanpipeline.moc"
