#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTraceHolderData.h"

#include "support/KMOTracesHostStub.h"
#include "support/LogCapture.h"

#include <QRegularExpression>
#include <QTest>

using ZData::KMO::DS::KMOScanPoint;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::KMOTraceHolderData;

class TestKMOTraceData : public QObject {
    Q_OBJECT

private slots:
    // The span is 0 until the range is set; the count is that of the points held, not the declared one.
    void spanAndCount()
    {
        KMOTraceData trace(1e9, 3e9, 1000);
        QCOMPARE(trace.getSpan().hz(), 0.0);
        QCOMPARE(trace.getPoints(), 1000u);
        QCOMPARE(trace.getPointsCount(), 0u);
        QVERIFY(trace.isEmpty());
        trace.setStop(2e9);
        QCOMPARE(trace.getSpan().hz(), 1e9);
        trace.setStart(1.5e9);
        QCOMPARE(trace.getSpan().hz(), 0.5e9);
        trace.getData() << KMOScanPoint{100.0f, -80.0f} << KMOScanPoint{101.0f, -70.0f};
        QCOMPARE(trace.getPointsCount(), 2u);
        QCOMPARE(trace.fetchData().size(), 2);
        QVERIFY(!trace.getRangeNo());
    }

    void memoryName()
    {
        KMOTraceData trace(1e9, 3e9, 1);
        trace.generateMemoryName();
        QVERIFY2(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d$"))
                     .match(trace.getName())
                     .hasMatch(),
                 qPrintable(trace.getName()));
        KMOTraceHolderData holder(1e9, 3e9, 1, nullptr);
        holder.generateMemoryName();
        QVERIFY(holder.getName().isEmpty());
    }

    // The holder takes the shown curve as its points, count and range in Hz; its own data stays empty.
    void holderFetchesTheShownCurve()
    {
        KMOTracesHostStub host;
        host.shown = {{100.5f, -80.0f}, {101.0f, -75.0f}};
        KMOTraceHolderData holder(24e6, 1e9, 1000, &host);
        QCOMPARE(holder.getPointsCount(), 0u);
        QCOMPARE(holder.getStart().hz(), 0.0);

        const KMOTraceData::Points points = holder.fetchData();
        QCOMPARE(points.size(), 2);
        QCOMPARE(points.at(1).level, -75.0f);
        QCOMPARE(holder.getStart().hz(), 100.5e6);
        QCOMPARE(holder.getStop().hz(), 101e6);
        QCOMPARE(holder.getPointsCount(), 2u);
        QVERIFY(holder.isEmpty());
        // The span follows only setStart and setStop, whose values are ignored.
        QCOMPARE(holder.getSpan().hz(), 0.0);
        holder.setStart(5e9);
        QCOMPARE(holder.getStart().hz(), 100.5e6);
        QCOMPARE(holder.getSpan().hz(), 0.5e6);
        holder.setPointsCount(7);
        QCOMPARE(holder.getPointsCount(), 7u);
        // What was given at construction stays underneath.
        QCOMPARE(holder.getPoints(), 1000u);
    }

    // With nothing shown the fetch gives nothing and the holder keeps its last curve.
    void holderKeepsItsCurveWhenNothingIsShown()
    {
        KMOTracesHostStub host;
        host.shown = {{100.5f, -80.0f}, {101.0f, -75.0f}};
        KMOTraceHolderData holder(24e6, 1e9, 1000, &host);
        holder.fetchData();
        host.shown.clear();
        QVERIFY(holder.fetchData().isEmpty());
        QCOMPARE(holder.getPointsCount(), 2u);
        QCOMPARE(holder.getStop().hz(), 101e6);

        KMOTraceHolderData orphan(24e6, 1e9, 1000, nullptr);
        LogCapture log;
        QVERIFY(orphan.fetchData().isEmpty());
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("failed expression: (_host) != nullptr")), 1);
    }
};

QTEST_GUILESS_MAIN(TestKMOTraceData)
#include "tst_kmotracedata.moc"
