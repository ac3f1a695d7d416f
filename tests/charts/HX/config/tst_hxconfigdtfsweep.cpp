// Distance to fault of a sweep of the emulated instrument: a line of known length ended in a short reads at
// its length, in time and in distance, whatever the number of points.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/config/HXConfigDTF.h"
#include "core/common/Logger.h"
#include "core/services/HX/ds/HXRangeSliced.h"

#include "support/HXViewFixtures.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"

#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <cmath>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using namespace TqsTest::HXViews;
using namespace ZChart::HX;
using Config::HXConfigDTF;

namespace {

constexpr double START_HZ = 10e6;
constexpr double VF = 0.66;

int transformLength(int points)
{
    int m = 1;
    while (m < points)
        m *= 2;
    return m;
}

} // namespace

class TestHXConfigDTFSweep : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        ZCore::Logger::instance().setDataDir(_data.path());
        QVERIFY(ZCore::Logger::instance().init());
        RecordingBoxPresenter::install();
        QVERIFY(initApp(_data.path()));
    }

    void cleanup()
    {
        QVERIFY(reset(_data.path()));
        _emu.reset();
    }

    void lineReadsAtItsLength_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("step_hz");
        QTest::addColumn<int>("domain");
        for (const auto& [points, step] : {std::pair<int, double>{100, 10e6}, {201, 5e6}, {1000, 1e6}}) {
            for (const EHXDTFDomain domain : {EHXDTFDomain::TIME, EHXDTFDomain::DISTANCE})
                QTest::addRow("%d points, %s", points, domain == EHXDTFDomain::TIME ? "time" : "distance")
                    << points << step << int(domain);
        }
    }

    void lineReadsAtItsLength()
    {
        QFETCH(int, points);
        QFETCH(double, step_hz);
        QFETCH(int, domain);
        // Bin k of the transform lies k / (M * step) of round trip out. The line ends a tenth of a bin short
        // of bin 3M / 4, so the nearest bin reads a little long and a scale error of 1 / points (about a
        // bin that far out) shows beyond half a bin.
        const int m = transformLength(points);
        const double one_way_s = (0.75 * m - 0.1) / (m * step_hz) / 2.0;
        const double length_m = one_way_s * VF * HXConfigDTF::SPEED_OF_LIGHT;

        _emu = std::make_unique<InstrumentEmulator>(100);
        {
            auto emu = _emu->lock();
            emu->dut().setErrorTerms(EmuErrorTerms::ideal());
            emu->dut().attachLoad(EmuDut::delayLine(length_m, VF, EmuComplex(-1.0, 0.0)));
        }
        QSignalSpy calibrated(&calibration(), &ZData::HX::SHXCalibration::signalFinishedCalibration);
        QVERIFY(open(*_emu, false));
        QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());
        auto* range = scan().getRangeSliced();
        range->setStop(ZCore::TFrequency(START_HZ + step_hz * (points - 1)), false);
        range->setStart(ZCore::TFrequency(START_HZ), false);
        range->setPoints(quint32(points), true);

        auto view = makeShownView(0, 1, EHXChartType::DTF);
        QVERIFY(view);
        HXConfigDTF* dtf = view->getConfig()->getDTFConfig();
        dtf->setVelocityFactor(VF);
        dtf->setDomain(quint16(domain));
        dtf->resetToFullRange();
        QVERIFY(sweepOnce());
        QVERIFY(sweepOnce());
        QCOMPARE(scan().getProcessedDataSize(ZData::HX::EHXScanChannels::S11), points);

        const QtCharts::QLineSeries* series = view->getMainSeries();
        QCOMPARE(series->count(), m);
        const int peak = view->getDTFPeaks().at(0).at(0);
        QVERIFY(peak > 0 && peak < m);
        const double bin = series->at(1).x() - series->at(0).x();
        const double expected = domain == int(EHXDTFDomain::DISTANCE) ? length_m : one_way_s * 1e9;
        const double read = series->at(peak).x();
        QVERIFY2(std::abs(read - expected) <= bin / 2,
                 qPrintable(QStringLiteral("read %1, line at %2, bin %3").arg(read).arg(expected).arg(bin)));
    }
};

QTEST_MAIN(TestHXConfigDTFSweep)
#include "tst_hxconfigdtfsweep.moc"
