/*
 * Checks the empty chart view: load and unload return true in repeated rounds, loading enables the
 * view and unloading disables and hides it; the chart arrangement starts at -1 and keeps a set
 * value; the loaded chart has no series, and selecting emits one signal and shows one frame that
 * deselecting hides; theme 1 gives a dark background and theme 0 a white one.
 */
#include "charts/NullImpl/ZNullChartView.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>
#include <QtCharts/QChart>

using ZChart::NullImpl::ZNullChartView;

namespace {

// The visible 4-pixel red rectangles of the view's scene.
int visibleFrames(const ZNullChartView& view)
{
    int count = 0;
    for (QGraphicsItem* item : view.scene()->items()) {
        // qgraphicsitem_cast yields null for items that are not rectangles, so other scene items
        // drop out; the pen colour and the 4.0 width single out the selection frame.
        auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item);
        if (rect && rect->isVisible() && rect->pen().color() == QColor(Qt::red) &&
            rect->pen().widthF() == 4.0)
            ++count;
    }
    return count;
}

} // namespace

class TestZNullChartView : public QObject {
    Q_OBJECT

private slots:
    void loadAndUnloadAlwaysSucceed()
    {
        ZNullChartView view;
        view.show();
        // A second round shows that an unloaded view loads again with the same results.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(view.load());
            QVERIFY(view.isLoaded());
            QVERIFY(view.isEnabled());
            QVERIFY(view.unload());
            QVERIFY(!view.isLoaded());
            QVERIFY(!view.isEnabled());
            QVERIFY(view.isHidden());
        }
    }

    void chartArrange()
    {
        ZNullChartView view;
        QCOMPARE(view.getChartArrange(), -1);
        view.setChartArrange(2);
        QCOMPARE(view.getChartArrange(), 2);
    }

    void showsTheEmptyChartWithFrameAndTheme()
    {
        ZNullChartView view;
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QVERIFY(view.load());
        QVERIFY(view.chart()->series().isEmpty());

        QSignalSpy selected(&view, &ZNullChartView::signalWasSelected);
        view.select();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(visibleFrames(view), 1);
        view.setSelected(false);
        QCOMPARE(visibleFrames(view), 0);

        view.slotThemeChanged(1);
        QCOMPARE(view.chart()->backgroundBrush(), QBrush(QColor(42, 42, 42), Qt::SolidPattern));
        view.slotThemeChanged(0);
        QCOMPARE(view.chart()->backgroundBrush(), QBrush(Qt::white, Qt::SolidPattern));
    }
};

QTEST_MAIN(TestZNullChartView)
#include "tst_znullchartview.moc"
