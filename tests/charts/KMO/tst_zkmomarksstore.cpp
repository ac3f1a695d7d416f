// The marks store and marks table of the four spectrum chart views: the shared marks store checks on the
// spectrum class, and what is the spectrum mode's own: its palette, the minimum and maximum marks placed
// by the table after each redraw and range change, and marks made and selected with the mouse.
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/KMO/EKMOMarkType.h"
#include "charts/KMO/KMOPresetServices.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/KMO/ZKMOMarksTable.h"
#include "charts/KMO/marks/AKMOMarkMove.h"
#include "charts/KMO/marks/SKMOMarkSourceTraceHolder.h"
#include "charts/KMO/marks/ZKMOMarkState.h"
#include "core/managers/MLocalization.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include "support/MarksStoreSuite.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QtCharts/QLineSeries>

namespace {

using ZData::KMO::DS::KMOScanPoint;

// The first range: the one the view at the upper left shows. The lower start goes first, so that neither
// end ever passes the other.
void setRange(double start_mhz, double stop_mhz, quint32 points)
{
    auto* range = ZData::KMO::SKMODataScan::instance().getRangeSliced(ZData::KMO::EKMORangeNo::FIRST);
    range->setStart(ZCore::TFrequency(std::min(start_mhz, range->getStartFreq().mhz()) * 1e6), false);
    range->setStop(ZCore::TFrequency(stop_mhz * 1e6), false);
    range->setStart(ZCore::TFrequency(start_mhz * 1e6), false);
    range->setPoints(points, false);
}

struct KMOMarksStoreTraits {
    using View = ZChart::KMO::ZKMOChartView;
    using MarksStore = ZChart::KMO::ZKMOMarksStore;
    using MarksTable = ZChart::KMO::ZKMOMarksTable;
    using OtherModeStore = ZChart::HX::ZHXMarksStore;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::KMO;
    static constexpr const char* STORE_TAG = "ZKMOMarksStore";
    static constexpr bool CHAINED_IN_PROFILE = false;
    static constexpr int TABLE_WIDTH_CHARS = 0;

    static ZData::KMO::TrM::KMOTracesStore& traces()
    {
        return *ZData::KMO::SKMOTraces::instance().getTracesStore();
    }

    // A memory trace of two points over 1 .. 2 GHz.
    static bool addTrace()
    {
        auto trace = std::make_unique<ZData::KMO::TrM::KMOTraceData>(ZCore::TFrequency(1e9),
                                                                     ZCore::TFrequency(2e9), 2);
        trace->getData() = {{1000.0f, -50.0f}, {2000.0f, -40.0f}};
        trace->generateMemoryName();
        return traces().addTrace(std::move(trace));
    }

    static void setNewMarksSeries(View& view, quint16 series_idx) { view.setMarkSeriesIdx(series_idx); }
    static int traceSeriesCount(View& view)
    {
        int count = 0;
        while (view.isValidSeriesIdx(quint16(count + 1)))
            ++count;
        return count;
    }
    static QColor lastPaletteColour() { return QColor(154, 102, 87); }

    static void setLiveRange(View& view, double start_mhz, double stop_mhz, quint32 points)
    {
        setRange(start_mhz, stop_mhz, points);
        view.slotRangeChanged();
    }

    // The live scan of the view over 1 .. 2 GHz in two points.
    static bool showTwoPoints(View& view)
    {
        setRange(1000.0, 2000.0, 2);
        view.slotRangeChanged();
        view.updateScanSeries({{1000.0f, -50.0f}, {2000.0f, -40.0f}});
        // The first drawn data restore the profile's marks: none are wanted here.
        view.getMarksStore()->clear();
        view.setMarkSeriesIdx(0);
        return view.getScanSeries()->count() == 2;
    }
};

} // namespace

class TestZKMOMarksStore : public MarksStoreTests {
    Q_OBJECT

    using Suite = MarksStoreSuite<KMOMarksStoreTraits>;
    Suite _suite;

    ZChart::KMO::ZKMOChartView& view() { return _suite.view(0); }
    ZChart::KMO::ZKMOMarksStore& store() { return _suite.store(0); }

