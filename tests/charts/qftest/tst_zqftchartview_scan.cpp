// The test-mode chart views fed by the test-mode scan against the instrument emulator's debug scan on
// a pseudo-terminal.
#include "charts/qftest/ZQFTChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/qftest/SQFTDataScan.h"
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include "support/AppHarness.h"
#include "support/EmuTwoPortDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <array>
#include <cmath>
#include <memory>

using namespace TqsTest;
using ZChart::QFT::ZQFTChartView;
using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZData::EDeviceClasses;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;
using ZData::QFT::SQFTDataScan;
using Readings = std::array<float, 3>;

namespace {

constexpr int WAIT_MS = 5000;

SQFTDataScan& scan()
{
    return SQFTDataScan::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

} // namespace

Q_DECLARE_METATYPE(Readings)

class TestZQFTChartViewScan : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<InstrumentEmulator> _emu;
    std::unique_ptr<PresetViews<ZQFTChartView>> _views;

    ZQFTChartView& view(int corner) { return _views->at(corner); }

    // A two-port instrument through its start-up whose debug scan reads the same at every point; then
    // the test class with the scan range of the YAML text. The scan is still paused.
    void connectTestMode(const QString& scan_group, const Readings& readings)
    {
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->setFirmware(1, 2, 3);
        _emu->lock()->twoPort()->setDebugReadings([readings](quint64) { return readings; });
        QVERIFY(AppHarness::openEmulator(*_emu, WAIT_MS));

        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_QF_TEST);
        QVERIFY(view(0).isLoaded());
        QVERIFY(AppHarness::replaceLiveGroup({"Scan"}, scan_group));
        scan().restoreSettings();
    }

    // Runs the scan until it has parsed the given number of slices, then pauses it.
    void runSlices(int slices)
    {
        QSignalSpy parsed(&scan(), &SQFTDataScan::signalParsedScanData);
        if (scan().isPaused())
            scan().slotPostDeviceStartup();
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= slices, WAIT_MS);
        scan().setUserScanPause(true);
        QTRY_VERIFY_WITH_TIMEOUT(CommandQueue::instance().isEmpty(), WAIT_MS);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZQFTChartView>>(EDeviceClasses::VNA_QF_TEST);
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(AppHarness::initDeviceLink());
    }

    void cleanup()
    {
        scan().setUserScanPause(true);
        port().close(true);
        _emu.reset();
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void cleanupTestCase() { MSettings::instance().unloadSettings(); }

    void levels_data()
    {
        QTest::addColumn<float>("reflected");
        QTest::addColumn<double>("y");
        // The UL view shows the reflected channel between -2.3 and -1.1.
        const double bottom = double(-2.3f);
        const double top = double(-1.1f);
        QTest::newRow("0.001 below the range") << 0.001f << bottom;
        QTest::newRow("1 above the range") << 1.0f << top;
        QTest::newRow("0.05 inside") << 0.05f << double(std::log10(0.05f));
        QTest::newRow("0") << 0.0f << bottom;
        QTest::newRow("-1") << -1.0f << bottom;
        QTest::newRow("not a number") << float(qQNaN()) << bottom;
        QTest::newRow("infinite") << float(qInf()) << top;
    }

    // Whole MHz against the base-ten log of the level, kept within the level axis.
    void levels()
    {
        QFETCH(float, reflected);
        QFETCH(double, y);
        connectTestMode("start_hz: 2450999999\nend_hz: 2451999999\npoints_amount: 2\npoints_per_request: 40",
                        {reflected, 1.0f, 0.1f});
        runSlices(1);
        const QVector<QPointF> points = view(0).getScanSeries()->pointsVector();
        QCOMPARE(points.size(), 2);
        QCOMPARE(points.at(0).x(), 2450.0);
        QCOMPARE(points.at(1).x(), 2451.0);
        for (const QPointF& point : points)
            QCOMPARE(point.y(), y);
        // The frequency axis follows the scan's range.
        QCOMPARE(view(0).getAxisX()->min(), 2450.999999);
        QCOMPARE(view(0).getAxisX()->max(), 2451.999999);
    }

    // Each corner plots its own channel within its own level range.
    void eachCornerItsChannel()
    {
        connectTestMode("start_hz: 1000000\nend_hz: 100000000\npoints_amount: 100\npoints_per_request: 40",
                        {0.01f, 1.0f, 0.1f});
        runSlices(3);
        // Reflected in -2.3..-1.1, incident at the top of -2.2..-1.2, transmitted in -1.8..-0.4 and at the
        // bottom of -1..0.
        const QList<double> expected{-2.0, double(-1.2f), -1.0, -1.0};
        for (int corner = 0; corner < 4; ++corner) {
            const QVector<QPointF> points = view(corner).getScanSeries()->pointsVector();
            QCOMPARE(points.size(), 100);
            QCOMPARE(points.last().x(), 100.0);
            QVERIFY2(std::abs(points.first().y() - expected.at(corner)) < 1e-6,
                     qPrintable(QString::number(points.first().y())));
        }
    }

    // One replacement per parsed slice and no emptying before it, made while the view does not repaint,
    // also after the view was switched off and on again; none while it is off.
    void oneReplotPerSlice()
    {
        connectTestMode("start_hz: 1000000\nend_hz: 100000000\npoints_amount: 100\npoints_per_request: 40",
                        {0.01f, 1.0f, 0.1f});
        ZQFTChartView& ul = view(0);
        QList<bool> repainting;
        connect(ul.getScanSeries(), &QtCharts::QXYSeries::pointsReplaced, this,
                [&] { repainting << ul.updatesEnabled(); });
        int removals = 0;
        connect(ul.getScanSeries(), &QtCharts::QXYSeries::pointsRemoved, this, [&] { ++removals; });

        QVERIFY(ul.setEnabled(false));
        QVERIFY(!ul.isEnabled());
        runSlices(2);
        QVERIFY(repainting.isEmpty());

        QVERIFY(ul.setEnabled(true));
        QVERIFY(ul.setEnabled(true));
        QVERIFY(ul.isEnabled());
        QSignalSpy parsed(&scan(), &SQFTDataScan::signalParsedScanData);
        scan().setUserScanPause(false);
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 4, WAIT_MS);
        scan().setUserScanPause(true);
        QTRY_VERIFY_WITH_TIMEOUT(CommandQueue::instance().isEmpty(), WAIT_MS);
        QCOMPARE(repainting.size(), parsed.count());
        QCOMPARE(removals, 0);
        QVERIFY(!repainting.contains(true));
        QVERIFY(ul.updatesEnabled());
        disconnect(ul.getScanSeries(), nullptr, this, nullptr);
    }

    // Without scan data a parsed-data signal leaves the chart as it was.
    void noScanDataKeepsTheChart()
    {
        connectTestMode("start_hz: 1000000\nend_hz: 100000000\npoints_amount: 100\npoints_per_request: 40",
                        {0.01f, 1.0f, 0.1f});
        runSlices(1);
        const QVector<QPointF> before = view(0).getScanSeries()->pointsVector();
        QVERIFY(!before.isEmpty());
        scan().getRangeSliced()->restart(true);
        QVERIFY(!scan().hasScanData());
        emit scan().signalParsedScanData();
        QCOMPARE(view(0).getScanSeries()->pointsVector(), before);
    }
};

QTEST_MAIN(TestZQFTChartViewScan)
#include "tst_zqftchartview_scan.moc"
