// The status-bar indicators by rank: the same places whichever page loads first, and no index warnings.
#include "ui/components/StatusBarSlots.h"

#include "support/LogCapture.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

using Ui::Components::StatusBarSlots;

// Each test round builds a fresh window and status bar, so one insertion order cannot leave
// widgets behind for the next.
class TestStatusBarSlots : public QObject {
    Q_OBJECT

private slots:
    // Every order of loading of the calibration, scan-parameter and process indicators.
    void anyOrderSamePlaces()
    {
        // Starts sorted, so next_permutation visits all six orders, from {0,1,2} to {2,1,0},
        // before it returns false and the loop ends.
        QList<int> order{0, 1, 2};
        do {
            // A new capture each round, so the zero-count checks below see only this round's
            // messages.
            LogCapture log;
            QMainWindow window;
            QStatusBar* bar = window.statusBar();
            QLabel calib("calib"), params("params"), process("process");
            struct Item {
                QWidget* widget;
                int rank;
                bool permanent;
            };
            // Only process goes in as permanent; QStatusBar lays permanent widgets to the right of
            // ordinary ones.
            const Item items[] = {{&calib, StatusBarSlots::RANK_CALIB, false},
                                  {&params, StatusBarSlots::RANK_SCAN_PARAMS, false},
                                  {&process, StatusBarSlots::RANK_PROCESS, true}};
            // Inserted in the round's order: order {2,0,1} adds process first, then calib, then
            // params.
            for (int i : order)
                StatusBarSlots::insert(bar, items[i].widget, items[i].rank, items[i].permanent);
            // Shown and exposed so the layout gives the labels real geometry; x positions mean
            // nothing before that.
            window.resize(900, 200);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const auto x = [](const QWidget& w) { return w.geometry().x(); };
            // On failure the message names the order, for example "2 0 1".
            QVERIFY2(x(calib) < x(params) && x(params) < x(process),
                     qPrintable(QStringLiteral("%1 %2 %3").arg(order[0]).arg(order[1]).arg(order[2])));
            QCOMPARE(log.count("QStatusBar::"), 0);

            // Taken out and put back: the same place again.
            StatusBarSlots::remove(bar, &params);
            QVERIFY(params.isHidden());
            StatusBarSlots::insert(bar, &params, StatusBarSlots::RANK_SCAN_PARAMS);
            // Polled, because the relayout after re-insertion may only happen once pending events
            // are processed.
            QTRY_VERIFY(x(calib) < x(params) && x(params) < x(process));
            QCOMPARE(log.count("QStatusBar::"), 0);
        } while (std::next_permutation(order.begin(), order.end()));
    }
};

QTEST_MAIN(TestStatusBarSlots)
#include "tst_statusbarslots.moc"
