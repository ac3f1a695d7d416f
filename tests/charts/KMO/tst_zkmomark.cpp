// The spectrum mark and its strategies on the views of the spectrum preset, and the value texts of the
// data mark processor on a stand-in view: index rules, label and level lines, sources, fixed marks, arrow
// keys, drags and the visibility margin.
#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/EKMOMarkType.h"
#include "charts/KMO/KMODataMarkProcessor.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/marks/AKMOMarkProcess.h"
#include "charts/KMO/marks/SKMOMarkMoveFreq.h"
#include "charts/KMO/marks/SKMOMarkSourceScan.h"
#include "charts/KMO/marks/SKMOMarkSourceTrace.h"
#include "charts/KMO/marks/SKMOMarkSourceTraceHolder.h"
#include "charts/KMO/marks/ZKMOMarkState.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include "support/KMOChartFixtures.h"
#include "support/KMOChartViews.h"
#include "support/LogCapture.h"
#include "support/MarkArrowKeys.h"
#include "support/PresetViews.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <limits>
#include <memory>

using namespace ZChart::KMO;
using ZData::EDeviceClasses;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;

class TestZKMOMark : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<ZKMOChartView>> _views;

    ZKMOChartView& view() { return _views->at(0); }

    // A plain first mark on the live scan of the first view.
    std::unique_ptr<ZKMOMark> scanMark()
    {
        auto mark = std::make_unique<ZKMOMark>(&view());
        mark->setNumber(0);
        mark->setSeriesIdx(0, false);
        return mark;
    }

    static void setScanRange(double start_mhz, double stop_mhz, quint32 points)
    {
        auto* range = SKMODataScan::instance().getRangeSliced(EKMORangeNo::FIRST);
        QVERIFY(range);
        range->setStop(ZCore::TFrequency(stop_mhz * 1e6), false);
        range->setStart(ZCore::TFrequency(start_mhz * 1e6), false);
        range->setPoints(points, false);
    }

    static ZData::KMO::TrM::KMOTracesStore& traces()
    {
        return *ZData::KMO::SKMOTraces::instance().getTracesStore();
    }

    // A stored trace of the points over 100 .. 300 MHz at -57.3 dBm, shown by the views as series 1.
    static void addTrace(quint32 points)
    {
        auto trace = std::make_unique<ZData::KMO::TrM::KMOTraceData>(ZCore::TFrequency(100e6),
                                                                     ZCore::TFrequency(300e6), points);
        for (quint32 k = 0; k < points; ++k)
            trace->getData().append({float(100.0 + 200.0 / (points - 1) * k), -57.3f});
        trace->generateMemoryName();
        QVERIFY(traces().addTrace(std::move(trace)));
    }

    // A plain first mark on the stored trace of 1000 points, at the frequency.
    std::unique_ptr<ZKMOMark> traceMark(double mhz)
    {
        setScanRange(100.0, 300.0, 1000);
        view().slotRangeChanged();
        addTrace(1000);
        auto mark = std::make_unique<ZKMOMark>(&view());
        mark->setNumber(0);
        mark->setSeriesIdx(1, false);
        mark->getState()->setFreqPrecision(2);
        mark->getMoveStrategy()->moveTo(mhz);
        return mark;
    }

    // A drag over the chart point of the frequency with the buttons down.
    void drag(ZKMOMark& mark, double mhz, Qt::MouseButtons buttons)
    {
        QtCharts::QChart* chart = view().chart();
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setScenePos(chart->mapToScene(
            chart->mapToPosition(QPointF(mhz, mark.getPoint().y()), view().getScanSeries())));
        event.setButtons(buttons);
        event.setAccepted(false);
        view().scene()->sendEvent(&mark, &event);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _views = TqsTest::KMOCharts::initViews(_dir);
        QVERIFY(_views);
        // Wider than the sweep has points: a drag, which lands on a whole pixel, can reach each of them.
        view().resize(1400, 480);
        view().show();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(view().getDataMarkProcessor());
    }

    void cleanup() { traces().clearTraces(); }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    // The index comes from the range grid; values outside or not a number never leave it.
    void indexOfValue_data()
    {
        QTest::addColumn<quint32>("points");
        QTest::addColumn<double>("mhz");
        QTest::addColumn<int>("index");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("150.1") << 1000U << 150.1 << 250;
        QTest::newRow("half step up") << 1000U << 100.0 + 200.0 / 999.0 * 10.5 << 11;
        QTest::newRow("beyond stop") << 1000U << 500.0 << 999;
        QTest::newRow("below start") << 1000U << -5.0 << 0;
        QTest::newRow("NaN") << 1000U << nan << 0;
        QTest::newRow("infinity") << 1000U << std::numeric_limits<double>::infinity() << 999;
        QTest::newRow("two points") << 2U << 250.0 << 1;
    }

    void indexOfValue()
    {
        QFETCH(quint32, points);
        QFETCH(double, mhz);
        QFETCH(int, index);
        setScanRange(100.0, 300.0, points);
        const auto mark = scanMark();
        auto* move = dynamic_cast<MarkMove::SKMOMarkMoveFreq*>(mark->getMoveStrategy());
        QVERIFY(move);
        QCOMPARE(move->indexOfValue(mhz), index);
        move->setIndex(index + 5);
        QCOMPARE(move->getIndex(), std::min(index + 5, int(points) - 1));
        move->setIndex(-5);
        QCOMPARE(move->getIndex(), 0);
    }

    // A spectrum mark writes its own keys only, in order, and its colours with their alpha; an item that
    // also holds the vector modes' "dtf" and "is_chained" restores neither.
    void profileEntry()
    {
        setScanRange(100.0, 300.0, 1000);
        const auto first = scanMark();
        first->getState()->setFreq(ZCore::TFrequency(150.1e6));
        first->getState()->setDTF(12.5);
        first->getState()->setIsChained(true);
        first->setModType(1);
        first->getState()->setUseCustomOutlineColors(true);
        first->getState()->setCustomDefaultOutlineColor(QColor(0x11, 0x22, 0x33, 0x80));
        first->getState()->setCustomSelectedOutlineColor(QColor(0x44, 0x55, 0x66));
        ZCore::ZSettings settings;
        settings.parseRaw(QStringLiteral("{}"));
        const auto itemKeys = [&settings] {
            QStringList keys;
            for (const auto& entry : settings.value(QStringLiteral("0")))
                keys << QString::fromStdString(entry.first.as<std::string>());
            return keys;
        };
        const auto text = [&settings](const char* key) {
            return QString::fromStdString(settings.value(QStringLiteral("0"))[key].as<std::string>());
        };
        settings.beginGroup(QStringLiteral("0"));
        first->saveSettings(&settings);
        settings.endGroup();
        QCOMPARE(itemKeys(),
                 (QStringList{"freq", "type", "mod_type", "series_index", "use_custom_outline_colors",
                              "custom_default_outline_color", "custom_selected_outline_color"}));
        QCOMPARE(text("freq"), QStringLiteral("150100000"));
        QCOMPARE(text("mod_type"), QStringLiteral("1"));
        QCOMPARE(text("custom_default_outline_color"), QStringLiteral("#80112233"));
        QCOMPARE(text("custom_selected_outline_color"), QStringLiteral("#ff445566"));

        settings.beginGroup(QStringLiteral("0"));
        settings.setValue(QStringLiteral("dtf"), 99.0);
        settings.setValue(QStringLiteral("is_chained"), true);
        const auto second = scanMark();
        second->restoreSettings(&settings);
        settings.endGroup();
        QCOMPARE(second->getModType(), quint16(1));
        QCOMPARE(second->getState()->getCustomDefaultOutlineColor(), QColor(0x11, 0x22, 0x33, 0x80));
        QCOMPARE(second->getState()->getCustomSelectedOutlineColor(), QColor(0x44, 0x55, 0x66));
        QCOMPARE(second->getState()->getDTF(), 0.0);
        QVERIFY(!second->isChained());

        // Without custom colours the item ends with the flag.
        settings.remove(QStringLiteral("0"));
        settings.beginGroup(QStringLiteral("0"));
        scanMark()->saveSettings(&settings);
        settings.endGroup();
        QCOMPARE(itemKeys(),
                 (QStringList{"freq", "type", "mod_type", "series_index", "use_custom_outline_colors"}));
    }

    // A plain mark's first line is 23 characters; without data the second reads "No data.".
    void labelLines_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("first");
        QTest::newRow("2") << 2 << "M1           433.92 MHz";
        QTest::newRow("0") << 0 << "M1              434 MHz";
    }

    void labelLines()
    {
        QFETCH(int, precision);
        QFETCH(QString, first);
        const auto mark = scanMark();
        mark->getState()->setFreq(ZCore::TFrequency(433.92e6));
        mark->getState()->setFreqPrecision(quint8(precision));
        QCOMPARE(mark->getProcessStrategy()->labelText(), first + "\nNo data.\n\n");
        QCOMPARE(first.size(), 23);
    }

    // A delta mark reads its signed offset; with no reference its value is no data.
    void deltaLabel()
    {
        const auto mark = scanMark();
        mark->setModType(ZChart::Marks::MarkState::MOD_DELTA);
        mark->setDeltaNumber(0);
        mark->getState()->setFreqOffset(-1.5);
        mark->getState()->setFreqPrecision(2);
        QCOMPARE(mark->getLabel(), QStringLiteral("D1"));
        QCOMPARE(mark->getProcessStrategy()->labelText(),
                 QStringLiteral("D1            -1.50 MHz\nNo data.\n\n"));
        QCOMPARE(mark->getProcessStrategy()->deltaText(), QStringLiteral("No data."));
    }

    // Min and max marks are placed by the data: arrow keys leave them where they are.
    void fixedMarksIgnoreKeys()
    {
        setScanRange(100.0, 300.0, 1000);
        for (const EKMOMarkType type : {EKMOMarkType::MIN_VALUE, EKMOMarkType::MAX_VALUE}) {
            const auto mark = scanMark();
            mark->setType(quint16(type));
            QVERIFY(!mark->getState()->isMovable());
            mark->getMoveStrategy()->setIndex(10);
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(view().scene(), &right);
            mark->setFocus();
            QCoreApplication::sendEvent(view().scene(), &right);
            QCOMPARE(mark->getMoveStrategy()->getIndex(), 10);
        }
        const auto plain = scanMark();
        QVERIFY(plain->getState()->isMovable());
    }

    // The holder curve is the one the view drew last, its range its own: points, clamped reads and the
    // chart point in MHz and level.
    void holderSource()
    {
        const auto mark = scanMark();
        MarkSource::SKMOMarkSourceTraceHolder holder(mark.get());
        view().resetHoldData();
        QCOMPARE(holder.pointCount(), 0);
        QVERIFY(!holder.hasPoint(0));
        QCOMPARE(holder.chartPointAt(0), QPointF(0.0, 0.0));
        view().processScanRangeData({{433.0f, -60.0f}, {433.92f, -57.3f}, {434.5f, -70.0f}},
                                    ZData::KMO::SKMOTraces::HOLDER_MAX);
        // What the data scan holds is not what this view shows.
        SKMODataScan::instance().setShownData({});
        QCOMPARE(holder.pointCount(), 3);
        QVERIFY(holder.hasPoint(2));
        QVERIFY(!holder.hasPoint(3));
        QVERIFY(!holder.hasPoint(-1));
        QCOMPARE(holder.pointAt(9).level, -70.0f);
        QCOMPARE(holder.chartPointAt(1), QPointF(double(433.92f), double(-57.3f)));
        QCOMPARE(holder.rangeStart(), double(433.0f));
        QCOMPARE(holder.rangeSpan(), double(434.5f) - double(433.0f));
        QCOMPARE(holder.scanPointAt(1).frequency, quint64(433920013));
    }

    // A series without its stored trace reads as no data, with its assertion.
    void missingTrace()
    {
        const auto mark = scanMark();
        const LogCapture log;
        const MarkSource::SKMOMarkSourceTrace trace(mark.get());
        QVERIFY(!trace.getTraceData());
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), 1);
        QCOMPARE(trace.pointCount(), 0);
        QVERIFY(!trace.hasPoint(0));
        QCOMPARE(trace.pointAt(3).freq, 0.0f);
        QCOMPARE(trace.rangeSpan(), 0.0);
    }

    void newSeriesKeepsFrequency_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("freq");
        // Without a sweep yet a frequency on the scan range is kept as it was.
        QTest::newRow("inside the scan range") << 100.0 << 200.0 << 5 << 0.0;
        QTest::newRow("above the scan range: its stop") << 100.0 << 120.0 << 10 << 120.0;
        QTest::newRow("below the scan range: its start") << 200.0 << 300.0 << 0 << 200.0;
    }

    // A mark moved from a stored trace to the live scan stays at its frequency, as near as the scan's grid
    // allows: beyond the scan range, on its nearest end.
    void newSeriesKeepsFrequency()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(int, index);
        QFETCH(double, freq);
        const auto mark = traceMark(150.0);
        const double on_trace = mark->getState()->getFreq().mhz();
        QVERIFY(std::abs(on_trace - 150.0) < 0.2);
        if (freq == 0.0)
            freq = on_trace;
        setScanRange(start, stop, 11);
        view().slotRangeChanged();
        mark->setSeriesIdx(0, false);
        QCOMPARE(mark->getMoveStrategy()->getIndex(), index);
        QVERIFY2(std::abs(mark->getState()->getFreq().mhz() - freq) < 1e-6,
                 qPrintable(QString::number(mark->getState()->getFreq().mhz(), 'f', 6)));
    }

    // Right moves one point; held, the step grows per interval; the release resets it.
    void arrowKeySteps()
    {
        const auto mark = traceMark(200.1);
        QCOMPARE(mark->getMoveStrategy()->getIndex(), 500);
        QVERIFY(mark->isVisible());
        MarkArrowKeys::checkAcceleratingSteps(*mark);
    }

    // Only the left button alone drags a plain mark, to the nearest point of its series; minimum and
    // maximum marks stay where the data put them.
    void drags_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("index");
        QTest::newRow("plain, left") << int(EKMOMarkType::TRACE) << int(Qt::LeftButton) << 749;
        QTest::newRow("plain, right") << int(EKMOMarkType::TRACE) << int(Qt::RightButton) << 500;
        QTest::newRow("plain, left and right")
            << int(EKMOMarkType::TRACE) << int(Qt::LeftButton | Qt::RightButton) << 500;
        QTest::newRow("min, left") << int(EKMOMarkType::MIN_VALUE) << int(Qt::LeftButton) << 500;
        QTest::newRow("max, left") << int(EKMOMarkType::MAX_VALUE) << int(Qt::LeftButton) << 500;
    }

    void drags()
    {
        QFETCH(int, type);
        QFETCH(int, buttons);
        QFETCH(int, index);
        const auto mark = traceMark(200.1);
        mark->setType(quint16(type));
        mark->getMoveStrategy()->setIndex(500);
        QSignalSpy moved(mark.get(), &ZKMOMark::signalChangedPos);
        drag(*mark, 250.0, Qt::MouseButtons(buttons));
        QCOMPARE(mark->getMoveStrategy()->getIndex(), index);
        QCOMPARE(moved.count(), index == 500 ? 0 : 1);
    }

    // A mark is shown up to 0.5 % of the axis span beyond the axes.
    void visibility_data()
    {
        QTest::addColumn<double>("x_fraction");
        QTest::addColumn<double>("y_fraction");
        QTest::addColumn<bool>("visible");
        QTest::newRow("inside") << 0.5 << 0.5 << true;
        QTest::newRow("0.3 % beyond X max") << 1.003 << 0.5 << true;
        QTest::newRow("1 % beyond X max") << 1.01 << 0.5 << false;
        QTest::newRow("0.3 % below X min") << -0.003 << 0.5 << true;
        QTest::newRow("1 % below X min") << -0.01 << 0.5 << false;
        QTest::newRow("0.3 % above Y max") << 0.5 << 1.003 << true;
        QTest::newRow("1 % above Y max") << 0.5 << 1.01 << false;
        QTest::newRow("0.3 % below Y min") << 0.5 << -0.003 << true;
        QTest::newRow("1 % below Y min") << 0.5 << -0.01 << false;
    }

    void visibility()
    {
        QFETCH(double, x_fraction);
        QFETCH(double, y_fraction);
        QFETCH(bool, visible);
        const auto mark = traceMark(200.1);
        const double x0 = view().getAxisX()->min();
        const double x1 = view().getAxisX()->max();
        const double y0 = view().getAxisY()->min();
        const double y1 = view().getAxisY()->max();
        QVERIFY(x1 > x0 && y1 > y0);
        mark->getState()->setPoint(QPointF(x0 + (x1 - x0) * x_fraction, y0 + (y1 - y0) * y_fraction));
        mark->setVisible(!visible);
        mark->getMoveStrategy()->updateVisibility();
        QCOMPARE(mark->isVisible(), visible);
    }

    // On the view's own services a mark on a trace reads its level; on an empty trace it has no data.
    void valueOnTrace()
    {
        const auto mark = traceMark(433.92);
        QCOMPARE(mark->getValueText(), QStringLiteral("Power        -57.30 dBm"));
        addTrace(0);
        mark->setSeriesIdx(2, false);
        QVERIFY(mark->getSource());
        QCOMPARE(mark->getSource()->pointCount(), 0);
        QCOMPARE(mark->getValueText(), QStringLiteral("No data."));
        QVERIFY(mark->getProcessStrategy()->labelText().endsWith(QStringLiteral("\nNo data.\n\n")));
    }

    // The level line by generator mode, calibration and delta (dB only while a calibrated path is tracked);
    // no data before a spectrum chart type.
    void levelText_data()
    {
        QTest::addColumn<int>("generator");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<bool>("delta");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("spectrum");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << 0 << false << false << -57.3 << true << "Power        -57.30 dBm";
        QTest::newRow("tracking") << 2 << false << false << -57.3 << true << "S21          -57.30 dBm";
        // A calibration kept while the generator does not track corrects nothing: the levels are dBm.
        QTest::newRow("calibration kept, off")
            << 0 << true << false << -57.3 << true << "Power        -57.30 dBm";
        QTest::newRow("tracking calibrated")
            << 2 << true << false << -57.3 << true << "S21           -57.30 dB";
        QTest::newRow("delta") << 1 << false << true << 2.5 << true << "Power         +2.50 dBm";
        QTest::newRow("no chart type") << 0 << false << false << -57.3 << false << "No data.";
    }

    void levelText()
    {
        QFETCH(int, generator);
        QFETCH(bool, calibrated);
        QFETCH(bool, delta);
        QFETCH(double, level);
        QFETCH(bool, spectrum);
        QFETCH(QString, text);
        TqsTest::KMOCharts::ChartHost host;
        host.generator_mode = quint8(generator);
        host.calibrated = calibrated;
        if (!spectrum)
            host.config.reset();
        KMODataMarkProcessor processor(&host);
        processor.initFactoryMethods();
        for (const EKMOMarkType type :
             {EKMOMarkType::TRACE, EKMOMarkType::MIN_VALUE, EKMOMarkType::MAX_VALUE})
            QCOMPARE(processor.markText(QPointF(433.92, level), delta, quint16(type)), text);
        QCOMPARE(processor.markText(QPointF(433.92, level), delta, 7), QStringLiteral("No data."));
    }
};

QTEST_MAIN(TestZKMOMark)
#include "tst_zkmomark.moc"
