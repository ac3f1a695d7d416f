// The spectrum correction pipeline: what the flags build, the bypass across rebuilds, the processor
// without a pipeline, the calibration step without a service, and the calibration table's bounds.
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/ds/EKMOScanPP.h"
#include "core/services/kmo/ds/KMODataScanProcessor.h"
#include "core/services/kmo/ds/KMOPSCalibration.h"
#include "core/services/kmo/ds/KMOScanPipelineBuilder.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::KMO::SKMOCalibration;
using ZData::KMO::DS::KMODataScanProcessor;
using ZData::KMO::DS::KMOPSCalibration;
using ZData::KMO::DS::KMOScanPipeline;
using ZData::KMO::DS::KMOScanPipelineBuilder;
using ZData::KMO::DS::KMOScanPoint;

namespace {

QVector<KMOScanPoint> points(int count, float level = -40.0f)
{
    QVector<KMOScanPoint> out(count);
    for (int i = 0; i < count; ++i)
        out[i] = {float(24 + i), level - float(i % 7)};
    return out;
}

bool samePoints(const QVector<KMOScanPoint>& a, const QVector<KMOScanPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].freq != b[i].freq || a[i].level != b[i].level)
            return false;
    return true;
}

SKMOCalibration& calibration()
{
    return SKMOCalibration::instance();
}

const QString NO_PIPELINE = QStringLiteral("failed expression: (_scan_pipeline) != nullptr");
const QString NO_CALIBRATION = QStringLiteral("failed expression: (_kmo_calib) != nullptr");
const QString NO_TABLE = QStringLiteral("failed expression: (_calib_data) != nullptr");

} // namespace

class TestKMOScanPipeline : public QObject {
    Q_OBJECT

private slots:
    void init() { calibration().loadResources(); }

    // Only the calibration bit adds a step.
    void build_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("steps");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("calibration") << int(ZData::KMO::EKMOScanPP::PS_CALIBRATION) << 1;
        QTest::newRow("bits of other modes") << 6 << 0;
        QTest::newRow("calibration among others") << 7 << 1;
    }

    void build()
    {
        QFETCH(int, flags);
        QFETCH(int, steps);
        std::unique_ptr<KMOScanPipeline> pipeline(
            KMOScanPipelineBuilder::build(quint16(flags), &calibration()));
        QVERIFY(pipeline);
        QCOMPARE(pipeline->stepsCount(), steps);
        QVERIFY(!pipeline->isBypass());
        if (steps)
            QVERIFY(dynamic_cast<KMOPSCalibration*>(pipeline->step(0)));
    }

    // Without a pipeline process reports it and leaves the output; an empty input keeps the output too.
    void processor()
    {
        KMODataScanProcessor processor(&calibration());
        LogCapture log;
        processor.process(points(10));
        QCOMPARE(log.count(QtWarningMsg, NO_PIPELINE), 1);
        QVERIFY(processor.getOutput().isEmpty());

        processor.rebuild(1);
        const QVector<KMOScanPoint> input = points(1000);
        processor.process(input);
        QVERIFY(samePoints(processor.getOutput(), input)); // an uncalibrated table subtracts 0
        processor.process({});
        QVERIFY(samePoints(processor.getOutput(), input));
        QVERIFY(log.contains(QtDebugMsg, "APipeline >> source data is empty, skipping execution.."));
        processor.clearOutput();
        QVERIFY(processor.getOutput().isEmpty());
    }

    // The bypass outlives every rebuild, which builds the pipeline's steps anew. (Its address is no
    // sign of a new object: the allocator may hand the freed one out again.)
    void bypassSurvivesRebuild()
    {
        KMODataScanProcessor processor(&calibration());
        processor.rebuild(0);
        QCOMPARE(processor.getPipeline()->stepsCount(), 0);
        processor.getPipeline()->setBypass(true);
        processor.rebuild(1);
        QCOMPARE(processor.getPipeline()->stepsCount(), 1);
        QVERIFY(processor.getPipeline()->isBypass());
        processor.rebuild(0);
        QVERIFY(processor.getPipeline()->isBypass());
        processor.getPipeline()->setBypass(false);
        processor.rebuild(1);
        QVERIFY(!processor.getPipeline()->isBypass());
    }

    // A step without a calibration service (the KMO preset has none here) is reported and subtracts
    // nothing.
    void stepWithoutService()
    {
        LogCapture log;
        KMODataScanProcessor processor;
        processor.rebuild(1);
        QCOMPARE(log.count(QtWarningMsg, NO_CALIBRATION), 1);
        const QVector<KMOScanPoint> input = points(20);
        processor.process(input);
        QVERIFY(samePoints(processor.getOutput(), input));

        KMOPSCalibration step(nullptr);
        QVector<KMOScanPoint> data = input;
        step.execute(data);
        QVERIFY(samePoints(data, input));
    }

    // The table bounds the loop: points past its 1000 levels, past the vector, or a range that wraps in
    // 16 bits are left alone.
    void applyBounds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::newRow("past the table") << 1200 << 0 << 1200;
        QTest::newRow("past the points") << 10 << 5 << 100;
        QTest::newRow("wraps") << 10 << 65500 << 100;
        QTest::newRow("nothing") << 10 << 3 << 0;
    }

    void applyBounds()
    {
        QFETCH(int, size);
        QFETCH(int, start);
        QFETCH(int, count);
        QVERIFY(!calibration().isCalibrated());
        const QVector<KMOScanPoint> input = points(size);
        QVector<KMOScanPoint> data = input;
        calibration().applyCalibration(data, quint16(start), quint16(count));
        QVERIFY(samePoints(data, input));
    }

    // Without its table the service reports it, is not calibrated and changes nothing.
    void withoutTable()
    {
        calibration().unloadResources();
        LogCapture log;
        QVERIFY(!calibration().isCalibrated());
        QCOMPARE(log.count(QtWarningMsg, NO_TABLE), 1);
        const QVector<KMOScanPoint> input = points(5);
        QVector<KMOScanPoint> data = input;
        calibration().applyCalibration(data, 0, 5);
        QVERIFY(samePoints(data, input));
        QCOMPARE(calibration().tag(), QStringLiteral("SKMOCalibration"));
    }
};

QTEST_GUILESS_MAIN(TestKMOScanPipeline)
#include "tst_kmoscanpipeline.moc"
