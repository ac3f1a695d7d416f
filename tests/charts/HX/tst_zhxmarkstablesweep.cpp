// Marks of a chart view fed by a sweep of the emulated instrument over 1450 .. 1550 MHz: made by a double
// click, and moved by the marks table onto the peaks, minimum and maximum of each new sweep; the table's
// place inside the plot area.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "core/common/Logger.h"
#include "core/managers/dm/SerialPort.h"

#include "support/HXViewFixtures.h"
#include "support/MarkFrequencyChecks.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"
#include "support/TwoPortServices.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cmath>
#include <complex>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using namespace TqsTest::HXViews;
using namespace ZChart::HX;
using T = EHXChartType;
using M = EHXMarkType;
using ZData::HX::SHXDataScan;

namespace {

constexpr double START_MHZ = 1450.0;
constexpr double STEP_MHZ = 0.25;
constexpr quint32 POINTS = 401;
constexpr double PI = 3.14159265358979323846;

ViewPtr makeView(T type)
{
    return makeShownView(0, 1, type);
}

// Two reflections: a strong one 20 ns and a weaker one 60 ns away (round trip).
EmuComplex twoReflections(double hz)
{
    return std::polar(0.5, -2.0 * PI * hz * 20e-9) + std::polar(0.25, -2.0 * PI * hz * 60e-9);
}

// A notch that moves with the attached centre frequency.
EmuComplex notchAt(double centre_hz, double hz)
{
    return EmuComplex(0.05 + std::abs(hz - centre_hz) / 100e6, 0.0);
}

// The item that draws the chart's title; null when the scene has none.
const QGraphicsTextItem* titleItem(const QtCharts::QChart& chart)
{
    for (const QGraphicsItem* item : chart.scene()->items()) {
        const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item);
        if (text && text->isVisible() && text->toPlainText() == chart.title())
            return text;
    }
    return nullptr;
}

} // namespace

