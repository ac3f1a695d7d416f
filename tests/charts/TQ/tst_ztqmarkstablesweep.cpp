// Marks of the reflectometer chart views fed by sweeps of the emulated instrument: made by a double click,
// and moved by the marks table onto the DTF peaks and the minimum of each new sweep, chained partners
// following.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ATQMarkMove.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "charts/TQ/marks/ZTQMarksTable.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"

#include "support/AppHarness.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/MarkFrequencyChecks.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQCalibrationStandIn.h"
#include "support/TwoPortSession.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cmath>
#include <complex>
#include <memory>

using namespace ZChart::TQ;
using ZData::EDeviceClasses;
using ZData::TQ::STQDataScan;
using T = ETQChartType;
using M = ETQMarkType;

namespace {

constexpr int WAIT_MS = 10000;
constexpr double PI = 3.14159265358979323846;

STQDataScan& scan()
{
    return STQDataScan::instance();
}

// Two reflections: a strong one 20 ns and a weaker one 60 ns away (round trip).
TqsTest::EmuComplex twoReflections(double hz)
{
    return std::polar(0.5, -2.0 * PI * hz * 20e-9) + std::polar(0.25, -2.0 * PI * hz * 60e-9);
}

bool waitForIdleQueue()
{
    const auto idle = [] { return ZData::DM::CommandQueue::instance().isEmpty(); };
    const bool ok = TqsTest::waitFor(idle, WAIT_MS);
    TqsTest::wait(20);
    return ok && idle();
}

} // namespace

