// Stored spectrum traces as line series of a loaded spectrum view: conversion, chart membership,
// colour and visibility signals, and the "is_visible" key.
#include "charts/KMO/KMOChartScanDataProcessor.h"
#include "charts/KMO/KMOTraceDataCache.h"
#include "charts/KMO/KMOTraceSeriesStore.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/trm/KMOTraceData.h"

#include "support/AppHarness.h"
#include "support/PresetViews.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>

using namespace ZChart::KMO;
using ZData::EDeviceClasses;
using ZData::KMO::DS::KMOScanPoint;
using ZData::KMO::TrM::KMOTraceData;

class TestKMOTraceSeriesStore : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<ZKMOChartView>> _views;
    std::unique_ptr<KMOChartScanDataProcessor> _processor;

    ZKMOChartView& view() { return _views->at(0); }

    static std::unique_ptr<KMOTraceData> makeTrace(const QVector<KMOScanPoint>& points)
    {
        auto trace =
            std::make_unique<KMOTraceData>(ZCore::TFrequency(), ZCore::TFrequency(), quint32(points.size()));
        trace->getData() = points;
        return trace;
    }

    quint16 chartType() { return view().getChartType(); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZKMOChartView>>(EDeviceClasses::KMO);
        view().resize(640, 480);
        view().show();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(view().isLoaded());
        _processor = std::make_unique<KMOChartScanDataProcessor>(&view());
        _processor->initFactoryMethods();
    }

    void cleanupTestCase()
    {
        _processor.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    // X is the frequency in MHz plus 1e-9 per index (the first point unshifted), y the level as it is;
    // a repeated frequency stays strictly increasing.
    void chartPoints()
    {
        const auto trace =
            makeTrace({{100.0F, -50.5F}, {100.0F, -20.0F}, {100.25F, -135.0F}, {2400.0F, 3.0F}});
        const KMOTraceDataCache cache(_processor.get(), trace.get());
        const QVector<QPointF> points = cache.getChartPoints(chartType());
        QCOMPARE(points.size(), 4);
        QCOMPARE(points[0].x(), 100.0);
        QCOMPARE(points[1].x(), 100.0 + 1e-9);
        QVERIFY(points[1].x() > points[0].x());
        QCOMPARE(points[2].x(), 100.25 + 2e-9);
        QCOMPARE(points[3].x(), 2400.0 + 3e-9);
        QCOMPARE(points[0].y(), -50.5);
        QCOMPARE(points[2].y(), -135.0);
        QCOMPARE(points[3].y(), 3.0);
        // The trace keeps its points.
        QCOMPARE(trace->getData()[1].freq, 100.0F);
    }

    // A trace deleted by its store leaves the cache empty, not dangling.
    void deletedTrace()
    {
        auto trace = makeTrace({{1.0F, 2.0F}});
        const KMOTraceDataCache cache(_processor.get(), trace.get());
        trace.reset();
        QVERIFY(cache.getTraceData() == nullptr);
        QVERIFY(cache.getChartPoints(chartType()).isEmpty());
    }

    // An empty trace keeps its series off the chart; once it has points the series is on the chart and
    // both axes; losing them takes it off again, with its old points kept.
    void seriesOnChartOnlyWithPoints()
    {
        const auto trace = makeTrace({});
        KMOTraceDataCache cache(_processor.get(), trace.get());
        auto store = std::make_unique<KMOTraceSeriesStore>(&view(), &cache);
        QtCharts::QLineSeries* line = store->getLineSeries();
        QVERIFY(store->isSeriesEmpty());
        QVERIFY(line->chart() == nullptr);
        QVERIFY(!view().chart()->series().contains(line));

        trace->getData() = {{150.0F, -40.0F}, {150.0F, -41.0F}};
        store->updateSeries();
        QVERIFY(!store->isSeriesEmpty());
        QCOMPARE(line->chart(), view().chart());
        QVERIFY(line->attachedAxes().contains(view().getAxisX()));
        QVERIFY(line->attachedAxes().contains(view().getAxisY()));
        QCOMPARE(line->at(1), QPointF(150.0 + 1e-9, -41.0));

        trace->getData().clear();
        store->updateSeries();
        QVERIFY(line->chart() == nullptr);
        QCOMPARE(line->count(), 2);

        // Deleting a store whose series is on the chart takes the series off first.
        trace->getData() = {{150.0F, -40.0F}};
        store->updateSeries();
        const int before = view().chart()->series().size();
        store.reset();
        QCOMPARE(view().chart()->series().size(), before - 1);
    }

    // Setters always emit; the restore of the key emits nothing.
    void colourAndVisibility()
    {
        const auto trace = makeTrace({{10.0F, -1.0F}});
        KMOTraceDataCache cache(_processor.get(), trace.get());
        KMOTraceSeriesStore store(&view(), &cache);
        QSignalSpy visibility(&store, &KMOTraceSeriesStore::signalChangedSeriesVisibility);
        QSignalSpy colour(&store, &KMOTraceSeriesStore::signalChangedSeriesColor);

        store.setSeriesColor(Qt::magenta);
        QCOMPARE(store.getSeriesColor(), QColor(Qt::magenta));
        QCOMPARE(colour.count(), 1);
        store.setSeriesVisible(true);
        store.setSeriesVisible(true);
        QCOMPARE(visibility.count(), 2);
        store.setSeriesVisible(false);
        QVERIFY(!store.isSeriesVisible());
        QCOMPARE(visibility.count(), 3);
    }

    void settings_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("visible");
        QTest::newRow("missing") << QString() << true;
        QTest::newRow("false") << QStringLiteral("false") << false;
        QTest::newRow("true") << QStringLiteral("true") << true;
        QTest::newRow("unreadable") << QStringLiteral("abc") << true;
    }

    void settings()
    {
        QFETCH(QString, value);
        QFETCH(bool, visible);
        const auto trace = makeTrace({{10.0F, -1.0F}});
        KMOTraceDataCache cache(_processor.get(), trace.get());
        KMOTraceSeriesStore store(&view(), &cache);
        // Starts from the opposite state, so that the restore has something to change.
        store.setSeriesVisible(!visible);
        QSignalSpy visibility(&store, &KMOTraceSeriesStore::signalChangedSeriesVisibility);
        ZCore::ZSettings settings;
        if (!value.isNull())
            settings.setValue(QStringLiteral("is_visible"), value);
        store.restoreSettings(&settings);
        QCOMPARE(store.isSeriesVisible(), visible);
        QCOMPARE(visibility.count(), 0);

        ZCore::ZSettings saved;
        store.saveSettings(&saved);
        QCOMPARE(saved.value(QStringLiteral("is_visible")).as<bool>(), visible);
    }
};

QTEST_MAIN(TestKMOTraceSeriesStore)
#include "tst_kmotraceseriesstore.moc"