    // Five points over 100 .. 300 MHz at these levels, drawn on the live scan.
    void drawFive(const QVector<float>& levels)
    {
        QVector<KMOScanPoint> points;
        for (int i = 0; i < levels.size(); ++i)
            points.append({float(100.0 + 50.0 * i), levels[i]});
        view().updateScanSeries(points);
    }

    // Marks already made stay through the first drawing's restore.
    void restoreOnce()
    {
        setRange(100.0, 300.0, 5);
        view().slotRangeChanged();
        drawFive({-50.0f, -50.0f, -50.0f, -50.0f, -50.0f});
        store().clear();
    }

public:
    TestZKMOMarksStore() : MarksStoreTests(_suite) { ZData::KMO::registerRangeNoMetaType(); }

private slots:
    // The spectrum marks have a palette of their own.
    void spectrumPalette()
    {
        const QVector<QColor> expected{{0, 153, 255},   {0, 200, 70},   {255, 165, 0}, {170, 70, 255},
                                       {255, 120, 220}, {80, 220, 220}, {255, 255, 0}, {255, 174, 133},
                                       {40, 160, 120},  {154, 102, 87}};
        for (int n = 0; n < expected.size(); ++n)
            QCOMPARE(ZChart::KMO::ZKMOMarksStore::paletteColor(n), expected[n]);
        QVERIFY(!ZChart::KMO::ZKMOMarksStore::paletteColor(10).isValid());
        QVERIFY(!ZChart::KMO::ZKMOMarksStore::paletteColor(-1).isValid());
    }

    // Minimum and maximum marks on the live scan sit on the view's extrema after every redraw, and the
    // rows follow; a plain mark keeps its point.
    void minMaxFollowData()
    {
        using ZChart::KMO::EKMOMarkType;
        restoreOnce();
        drawFive({-50.0f, -70.0f, -20.0f, -70.0f, -30.0f});
        ZChart::KMO::ZKMOMark* low = _suite.create(0, 300.0);
        low->setType(quint16(EKMOMarkType::MIN_VALUE));
        ZChart::KMO::ZKMOMark* high = _suite.create(0, 100.0);
        high->setType(quint16(EKMOMarkType::MAX_VALUE));
        ZChart::KMO::ZKMOMark* plain = _suite.create(0, 250.0);
        QCOMPARE(low->getMoveStrategy()->getIndex(), 1);
        QCOMPARE(high->getMoveStrategy()->getIndex(), 2);
        QCOMPARE(plain->getMoveStrategy()->getIndex(), 3);

        QSignalSpy updated(view().getMarksTable(), &ZChart::KMO::ZKMOMarksTable::signalMarksUpdatedPos);
        drawFive({-10.0f, -60.0f, -40.0f, -90.0f, -30.0f});
        QCOMPARE(updated.count(), 1);
        QCOMPARE(low->getMoveStrategy()->getIndex(), 3);
        QCOMPARE(low->getPoint().y(), -90.0);
        QCOMPARE(high->getMoveStrategy()->getIndex(), 0);
        QCOMPARE(plain->getMoveStrategy()->getIndex(), 3);
        QCOMPARE(plain->getPoint().y(), -90.0);
        QCOMPARE(view().getMarksTable()->getLabel()->text(), Suite::rowsOf(store()));
    }

    // A range change puts a plain mark back on its frequency on the new grid; minimum and maximum marks
    // take the view's extrema.
    void rangeChangeKeepsFrequency()
    {
        restoreOnce();
        drawFive({-50.0f, -70.0f, -20.0f, -70.0f, -30.0f});
        ZChart::KMO::ZKMOMark* plain = _suite.create(0, 250.0);
        ZChart::KMO::ZKMOMark* high = _suite.create(0, 100.0);
        high->setType(quint16(ZChart::KMO::EKMOMarkType::MAX_VALUE));
        QCOMPARE(plain->getMoveStrategy()->getIndex(), 3);
        // Without live data behind the drawn points the mark keeps the frequency it was given.
        plain->getState()->setFreq(ZCore::TFrequency(250e6));
        setRange(100.0, 300.0, 9);
        view().slotRangeChanged();
        QCOMPARE(plain->getMoveStrategy()->getIndex(), 6);
        QCOMPARE(high->getMoveStrategy()->getIndex(), 2);
    }

