// The four reflectometer chart views of the class fed by a live sweep of the emulated instrument (a
// delay line on its port): what each view draws, X in MHz plus 1e-9 per point, the DTF transform's 1024
// points and the axes as the transformer sets them.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/TQChartAxesTransformer.h"
#include "charts/TQ/TQChartScanDataProcessor.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"

#include "support/AppHarness.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"
#include "support/SeriesCheck.h"
#include "support/TQCalibrationStandIn.h"
#include "support/TwoPortSession.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <complex>
#include <memory>
#include <vector>

using namespace ZChart::TQ;
using ZData::EDeviceClasses;
using ZData::TQ::STQDataScan;
using T = ETQChartType;

namespace {

constexpr int WAIT_MS = 10000;

STQDataScan& scan()
{
    return STQDataScan::instance();
}

// A delay line: the reflection turns with frequency.
TqsTest::EmuComplex delayLineGamma(double hz)
{
    return std::polar(0.3, -2.0 * 3.14159265358979323846 * hz * 0.4e-9);
}

bool waitForIdleQueue()
{
    const auto idle = [] { return ZData::DM::CommandQueue::instance().isEmpty(); };
    const bool ok = TqsTest::waitFor(idle, WAIT_MS);
    TqsTest::wait(20);
    return ok && idle();
}

} // namespace

class TestTQChartViewSweep : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<TqsTest::InstrumentEmulator> _emu;
    std::unique_ptr<PresetViews<ZTQChartView>> _views;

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
            [](TqsTest::EmuEngine& engine) { engine.dut().attachLoad(delayLineGamma); });
        QVERIFY(_emu);
    }

    void cleanupTestCase()
    {
        ZData::DM::SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // After a sweep each series is the processor's conversion of the service's points; the axes are those
    // the transformer gives the type.
    void seriesFollowSweep()
    {
        const T types[] = {T::LOG_MAG, T::SMITH, T::PHASE, T::DTF};
        for (int i = 0; i < 4; ++i) {
            _views->at(i).resize(640, 480);
            _views->at(i).show();
            QCOMPARE(_views->at(i).getChartType(), quint16(T::LOG_MAG));
            _views->at(i).setChartType(quint16(types[i]));
        }
        // The sweep at the end of a pass, stopped there so that the views draw that sweep last.
        QVector<ZData::TScanPoint> swept;
        const QMetaObject::Connection stop =
            connect(&scan(), &STQDataScan::signalProcessedLastSlice, this, [&] {
                if (!swept.isEmpty())
                    return;
                scan().getScanData(0, uint(scan().getProcessedDataSize()), swept);
                scan().setUserScanPause(true);
            });
        emit ZData::TQ::STQCalibration::instance().signalFinishedCalibration();
        QVERIFY(TqsTest::waitFor([&] { return !swept.isEmpty(); }, WAIT_MS));
        disconnect(stop);
        QVERIFY(waitForIdleQueue());
        // The last slice's drawing waits one or two turns of the event loop.
        TqsTest::wait(20);
        QCOMPARE(swept.size(), 1000);
        QStringList mismatches;
        for (int i = 0; i < 4; ++i)
            mismatches << TqsTest::seriesMismatches(_views->at(i), swept,
                                                    !_views->at(i).isCircularChart() &&
                                                        _views->at(i).getChartType() != quint16(T::DTF));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
        QCOMPARE(_views->at(3).getMainSeries()->count(), 1024);
        // MHz on the frequency charts, and points of equal frequency stay apart.
        const QVector<QPointF> log_mag = _views->at(0).getMainSeries()->pointsVector();
        QCOMPARE(log_mag.first().x(), double(swept.first().frequency) / 1e6);
        QVERIFY(log_mag[1].x() > log_mag[0].x());
        for (int i = 0; i < 4; ++i) {
            ZTQChartView& v = _views->at(i);
            if (v.isCircularChart())
                continue;
            const QList<double> axes = {v.getAxisX()->min(), v.getAxisX()->max(), v.getAxisY()->min(),
                                        v.getAxisY()->max()};
            v.getAxesTransformer()->setupAxes(T(v.getChartType()));
            QCOMPARE((QList<double>{v.getAxisX()->min(), v.getAxisX()->max(), v.getAxisY()->min(),
                                    v.getAxisY()->max()}),
                     axes);
        }
        // The DTF peaks and the extremes of the live series are those of its points.
        QVector<int> peaks;
        _views->at(3).getScanDataProcessor()->findDTFPeaks(_views->at(3).getMainSeries()->pointsVector(),
                                                           peaks);
        QCOMPARE(_views->at(3).getDTFPeaks().at(0), peaks);
        QVERIFY(_views->at(0).getMinMaxIndices().at(0) != std::make_pair(0, 0));
    }
};

QTEST_MAIN(TestTQChartViewSweep)
#include "tst_tqchartviewsweep.moc"
