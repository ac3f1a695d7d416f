// The points of a spectrum range assembled slice by slice, and the slices it cuts.
#include "core/services/kmo/ds/KMODataScanAccumulator.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::KMO::EKMORangeNo;
using ZData::KMO::DS::KMODataScanAccumulator;
using ZData::KMO::DS::KMORangeSliced;
using ZData::KMO::DS::KMOScanPoint;

namespace {

// count points whose level tells their position: level = -(first + i).
QVector<KMOScanPoint> slice(int first, int count)
{
    QVector<KMOScanPoint> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = {float(100 + first + i), -float(first + i)};
    return points;
}

// The accumulator of a range of that many points. It only keeps the data scan's pointer, so none is given
// (the missing service is reported and the accumulator works all the same).
std::unique_ptr<KMODataScanAccumulator> accumulator(quint16 points)
{
    auto acc = std::make_unique<KMODataScanAccumulator>(nullptr, EKMORangeNo::SECOND);
    acc->getRangeSliced()->setPoints(points, false);
    return acc;
}

bool holds(const QVector<KMOScanPoint>& data, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (data.at(i).freq != float(100 + i) || data.at(i).level != -float(i))
            return false;
    return true;
}

bool zero(const QVector<KMOScanPoint>& data, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (data.at(i).freq != 0.0f || data.at(i).level != 0.0f)
            return false;
    return true;
}

} // namespace

class TestKMODataScanAccumulator : public QObject {
    Q_OBJECT

private slots:
    void identity()
    {
        LogCapture log;
        KMODataScanAccumulator acc(nullptr, EKMORangeNo::FOURTH);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_kmo_ds) != nullptr"), 1);
        QCOMPARE(acc.tag(), QStringLiteral("KMODataScanAccumulator [ EKMORangeNo::FOURTH ]"));
        QVERIFY(acc.getRangeSliced());
        QCOMPARE(acc.getRangeSliced()->getRangeNo(), EKMORangeNo::FOURTH);
        QVERIFY(acc.getData().capacity() >= 1000);
        QVERIFY(!acc.hasData());
    }

    // A slice into an empty vector leaves (0, 0) before it.
    void sliceIntoEmpty()
    {
        auto acc = accumulator(500);
        acc->addSlice(slice(100, 100), 100, 100);
        QVERIFY(acc->hasData());
        QCOMPARE(acc->getData().size(), 200);
        QVERIFY(zero(acc->getData(), 0, 100));
        QVERIFY(holds(acc->getData(), 100, 100));
    }

    // Five slices of 100 build the range; a second pass replaces the values at their indices only.
    void fiveSlices()
    {
        auto acc = accumulator(500);
        for (int k = 0; k < 5; ++k) {
            acc->addSlice(slice(100 * k, 100), quint16(100 * k), 100);
            QCOMPARE(acc->getData().size(), 100 * (k + 1));
        }
        QVERIFY(holds(acc->getData(), 0, 500));
        QVector<KMOScanPoint> again(100, KMOScanPoint{1.0f, 2.0f});
        acc->addSlice(again, 200, 100);
        QCOMPARE(acc->getData().size(), 500);
        QVERIFY(holds(acc->getData(), 0, 200));
        QCOMPARE(acc->getData().at(250).level, 2.0f);
        QVERIFY(holds(acc->getData(), 300, 200));
    }

    // Slices the range cannot hold are cut to what fits, never written past it, with one warning until
    // the next clear.
    void cutSlices_data()
    {
        QTest::addColumn<int>("range_points");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("warning");
        QTest::newRow("start near 65535")
            << 1000 << 100 << 65500 << 100 << 0
            << "start 65500, count 100, points given 100, range points 1000, kept 0";
        QTest::newRow("past the range")
            << 500 << 100 << 450 << 100 << 500
            << "start 450, count 100, points given 100, range points 500, kept 50";
        QTest::newRow("more than asked")
            << 1000 << 1020 << 0 << 1020 << 1000
            << "start 0, count 1020, points given 1020, range points 1000, kept 1000";
        QTest::newRow("fewer points than the count")
            << 1000 << 10 << 0 << 20 << 10
            << "start 0, count 20, points given 10, range points 1000, kept 10";
        QTest::newRow("fits") << 1000 << 1000 << 0 << 1000 << 1000 << "";
        QTest::newRow("nothing") << 1000 << 0 << 0 << 0 << 0 << "";
    }

    void cutSlices()
    {
        QFETCH(int, range_points);
        QFETCH(int, given);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, size);
        QFETCH(QString, warning);
        auto acc = accumulator(quint16(range_points));
        LogCapture log;
        acc->addSlice(slice(start, given), quint16(start), quint16(count));
        QCOMPARE(acc->getData().size(), size);
        QVERIFY(acc->hasData());
        const QStringList expected =
            warning.isEmpty()
                ? QStringList()
                : QStringList{"KMODataScanAccumulator [ EKMORangeNo::SECOND ] >> slice cut: " + warning};
        QCOMPARE(log.texts(QtWarningMsg), expected);
        if (size > start)
            QVERIFY(holds(acc->getData(), start, size - start));

        acc->addSlice(slice(start, given), quint16(start), quint16(count));
        QCOMPARE(log.texts(QtWarningMsg), expected);
        acc->clear();
        acc->addSlice(slice(start, given), quint16(start), quint16(count));
        QCOMPARE(log.count(QtWarningMsg), expected.size() * 2);
    }

    void clear()
    {
        auto acc = accumulator(1000);
        acc->addSlice(slice(0, 1000), 0, 1000);
        acc->clear();
        QVERIFY(acc->getData().isEmpty());
        QVERIFY(!acc->hasData());
        // Room stays for the next pass.
        QVERIFY(acc->getData().capacity() >= 1000);
    }
};

QTEST_GUILESS_MAIN(TestKMODataScanAccumulator)
#include "tst_kmodatascanaccumulator.moc"
