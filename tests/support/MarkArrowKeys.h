#pragma once

#include "charts/abstract/marks/AMark.h"
#include "charts/abstract/marks/AMarkMove.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The arrow keys of a movable mark of any mode, sent straight to the mark item.
namespace MarkArrowKeys {

// Sends the key event to the mark; whether the mark took it.
inline bool send(ZChart::Marks::AMark& mark, QEvent::Type type, int key, bool auto_repeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
    event.setAccepted(false);
    mark.scene()->sendEvent(&mark, &event);
    return event.isAccepted();
}

// Right moves one point; held (auto-repeated presses), the step grows by one on every timeout of the
// accelerating interval, which is shortened here; the release of the key brings the step back to one.
// The mark must be movable, with at least twenty points on each side of its index.
inline void checkAcceleratingSteps(ZChart::Marks::AMark& mark)
{
    constexpr int INTERVAL_MS = 200;
    constexpr int TIMEOUT_MS = 5000;
    mark.setAccelInterval(INTERVAL_MS);
    QVERIFY(mark.markMove());
    const int start = mark.markMove()->getIndex();
    QSignalSpy moved(&mark, &ZChart::Marks::AMark::signalChangedPos);

    QVERIFY(send(mark, QEvent::KeyPress, Qt::Key_Right));
    QCOMPARE(mark.markMove()->getIndex(), start + 1);
    QCOMPARE(moved.count(), 1);
    QVERIFY(send(mark, QEvent::KeyRelease, Qt::Key_Right));
    QCOMPARE(mark.getStep(), 1);

    // The first auto-repeat still moves one point and starts the acceleration.
    QVERIFY(send(mark, QEvent::KeyPress, Qt::Key_Right));
    QVERIFY(send(mark, QEvent::KeyPress, Qt::Key_Right, true));
    QCOMPARE(mark.markMove()->getIndex(), start + 3);
    QTRY_VERIFY_WITH_TIMEOUT(mark.getStep() >= 2, TIMEOUT_MS);
    int step = mark.getStep();
    QVERIFY(send(mark, QEvent::KeyPress, Qt::Key_Right, true));
    QCOMPARE(mark.markMove()->getIndex(), start + 3 + step);
    const int before = mark.markMove()->getIndex();
    QTRY_VERIFY_WITH_TIMEOUT(mark.getStep() > step, TIMEOUT_MS);
    step = mark.getStep();
    // An auto-repeated release is part of the hold.
    QVERIFY(send(mark, QEvent::KeyRelease, Qt::Key_Right, true));
    QVERIFY(mark.getStep() >= step);
    step = mark.getStep();
    QVERIFY(send(mark, QEvent::KeyPress, Qt::Key_Left, true));
    QCOMPARE(mark.markMove()->getIndex(), before - step);

    // Released for good: one point again.
    QVERIFY(send(mark, QEvent::KeyRelease, Qt::Key_Left));
    QCOMPARE(mark.getStep(), 1);
    const int released = mark.markMove()->getIndex();
    QVERIFY(send(mark, QEvent::KeyPress, Qt::Key_Right));
    QCOMPARE(mark.markMove()->getIndex(), released + 1);
    QVERIFY(send(mark, QEvent::KeyRelease, Qt::Key_Right));
    QCOMPARE(mark.getStep(), 1);
    // Two intervals later the step has not grown: the release stopped the acceleration.
    QTimer intervals;
    intervals.setInterval(INTERVAL_MS);
    QSignalSpy ticks(&intervals, &QTimer::timeout);
    intervals.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, TIMEOUT_MS);
    QCOMPARE(mark.getStep(), 1);
}

} // namespace MarkArrowKeys
