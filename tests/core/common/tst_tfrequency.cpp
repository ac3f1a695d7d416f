/*
 * Tests TFrequency: construction from a value and an optional multiplier, reading the value back
 * in hertz and megahertz, the four ordering operators including NaN operands, and assignment.
 */
#include "core/common/TFrequency.h"

#include <QTest>
#include <limits>

using ZCore::TFrequency;

class TestTFrequency : public QObject {
    Q_OBJECT

private slots:
    void construction()
    {
        // The second argument scales the first to hertz: 8800 × 1000000 gives 8.8e9 Hz, which
        // mhz() reads back as 8800.
        const TFrequency limit(8800, 1000000);
        QCOMPARE(limit.hz(), 8.8e9);
        QCOMPARE(limit.mhz(), 8800.0);
        // 0.5 × 1000 gives 500 Hz. A single argument is taken as hertz, and both zero() and the
        // default constructor give 0.
        QCOMPARE(TFrequency(0.5, 1000).hz(), 500.0);
        QCOMPARE(TFrequency(1234.5).hz(), 1234.5);
        QCOMPARE(TFrequency::zero().hz(), 0.0);
        QCOMPARE(TFrequency().hz(), 0.0);
    }

    void compare_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<bool>("less");
        QTest::addColumn<bool>("greater");
        QTest::addColumn<bool>("lessEqual");
        QTest::addColumn<bool>("greaterEqual");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("less") << 1e6 << 2e6 << true << false << true << false;
        QTest::newRow("greater") << 3e6 << 2e6 << false << true << false << true;
        QTest::newRow("equal") << 2e6 << 2e6 << false << false << true << true;
        // With NaN on either side, < and > are false, yet <= and >= are both true.
        QTest::newRow("nan left") << nan << 2e6 << false << false << true << true;
        QTest::newRow("nan right") << 2e6 << nan << false << false << true << true;
    }

    void compare()
    {
        QFETCH(double, left);
        QFETCH(double, right);
        const TFrequency a(left);
        const TFrequency b(right);
        QTEST(a < b, "less");
        QTEST(a > b, "greater");
        QTEST(a <= b, "lessEqual");
        QTEST(a >= b, "greaterEqual");
    }

    void assignment()
    {
        TFrequency a(5.0);
        const TFrequency b(7.0);
        a = b;
        QCOMPARE(a.hz(), 7.0);
        TFrequency& self = a;
        // Assigning the object to itself through a reference must keep its value.
        a = self;
        QCOMPARE(a.hz(), 7.0);
    }
};

QTEST_GUILESS_MAIN(TestTFrequency)
#include "tst_tfrequency.moc"
