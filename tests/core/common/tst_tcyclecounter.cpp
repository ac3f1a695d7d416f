/*
 * Tests TCycleCounter, whose next() advances an index and resets it to 0 when it reaches the
 * count, returning true only on the call that wraps.
 */
#include "core/common/TCycleCounter.h"

#include <QTest>

using ZCore::TCycleCounter;

class TestTCycleCounter : public QObject {
    Q_OBJECT

private slots:
    void wraps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<bool>>("wraps");
        // With count 3, the first two calls move the index to 1 and 2, and the third wraps it to 0
        // and returns true. A count of 0 behaves like 1, so every call wraps.
        QTest::newRow("three") << 3 << QVector<bool>{false, false, true, false, false, true};
        QTest::newRow("one") << 1 << QVector<bool>{true, true, true};
        QTest::newRow("zero") << 0 << QVector<bool>{true, true};
        QTest::newRow("four") << 4 << QVector<bool>{false, false, false, true, false};
    }

    void wraps()
    {
        QFETCH(int, count);
        QFETCH(QVector<bool>, wraps);
        TCycleCounter counter;
        QCOMPARE(counter.setCount(count), count);
        QCOMPARE(counter.count(), count);
        QCOMPARE(counter.index(), 0);
        for (int i = 0; i < wraps.size(); ++i) {
            QCOMPARE(counter.next(), wraps.at(i));
            // The expected index is 0 after a wrap and otherwise i + 1 modulo the count, with 0
            // treated as 1.
            QCOMPARE(counter.index(), wraps.at(i) ? 0 : (i + 1) % qMax(count, 1));
        }
    }

    void countChangeKeepsIndex()
    {
        TCycleCounter counter;
        counter.setCount(4);
        counter.next();
        counter.next();
        // Shrinking the count leaves the index at 2, past the new count, and the next call wraps.
        counter.setCount(2);
        QCOMPARE(counter.index(), 2);
        QVERIFY(counter.next());
        QCOMPARE(counter.index(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTCycleCounter)
#include "tst_tcyclecounter.moc"
