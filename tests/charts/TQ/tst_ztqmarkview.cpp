// Reflectometer marks on the class's chart views, with a stored trace shown beside the live sweep: the
// mark on its view, keys and drags on the view's series, the view's chart type changes, and chains
// between two views.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/STQMarkMoveDTF.h"
#include "charts/TQ/marks/STQMarkMoveFreq.h"
#include "charts/TQ/marks/STQMarkSourceTrace.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarkState.h"
#include "core/common/Logger.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"

#include "support/AppHarness.h"
#include "support/LogCapture.h"
#include "support/PresetViews.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <memory>

using namespace ZChart::TQ;
using ZData::EDeviceClasses;
using ZData::TQ::STQTraces;
using ZData::TQ::TrM::TQTraceData;
using T = ETQChartType;
using M = ETQMarkType;

namespace {

// 1001 points over 1000 .. 3000 MHz whose reflection grows from 0.1 to 0.6.
std::unique_ptr<TQTraceData> rampTrace()
{
    auto trace = std::make_unique<TQTraceData>(ZCore::TFrequency(1e9), ZCore::TFrequency(3e9), 1001);
    for (int k = 0; k < 1001; ++k)
        trace->getData().append(
            ZData::TScanPoint{quint64(1000000000LL + 2000000LL * k), {0.1F + k / 2000.0F, 0.0F}});
    trace->generateMemoryName();
    return trace;
}

// A drag over the series point at the index with the buttons held.
void dragTo(ZTQChartView& view, ZTQMark* mark, quint16 series_idx, int index, Qt::MouseButtons buttons)
{
    const QPointF point = view.pointAt(series_idx, index);
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    event.setScenePos(view.chart()->mapToScene(view.chart()->mapToPosition(point, view.getMainSeries())));
    event.setButtons(buttons);
    view.scene()->sendEvent(mark, &event);
}

void pressKey(ZTQMark* mark, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    mark->scene()->sendEvent(mark, &event);
}

} // namespace

