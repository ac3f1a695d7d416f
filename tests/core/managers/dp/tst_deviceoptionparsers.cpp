/*
 * Exercises the option parsers for bandwidths, slice points, preset count, RF inputs and outputs,
 * and scan range. Each parser takes the value references of one reply entry and a pointer to a
 * target it fills, and returns a TParseResult whose ok flag and option report the outcome. Values
 * builds those references and show renders an optional, so one string column can express both
 * "empty" and a number. Targets start with sentinel values so each test can tell an overwritten,
 * an emptied and an untouched target apart, and LogCapture catches the refusal warnings.
 */
#include "core/managers/dp/DPParseBW.h"
#include "core/managers/dp/DPParsePC.h"
#include "core/managers/dp/DPParsePR.h"
#include "core/managers/dp/DPParseRFI.h"
#include "core/managers/dp/DPParseRFO.h"
#include "core/managers/dp/DPParseSR.h"

#include "support/LogCapture.h"

#include <QTest>

using namespace ZData::DP;
using ZData::EDeviceOptions;

namespace {

// The values of one entry as the device manager hands them: references into the reply text, split at
// "," with empty parts kept. A null text stands for an empty value list.
struct Values {
    // The refs point at this object's own text member, so a Values is read where it is built; a
    // copy would keep references to the original's text. Splitting a non-null empty text yields
    // one empty part, while a null text yields none.
    explicit Values(const QString& text) : text(text)
    {
        if (!text.isNull())
            refs = this->text.splitRef(QLatin1Char(','), Qt::KeepEmptyParts);
    }
    QString text;
    QVector<QStringRef> refs;
};

// An optional written as "-" when empty.
template <typename T> QString show(const std::optional<T>& value)
{
    // Decimal digits for a filled optional, for each unsigned width used here.
    return value ? QString::number(*value) : QStringLiteral("-");
}

} // namespace

