// The two-port 2 x 2 charts on the real window at a usual size: the frequency ticks read whole, however
// the classes were switched before (the right panel of another class's pages, another class's views).
#include "charts/abstract/AChartView.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

using ZChart::Abstract::AChartView;
using ZData::EDeviceClasses;

// Registers the list type with the meta-type system, which QTest::addColumn and QFETCH need in
// order to carry the before column of twoPortTicksReadWhole.
Q_DECLARE_METATYPE(QList<EDeviceClasses>)

namespace {

// The arrangement passed to applyArrangementConfig for the HX charts; after it is applied, the
// test expects getChartViews to return exactly four views.
constexpr uint CROSS = 11;

// The label texts below the plot area of the view's chart.
QStringList bottomLabels(const AChartView& view)
{
    // A text item counts as a label only if it sits at or below the bottom edge of the plot area
    // and starts like a number. With no chart or no scene the list stays empty, and the tick-count
    // check fails.
    QStringList labels;
    const QtCharts::QChart* chart = view.chart();
    if (!chart || !chart->scene())
        return labels;
    // The plot area is in chart coordinates. Mapping its bottom into scene coordinates lets it be
    // compared with each text item's sceneBoundingRect.
    const qreal bottom = chart->mapToScene(chart->plotArea().bottomLeft()).y();
    for (const QGraphicsItem* item : chart->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        const QRectF box = text->sceneBoundingRect();
        // The axis title lies below the labels as well: labels are numbers.
        bool number = false;
        text->toPlainText().left(1).toDouble(&number);
        // The one-pixel slack keeps labels whose top edge rounds to just above the plot edge.
        if (box.top() >= bottom - 1 && (number || text->toPlainText().startsWith(QLatin1Char('-'))))
            labels << text->toPlainText();
    }
    return labels;
}

// The page a class's header shows first on the right panel: its charts page, the widest of them.
const char* chartsPage(EDeviceClasses device_class)
{
    // Only the three classes used by the data rows have a charts page here; any other class gives
    // nullptr.
    switch (device_class) {
    case EDeviceClasses::VNA_HX:
        return "p_hx_charts";
    case EDeviceClasses::VNA_TQ:
        return "p_tq_charts";
    case EDeviceClasses::KMO:
        return "p_kmo_charts";
    default:
        return nullptr;
    }
}

} // namespace

class TestMainWindowAxisLabels : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Built once in initTestCase and shared by every data row, so each row puts the stack and the
    // preset back at its end.
    std::unique_ptr<MainWindow> _window;

    // Three passes of layout activation and event processing, so that work posted during one pass,
    // such as relayout of the chart cluster or removal of old axes, is done by the next.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            if (auto* cluster = _window->findChild<QGridLayout*>(QStringLiteral("chart_cluster")))
                cluster->activate();
            QCoreApplication::processEvents();
            // What the event loop does after each event: the removed axes' pictures go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        _window = UIHarness::buildShownWithClassPages(_data.path());
        QVERIFY(_window);
        // The size is fixed here and compared again after every row's sweep change.
        _window->resize(1280, 800);
        settle();
    }

    // Each row names the classes shown before the HX charts, then the sweep in Hz that is set on
    // the HX range.
    void twoPortTicksReadWhole_data()
    {
        QTest::addColumn<QList<EDeviceClasses>>("before");
        QTest::addColumn<double>("start_hz");
        QTest::addColumn<double>("stop_hz");
        const QList<EDeviceClasses> none;
        const QList<EDeviceClasses> reflectometer{EDeviceClasses::VNA_HX, EDeviceClasses::VNA_TQ};
        const QList<EDeviceClasses> spectrum{EDeviceClasses::KMO};
        // KMO appears at both ends, so the spectrum page is shown both first and just before HX.
        const QList<EDeviceClasses> every{EDeviceClasses::KMO, EDeviceClasses::VNA_TQ, EDeviceClasses::VNA_HX,
                                          EDeviceClasses::KMO};
        QTest::newRow("first class") << none << 1e9 << 3e9;
        QTest::newRow("after the reflectometer") << reflectometer << 1e9 << 3e9;
        QTest::newRow("after the spectrum analyzer") << spectrum << 1e9 << 3e9;
        QTest::newRow("after every class") << every << 1e9 << 3e9;
        // Ticks that need every decimal of a kHz.
        QTest::newRow("kHz steps") << none << 1000e6 << 1000.01e6;
        QTest::newRow("kHz steps, after the spectrum analyzer") << spectrum << 1000e6 << 1000.01e6;
        // From 1e6 Hz to 6000e6 Hz, so the axis must span 1 to 6000 MHz at the same view width.
        QTest::newRow("wide span") << reflectometer << 1e6 << 6000e6;
    }

    void twoPortTicksReadWhole()
    {
        QFETCH(QList<EDeviceClasses>, before);
        QFETCH(double, start_hz);
        QFETCH(double, stop_hz);
        QStackedWidget* stack = UIHarness::stack(*_window);
        // Each listed class has its preset loaded and its charts page shown and settled, so that
        // class's views are built before HX takes over.
        for (EDeviceClasses device_class : before) {
            ZCore::AppConfigurator::instance().loadPreset(device_class);
            stack->setCurrentWidget(UIHarness::page(*_window, chartsPage(device_class)));
            settle();
        }
        // The order is preset, page, arrangement, then sweep range, with a single settle at the
        // end so the labels reflect all four.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        stack->setCurrentWidget(UIHarness::page(*_window, chartsPage(EDeviceClasses::VNA_HX)));
        _window->applyArrangementConfig(CROSS);
        ZData::DS::ARangeSliced* range = ZData::HX::SHXDataScan::instance().getRangeSliced();
        QVERIFY(range);
        range->setStart(ZCore::TFrequency(start_hz), true);
        range->setStop(ZCore::TFrequency(stop_hz), true);
        settle();
        // The window must not have grown to make room for the labels.
        QCOMPARE(_window->size(), QSize(1280, 800));

        const QList<AChartView*> views = _window->getChartViews();
        QCOMPARE(views.size(), 4);
        for (AChartView* view : views) {
            QVERIFY(view && view->isVisible());
            // Null if the first horizontal axis is missing or is not a QValueAxis, which makes the
            // next check fail.
            const auto* axis =
                qobject_cast<QtCharts::QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
            QVERIFY(axis);
            const QStringList labels = bottomLabels(*view);
            const QString shown = QStringLiteral("view %1 px: %2").arg(view->width()).arg(labels.join(" | "));
            // One label per tick, all different, none cut.
            QVERIFY2(labels.size() == axis->tickCount() && axis->tickCount() >= 3, qPrintable(shown));
            // Labels that round to the same text collapse in the set. For example, two labels both
            // reading 1000.00 make the set one smaller than the list.
            QVERIFY2(QSet<QString>(labels.begin(), labels.end()).size() == labels.size(), qPrintable(shown));
            for (const QString& label : labels)
                QVERIFY2(!label.contains(QLatin1String("...")) && !label.contains(QChar(0x2026)),
                         qPrintable(shown));
            // The axis reads the sweep's range.
            QVERIFY2(std::abs(axis->min() - start_hz / 1e6) < 1e-6, qPrintable(shown));
        }
        // Back to page 0 and the DEFAULT preset, so every row starts from the same page and
        // preset.
        stack->setCurrentIndex(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        settle();
    }
};

QTEST_MAIN(TestMainWindowAxisLabels)
#include "tst_mainwindow_axislabels.moc"