    // A left double click on the drawn scan makes a mark on the nearest point, selected; another button
    // makes none.
    void doubleClickCreatesMark()
    {
        restoreOnce();
        drawFive({-50.0f, -70.0f, -20.0f, -70.0f, -30.0f});
        view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view()));
        QtCharts::QChart* chart = view().chart();
        const QPoint at = view().mapFromScene(
            chart->mapToScene(chart->mapToPosition(QPointF(245.0, -40.0), view().getScanSeries())));
        QTest::mouseDClick(view().viewport(), Qt::RightButton, Qt::NoModifier, at);
        QVERIFY(store().isEmpty());
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(store().count(), 1);
        QCOMPARE(store().getSelectedMark(), store().getMark(0));
        QCOMPARE(store().getMark(0)->getMoveStrategy()->getIndex(), 3);
        QVERIFY(!view().getMarksTable()->isHidden());
        view().hide();
    }

    // A press on a mark selects it, so that the keys act on it; a press beside the marks changes nothing.
    void pressSelectsMark()
    {
        restoreOnce();
        drawFive({-50.0f, -70.0f, -20.0f, -70.0f, -30.0f});
        view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view()));
        ZChart::KMO::ZKMOMark* first = _suite.create(0, 100.0);
        ZChart::KMO::ZKMOMark* second = _suite.create(0, 300.0);
        QCOMPARE(store().getSelectedMark(), second);
        QTest::mousePress(view().viewport(), Qt::LeftButton, Qt::NoModifier,
                          view().mapFromScene(first->scenePos() + QPointF(0.0, -6.0)));
        QCOMPARE(store().getSelectedMark(), first);
        QVERIFY(first->markState()->isSelected());
        QVERIFY(!second->markState()->isSelected());
        QTest::mouseRelease(view().viewport(), Qt::LeftButton);
        QTest::mousePress(view().viewport(), Qt::LeftButton, Qt::NoModifier,
                          view().mapFromScene(first->scenePos() + QPointF(60.0, 60.0)));
        QCOMPARE(store().getSelectedMark(), first);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton);
        view().hide();
    }

    // Minimum and maximum marks on a stored trace sit on its first lowest and first highest point, and
    // the rows read their levels.
    void minMaxOnTrace()
    {
        using ZChart::KMO::EKMOMarkType;
        restoreOnce();
        auto trace = std::make_unique<ZData::KMO::TrM::KMOTraceData>(ZCore::TFrequency(100e6),
                                                                     ZCore::TFrequency(300e6), 5);
        trace->getData() = {
            {100.0f, -20.0f}, {150.0f, -70.0f}, {200.0f, -20.0f}, {250.0f, -70.0f}, {300.0f, -40.0f}};
        QVERIFY(KMOMarksStoreTraits::traces().addTrace(std::move(trace)));
        QCOMPARE(KMOMarksStoreTraits::traceSeriesCount(view()), 1);
        view().setMarkSeriesIdx(1);
        ZChart::KMO::ZKMOMark* low = _suite.create(0, 300.0);
        low->setType(quint16(EKMOMarkType::MIN_VALUE));
        ZChart::KMO::ZKMOMark* high = _suite.create(0, 300.0);
        high->setType(quint16(EKMOMarkType::MAX_VALUE));
        QCOMPARE(low->getMoveStrategy()->getIndex(), 1);
        QCOMPARE(high->getMoveStrategy()->getIndex(), 0);
        QCOMPARE(low->getValueText(), QStringLiteral("Power        -70.00 dBm"));
        QCOMPARE(high->getValueText(), QStringLiteral("Power        -20.00 dBm"));
        QCOMPARE(view().getMarksTable()->getLabel()->text(), Suite::rowsOf(store()));
    }

    // A mark on the series named "Holder" reads the curve the view drew last; when the holder goes, its
    // marks go with it and a mark on a trace before it stays.
    void holderMarks()
    {
        restoreOnce();
        auto& traces = ZData::KMO::SKMOTraces::instance();
        QVERIFY(KMOMarksStoreTraits::addTrace());
        view().setMarkSeriesIdx(1);
        ZChart::KMO::ZKMOMark* on_trace = _suite.create(0, 1000.0);
        traces.createTraceHolder();
        QVERIFY(traces.getTraceHolder());
        QCOMPARE(KMOMarksStoreTraits::traceSeriesCount(view()), 2);
        view().processScanRangeData({{100.0f, -60.0f}, {200.0f, -57.3f}, {300.0f, -70.0f}},
                                    ZData::KMO::SKMOTraces::HOLDER_MAX);
        view().setMarkSeriesName(QStringLiteral("Holder"));
        view().setMarkSeriesIdx(2);
        ZChart::KMO::ZKMOMark* on_holder = _suite.create(0, 200.0);
        QVERIFY(dynamic_cast<ZChart::KMO::MarkSource::SKMOMarkSourceTraceHolder*>(on_holder->getSource()));
        QCOMPARE(on_holder->getMoveStrategy()->getIndex(), 1);
        QCOMPARE(on_holder->getValueText(), QStringLiteral("Power        -57.30 dBm"));

        QPointer<ZChart::KMO::ZKMOMark> gone(on_holder);
        traces.removeTraceHolder();
        QVERIFY(!gone);
        QCOMPARE(store().count(), 1);
        QCOMPARE(store().getMark(0), on_trace);
        QCOMPARE(on_trace->getSeriesIndex(), quint16(1));
        view().setMarkSeriesName(QString());
    }

    void readoutFitsItsText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<float>("level");
        QTest::newRow("en 1251 MHz") << "en" << 1251.0 << -26.82f;
        QTest::newRow("ru 2000 MHz") << "ru" << 2000.0 << -84.01f;
        QTest::newRow("ru delta") << "ru" << 1000.0 << -126.5f;
    }

    // Every row of the marks table fits within the table, in either language and at the screen's
    // resolution (the test runs again at 96 and at 120 dots per inch).
    void readoutFitsItsText()
    {
        QFETCH(QString, language);
        QFETCH(double, frequency);
        QFETCH(float, level);
        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath(language));
        restoreOnce();
        auto trace = std::make_unique<ZData::KMO::TrM::KMOTraceData>(ZCore::TFrequency(1000e6),
                                                                     ZCore::TFrequency(2000e6), 5);
        trace->getData() = {
            {1000.0f, level}, {1250.0f, level}, {1500.0f, -20.0f}, {1750.0f, -20.0f}, {2000.0f, level}};
        QVERIFY(KMOMarksStoreTraits::traces().addTrace(std::move(trace)));
        view().setMarkSeriesIdx(1);
        _suite.create(0, 1500.0);
        ZChart::KMO::ZKMOMark* mark = _suite.create(0, frequency);
        const bool delta = QTest::currentDataTag() == QByteArray("ru delta");
        if (delta) {
            store().setModRef(store().getMark(0), true);
            store().setModDelta(mark, true);
        }
        auto* table = view().getMarksTable();
        view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&view()));
        // The run at another resolution has it.
        const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
        if (dpi > 0)
            QCOMPARE(table->getLabel()->logicalDpiY(), dpi);
        const QString text = table->getLabel()->text();
        QVERIFY2(delta || text.contains(QString::number(double(level), 'f', 2)), qPrintable(text));
        QLabel* label = table->getLabel();
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& row : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(row));
        // The widest row ends inside the scroll area's viewport: nothing of it is cut at the right.
        auto* area = table->findChild<QScrollArea*>();
        QVERIFY(area);
        QWidget* port = area->viewport();
        const int text_right = label->mapTo(port, label->contentsRect().topLeft()).x() + widest;
        QVERIFY2(text_right <= port->width(), qPrintable(QStringLiteral("%1 > %2 at %3 dpi")
                                                             .arg(text_right)
                                                             .arg(port->width())
                                                             .arg(label->logicalDpiX())));
        view().hide();
        localization.loadLanguage(localization.trFilePath(QStringLiteral("en")));
    }
};

QTEST_MAIN(TestZKMOMarksStore)
#include "tst_zkmomarksstore.moc"
