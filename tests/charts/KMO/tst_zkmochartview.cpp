// The four spectrum chart views of the class on the spectrum services, loaded with the class's preset:
// arrangement, chart type faults, live data by range, connections over load and unload, mouse.
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/KMO/marks/ZKMOMarkState.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"

#include "support/ChartProfile.h"
#include "support/KMOChartViews.h"
#include "support/LogCapture.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>

using namespace ZChart::KMO;
using ZData::EDeviceClasses;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanPoint;

class TestZKMOChartView : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<PresetViews<ZKMOChartView>> _views;

    ZKMOChartView& view(int index) { return _views->at(index); }
    void switchPreset(EDeviceClasses device_class)
    {
        ZCore::AppConfigurator::instance().loadPreset(device_class);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Built before the services exist, a view names each service it lacks and goes on.
        {
            const LogCapture log;
            const ZKMOChartView bare;
            QStringList failed;
            const QString marker = QStringLiteral("failed expression: ");
            for (const QString& text : log.texts(QtWarningMsg))
                if (const int at = text.indexOf(marker); at >= 0)
                    failed << text.mid(at + marker.size());
            QCOMPARE(failed.mid(0, 3), QStringList({"(_kmo_calib) != nullptr", "(_kmo_ds) != nullptr",
                                                    "(_kmo_traces) != nullptr"}));
        }
        _views = TqsTest::KMOCharts::initViews(_dir, &_boxes);
        QVERIFY(_views);
        for (int index = 0; index < 4; ++index) {
            view(index).resize(640, 480);
            view(index).show();
        }
        switchPreset(EDeviceClasses::KMO);
    }

    void cleanupTestCase()
    {
        switchPreset(EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    // A fresh profile: every view shows the spectrum of its own range, and each counts once as a user.
    void loadedViews()
    {
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(view(index).getChartType(), quint16(EKMOChartType::SPECTRUM));
            QCOMPARE(int(view(index).getTargetScanRange()), index);
            QCOMPARE(view(index).getAxisX()->labelFormat(), QStringLiteral("%.2f"));
            QCOMPARE(view(index).getAxisY()->min(), -135.0);
            QCOMPARE(view(index).getAxisY()->max(), 0.0);
        }
        QCOMPARE(SKMODataScan::instance().getRangeUsers(), quint16(4));
        // The level axis keeps its ten fixed ticks over any range, round steps or not.
        QtCharts::QValueAxis* axis_y = view(0).getAxisY();
        for (const auto& [lo, hi] : {std::pair{-135.0, 0.0}, std::pair{-95.0, 5.0}, std::pair{-80.0, 40.0}}) {
            axis_y->setRange(lo, hi);
            QCOMPARE(axis_y->tickType(), QtCharts::QValueAxis::TicksFixed);
            QCOMPARE(axis_y->tickCount(), 10);
        }
        axis_y->setRange(-135.0, 0.0);
    }

    void arrangement_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("warning");
        QTest::newRow("BR") << 3 << 3 << QString();
        QTest::newRow("7")
            << 7 << 0 << "ZKMOChartView [ UL ] >> setChartArrange: invalid value 7, fallback to UPPER_LEFT";
        QTest::newRow("-1")
            << -1 << 0 << "ZKMOChartView [ UL ] >> setChartArrange: invalid value -1, fallback to UPPER_LEFT";
    }

    void arrangement()
    {
        QFETCH(int, corner);
        QFETCH(int, stored);
        QFETCH(QString, warning);
        ZKMOChartView spare;
        const LogCapture log;
        spare.setChartArrange(corner);
        QCOMPARE(spare.getChartArrange(), stored);
        QCOMPARE(int(spare.getTargetScanRange()), stored);
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // A type beyond END is refused after its assertion; the view keeps drawing its spectrum.
    void refusedChartType()
    {
        const LogCapture log;
        view(0).setChartType(EKMOChartType::END);
        view(0).setChartType(EKMOChartType(0x7FFF));
        QCOMPARE(view(0).getChartType(), quint16(EKMOChartType::SPECTRUM));
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), 2);
    }

    // Data for another range leaves a view as it is.
    void otherRangeIgnored()
    {
        const QVector<KMOScanPoint> points{{100.0f, -50.0f}, {101.0f, -40.0f}};
        view(1).updateScanSeries(points);
        const QVector<QPointF> before = view(1).getScanSeries()->pointsVector();
        emit SKMODataScan::instance().signalProcessedScanRangeData(EKMORangeNo::FIRST);
        emit SKMODataScan::instance().signalProcessedScanRangeData(EKMORangeNo::THIRD);
        QCOMPARE(view(1).getScanSeries()->pointsVector(), before);
    }

    // Equal frequencies end up 1e-9 MHz apart; the first point keeps its x; extremes follow.
    void scanSeriesOffsets()
    {
        const QVector<KMOScanPoint> points{{100.0f, -50.0f}, {100.0f, -70.0f}, {100.0f, -30.0f}};
        view(2).updateScanSeries(points);
        const QVector<QPointF> drawn = view(2).getScanSeries()->pointsVector();
        QCOMPARE(drawn.size(), 3);
        QCOMPARE(drawn[0].x(), 100.0);
        QCOMPARE(drawn[1].x(), 100.0 + 1e-9);
        QCOMPARE(drawn[2].x(), 100.0 + 2e-9);
        QCOMPARE(drawn[1].y(), -70.0);
        QCOMPARE(view(2).getSeriesMinMaxIndexes().value(0), std::make_pair(1, 2));
    }

    // Data before a valid chart type: one critical box until a type is set.
    void dataBeforeChartType()
    {
        ZKMOChartView& target = view(3);
        target.unload();
        target.load();
        QCOMPARE(target.getChartType(), quint16(ZKMOChartConfig::NO_CHART_TYPE));
        const int boxes = _boxes->count();
        for (int i = 0; i < 3; ++i)
            emit SKMODataScan::instance().signalProcessedScanRangeData(EKMORangeNo::FOURTH);
        QTRY_COMPARE(_boxes->count(), boxes + 1);
        QCOMPARE(_boxes->last().text, QStringLiteral("chart type must be set"));
        target.setChartType(EKMOChartType::SPECTRUM);
        emit SKMODataScan::instance().signalProcessedScanRangeData(EKMORangeNo::FOURTH);
        QTest::qWait(20);
        QCOMPARE(_boxes->count(), boxes + 1);
    }

    // Unloading and loading again: one connection each, and the range users stay balanced.
    void reloadKeepsOneConnection()
    {
        ZKMOChartView& target = view(1);
        target.unload();
        QCOMPARE(SKMODataScan::instance().getRangeUsers(), quint16(3));
        target.load();
        target.unload();
        target.load();
        target.loadActive();
        QCOMPARE(SKMODataScan::instance().getRangeUsers(), quint16(4));
        target.setChartType(EKMOChartType::SPECTRUM);
        QSignalSpy applied(&target, &ZKMOChartView::signalConfigChangesApplied);
        emit target.getConfig()->signalConfigChanged(EKMOChartType::SPECTRUM);
        QCOMPARE(applied.count(), 1);
    }

    // A profile's "chart_type" the view does not know restores as the spectrum, without a box.
    void badChartTypeRestoresAsSpectrum_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("abc") << "abc";
        QTest::newRow("END") << "1";
        QTest::newRow("negative") << "-1";
    }

    void badChartTypeRestoresAsSpectrum()
    {
        QFETCH(QString, stored);
        ZKMOChartView& target = view(2);
        target.unload();
        target.load();
        QCOMPARE(target.getChartType(), quint16(ZKMOChartConfig::NO_CHART_TYPE));
        ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
        QVERIFY(live);
        live->beginGroup(QStringLiteral("Charts"));
        live->beginGroup(QStringLiteral("BL"));
        live->setValue(QStringLiteral("chart_type"), stored);
        live->endGroup();
        live->endGroup();
        const int boxes = _boxes->count();
        target.restoreSettings();
        QCOMPARE(target.getChartType(), quint16(EKMOChartType::SPECTRUM));
        emit SKMODataScan::instance().signalProcessedScanRangeData(EKMORangeNo::THIRD);
        QTest::qWait(20);
        QCOMPARE(_boxes->count(), boxes);
    }

    // A left double-click on an empty series makes no mark and leaves the series empty.
    void doubleClickOnEmptySeries()
    {
        ZKMOChartView& target = view(0);
        target.updateScanSeries({});
        QTest::mouseDClick(target.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
        QCOMPARE(target.getScanSeries()->count(), 0);
        QVERIFY(target.getMarksStore()->isEmpty());
    }

    // The profile's marks reach a view with its first drawn slice. A save before that, a class switch
    // without a sweep, leaves them in the profile; they come back once the view draws.
    void storedMarksBeforeTheFirstSlice()
    {
        using namespace TqsTest::ChartProfile;
        const QList<quint64> stored{150100000, 433920000};
        switchPreset(EDeviceClasses::DEFAULT);
        QVERIFY(
            setStoredUpperLeft(QStringLiteral("KMO"), {{QStringLiteral("chart_type"), quint16(0)}}, stored));
        switchPreset(EDeviceClasses::KMO);
        ZKMOMarksStore* marks = view(0).getMarksStore();
        QVERIFY(marks);
        QVERIFY(marks->isEmpty());

        QCOMPARE(marksAfterSaves(QStringLiteral("KMO")), qMakePair(stored, stored));

        switchPreset(EDeviceClasses::KMO);
        view(0).updateScanSeries({KMOScanPoint{100.0f, -80.0f}, KMOScanPoint{500.0f, -70.0f}});
        QCOMPARE(frequenciesOf(*view(0).getMarksStore()), stored);
        save();
        QCOMPARE(marksOf(corner(0)), stored);
    }
};

QTEST_MAIN(TestZKMOChartView)
#include "tst_zkmochartview.moc"
