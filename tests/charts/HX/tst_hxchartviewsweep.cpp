// Two-port chart views fed by a live sweep of the emulated instrument: what each view draws, the channel
// counter the views drive, the chart type and channel switches, the muted data path during a calibration
// transfer, and the single report of a missing chart type.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXChartAxesTransformer.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "core/common/Logger.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/ds/HXScanChannelCounter.h"

#include "support/HXViewFixtures.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/SeriesCheck.h"
#include "support/TwoPortApp.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::TwoPortApp;
using namespace TqsTest::HXViews;
using ZChart::HX::EHXChartType;
using ZChart::HX::ZHXChartView;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXDataScan;

namespace {

ViewPtr makeView(quint16 channel, EHXChartType type)
{
    ViewPtr view(new ZHXChartView());
    view->resize(640, 480);
    view->show();
    if (!view->load())
        return nullptr;
    view->setScanChannel(channel);
    view->setChartType(quint16(type));
    return view;
}

// Differences between a view's live series and the processor's conversion of the given points of its channel.
QStringList seriesMismatches(const ZHXChartView& view, const QVector<ZData::TScanPoint>& input)
{
    return TqsTest::seriesMismatches(view, input, view.getChartType() != quint16(EHXChartType::SMITH));
}

// The service's points of a channel as they are now.
QVector<ZData::TScanPoint> servicePoints(EHXScanChannels channel)
{
    QVector<ZData::TScanPoint> points;
    scan().getScanData(channel, 0, uint(scan().getProcessedDataSize(channel)), points);
    return points;
}

// A Smith chart in a view wider than high, on screen.
ViewPtr makeWideSmithView()
{
    auto view = makeView(1, EHXChartType::SMITH);
    if (!view)
        return nullptr;
    view->resize(900, 400);
    return QTest::qWaitForWindowExposed(view.get()) ? std::move(view) : nullptr;
}

bool setActive(ZHXChartView& view, bool active)
{
    return static_cast<ZCore::Abstract::ASwitchable&>(view).setEnabled(active);
}

bool waitForPasses(int passes)
{
    QSignalSpy spy(&scan(), &SHXDataScan::signalProcessedLastSlice);
    return QTest::qWaitFor([&] { return spy.count() >= passes; }, WAIT_MS);
}

} // namespace

