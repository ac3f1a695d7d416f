// The four spectrum chart views on the main road: an emulated analyzer with one tone per range, the views
// loaded with the KMO preset and arranged 2 x 2. The views are the ranges' users, and each view's scan
// series shows its own range's tone.
#include "charts/KMO/KMOWaterfallClock.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/KMO/ZKMOMarksTable.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/MarkFrequencyChecks.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QtCharts/QLineSeries>
#include <cmath>
#include <memory>

using namespace TqsTest;
using ZChart::KMO::ZKMOChartView;
using ZData::EDeviceClasses;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanPoint;

namespace {

constexpr float FLOOR = -100.0f;

struct Tone {
    double mhz;
    float dbm;
};
// One tone inside each default range.
const Tone TONES[4] = {{433.92, -30.0f}, {2400.0, -45.0f}, {5800.0, -50.0f}, {8000.0, -60.0f}};

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

} // namespace

class TestKMOViewsMainRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortApp::initApp(_data.path()));
        _views = std::make_unique<PresetViews<ZKMOChartView>>(EDeviceClasses::KMO);
        auto* grid = new QGridLayout(&_window);
        for (int corner = 0; corner < 4; ++corner)
            grid->addWidget(&_views->at(corner), corner / 2, corner % 2);
        _window.resize(1280, 960);
        _window.show();
    }

    void cleanupTestCase()
    {
        TwoPortApp::close();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // The views leave the window before it goes.
        _views.reset();
    }

    void mainRoad()
    {
        std::unique_ptr<InstrumentEmulator> emu;
        QVERIFY(AnalyzerSession::connect(emu, false, [](EmuEngine& engine) {
            engine.setFirmware(1, 2, 1);
            engine.spectrum()->setNoiseFloor(FLOOR);
            for (const Tone& tone : TONES)
                engine.spectrum()->addTone(tone.mhz * 1e6, tone.dbm);
        }));
        // No one but the four views counts.
        QCOMPARE(scan().getRangeUsers(), quint16(4));
        for (int corner = 0; corner < 4; ++corner)
            QCOMPARE(int(_views->at(corner).getTargetScanRange()), corner);

        QSignalSpy passes(&scan(), &SKMODataScan::signalProcessedLastRangeSlice);
        QTRY_VERIFY_WITH_TIMEOUT(passes.count() >= 4, TwoPortApp::WAIT_MS);
        QVERIFY(AnalyzerSession::pauseAndIdle());
        for (int corner = 0; corner < 4; ++corner)
            QVERIFY2(viewShowsTone(corner), qPrintable(QStringLiteral("view %1").arg(corner)));
        QVERIFY(_boxes->records().isEmpty());

        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QCOMPARE(scan().getRangeUsers(), quint16(0));
    }

    // A mark on the first view goes to the nearest end of a range that leaves it and keeps its frequency
    // through a lost link.
    void markClampedToTheRange()
    {
        std::unique_ptr<InstrumentEmulator> emu;
        QVERIFY(AnalyzerSession::connect(emu, false, [](EmuEngine& engine) {
            engine.setFirmware(1, 2, 1);
            engine.spectrum()->setNoiseFloor(FLOOR);
        }));
        QVERIFY(AnalyzerSession::pauseAndIdle());
        ZKMOChartView& view = _views->at(0);
        view.getMarksStore()->clear();
        const auto sweep = [] { return sweepFirstRange(1); };
        MarkFrequency::clampedByRangeKeptThroughLinkLoss(view, scan().getRangeSliced(EKMORangeNo::FIRST),
                                                         sweep, [] { TwoPortApp::close(); });
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // The waterfall on a zero span: every sweep of the first range spans no frequency. With the clock held
    // still the line comes once however many sweeps pass, and once more when the interval has passed.
    void zeroSpanWaterfallWarnsOncePerInterval()
    {
        std::unique_ptr<InstrumentEmulator> emu;
        QVERIFY(AnalyzerSession::connect(emu, false, [](EmuEngine& engine) {
            engine.setFirmware(1, 2, 1);
            engine.spectrum()->setNoiseFloor(FLOOR);
        }));
        QVERIFY(AnalyzerSession::pauseAndIdle());
        ZData::KMO::DS::KMORangeSliced* range = scan().getRangeSliced(EKMORangeNo::FIRST);
        range->setStart(range->getStopFreq(), true);
        QCOMPARE(range->getSpan().hz(), 0.0);
        ZKMOChartView& view = _views->at(0);
        ZChart::KMO::KMOWaterfallClock& clock = ZChart::KMO::KMOWaterfallClock::instance();
        qint64 now_ms = 0;
        clock.setTimeSource([&now_ms] { return now_ms; });
        const auto real_clock = qScopeGuard([&clock] { clock.setTimeSource({}); });
        view.setWaterfallEnabled(1);

        const LogCapture log;
        const QString fragment = QStringLiteral("Invalid frequency range: minFreq=");
        QVERIFY(sweepFirstRange(5));
        QCOMPARE(log.count(QtWarningMsg, fragment), 1);
        now_ms = ZChart::KMO::KMOWaterfallClock::WARNING_INTERVAL_MS;
        QVERIFY(sweepFirstRange(5));
        QCOMPARE(log.count(QtWarningMsg, fragment), 1);
        now_ms += 1;
        QVERIFY(sweepFirstRange(5));
        QCOMPARE(log.count(QtWarningMsg, fragment), 2);
        view.setWaterfallEnabled(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

private:
    // Until the first range's next passes are drawn; the scan pauses after them.
    static bool sweepFirstRange(int passes)
    {
        int first_passes = 0;
        const QMetaObject::Connection counting = connect(
            &scan(), &SKMODataScan::signalProcessedLastRangeSlice, &scan(), [&](EKMORangeNo range_no) {
                if (range_no == EKMORangeNo::FIRST)
                    ++first_passes;
            });
        scan().setUserScanPause(false);
        const bool passed = QTest::qWaitFor([&] { return first_passes >= passes; }, TwoPortApp::WAIT_MS);
        disconnect(counting);
        return AnalyzerSession::pauseAndIdle() && passed;
    }

    // The series is the range's data at x = MHz + k * 1e-9; its highest point lies within one point of
    // the tone's frequency and reads the tone within 0.5 dB.
    bool viewShowsTone(int corner)
    {
        const QtCharts::QLineSeries* series = _views->at(corner).getScanSeries();
        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo(corner), points);
        if (!series || points.size() != 1000 || series->count() != points.size()) {
            qWarning() << "points" << points.size() << "series" << (series ? series->count() : -1);
            return false;
        }
        const QVector<QPointF> drawn = series->pointsVector();
        int nearest = 0;
        int peak = 0;
        for (int k = 0; k < drawn.size(); ++k) {
            if (drawn[k].x() != double(points[k].freq) + k * 1e-9 ||
                drawn[k].y() != double(points[k].level)) {
                qWarning() << "point" << k << drawn[k];
                return false;
            }
            if (std::abs(drawn[k].x() - TONES[corner].mhz) < std::abs(drawn[nearest].x() - TONES[corner].mhz))
                nearest = k;
            if (drawn[k].y() > drawn[peak].y())
                peak = k;
        }
        if (std::abs(peak - nearest) > 1 || std::abs(drawn[peak].y() - TONES[corner].dbm) > 0.5) {
            qWarning() << "peak" << peak << drawn[peak] << "nearest" << nearest;
            return false;
        }
        return true;
    }

    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    // Declared before the views: they go first.
    QWidget _window;
    std::unique_ptr<PresetViews<ZKMOChartView>> _views;
};

QTEST_MAIN(TestKMOViewsMainRoad)
#include "tst_kmoviewsmainroad.moc"