class TestZTQMarkView : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<ZTQChartView>> _views;
    QList<QPointer<ZTQMark>> _marks;

    ZTQChartView& view(int index) { return _views->at(index); }

    // On the view, numbered, on the series.
    ZTQMark* mark(int view_index, quint16 number, quint16 series_idx)
    {
        auto* made = new ZTQMark(&view(view_index));
        made->setNumber(number);
        made->setSeriesIdx(series_idx, false);
        _marks << made;
        return made;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        ZCore::Logger::instance().setDataDir(_dir.path());
        QVERIFY(ZCore::Logger::instance().init());
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZTQChartView>>(EDeviceClasses::VNA_TQ);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(STQTraces::instance().getTracesStore());
        QVERIFY(STQTraces::instance().getTracesStore()->addTrace(rampTrace()));
        for (int index = 0; index < 2; ++index) {
            // Wider than the trace has points: a drag, which lands on a whole pixel, can reach each of them.
            view(index).resize(1400, 480);
            view(index).show();
            QVERIFY(QTest::qWaitForWindowExposed(&view(index)));
            QVERIFY(view(index).isValidSeriesIndex(1));
        }
        auto& range = *ZData::TQ::STQDataScan::instance().getRangeSliced();
        range.setStop(ZCore::TFrequency(300e6), false);
        range.setStart(ZCore::TFrequency(100e6), false);
        range.setPoints(201, false);
    }

    void cleanup()
    {
        for (const QPointer<ZTQMark>& made : qAsConst(_marks))
            delete made.data();
        _marks.clear();
        view(0).setChartType(quint16(T::LOG_MAG));
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    // The mark joins its view's scene as its child, names its corner, and takes only the view's series.
    void markOnView()
    {
        ZTQMark* made = mark(0, 9, 1);
        QCOMPARE(made->parent(), &view(0));
        QCOMPARE(made->scene(), view(0).scene());
        QCOMPARE(made->getChartView(), &view(0));
        QCOMPARE(made->tag(), QStringLiteral("ZTQMark [ UL ][ 9 ]"));
        QCOMPARE(made->getName(), QStringLiteral("M10"));
        QVERIFY(dynamic_cast<STQMarkSourceTrace*>(made->getSource()));
        const LogCapture log;
        made->setSeriesIdx(2, false);
        QCOMPARE(log.count(QtWarningMsg, "ZTQMark [ UL ][ 9 ] >> failed to set series idx: 2"), 1);
        QCOMPARE(made->getSeriesIndex(), quint16(1));
    }

    // Right steps one point of the trace; a left drag takes the nearest point; a right drag nothing.
    void keysAndDrag()
    {
        ZTQMark* made = mark(0, 0, 1);
        made->getMove()->moveTo(2000.0);
        QCOMPARE(made->getMove()->getIndex(), 500);
        QCOMPARE(made->getPoint(), view(0).pointAt(1, 500));
        pressKey(made, Qt::Key_Right);
        QCOMPARE(made->getMove()->getIndex(), 501);
        QCOMPARE(made->getState()->getFreq().mhz(), 2002.0);
        dragTo(view(0), made, 1, 700, Qt::LeftButton);
        QCOMPARE(made->getMove()->getIndex(), 700);
        dragTo(view(0), made, 1, 300, Qt::RightButton);
        QCOMPARE(made->getMove()->getIndex(), 700);
        QVERIFY(made->isVisible());
        QCOMPARE(made->getValueText(), QStringLiteral("LMg:        -6.94 dB\nPh:            0.00°"));
    }

    // M2 dragged on the trace of one view moves the M2 on the live sweep of another to the same ratio of
    // its own range; a max_value M2 there pulls the dragged one back to its place.
    void chainsBetweenViews()
    {
        ZTQMark* dragged = mark(0, 1, 1);
        ZTQMark* partner = mark(1, 1, 0);
        dragged->setChained(true);
        partner->setChained(true);
        dragTo(view(0), dragged, 1, 550, Qt::LeftButton);
        QCOMPARE(dragged->getMove()->axisRatio(), 0.55);
        QCOMPARE(partner->getMove()->getIndex(), 110);

        ZTQMark* fixed = mark(1, 1, 1);
        fixed->setType(quint16(M::MAX_VALUE));
        fixed->getMove()->setIndex(300);
        fixed->getMove()->moveBy(0);
        fixed->setChained(true);
        dragTo(view(0), dragged, 1, 800, Qt::LeftButton);
        QCOMPARE(fixed->getMove()->getIndex(), 300);
        QCOMPARE(dragged->getMove()->getIndex(), 300);
    }

    // Delete on the view's mark asks for its removal; a receiver that deletes it at once leaves nothing
    // of it touched.
    void deleteRequestsRemoval()
    {
        QPointer<ZTQMark> made = mark(0, 0, 1);
        int requests = 0;
        connect(made.data(), &ZTQMark::signalRequestingRemove, this, [&requests](ZTQMark* target) {
            ++requests;
            delete target;
        });
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        view(0).scene()->sendEvent(made.data(), &release);
        QCOMPARE(requests, 1);
        QVERIFY(made.isNull());
    }

    // The view's change to a chart that does not offer the mark's type makes it a trace mark on the DTF
    // strategies; back on LOG_MAG it keeps trace. Last: the change fits the X axis to the live range.
    void chartTypeChange()
    {
        ZTQMark* made = mark(0, 0, 1);
        made->setType(quint16(M::LMAG));
        QSignalSpy updated(made, &ZTQMark::signalUpdated);
        view(0).setChartType(quint16(T::DTF));
        QCOMPARE(made->getType(), quint16(M::TRACE));
        QVERIFY(updated.count() >= 1);
        QVERIFY(dynamic_cast<STQMarkMoveDTF*>(made->getMove()));
        view(0).setChartType(quint16(T::LOG_MAG));
        QCOMPARE(made->getType(), quint16(M::TRACE));
        QVERIFY(dynamic_cast<STQMarkMoveFreq*>(made->getMove()));
    }
};

QTEST_MAIN(TestZTQMarkView)
#include "tst_ztqmarkview.moc"
