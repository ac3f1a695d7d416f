// The four reflectometer chart views of the class with their profile and the traces service: the keys each
// corner keeps, the chart type and its fall-backs, the DTF window across range changes, the series of the
// stored traces beside the live one, the nearest point under a position and the Smith decorations.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/TQChartScanDataProcessor.h"
#include "charts/TQ/TQTraceDataCache.h"
#include "charts/TQ/TQTraceSeriesStore.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarkState.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "core/common/Logger.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"

#include "support/AppHarness.h"
#include "support/ChartProfile.h"
#include "support/LogCapture.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QFile>
#include <QGraphicsEllipseItem>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <complex>
#include <memory>
#include <utility>

using namespace ZChart::TQ;
using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::TQ::STQDataScan;
using ZData::TQ::STQTraces;
using ZData::TQ::TrM::TQTraceData;
using ZData::TQ::TrM::TQTracesStore;
using T = ETQChartType;

using namespace TqsTest::ChartProfile;

namespace {

STQTraces& traces()
{
    return STQTraces::instance();
}

TQTracesStore& store()
{
    return *traces().getTracesStore();
}

ZData::TQ::DS::TQRangeSliced& range()
{
    return *STQDataScan::instance().getRangeSliced();
}

// A trace kept in memory only, its points at the given reflections from 1000 MHz in steps of 500 MHz.
std::unique_ptr<TQTraceData> memoryTrace(const QVector<std::complex<float>>& values)
{
    const auto count = quint32(values.size());
    auto trace = std::make_unique<TQTraceData>(ZCore::TFrequency(1e9),
                                               ZCore::TFrequency(1e9 + 5e8 * (count - 1)), count);
    for (int k = 0; k < values.size(); ++k)
        trace->getData().append(ZData::TScanPoint{quint64(1000000000 + 500000000LL * k), values[k]});
    trace->generateMemoryName();
    return trace;
}

std::unique_ptr<TQTraceData> rampTrace(int count, float phase_step)
{
    QVector<std::complex<float>> values;
    for (int k = 0; k < count; ++k)
        values << std::polar(0.2F + 0.7F * float(k) / float(count), phase_step * float(k));
    return memoryTrace(values);
}

// A view that records the marks a double click asks for.
class MarkProbeView : public ZTQChartView {
public:
    QList<double> asked;

protected:
    bool createMarkAt(double value) override
    {
        asked << value;
        return true;
    }
};

} // namespace