class TestZTQMarksTableSweep : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<TqsTest::InstrumentEmulator> _emu;
    std::unique_ptr<PresetViews<ZTQChartView>> _views;

    ZTQChartView& view(int index) { return _views->at(index); }
    ZTQMarksStore& store(int index) { return *view(index).getMarksStore(); }

    // One whole sweep, then the scan pauses and the views have drawn it.
    bool sweepOnce()
    {
        bool done = false;
        const QMetaObject::Connection stop =
            connect(&scan(), &STQDataScan::signalProcessedLastSlice, this, [&] {
                done = true;
                scan().setUserScanPause(true);
            });
        scan().setUserScanPause(false);
        const bool swept = TqsTest::waitFor([&] { return done; }, WAIT_MS);
        disconnect(stop);
        return swept && waitForIdleQueue();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_data.path()));
        QVERIFY(TqsTest::AppHarness::initDeviceLink());
        TqsTest::keepTQCalibrationOutOfStartup();
        _views = std::make_unique<PresetViews<ZTQChartView>>(EDeviceClasses::VNA_TQ);
        _emu = TqsTest::TwoPortSession::openReflectometer(
            [](TqsTest::EmuEngine& engine) { engine.dut().attachLoad(twoReflections); });
        QVERIFY(_emu);
        const T types[] = {T::LOG_MAG, T::LOG_MAG, T::PHASE, T::DTF};
        for (int i = 0; i < 4; ++i) {
            view(i).resize(640, 480);
            view(i).show();
            QVERIFY(QTest::qWaitForWindowExposed(&view(i)));
            view(i).setChartType(quint16(types[i]));
        }
        scan().setUserScanPause(true);
        emit ZData::TQ::STQCalibration::instance().signalFinishedCalibration();
        QVERIFY(sweepOnce());
    }

    void cleanupTestCase()
    {
        ZData::DM::SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // A double click on the drawn series makes a selected mark near the clicked frequency, listed by the
    // table.
    void doubleClickCreates()
    {
        ZTQChartView& v = view(0);
        store(0).clear();
        const QVector<QPointF> points = v.getMainSeries()->pointsVector();
        QVERIFY(points.size() > 100);
        const QPointF target = points[points.size() / 2];
        QtCharts::QChart* chart = v.chart();
        const QPoint at = v.mapFromScene(chart->mapToScene(chart->mapToPosition(target, v.getMainSeries())));
        QSignalSpy created(&store(0), &ZTQMarksStore::signalCreated);
        QTest::mouseDClick(v.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(created.count(), 1);
        ZTQMark* mark = store(0).getMark(0);
        QCOMPARE(store(0).getSelectedMark(), mark);
        const double step = points[1].x() - points[0].x();
        QVERIFY(std::abs(mark->getMove()->getPosition() - target.x()) <= 2 * step);
        QVERIFY(!v.getMarksTable()->isHidden());
        store(0).clear();
        QVERIFY(v.getMarksTable()->isHidden());
    }

    // Two DTF-peak marks take the first and second peak of the series; a third, with no peak left, keeps
    // its index.
    void dtfPeaks()
    {
        ZTQMarksStore& s = store(3);
        s.clear();
        for (int i = 0; i < 3; ++i)
            s.createMark(0.0, false);
        s.getMark(2)->getMove()->setIndex(7);
        const QVector<int> peaks_now = view(3).getDTFPeaks().value(0);
        QVERIFY(peaks_now.size() >= 2);
        for (int i = 0; i < 3; ++i)
            s.getMark(i)->setType(quint16(M::DTF_PEAK));
        // Only two peaks for the three marks.
        QSignalSpy updated(view(3).getMarksTable(), &ZTQMarksTable::signalMarksUpdatedPos);
        QVERIFY(sweepOnce());
        QVERIFY(!updated.isEmpty());
        const QVector<int> peaks = view(3).getDTFPeaks().value(0);
        QVERIFY(peaks.size() >= 2);
        QCOMPARE(s.getMark(0)->getMove()->getIndex(), peaks[0]);
        QCOMPARE(s.getMark(1)->getMove()->getIndex(), peaks[1]);
        if (peaks.size() == 2)
            QCOMPARE(s.getMark(2)->getMove()->getIndex(), 7);
        // The strong reflection is the nearer one.
        QVERIFY(view(3).seriesPointAt(0, peaks[0]).y() > view(3).seriesPointAt(0, peaks[1]).y());
        s.clear();
    }

    // A minimum mark follows each new sweep, and its chained partner in another view moves with it.
    void minimumFollowsSweepsAndChain()
    {
        store(0).clear();
        store(1).clear();
        const QVector<QPointF> points = view(0).getMainSeries()->pointsVector();
        QVERIFY(points.size() > 100);
        const double lo = points.first().x() * 1e6;
        const double span = (points.last().x() - points.first().x()) * 1e6;
        store(0).createMark(points[10].x(), false);
        store(1).createMark(points[10].x(), false);
        store(0).setMarkChained(store(0).getMark(0), true);
        QVERIFY(store(1).getMark(0)->isChained());
        store(0).getMark(0)->setType(quint16(M::MIN_VALUE));

        int previous = -1;
        for (const double at : {0.25, 0.75}) {
            const double centre = lo + at * span;
            _emu->lock()->dut().attachLoad([centre, span](double hz) {
                return TqsTest::EmuComplex(0.05 + std::abs(hz - centre) / span, 0.0);
            });
            // A pass may end within a slice of the former load: sweep until the new minimum is drawn.
            for (int k = 0; k < 8 && view(0).getMinMaxIndices().value(0).first == previous; ++k)
                QVERIFY(sweepOnce());
            QVERIFY(sweepOnce());
            const int min_index = view(0).getMinMaxIndices().value(0).first;
            QCOMPARE(store(0).getMark(0)->getMove()->getIndex(), min_index);
            // The notch moved: so did the minimum of the drawn series.
            QVERIFY(min_index != previous);
            previous = min_index;
            QTRY_COMPARE(store(1).getMark(0)->getMove()->getIndex(), min_index);
        }
        store(0).setMarkChained(store(0).getMark(0), false);
        store(0).clear();
        store(1).clear();
        _emu->lock()->dut().attachLoad(twoReflections);
    }

    // A mark goes to the nearest end of a range that leaves it and keeps its frequency through a lost
    // link. Last: the link
    // goes.
    void markClampedToTheRange()
    {
        store(0).clear();
        TqsTest::MarkFrequency::clampedByRangeKeptThroughLinkLoss(
            view(0), scan().getRangeSliced(), [this] { return sweepOnce(); },
            [] { ZData::DM::SerialPort::instance().close(true); });
    }
};

QTEST_MAIN(TestZTQMarksTableSweep)
#include "tst_ztqmarkstablesweep.moc"