class TestZHXMarksTableSweep : public QObject {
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
        useLanguage(QStringLiteral("en"));
    }

    void init()
    {
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->dut().attachLoad(delayLineGamma, delayLineS21);
        QSignalSpy calibrated(&calibration(), &ZData::HX::SHXCalibration::signalFinishedCalibration);
        QVERIFY(open(*_emu, false));
        QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, WAIT_MS);
        QVERIFY(pauseScan());
        auto* range = scan().getRangeSliced();
        range->setStop(ZCore::TFrequency((START_MHZ + STEP_MHZ * (POINTS - 1)) * 1e6), false);
        range->setStart(ZCore::TFrequency(START_MHZ * 1e6), false);
        range->setPoints(POINTS, true);
    }

    void cleanup()
    {
        QVERIFY(reset(_data.path()));
        _emu.reset();
    }

    // A double click on the drawn series makes a mark at the clicked frequency; without data it makes none.
    void doubleClickCreates()
    {
        auto view = makeView(T::LOG_MAG);
        QVERIFY(view);
        ZHXMarksStore* store = view->getMarksStore();
        QtCharts::QChart* chart = view->chart();
        const QPoint at = view->mapFromScene(
            chart->mapToScene(chart->mapToPosition(QPointF(1500.0, 0.0), view->getMainSeries())));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(store->count(), 0);

        QVERIFY(sweepOnce());
        QSignalSpy created(store, &ZHXMarksStore::signalCreated);
        const QPoint on_data = view->mapFromScene(
            chart->mapToScene(chart->mapToPosition(QPointF(1500.0, 0.0), view->getMainSeries())));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, on_data);
        QCOMPARE(created.count(), 1);
        QCOMPARE(store->count(), 1);
        ZHXMark* mark = store->getMark(0);
        QVERIFY(std::abs(mark->getMove()->getValue() - 1500.0) <= 2 * STEP_MHZ);
        QCOMPARE(store->getSelectedMark(), mark);
        QVERIFY(mark->isVisible());
        QVERIFY(!view->getMarksTable()->isHidden());
    }

    // Two DTF-peak marks sit on the highest and the second highest peak of each sweep.
    void dtfPeaks()
    {
        _emu->lock()->dut().attachLoad(twoReflections);
        auto view = makeView(T::DTF);
        QVERIFY(view);
        QVERIFY(sweepOnce());
        ZHXMarksStore* store = view->getMarksStore();
        store->createMark(0.0, false);
        store->createMark(0.0, false);
        store->getMark(0)->setType(quint16(M::DTF_PEAK));
        store->getMark(1)->setType(quint16(M::DTF_PEAK));
        QSignalSpy updated(view->getMarksTable(), &ZHXMarksTable::signalMarksUpdatedPos);
        QVERIFY(sweepOnce());
        QVERIFY(!updated.isEmpty());
        const QVector<int> peaks = view->getDTFPeaks().value(0);
        QVERIFY(peaks.size() >= 2);
        const int highest = store->getMark(0)->getMove()->getIndex();
        const int second = store->getMark(1)->getMove()->getIndex();
        QCOMPARE(highest, peaks[0]);
        QCOMPARE(second, peaks[1]);
        QVERIFY(view->seriesPointAt(0, highest).y() > view->seriesPointAt(0, second).y());
        // The strong reflection is the nearer one.
        QVERIFY(view->seriesPointAt(0, highest).x() < view->seriesPointAt(0, second).x());
    }

    // MIN and MAX marks move to the extremes of the new data.
    void minMaxFollowData()
    {
        _emu->lock()->dut().attachLoad([](double hz) { return notchAt(1470e6, hz); });
        auto view = makeView(T::LOG_MAG);
        QVERIFY(view);
        QVERIFY(sweepOnce());
        ZHXMarksStore* store = view->getMarksStore();
        store->createMark(1500.0, false);
        store->createMark(1500.0, false);
        store->getMark(0)->setType(quint16(M::MIN_VALUE));
        store->getMark(1)->setType(quint16(M::MAX_VALUE));
        QVERIFY(sweepOnce());
        QVERIFY(std::abs(store->getMark(0)->getMove()->getValue() - 1470.0) <= 2 * STEP_MHZ);
        QCOMPARE(store->getMark(0)->getMove()->getIndex(), view->getMinMaxIndices().value(0).first);
        QCOMPARE(store->getMark(1)->getMove()->getIndex(), view->getMinMaxIndices().value(0).second);

        _emu->lock()->dut().attachLoad([](double hz) { return notchAt(1530e6, hz); });
        QVERIFY(sweepOnce());
        QVERIFY(sweepOnce());
        QVERIFY(std::abs(store->getMark(0)->getMove()->getValue() - 1530.0) <= 2 * STEP_MHZ);
        QCOMPARE(store->getMark(1)->getMove()->getIndex(), view->getMinMaxIndices().value(0).second);
    }

    // A mark goes to the nearest end of a range that leaves it and keeps its frequency through a lost
    // link.
    void markClampedToTheRange()
    {
        auto view = makeView(T::LOG_MAG);
        QVERIFY(view);
        TqsTest::MarkFrequency::clampedByRangeKeptThroughLinkLoss(
            *view, scan().getRangeSliced(), [] { return sweepOnce(); },
            [] { ZData::DM::SerialPort::instance().close(true); });
    }

    void tableInsidePlotArea_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("log mag") << int(T::LOG_MAG);
        QTest::newRow("smith") << int(T::SMITH);
    }

    // With a reference and a delta mark the table lies inside the plot area, clear of the chart title,
    // at every view size, and above every mark, so that no mark's flag covers its rows.
    void tableInsidePlotArea()
    {
        QFETCH(int, type);
        auto view = makeView(T(type));
        QVERIFY(view);
        QVERIFY(sweepOnce());
        ZHXMarksStore* store = view->getMarksStore();
        store->createMark(1470.0, true);
        store->createMark(1540.0, true);
        QCOMPARE(store->count(), 2);
        store->setModRef(store->getMark(0), true);
        store->setModDelta(store->getMark(1), true);
        QVERIFY(store->getMark(1)->getState()->isDelta());
        ZHXMarksTable* table = view->getMarksTable();
        QVERIFY(!table->isHidden());
        const QGraphicsProxyWidget* proxy = table->graphicsProxyWidget();
        QVERIFY(proxy);
        for (int i = 0; i < store->count(); ++i) {
            const ZHXMarkState* state = store->getMark(i)->getState();
            QVERIFY(proxy->zValue() > std::max(state->getDefaultZ(), state->getSelectedZ()));
        }
        QtCharts::QChart* chart = view->chart();
        QVERIFY(!chart->title().isEmpty());
        for (const QSize& size : {QSize(640, 480), QSize(900, 360), QSize(480, 640)}) {
            view->resize(size);
            const auto plot = [&]() {
                return chart->mapRectToScene(chart->plotArea()).adjusted(-1, -1, 1, 1);
            };
            const auto rectText = [](const QRectF& rect) {
                return QStringLiteral("%1,%2 %3x%4")
                    .arg(rect.x())
                    .arg(rect.y())
                    .arg(rect.width())
                    .arg(rect.height());
            };
            QTRY_VERIFY2(plot().contains(proxy->sceneBoundingRect()),
                         qPrintable(QStringLiteral("view %1 x %2: table %3 outside the plot area %4")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(rectText(proxy->sceneBoundingRect()), rectText(plot()))));
            const QGraphicsTextItem* title = titleItem(*chart);
            QVERIFY(title);
            QVERIFY(!title->sceneBoundingRect().intersects(proxy->sceneBoundingRect()));
            QVERIFY(table->height() > 0);
        }
    }
};

QTEST_MAIN(TestZHXMarksTableSweep)
#include "tst_zhxmarkstablesweep.moc"