class TestDeviceOptionParsers : public QObject {
    Q_OBJECT

private slots:
    // Values are read as kHz and stored as Hz: "0.5,3" gives 500 and 3000. 4294967 kHz is
    // 4294967000 Hz, below 2^32 = 4294967296, so it passes, while 4294967.296 kHz is exactly 2^32
    // Hz and is refused. 1e36 kHz is 1e39 Hz, beyond the float maximum of about 3.4e38. An empty
    // part or a text that is not a number fails without a warning.
    void bandwidths_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVector<float>>("expected");
        QTest::addColumn<QString>("warning"); // logged for a refusal, empty where none is
        const QString unusable = QStringLiteral("DPParseBW >> refused bandwidth \"%1\" kHz: not a positive "
                                                "32-bit Hz value");
        QTest::newRow("kHz to Hz") << "0.5,3" << true << QVector<float>{500.0f, 3000.0f} << QString();
        QTest::newRow("one") << "100" << true << QVector<float>{100000.0f} << QString();
        QTest::newRow("largest accepted") << "4294967" << true << QVector<float>{4294967000.0f} << QString();
        QTest::newRow("empty value between") << "0.5,,3" << false << QVector<float>{} << QString();
        QTest::newRow("not a number") << "1,x" << false << QVector<float>{} << QString();
        // A value that converts but is no 32-bit Hz figure refuses the whole list: dropping it would move
        // the entries after it to other positions, and an index names an entry by its position.
        QTest::newRow("zero first") << "0,3" << false << QVector<float>{} << unusable.arg("0");
        QTest::newRow("not a number value") << "1,nan,2" << false << QVector<float>{} << unusable.arg("nan");
        QTest::newRow("infinite") << "inf,3" << false << QVector<float>{} << unusable.arg("inf");
        QTest::newRow("negative infinite") << "-inf,3" << false << QVector<float>{} << unusable.arg("-inf");
        QTest::newRow("negative last") << "3,-5" << false << QVector<float>{} << unusable.arg("-5");
        QTest::newRow("2^32 Hz") << "4294967.296,3" << false << QVector<float>{}
                                 << unusable.arg("4294967.296");
        QTest::newRow("1e15 Hz") << "1e12,3" << false << QVector<float>{} << unusable.arg("1e12");
        QTest::newRow("overflows to inf") << "1e36,3" << false << QVector<float>{} << unusable.arg("1e36");
    }

    // The list is replaced on success and emptied on failure.
    void bandwidths()
    {
        // The list starts with three entries so that a failure visibly empties it. The warning
        // list is compared whole, so a refusal logs exactly one warning and a conversion failure
        // logs none.
        QFETCH(QString, values);
        QFETCH(bool, ok);
        QFETCH(QVector<float>, expected);
        QFETCH(QString, warning);
        QVector<float> list{1.0f, 2.0f, 3.0f};
        const Values v(values);
        LogCapture log;
        const TParseResult result = DPParseBW().parse(v.refs, &list);
        QCOMPARE(result.ok, ok);
        if (ok)
            QCOMPARE(result.option, EDeviceOptions::BANDWIDTH);
        QCOMPARE(list, expected);
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // The pc column is the 16-bit slice-point result and pr the 32-bit preset count: 65536 = 2^16
    // overflows only the first, and 4294967296 = 2^32 overflows both. Only the first value is
    // read, so "50,bad,7" gives 50, while a minus sign, an empty value and a 0x prefix are all
    // refused.
    void singleNumbers_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("pc");
        QTest::addColumn<QString>("pr");
        QTest::newRow("largest 16-bit") << "65535"
                                        << "65535"
                                        << "65535";
        QTest::newRow("beyond 16 bits") << "65536"
                                        << "-"
                                        << "65536";
        QTest::newRow("largest 32-bit") << "4294967295"
                                        << "-"
                                        << "4294967295";
        QTest::newRow("beyond 32 bits") << "4294967296"
                                        << "-"
                                        << "-";
        QTest::newRow("extra values ignored") << "50,bad,7"
                                              << "50"
                                              << "50";
        QTest::newRow("negative") << "-1"
                                  << "-"
                                  << "-";
        QTest::newRow("empty value") << ""
                                     << "-"
                                     << "-";
        QTest::newRow("hexadecimal") << "0x10"
                                     << "-"
                                     << "-";
    }

    // PC and PR take the first value only; a failure leaves the optional empty, not zero.
    void singleNumbers()
    {
        // Both targets start at 9, so "-" afterwards shows that a failure resets the optional
        // instead of leaving it; ok must agree with whether a number is shown.
        QFETCH(QString, values);
        QFETCH(QString, pc);
        QFETCH(QString, pr);
        const Values v(values);
        std::optional<quint16> slice_points = 9;
        std::optional<quint32> presets = 9;
        const TParseResult pc_result = DPParsePC().parse(v.refs, &slice_points);
        const TParseResult pr_result = DPParsePR().parse(v.refs, &presets);
        QCOMPARE(show(slice_points), pc);
        QCOMPARE(show(presets), pr);
        QCOMPARE(pc_result.ok, pc != QLatin1String("-"));
        QCOMPARE(pr_result.ok, pr != QLatin1String("-"));
        if (pc_result.ok)
            QCOMPARE(pc_result.option, EDeviceOptions::MAX_SLICE_POINTS);
        if (pr_result.ok)
            QCOMPARE(pr_result.option, EDeviceOptions::PRESETS_COUNT);
    }

    // Each value is kept as its low byte: 300 is 0x12C and is stored as 0x2C, while -1 and -128
    // become 0xFF and 0x80. 40000 is above 32767, the largest signed 16-bit value, so the whole
    // list is refused and the array emptied.
    void rfBytes_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("low byte of each") << "1,300" << true << QByteArray::fromHex("012c");
        QTest::newRow("signed") << "-1,-128" << true << QByteArray::fromHex("ff80");
        QTest::newRow("beyond signed 16 bits") << "1,40000" << false << QByteArray();
        QTest::newRow("empty value") << "1,,2" << false << QByteArray();
    }

    // RFI and RFO read alike, each reporting its own option.
    void rfBytes()
    {
        // Both arrays start as "old", so an empty array after a failure shows it was cleared; the
        // same refs feed both parsers.
        QFETCH(QString, values);
        QFETCH(bool, ok);
        QFETCH(QByteArray, expected);
        const Values v(values);
        QByteArray inputs("old");
        QByteArray outputs("old");
        const TParseResult in = DPParseRFI().parse(v.refs, &inputs);
        const TParseResult out = DPParseRFO().parse(v.refs, &outputs);
        QCOMPARE(in.ok, ok);
        QCOMPARE(out.ok, ok);
        QCOMPARE(inputs, expected);
        QCOMPARE(outputs, expected);
        if (ok) {
            QCOMPARE(in.option, EDeviceOptions::RF_INPUT);
            QCOMPARE(out.option, EDeviceOptions::RF_OUTPUT);
        }
    }

    // The limits are 64-bit, so 6200000000 Hz passes although it is beyond 2^32. Values after the
    // second are ignored. A single value or an unreadable limit fails silently, while a lower
    // limit above the upper, even by 1 Hz, fails with a warning naming both.
    void scanRange_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("warning"); // logged for a refusal, empty where none is
        QTest::newRow("beyond 32 bits") << "1000000,6200000000"
                                        << "1000000"
                                        << "6200000000" << QString();
        QTest::newRow("third ignored") << "1,2,x"
                                       << "1"
                                       << "2" << QString();
        QTest::newRow("one value") << "1000000"
                                   << "-"
                                   << "-" << QString();
        QTest::newRow("bad upper") << "1000000,x"
                                   << "-"
                                   << "-" << QString();
        QTest::newRow("bad lower") << ",5"
                                   << "-"
                                   << "-" << QString();
        QTest::newRow("lower above upper")
            << "6000,5000"
            << "-"
            << "-"
            << "DPParseSR >> refused scan range 6000..5000: lower limit above the upper";
        QTest::newRow("one Hz downwards")
            << "5001,5000"
            << "-"
            << "-"
            << "DPParseSR >> refused scan range 5001..5000: lower limit above the upper";
        // An instrument on one frequency.
        QTest::newRow("lower equals upper") << "5000,5000"
                                            << "5000"
                                            << "5000" << QString();
        QTest::newRow("one Hz apart") << "5000,5001"
                                      << "5000"
                                      << "5001" << QString();
    }

    // Both limits or neither.
    void scanRange()
    {
        // min and max start at 7 and 8, and after a failure both show "-", so neither keeps its
        // old value. ok is judged from lower alone because the two limits are set together.
        QFETCH(QString, values);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, warning);
        const Values v(values);
        std::optional<quint64> min = 7;
        std::optional<quint64> max = 8;
        LogCapture log;
        const TParseResult result = DPParseSR().parse(v.refs, &min, &max);
        QCOMPARE(show(min), lower);
        QCOMPARE(show(max), upper);
        QCOMPARE(result.ok, lower != QLatin1String("-"));
        if (result.ok)
            QCOMPARE(result.option, EDeviceOptions::SCAN_RANGE);
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // An empty value list fails and leaves what an earlier call filled.
    void emptyListKeepsTargets()
    {
        // Unlike the failures above, which empty their targets, an empty list leaves each of the
        // six targets as it was; the distinct starting values show that no target was touched.
        const QVector<QStringRef> none;
        QVector<float> list{500.0f};
        std::optional<quint16> slice_points = 50;
        std::optional<quint32> presets = 3;
        QByteArray inputs("\x01", 1);
        QByteArray outputs("\x02", 1);
        std::optional<quint64> min = 1;
        std::optional<quint64> max = 2;
        QVERIFY(!DPParseBW().parse(none, &list).ok);
        QVERIFY(!DPParsePC().parse(none, &slice_points).ok);
        QVERIFY(!DPParsePR().parse(none, &presets).ok);
        QVERIFY(!DPParseRFI().parse(none, &inputs).ok);
        QVERIFY(!DPParseRFO().parse(none, &outputs).ok);
        QVERIFY(!DPParseSR().parse(none, &min, &max).ok);
        QCOMPARE(list, QVector<float>{500.0f});
        QCOMPARE(show(slice_points), QStringLiteral("50"));
        QCOMPARE(show(presets), QStringLiteral("3"));
        QCOMPARE(inputs, QByteArray("\x01", 1));
        QCOMPARE(outputs, QByteArray("\x02", 1));
        QCOMPARE(show(min), QStringLiteral("1"));
        QCOMPARE(show(max), QStringLiteral("2"));
    }
};

// Runs the test class under a Qt core application with no GUI.
QTEST_GUILESS_MAIN(TestDeviceOptionParsers)
#include "tst_deviceoptionparsers.moc"