class TestHXChartViewSweep : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        // Critical lines open their boxes through the logger; debug lines stay visible to the checks.
        ZCore::Logger::instance().setDataDir(_data.path());
        QVERIFY(ZCore::Logger::instance().init());
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(initApp(_data.path()));
    }

    void init() { connectEmulator(false); }

    void cleanup()
    {
        QVERIFY(reset(_data.path()));
        _emu.reset();
    }

    // Each series is the processor's conversion of the service's points, X in MHz plus 1e-9 per index
    // on the frequency charts.
    void seriesFollowSweep()
    {
        std::vector<ViewPtr> views;
        views.push_back(makeView(1, EHXChartType::LOG_MAG));
        views.push_back(makeView(1, EHXChartType::SMITH));
        views.push_back(makeView(2, EHXChartType::LOG_MAG));
        views.push_back(makeView(2, EHXChartType::PHASE));
        for (const auto& view : views)
            QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveScanChannel(), EHXScanChannels::BOTH, WAIT_MS);
        QVERIFY(waitForPasses(1));
        // The service's sweep at the end of a pass, stopped there so that the views draw that sweep last.
        std::vector<QVector<ZData::TScanPoint>> swept;
        const QMetaObject::Connection stop =
            connect(&scan(), &SHXDataScan::signalProcessedLastSlice, this, [&] {
                if (!swept.empty())
                    return;
                for (const auto& view : views)
                    swept.push_back(servicePoints(EHXScanChannels(view->getScanChannel())));
                scan().setUserScanPause(true);
            });
        QVERIFY(QTest::qWaitFor([&] { return !swept.empty(); }, WAIT_MS));
        disconnect(stop);
        QVERIFY(waitForIdleQueue());
        QStringList mismatches;
        for (size_t k = 0; k < views.size(); ++k)
            mismatches << seriesMismatches(*views[k], swept[k]);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
        // The axes are those the transformer gives the type.
        for (const auto& view : views) {
            if (view->isSmithOrPolar())
                continue;
            const QList<double> axes = {view->getAxisX()->min(), view->getAxisX()->max(),
                                        view->getAxisY()->min(), view->getAxisY()->max()};
            view->getAxesTransformer()->applyAxes(view->getChartType());
            QCOMPARE((QList<double>{view->getAxisX()->min(), view->getAxisX()->max(), view->getAxisY()->min(),
                                    view->getAxisY()->max()}),
                     axes);
        }
        // Points of equal frequency stay apart on the MHz axis.
        const QVector<QPointF> s21 = views[2]->getMainSeries()->pointsVector();
        QVERIFY(s21[1].x() > s21[0].x());
    }

    // S11 views alone make the sweep measure S11; one S21 view more makes it measure both; every
    // load, unload and switch leaves the counter balanced.
    void channelCounter()
    {
        auto* counter = scan().getScanChannelCounter();
        const quint32 usage_before = counter->totalUsage();
        const quint16 users_before = counter->getMaxUsers();
        {
            auto first = makeView(1, EHXChartType::LOG_MAG);
            auto second = makeView(1, EHXChartType::SMITH);
            QVERIFY(first && second);
            QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveScanChannel(), EHXScanChannels::S11, WAIT_MS);
            auto third = makeView(2, EHXChartType::LOG_MAG);
            QVERIFY(third);
            QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveScanChannel(), EHXScanChannels::BOTH, WAIT_MS);
            third->setScanChannel(1);
            third->setScanChannel(1);
            QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveScanChannel(), EHXScanChannels::S11, WAIT_MS);
            QVERIFY(setActive(*second, false));
            QVERIFY(setActive(*second, true));
            QVERIFY(third->unload());
            QVERIFY(third->load());
            QVERIFY(pauseScan());
        }
        QCOMPARE(counter->totalUsage(), usage_before);
        QCOMPARE(counter->getMaxUsers(), users_before);
    }

    // A view on S11 ignores the slices of a sweep that measures S21 only, and takes those of a sweep of
    // both channels.
    void otherChannelSweepIgnored()
    {
        auto s21 = makeView(2, EHXChartType::LOG_MAG);
        auto s11 = makeView(1, EHXChartType::LOG_MAG);
        QVERIFY(s21 && s11);
        // Switched off, the S11 view asks the counter for nothing: the sweep measures S21 alone.
        QVERIFY(setActive(*s11, false));
        QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveScanChannel(), EHXScanChannels::S21, WAIT_MS);
        QVERIFY(waitForPasses(1));
        QSignalSpy replaced(s11->getMainSeries(), &QtCharts::QXYSeries::pointsReplaced);
        int s21_slices = 0;
        const QMetaObject::Connection feed = connect(&scan(), &SHXDataScan::signalProcessedScanChannelData,
                                                     this, [&](EHXScanChannels channel) {
                                                         if (channel != EHXScanChannels::S21)
                                                             return;
                                                         ++s21_slices;
                                                         s11->slotGotScanChannelData(channel);
                                                     });
        QVERIFY(QTest::qWaitFor([&] { return s21_slices >= 2; }, WAIT_MS));
        disconnect(feed);
        QCOMPARE(replaced.count(), 0);
        QVERIFY(setActive(*s11, true));
        QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveScanChannel(), EHXScanChannels::BOTH, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(replaced.count() > 0, WAIT_MS);
        QVERIFY(pauseScan());
    }

    void setChartTypeLogs_data()
    {
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<QString>("line");
        const QString log_mag = EnumPrinter::toString(EHXChartType::LOG_MAG);
        const QString dtf = EnumPrinter::toString(EHXChartType::DTF);
        QTest::newRow("same") << quint16(1) << quint16(EHXChartType::LOG_MAG)
                              << "debug: ZHXChartView [ -1 ] >> tried to set same chart type: " + log_mag;
        QTest::newRow("not offered")
            << quint16(2) << quint16(EHXChartType::DTF)
            << "warning: ZHXChartView [ -1 ] >> somehow managed to set incorrect chart "
               "type '" +
                   dtf + "' for given scan channel: S21";
        QTest::newRow("out of range")
            << quint16(1) << quint16(13)
            << "( new_type >= EHXChartType( 0 ) ) && ( new_type < EHXChartType::END )";
    }

    // Same type only logs; a type the channel does not offer, or no type at all, logs and keeps the old.
    void setChartTypeLogs()
    {
        QFETCH(quint16, channel);
        QFETCH(quint16, type);
        QFETCH(QString, line);
        auto view = makeView(channel, EHXChartType::LOG_MAG);
        QVERIFY(view);
        QSignalSpy changed(view.get(), &ZHXChartView::signalChangedChartType);
        const LogCapture log;
        view->setChartType(type);
        QCOMPARE(view->getChartType(), quint16(EHXChartType::LOG_MAG));
        QCOMPARE(changed.count(), 0);
        QVERIFY2(log.lines().join('\n').contains(line), qPrintable(log.lines().join('\n')));
        QVERIFY(pauseScan());
    }

    void setScanChannelClamps_data()
    {
        QTest::addColumn<quint16>("requested");
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<QString>("title");
        QTest::newRow("0 as S11") << quint16(0) << quint16(1) << "S11";
        QTest::newRow("9 as S21") << quint16(9) << quint16(2) << "S21";
    }

    void setScanChannelClamps()
    {
        QFETCH(quint16, requested);
        QFETCH(quint16, channel);
        QFETCH(QString, title);
        auto view = makeView(channel == 1 ? 2 : 1, EHXChartType::LOG_MAG);
        QVERIFY(view);
        QSignalSpy changed(view.get(), &ZHXChartView::signalChangedScanChannel);
        view->setScanChannel(requested);
        QCOMPARE(view->getScanChannel(), channel);
        QCOMPARE(changed.count(), 1);
        QVERIFY(view->getMainSeries()->chart()->title().endsWith("(" + title + ")"));
        view->setScanChannel(requested);
        QCOMPARE(changed.count(), 1);
        QVERIFY(pauseScan());
    }

    // Zero span turns a DTF view into SMITH; other types stay.
    void zeroSpanLeavesDTF_data()
    {
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint16>("after");
        QTest::newRow("DTF") << quint16(EHXChartType::DTF) << quint16(EHXChartType::SMITH);
        QTest::newRow("LOG_MAG") << quint16(EHXChartType::LOG_MAG) << quint16(EHXChartType::LOG_MAG);
        QTest::newRow("SWR") << quint16(EHXChartType::SWR) << quint16(EHXChartType::SWR);
    }

    void zeroSpanLeavesDTF()
    {
        QFETCH(quint16, type);
        QFETCH(quint16, after);
        QVERIFY(pauseScan());
        auto view = makeView(1, EHXChartType(type));
        QVERIFY(view);
        QCOMPARE(view->getChartType(), type);
        auto* range = scan().getRangeSliced();
        const ZCore::TFrequency span = range->getSpan();
        range->setSpan(ZCore::TFrequency::zero(), true);
        QVERIFY(range->isZeroSpan());
        const quint16 got = view->getChartType();
        range->setSpan(span, true);
        QCOMPARE(got, after);
    }

    // While calibration data are read the views draw nothing; afterwards one refresh per slice.
    void calibrationTransferMutes()
    {
        auto view = makeView(1, EHXChartType::LOG_MAG);
        QVERIFY(view);
        auto* transfer = calibration().getCalibTransfer();
        QVERIFY(transfer);
        QSignalSpy replaced(view->getMainSeries(), &QtCharts::QXYSeries::pointsReplaced);
        QSignalSpy slices(&scan(), &SHXDataScan::signalProcessedScanChannelData);
        emit transfer->signalInitRequestCalibData();
        QVERIFY(QTest::qWaitFor([&] { return slices.count() >= 3; }, WAIT_MS));
        QCOMPARE(replaced.count(), 0);
        emit transfer->signalFinishedRequestCalibData();
        replaced.clear();
        slices.clear();
        QVERIFY(QTest::qWaitFor([&] { return slices.count() >= 3; }, WAIT_MS));
        QVERIFY(pauseScan());
        QCOMPARE(replaced.count(), slices.count());
    }

    // A pass rewound at its last slice clears the service's buffers before the view draws that slice: the
    // view still draws it. The load changes before the pass, so a slice left undrawn shows the old load.
    void lastSliceDrawnWhenRewound()
    {
        auto view = makeView(1, EHXChartType::LOG_MAG);
        QVERIFY(view);
        QVERIFY(waitForPasses(1));
        QVERIFY(pauseAtPassStart());
        _emu->lock()->dut().attachLoad([](double hz) { return 0.5 * delayLineGamma(hz * 1.7); },
                                       delayLineS21);
        QVector<ZData::TScanPoint> swept;
        int drawn_before_clear = -1;
        QSignalSpy replaced(view->getMainSeries(), &QtCharts::QXYSeries::pointsReplaced);
        const QMetaObject::Connection last =
            connect(&scan(), &SHXDataScan::signalProcessedLastSlice, this, [&] {
                swept = servicePoints(EHXScanChannels::S11);
                scan().rewindAfterIteration();
            });
        const QMetaObject::Connection cleared =
            connect(&scan(), &SHXDataScan::signalClearedBuffersData, this, [&] {
                if (!swept.isEmpty() && drawn_before_clear < 0)
                    drawn_before_clear = replaced.count();
            });
        scan().setScanPause(false, true);
        QVERIFY(QTest::qWaitFor([&] { return !swept.isEmpty(); }, WAIT_MS));
        disconnect(last);
        disconnect(cleared);
        QVERIFY(pauseScan());
        // The buffers were cleared while the last slice's draw was still to come.
        QVERIFY(drawn_before_clear >= 0);
        QCOMPARE(replaced.count(), drawn_before_clear + 1);
        QCOMPARE(scan().getProcessedDataSize(EHXScanChannels::S11), 0);
        const QStringList mismatches = seriesMismatches(*view, swept);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
    }

    void drawnAfterNextRequest_data()
    {
        QTest::addColumn<bool>("bridge");
        QTest::newRow("serial port") << false;
        QTest::newRow("bridge") << true;
    }

    // A slice is drawn once the request of the next one is out, of the serial port or to the bridge after
    // its connection's settle delay: the drawing holds no request back.
    void drawnAfterNextRequest()
    {
        QFETCH(bool, bridge);
        if (bridge) {
            QVERIFY(reset(_data.path()));
            connectEmulator(true);
        }
        auto view = makeView(1, EHXChartType::LOG_MAG);
        QVERIFY(view);
        QVERIFY(waitForPasses(1));
        int draws = 0;
        QStringList held;
        const QMetaObject::Connection on_draw =
            connect(view->getMainSeries(), &QtCharts::QXYSeries::pointsReplaced, this, [&] {
                ++draws;
                const qint64 unwritten = bridge ? qint64(ZData::DM::TcpLink::instance().isRequestWaiting())
                                                : ZData::DM::SerialPort::instance().port().bytesToWrite();
                if (!scan().wasSent() || unwritten > 0)
                    held << QStringLiteral("draw %1: next request sent %2, %3 bytes not written")
                                .arg(draws)
                                .arg(scan().wasSent())
                                .arg(unwritten);
            });
        QVERIFY(QTest::qWaitFor([&] { return draws >= 8; }, WAIT_MS));
        disconnect(on_draw);
        QVERIFY(pauseScan());
        QVERIFY2(held.isEmpty(), qPrintable(held.join('\n')));
    }

    // A view with no chart type reports it once for a whole sweep, not once per slice.
    void missingChartTypeReportedOnce()
    {
        ZHXChartView view;
        view.show();
        QVERIFY(view.load());
        view.setScanChannel(1);
        QSignalSpy slices(&scan(), &SHXDataScan::signalProcessedScanChannelData);
        QVERIFY(QTest::qWaitFor([&] { return slices.count() >= 4; }, WAIT_MS));
        QCOMPARE(_boxes->count(), 1);
        QVERIFY(view.getMainSeries()->pointsVector().isEmpty());
        // A valid type draws the slices that follow, with no further box.
        view.setChartType(quint16(EHXChartType::LOG_MAG));
        slices.clear();
        QVERIFY(QTest::qWaitFor([&] { return slices.count() >= 2; }, WAIT_MS));
        QVERIFY(pauseScan());
        QVERIFY(!view.getMainSeries()->pointsVector().isEmpty());
        QCOMPARE(_boxes->count(), 1);
        QVERIFY(view.unload());
    }

    // Only the live series exists while no stored trace is shown: a series index beyond it gives null
    // with the assertion warning, and everything that reads a series through it draws and marks nothing.
    void seriesBeyondStoredTraces()
    {
        auto view = makeView(1, EHXChartType::LOG_MAG);
        QVERIFY(view);
        QVERIFY(waitForPasses(1));
        QVERIFY(pauseScan());
        QCOMPARE(view->getSeries(0), view->getMainSeries());
        QVERIFY(view->isValidSeriesIndex(0));
        QVERIFY(!view->isValidSeriesIndex(1));
        const LogCapture log;
        QCOMPARE(view->getSeries(1), nullptr);
        QCOMPARE(log.count(QtWarningMsg, "series_idx < _trace_series_stores.size()"), 1);
        QCOMPARE(view->seriesPointAt(1, 0), QPointF(0.0, 0.0));
        QCOMPARE(view->valueAtScenePos(1, QPoint(320, 240)), 0.0);
        QCOMPARE(view->getPointFrequency(1, 0), 0.0);
        view->updateSeriesExtrema(1);
        QCOMPARE(view->getMinMaxIndices().size(), 1);
        // A double click on a series that does not exist falls through to the view.
        view->setMarksSeriesIndex(1);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
        QCOMPARE(view->getMarksSeriesIndex(), quint16(1));
    }

    // The marks table takes the theme's text colour; the alternative tick counts reach the axes.
    void themeAndTicks()
    {
        auto view = makeView(1, EHXChartType::LOG_MAG);
        QVERIFY(view);
        QVERIFY(pauseScan());
        QVERIFY(view->getMarksTable() && view->getMarksStore());
        QVERIFY(!view->getMarksTable()->isVisible());
        view->slotThemeChanged(0);
        QCOMPARE(view->getMarksTable()->getTheme(), 0);
        QCOMPARE(view->chart()->backgroundBrush().color(), QColor(Qt::white));
        view->slotThemeChanged(1);
        QCOMPARE(view->getMarksTable()->getTheme(), 1);
        view->setXUseAltTicks(true);
        view->setYUseAltTicks(true);
        QVERIFY(view->isXUseAltTicks() && view->isYUseAltTicks());
        QCOMPARE(view->getAxisX()->tickCount(), 11);
        QCOMPARE(view->getAxisY()->tickCount(), 13);
        view->setXUseAltTicks(false);
        QCOMPARE(view->getAxisX()->tickCount(), 6);
        QCOMPARE(ZHXChartView::paletteColor(0).alpha(), 255);
        QCOMPARE(ZHXChartView::paletteColor(1).alpha(), qRound(0.45 * 255));
    }

    void gridAfterThemeChange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("plot_area");
        QTest::newRow("SMITH, light") << int(EHXChartType::SMITH) << 0 << QColor(Qt::white);
        QTest::newRow("SMITH, dark") << int(EHXChartType::SMITH) << 1 << QColor(32, 32, 32);
        QTest::newRow("POLAR, light") << int(EHXChartType::POLAR) << 0 << QColor(Qt::white);
        QTest::newRow("POLAR, dark") << int(EHXChartType::POLAR) << 1 << QColor(32, 32, 32);
    }

    // A theme change draws the circular grid again over the theme's plot area, without a resize.
    void gridAfterThemeChange()
    {
        QFETCH(int, type);
        QFETCH(int, theme);
        QFETCH(QColor, plot_area);
        auto view = makeView(1, EHXChartType(type));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(pauseScan());
        view->getMainSeries()->clear();
        view->slotThemeChanged(1 - theme);
        view->slotThemeChanged(theme);
        const QImage image = view->grab().toImage();
        const QRect plot = view->chart()->plotArea().toAlignedRect().intersected(image.rect());
        QVERIFY(!plot.isEmpty());
        int background = 0;
        int grid = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.rgb() == plot_area.rgb())
                    ++background;
                else if (pixel.red() == pixel.green() && pixel.green() == pixel.blue())
                    ++grid;
            }
        }
        const int area = plot.width() * plot.height();
        QVERIFY2(background > area / 2, qPrintable(QStringLiteral("%1 of %2").arg(background).arg(area)));
        QVERIFY2(grid > area / 100, qPrintable(QStringLiteral("%1 of %2").arg(grid).arg(area)));
    }

    // The Smith background keeps its aspect: side = plot height in a wide view, zoom 2 doubles it.
    void smithBackgroundScale_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 1") << 1.0;
        QTest::newRow("zoom 2") << 2.0;
    }

    void smithBackgroundScale()
    {
        QFETCH(double, zoom);
        QVERIFY(pauseScan());
        auto view = makeWideSmithView();
        QVERIFY(view);
        QCoreApplication::processEvents();
        view->setZoomFactor(zoom);
        QCOMPARE(view->getZoomFactor(), zoom);
        const QRectF plot = view->chart()->plotArea();
        QVERIFY(plot.width() > plot.height());
        const double side = plot.height() * zoom;
        QCOMPARE(view->getChartImageScale(), QSizeF(plot.width() / side, plot.height() / side));
        // The drawn circle: as wide as the plot is high times the zoom (clipped by the image beyond
        // it), centred in the plot area.
        const QImage image = view->chart()->plotAreaBackgroundBrush().textureImage();
        QCOMPARE(image.size(), view->size());
        int left = image.width();
        int right = -1;
        const int row = int(plot.center().y());
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, row)) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        QVERIFY(right > left);
        const double drawn = std::min(side, double(image.width()));
        QVERIFY2(std::abs((right - left + 1) - drawn) <= 2.0, qPrintable(QString::number(right - left + 1)));
        QVERIFY(std::abs((left + right + 1) / 2.0 - plot.center().x()) <= 1.5);
    }

    // A position on a point gives a point next to it: its x, or on SMITH its frequency in MHz.
    void valueAtScenePosNearestPoint_data()
    {
        QTest::addColumn<quint16>("type");
        QTest::newRow("LOG_MAG") << quint16(EHXChartType::LOG_MAG);
        QTest::newRow("SMITH") << quint16(EHXChartType::SMITH);
    }

    void valueAtScenePosNearestPoint()
    {
        QFETCH(quint16, type);
        auto view = makeView(1, EHXChartType(type));
        QVERIFY(view);
        QVERIFY(waitForPasses(1));
        QVERIFY(pauseScan());
        QtCharts::QLineSeries* series = view->getMainSeries();
        QVERIFY(series->count() > 10);
        const int k = series->count() / 2;
        const QPointF scene = view->chart()->mapToScene(view->chart()->mapToPosition(series->at(k), series));
        const QPoint pos = view->mapFromScene(scene);
        // The position is rounded to a whole pixel, and a pixel holds about two points: one of the
        // neighbours within a pixel is the answer.
        const double got = view->valueAtScenePos(0, pos);
        bool found = false;
        for (int i = k - 3; i <= k + 3; ++i) {
            const double candidate = type == quint16(EHXChartType::SMITH)
                                         ? scan().getScanPoint(EHXScanChannels::S11, i).frequency / 1e6
                                         : series->at(i).x();
            found = found || got == candidate;
        }
        QVERIFY2(found, qPrintable(QString::number(got, 'g', 17)));
        QCOMPARE(view->seriesPointAt(0, -3), series->at(0));
        QCOMPARE(view->seriesPointAt(0, 1 << 20), series->at(series->count() - 1));
    }

    // SWR limit circle: g = (s - 1) / (s + 1), diameter = zoom * (max(0.01, g) * smaller side - 4),
    // centred in the plot area; SWR 1.0 gives the smallest circle.
    void limitCircle_data()
    {
        QTest::addColumn<double>("swr");
        QTest::addColumn<double>("zoom");
        QTest::newRow("SWR 1.0") << 1.0 << 1.0;
        QTest::newRow("SWR 3.0") << 3.0 << 1.0;
        QTest::newRow("SWR 3.0 zoom 2") << 3.0 << 2.0;
    }

    void limitCircle()
    {
        QFETCH(double, swr);
        QFETCH(double, zoom);
        QVERIFY(pauseScan());
        auto view = makeWideSmithView();
        QVERIFY(view);
        auto* record = view->getConfig()->getSWRConfig(quint16(EHXChartType::SMITH));
        record->setLimitLineEnabled(true);
        record->setLimitLineValue(swr);
        view->setZoomFactor(zoom);
        QVERIFY(view->getLimitCircle()->isVisible());
        QVERIFY(!view->getLimitLine()->isVisible());
        const QRectF plot = view->chart()->plotArea();
        const double g = (swr - 1.0) / (swr + 1.0);
        const double diameter = zoom * (std::max(0.01, g) * std::min(plot.width(), plot.height()) - 4.0);
        const QRectF rect = view->getLimitCircle()->rect();
        QCOMPARE(rect.width(), diameter);
        QCOMPARE(rect.center(), view->chart()->mapToScene(plot.center()));
    }

    // On SWR the limit line runs across the plot at the limit's value.
    void limitLine()
    {
        QVERIFY(pauseScan());
        auto view = makeView(1, EHXChartType::SWR);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        auto* record = view->getConfig()->getSWRConfig(quint16(EHXChartType::SWR));
        record->setLimitLineEnabled(true);
        record->setLimitLineValue(2.0);
        view->updateLimitLine();
        QVERIFY(view->getLimitLine()->isVisible());
        const QLineF line = view->getLimitLine()->line();
        const QPointF at = view->chart()->mapToScene(
            view->chart()->mapToPosition(QPointF(view->getAxisX()->min(), 2.0), view->getMainSeries()));
        QCOMPARE(line.p1(), at);
        QCOMPARE(line.p1().y(), line.p2().y());
        QVERIFY(line.p2().x() > line.p1().x());
    }

private:
    void connectEmulator(bool bridge)
    {
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->dut().attachLoad(delayLineGamma, delayLineS21);
        QSignalSpy calibrated(&calibration(), &ZData::HX::SHXCalibration::signalFinishedCalibration);
        QVERIFY(open(*_emu, bridge));
        QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(scan().hasScanData() || !scan().isPaused(), WAIT_MS);
        _boxes->clear();
    }

    QTemporaryDir _data;
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<InstrumentEmulator> _emu;
};

QTEST_MAIN(TestHXChartViewSweep)
#include "tst_hxchartviewsweep.moc"