class TestZTQChartView : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _five; // 5 points from 1000 MHz
    std::unique_ptr<PresetViews<ZTQChartView>> _views;
    RecordingBoxPresenter* _boxes = nullptr;

    ZTQChartView& view(int index) { return _views->at(index); }

    QString copyFixture(const QString& name, const QString& as)
    {
        const QString path = _dir.filePath(as);
        QFile::remove(path);
        return QFile::copy(QStringLiteral(TQS_TEST_DATA_DIR "/traces/") + name, path) ? path : QString();
    }

    void switchPreset(EDeviceClasses device_class) { AppConfigurator::instance().loadPreset(device_class); }

    // Restores corner 0 as the given chart type and lays the view out on screen.
    bool showType(T type)
    {
        if (!setCorner(0, QStringLiteral("chart_type: %1").arg(quint16(type))))
            return false;
        restore();
        view(0).show();
        return QTest::qWaitForWindowExposed(&view(0)) && view(0).getChartType() == quint16(type);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Critical lines open their boxes through the logger; debug lines stay visible to the checks.
        ZCore::Logger::instance().setDataDir(_dir.path());
        QVERIFY(ZCore::Logger::instance().init());
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZTQChartView>>(EDeviceClasses::VNA_TQ);
        for (int index = 0; index < 4; ++index)
            view(index).resize(640, 480);
        _five = copyFixture(QStringLiteral("reflectometer_5_points.s1p"), QStringLiteral("five.s1p"));
        QVERIFY(!_five.isEmpty());
        switchPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(traces().getTracesStore());
    }

    void cleanupTestCase()
    {
        switchPreset(EDeviceClasses::DEFAULT);
        MSettings::instance().unloadSettings();
    }

    void init()
    {
        if (traces().getTracesStore())
            store().clearTraces();
        setLoadedList({});
        _boxes->clear();
    }

    // The class's profile did not exist: every corner gets the seven keys, in order, and shows LOG_MAG with
    // 6 and 7 ticks; the alternative counts are 11 and 13.
    void freshProfileDefaults()
    {
        const QStringList keys{"x_axis_alt_ticks_NOTE",
                               "x_axis_alt_ticks",
                               "x_axis_use_alt_ticks",
                               "y_axis_alt_ticks_NOTE",
                               "y_axis_alt_ticks",
                               "y_axis_use_alt_ticks",
                               "chart_type"};
        for (int index = 0; index < 4; ++index) {
            ZTQChartView& v = view(index);
            QCOMPARE(v.tag(),
                     QStringLiteral("ZTQChartView [ %1 ]").arg(TqsTest::AppHarness::CHART_CORNERS[index]));
            QCOMPARE(v.getChartType(), quint16(T::LOG_MAG));
            QCOMPARE(v.getAxisX()->tickCount(), 6);
            QCOMPARE(v.getAxisY()->tickCount(), 7);
            QCOMPARE(v.chart()->title(), EnumPrinter::toString(T::LOG_MAG));
            const YAML::Node group = corner(index);
            QCOMPARE(keysOf(group).mid(0, keys.size()), keys);
            QCOMPARE(group["x_axis_alt_ticks_NOTE"].as<QString>(),
                     QStringLiteral("Alternative ticks count of X axis"));
            QCOMPARE(group["x_axis_alt_ticks"].as<int>(), 11);
            QCOMPARE(group["y_axis_alt_ticks"].as<int>(), 13);
            QCOMPARE(group["chart_type"].as<int>(), 4);
        }
        ZTQChartView& v = view(2);
        v.setXAxisUseAltTicks(true);
        v.setYAxisUseAltTicks(true);
        QCOMPARE(v.getAxisX()->tickCount(), 11);
        QCOMPARE(v.getAxisY()->tickCount(), 13);
        QVERIFY(v.getXUseAltTicks() && v.getYUseAltTicks());
        v.setXAxisUseAltTicks(false);
        v.setYAxisUseAltTicks(false);
        QCOMPARE(v.getAxisX()->tickCount(), 6);
        QCOMPARE(v.getAxisY()->tickCount(), 7);
        // The value axis keeps the count and fixed ticks over any range, round steps or not.
        const double lo = v.getAxisY()->min();
        const double hi = v.getAxisY()->max();
        for (const auto& [min, max] :
             {std::pair{-95.0, 5.0}, std::pair{-135.0, 0.0}, std::pair{-80.0, 40.0}}) {
            v.getAxisY()->setRange(min, max);
            QCOMPARE(v.getAxisY()->tickType(), QtCharts::QValueAxis::TicksFixed);
            QCOMPARE(v.getAxisY()->tickCount(), 7);
        }
        v.getAxisY()->setRange(lo, hi);
    }

    // The same type only logs at debug level; a number beyond the types is asserted and refused.
    void setChartTypeRefusals()
    {
        QVERIFY(setCorner(1, QStringLiteral("chart_type: 2")));
        restore();
        ZTQChartView& v = view(1);
        QCOMPARE(v.getChartType(), quint16(T::PHASE));
        QSignalSpy changed(&v, &ZTQChartView::signalChangedChartType);
        {
            const LogCapture log;
            v.setChartType(quint16(T::PHASE));
            QCOMPARE(log.count(QtDebugMsg,
                               QStringLiteral("ZTQChartView [ UR ] >> tried to set same chart type: ") +
                                   EnumPrinter::toString(T::PHASE)),
                     1);
            QCOMPARE(log.count(QtWarningMsg), 0);
        }
        {
            const LogCapture log;
            v.setChartType(13);
            QCOMPARE(log.count(QtWarningMsg,
                               "( new_type >= ETQChartType( 0 ) ) && ( new_type < ETQChartType::END )"),
                     1);
            QCOMPARE(log.count(QtWarningMsg,
                               "ZTQChartView [ UR ] >> somehow managed to set incorrect chart type '13'"),
                     1);
        }
        QCOMPARE(v.getChartType(), quint16(T::PHASE));
        QCOMPARE(changed.count(), 0);
        v.setChartType(quint16(T::SWR));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(v.chart()->title(), EnumPrinter::toString(T::SWR));
    }

    // A profile's chart type that cannot be read falls back to LOG_MAG; a number that is no chart type is
    // refused, and the view keeps the type it has.
    void restoredChartType_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<quint16>("type");
        QTest::newRow("DTF") << "chart_type: 6" << quint16(T::DTF);
        QTest::newRow("IMP_IM") << "chart_type: 10" << quint16(T::IMP_IM);
        // A view that has a type keeps it.
        QTest::newRow("beyond the types") << "chart_type: 11" << quint16(T::SMITH);
        QTest::newRow("negative") << "chart_type: -1" << quint16(T::LOG_MAG);
        QTest::newRow("text") << "chart_type: SMITH" << quint16(T::LOG_MAG);
        QTest::newRow("missing") << "{}" << quint16(T::LOG_MAG);
    }

    void restoredChartType()
    {
        QFETCH(QString, yaml);
        QFETCH(quint16, type);
        QVERIFY(setCorner(3, QStringLiteral("chart_type: 0")));
        restore();
        QVERIFY(setCorner(3, yaml));
        restore();
        QCOMPARE(view(3).getChartType(), type);
    }

    // Before its first restore a view has no chart type: a stored number that names none is refused and no
    // type stays. Slices then open one critical box, not one per slice, until a type is set; a save
    // meanwhile keeps the stored number.
    void refusedTypeAtTheFirstRestore()
    {
        switchPreset(EDeviceClasses::DEFAULT);
        QVERIFY(setStoredUpperLeft(QStringLiteral("VNA_TQ"), {{QStringLiteral("chart_type"), quint16(11)}}));
        const LogCapture log;
        switchPreset(EDeviceClasses::VNA_TQ);
        QCOMPARE(
            log.count(QtWarningMsg, "( new_type >= ETQChartType( 0 ) ) && ( new_type < ETQChartType::END )"),
            1);
        QCOMPARE(log.count(QtWarningMsg,
                           "ZTQChartView [ UL ] >> somehow managed to set incorrect chart type '11'"),
                 1);
        QCOMPARE(view(0).getChartType(), ZTQChartConfig::NO_CHART_TYPE);

        _boxes->clear();
        for (int i = 0; i < 5; ++i)
            emit STQDataScan::instance().signalProcessedScanChannelData();
        QCoreApplication::processEvents();
        const QString bad = QStringLiteral("ZTQChartView [ UL ] >> ") + qtTrId("wb_err_chart_type_bad");
        QCOMPARE(log.count(QtCriticalMsg, bad), 1);
        QCOMPARE(_boxes->count(), 1);
        save();
        QCOMPARE(corner(0)["chart_type"].as<int>(), 11);

        view(0).setChartType(quint16(T::SWR));
        QCOMPARE(view(0).chart()->title(), EnumPrinter::toString(T::SWR));
        emit STQDataScan::instance().signalProcessedScanChannelData();
        QCoreApplication::processEvents();
        QCOMPARE(log.count(QtCriticalMsg, bad), 1);
        save();
        QCOMPARE(corner(0)["chart_type"].as<int>(), int(T::SWR));
    }

    // The marks come back with the first drawn slice, and a view with a refused type draws none: until then
    // a save, by request or by a class switch, keeps the stored marks. Once a type is picked, the next slice
    // brings them back.
    void storedMarksUnderARefusedType()
    {
        STQDataScan& scan = STQDataScan::instance();
        const QList<quint64> stored{1200000000, 1700000000};
        switchPreset(EDeviceClasses::DEFAULT);
        QVERIFY(setStoredUpperLeft(QStringLiteral("VNA_TQ"), {{QStringLiteral("chart_type"), quint16(11)}},
                                   stored));
        switchPreset(EDeviceClasses::VNA_TQ);
        ZTQMarksStore* marks = view(0).getMarksStore();
        QVERIFY(marks);
        QCOMPARE(view(0).getChartType(), ZTQChartConfig::NO_CHART_TYPE);
        scan.processScanData(true);
        QCoreApplication::processEvents();
        QVERIFY(marks->isEmpty());

        QCOMPARE(marksAfterSaves(QStringLiteral("VNA_TQ")), qMakePair(stored, stored));

        switchPreset(EDeviceClasses::VNA_TQ);
        QCOMPARE(marksOnceDrawn(view(0), quint16(T::SWR), scan), qMakePair(stored, stored));
    }

    // A zero span turns DTF into SMITH; the first range change after a restore keeps the restored DTF
    // window, the next one resets it to the whole range.
    void dtfAcrossRangeChanges()
    {
        const ZCore::TFrequency start = range().getStartFreq();
        const ZCore::TFrequency stop = range().getStopFreq();
        QVERIFY(setCorner(0, QStringLiteral("chart_type: 6")));
        restore();
        ZTQChartView& v = view(0);
        QCOMPARE(v.getChartType(), quint16(T::DTF));
        auto* window = v.getConfig()->getDTFConfig();
        const double full = window->getMaxRange();
        QVERIFY(full > 20.0);
        window->setStop(full / 4);
        QSignalSpy axes(&v, &ZTQChartView::signalAxesRangeChanged);
        range().setPoints(range().getPoints(), true);
        QCOMPARE(window->getStop(), full / 4);
        QCOMPARE(axes.count(), 1);
        QCOMPARE(axes.at(0).at(1).toDouble(), full / 4);
        range().setPoints(range().getPoints(), true);
        QCOMPARE(window->getStop(), window->getMaxRange());
        QCOMPARE(window->getStart(), 0.0);

        range().setSpan(ZCore::TFrequency(0.0), true);
        QVERIFY(range().isZeroSpan());
        QCOMPARE(v.getChartType(), quint16(T::SMITH));
        range().setStart(start, false);
        range().setStop(stop, true);
        QVERIFY(!range().isZeroSpan());
        QCOMPARE(v.getChartType(), quint16(T::SMITH));
    }

    // The first trace turns the live series green and keeps it drawn last; removing and clearing keep the
    // caches, stores, peaks and extremes aligned with the traces store.
    void traceSeriesFollowTheStore()
    {
        QVERIFY(setCorner(1, QStringLiteral("chart_type: 6")));
        restore();
        ZTQChartView& v = view(1);
        QSignalSpy loaded(&v, &ZTQChartView::signalLoadedTrace);
        QVERIFY(store().addTrace(rampTrace(1000, 0.3F)));
        QVERIFY(store().addTrace(rampTrace(40, 0.1F)));
        QVERIFY(store().addTrace(rampTrace(60, -0.2F)));
        QCOMPARE(loaded.count(), 3);
        QCOMPARE(v.traceSeriesCount(), 3);
        QCOMPARE(v.getMainSeries()->color(), QColor(56, 173, 107));
        QCOMPARE(v.chart()->series().last(), v.getMainSeries());
        // A DTF series is the 1024-point transform of the trace.
        QCOMPARE(v.getTraceSeries(0)->getSeries()->count(), 1024);
        QCOMPARE(v.getDTFPeaks().size(), 4);
        QCOMPARE(v.getMinMaxIndices().size(), 4);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(v.getSeries(quint16(i + 1)), v.getTraceSeries(i)->getSeries());
            QCOMPARE(v.getTraceSeries(i)->getSeriesColor(), ZTQChartView::paletteColor(i + 1));
        }

        v.setMarksSeriesIndex(3);
        QSignalSpy removing(&v, &ZTQChartView::signalRemovingTrace);
        QSignalSpy removed(&v, &ZTQChartView::signalRemovedTrace);
        store().removeTrace(1);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(v.traceSeriesCount(), 2);
        // The followed trace keeps being followed.
        QCOMPARE(v.getMarksSeriesIndex(), quint16(2));
        QCOMPARE(v.getDTFPeaks().size(), 3);
        QCOMPARE(v.getMinMaxIndices().size(), 3);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(v.getTraceCache(i)->getTraceData(), store().getTrace(i));
            QCOMPARE(v.getTraceSeries(i)->getSeriesColor(), ZTQChartView::paletteColor(i + 1));
            QVector<int> peaks;
            v.getScanDataProcessor()->findDTFPeaks(v.getTraceSeries(i)->getSeries()->pointsVector(), peaks);
            QCOMPARE(v.getDTFPeaks().at(i + 1), peaks);
        }
        QCOMPARE(v.getTraceSeries(1)->getSeries()->pointsVector(), v.getTraceCache(1)->data(T::DTF));
        // Removing the followed trace falls back to the live series.
        store().removeTrace(1);
        QCOMPARE(v.getMarksSeriesIndex(), quint16(0));
        v.setMarksSeriesIndex(1);
        QVERIFY(store().addTrace(rampTrace(30, 0.2F)));
        store().removeTrace(1);
        QCOMPARE(v.getMarksSeriesIndex(), quint16(1));

        QSignalSpy clearing(&v, &ZTQChartView::signalClearingTraces);
        store().clearTraces();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(v.traceSeriesCount(), 0);
        QCOMPARE(v.getDTFPeaks().size(), 1);
        QCOMPARE(v.getMinMaxIndices().size(), 1);
        QCOMPARE(v.getMarksSeriesIndex(), quint16(0));
        QCOMPARE(v.chart()->series(), (QList<QtCharts::QAbstractSeries*>{v.getMainSeries()}));
        // Beyond the traces a series is null, with the assertion warning.
        const LogCapture log;
        QCOMPARE(v.getSeries(1), nullptr);
        QCOMPARE(log.count(QtWarningMsg, "trace_series < _trace_series_stores.size()"), 1);
        QCOMPARE(v.pointAt(1, 0), QPointF(0.0, 0.0));
        QCOMPARE(v.frequencyAtIndex(1, 0), 0.0);
    }

    // A trace converts as its chart type draws it: MHz plus 1e-9 per index, or circular coordinates.
    void traceConversionPerType()
    {
        QVERIFY(setCorner(2, QStringLiteral("chart_type: 4")));
        restore();
        ZTQChartView& v = view(2);
        QVERIFY(traces().loadTraceFile(_five));
        QtCharts::QLineSeries* line = v.getTraceSeries(0)->getSeries();
        QCOMPARE(line->count(), 5);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(line->at(k).x(), 1000.0 + 500.0 * k + k * 1e-9);
        QCOMPARE(v.frequencyAtIndex(1, 99), 3000.0);
        v.setChartType(quint16(T::SMITH));
        QVERIFY(std::abs(line->at(0).x() - 0.5) < 1e-6 && std::abs(line->at(0).y() - 0.1) < 1e-6);
        QCOMPARE(v.chart()->series().last(), v.getMainSeries());
        // Visibility: every call announces itself; the view's switch reaches every store.
        QSignalSpy visibility(v.getTraceSeries(0), &TQTraceSeriesStore::signalChangedSeriesVisibility);
        v.getTraceSeries(0)->setSeriesVisible(true);
        v.getTraceSeries(0)->setSeriesVisible(true);
        QCOMPARE(visibility.count(), 2);
        v.setTracesVisible(false);
        QCOMPARE(visibility.count(), 3);
        QVERIFY(!v.getTraceSeries(0)->isSeriesVisible());
    }

    // Of two traces only the one with a file is saved, as the one item of "Traces".
    void saveWritesFileTracesOnly()
    {
        ZTQChartView& v = view(1);
        QVERIFY(store().addTrace(rampTrace(10, 0.1F)));
        QVERIFY(traces().loadTraceFile(_five));
        v.getTraceSeries(1)->setSeriesVisible(false);
        save();
        const YAML::Node saved = corner(1);
        QCOMPARE(int(saved["Traces"].size()), 1);
        QCOMPARE(saved["Traces"][0]["is_visible"].as<bool>(), false);
        store().clearTraces();
        save();
        QVERIFY(!corner(1)["Traces"]);
    }

    // A middle file that no longer loads leaves its item unread: the others stay with their traces.
    // Items beyond the traces are ignored.
    void restoreWithMissingMiddleFile()
    {
        const QString first =
            copyFixture(QStringLiteral("reflectometer_5_points.s1p"), QStringLiteral("a.s1p"));
        const QString third =
            copyFixture(QStringLiteral("reflectometer_5_points.s1p"), QStringLiteral("c.s1p"));
        QVERIFY(!first.isEmpty() && !third.isEmpty());
        setLoadedList({first, _dir.filePath(QStringLiteral("gone.s1p")), third});
        QVERIFY(setCorner(0, QStringLiteral("chart_type: 4\nTraces:\n  0: {is_visible: true}\n"
                                            "  1: {is_visible: true}\n  2: {is_visible: false}\n"
                                            "  3: {is_visible: true}\n  4: {is_visible: false}")));
        restore();
        QCOMPARE(traces().getIgnoredTraceIndexes(), QVector<quint16>{1});
        ZTQChartView& v = view(0);
        QCOMPARE(v.traceSeriesCount(), 2);
        QVERIFY(v.getTraceSeries(0)->isSeriesVisible());
        QVERIFY(!v.getTraceSeries(1)->isSeriesVisible());
        QCOMPARE(v.getTraceCache(1)->getTraceData(), store().getTrace(1));
    }

    // Loading a view again on the same traces store follows it once: one series per trace.
    void reloadedViewFollowsTheStoreOnce()
    {
        ZTQChartView& v = view(3);
        QVERIFY(v.unload());
        QVERIFY(v.load());
        restore();
        QSignalSpy loaded(&v, &ZTQChartView::signalLoadedTrace);
        QVERIFY(store().addTrace(rampTrace(10, 0.1F)));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(v.traceSeriesCount(), 1);
        QCOMPARE(v.chart()->series().size(), 2);
    }

    // Of two equally near points the first wins: on SMITH two points at one reflection give the first's
    // frequency in MHz. A double click on an empty series asks for no mark.
    void nearestPointAndDoubleClick()
    {
        auto* v = new MarkProbeView();
        const std::unique_ptr<MarkProbeView> owner(v);
        v->setChartArrange(0);
        v->resize(640, 480);
        v->show();
        QVERIFY(v->load());
        QVERIFY(QTest::qWaitForWindowExposed(v));
        restore();
        QCOMPARE(v->getChartType(), quint16(T::LOG_MAG));
        v->setChartType(quint16(T::SMITH));
        v->getMainSeries()->clear();
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(320, 240));
        QVERIFY(v->asked.isEmpty());

        QVERIFY(store().addTrace(memoryTrace({{0.1F, 0.1F}, {0.5F, 0.2F}, {0.5F, 0.2F}, {-0.3F, 0.4F}})));
        QCoreApplication::processEvents();
        QtCharts::QLineSeries* line = v->getSeries(1);
        QVERIFY(line && line->count() == 4);
        const QPoint pos =
            v->mapFromScene(v->chart()->mapToScene(v->chart()->mapToPosition(line->at(1), line)));
        QCOMPARE(v->valueAtPosition(1, QPointF(pos)), 1500.0);
        v->setMarksSeriesIndex(1);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QCOMPARE(v->asked, QList<double>{1500.0});
        QVERIFY(v->unload());
    }

    // The Smith background is centred in the plot area and zoom 2 doubles it; the SWR limit circle of 1.0
    // is the smallest one, centred too.
    void smithDecorations()
    {
        ZTQChartView& v = view(0);
        // Wider than high, so that the doubled circle still fits the view's width.
        v.resize(900, 400);
        QVERIFY(showType(T::SMITH));
        QCoreApplication::processEvents();
        const QRectF plot = v.chart()->plotArea();
        const double side = std::min(plot.width(), plot.height());
        QCOMPARE(v.getCircularScale(), QSizeF(plot.width() / side, plot.height() / side));
        // The extent of the drawn circle along the plot area's middle row.
        const auto drawn = [&] {
            const QImage image = v.chart()->plotAreaBackgroundBrush().textureImage();
            int left = image.width();
            int right = -1;
            const int row = int(plot.center().y());
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, row)) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            return std::make_pair(left, right);
        };
        const auto [left, right] = drawn();
        QVERIFY(right > left);
        QVERIFY(std::abs((left + right + 1) / 2.0 - plot.center().x()) <= 1.5);
        QVERIFY(std::abs((right - left + 1) - side) <= 2.0);
        v.setZoomFactor(2.0);
        QCOMPARE(v.getZoomFactor(), 2.0);
        QCOMPARE(v.getCircularScale(), QSizeF(plot.width() / side / 2, plot.height() / side / 2));
        const auto [left2, right2] = drawn();
        QVERIFY(std::abs((left2 + right2 + 1) / 2.0 - plot.center().x()) <= 1.5);
        QVERIFY2(std::abs((right2 - left2 + 1) - 2 * side) <= 3.0,
                 qPrintable(QString::number(right2 - left2)));
        v.setZoomFactor(1.0);

        auto* smith = v.getConfig()->getSWRCircularConfig(quint16(T::SMITH));
        smith->setLimitLineEnabled(true);
        QRectF previous;
        for (double swr : {3.0, 1.5, 1.0}) {
            smith->setLimitLineValue(swr);
            v.slotConfigChanged();
            QVERIFY(v.getLimitCircle()->isVisible());
            const QRectF circle = v.getLimitCircle()->rect();
            const double g = std::max(0.01, (swr - 1.0) / (swr + 1.0));
            QCOMPARE(circle.width(), g * side - 4.0);
            const QPointF centre = v.chart()->mapToScene(plot.center());
            QVERIFY(std::abs(circle.center().x() - centre.x()) < 1e-6);
            QVERIFY(std::abs(circle.center().y() - centre.y()) < 1e-6);
            if (!previous.isNull())
                QVERIFY(circle.width() < previous.width());
            previous = circle;
        }
        smith->setLimitLineEnabled(false);
        v.slotConfigChanged();
        QVERIFY(!v.getLimitCircle()->isVisible());
        v.resize(640, 480);
    }

    // On SWR the limit is a line across the plot area at the value, clamped into the Y axis's range.
    void swrLimitLine()
    {
        QVERIFY(showType(T::SWR));
        ZTQChartView& v = view(0);
        QCoreApplication::processEvents();
        auto* swr = v.getConfig()->getSWRLineConfig();
        swr->setLimitLineEnabled(true);
        const QRectF plot = v.chart()->mapRectToScene(v.chart()->plotArea());
        for (double value : {2.0, 50.0}) {
            swr->setLimitLineValue(value);
            v.slotConfigChanged();
            QVERIFY(v.getLimitLine()->isVisible());
            QVERIFY(!v.getLimitCircle()->isVisible());
            const QLineF line = v.getLimitLine()->line();
            const double y = std::min(value, v.getAxisY()->max());
            const QPointF at = v.chart()->mapToScene(
                v.chart()->mapToPosition(QPointF(v.getAxisX()->min(), y), v.getMainSeries()));
            QCOMPARE(line.y1(), at.y());
            QCOMPARE(line.y2(), at.y());
            QVERIFY(std::abs(line.x1() - plot.left()) < 1.0 && std::abs(line.x2() - plot.right()) < 1.0);
        }
        QVERIFY(std::abs(v.getLimitLine()->line().y1() - plot.top()) < 1.0);
        swr->setLimitLineEnabled(false);
        v.slotConfigChanged();
        QVERIFY(!v.getLimitLine()->isVisible());
    }

    // Slices that arrive before a chart type is set give one critical box, not one per slice.
    void missingChartTypeReportedOnce()
    {
        ZTQChartView v;
        v.setChartArrange(1);
        QVERIFY(v.load());
        QCOMPARE(v.getChartType(), quint16(0xFFFF));
        const LogCapture log;
        for (int i = 0; i < 5; ++i)
            emit STQDataScan::instance().signalProcessedScanChannelData();
        QCoreApplication::processEvents();
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(log.count(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_chart_type_bad")), 1);
        QVERIFY(v.unload());
    }
};

QTEST_MAIN(TestZTQChartView)
#include "tst_ztqchartview.moc"
