/*
 * Tests the HX device-parameter singleton by feeding it "KEY=v1,v2" entries and checking each
 * parse result and a one-line summary of what it kept. Because every test shares the one instance,
 * init unloads and reloads it first so earlier rows leave nothing behind. The rows pin down that
 * SR, BW and PR are the only keys it takes, that a later BW list replaces the earlier one, and
 * that a rejected entry leaves the other values alone.
 */
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/HX/SHXDeviceParams.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::EDeviceOptions;
using ZData::TParsedParam;
using ZData::HX::SHXDeviceParams;

namespace {

SHXDeviceParams& params()
{
    return SHXDeviceParams::instance();
}

// One "KEY=v1,v2" entry through the service, as the device manager hands it.
TParsedParam parse(const QString& entry)
{
    // With no '=', indexOf gives -1, so leftRef(-1) makes the whole entry the key. For "=1,2" the
    // key is empty.
    const int equals = entry.indexOf(QLatin1Char('='));
    const QStringRef key = entry.leftRef(equals);
    return params().parseDeviceParam(key, entry.midRef(equals + 1).split(QLatin1Char(',')));
}

template <typename T> QString show(const std::optional<T>& value)
{
    // An unset value prints as "-", so "SR -..-" means neither bound was stored.
    return value ? QString::number(*value) : QStringLiteral("-");
}

QString state()
{
    QStringList bandwidths;
    for (float bw : params().getBandwidths())
        bandwidths << QString::number(double(bw));
    // Builds the single string the rows compare against. For example, "PR=4" alone gives "SR -..-
    // PR 4 BW []".
    return QStringLiteral("SR %1..%2 PR %3 BW [%4]")
        .arg(show(params().getScanRangeMin()), show(params().getScanRangeMax()),
             show(params().getPresetsCount()), bandwidths.join(QLatin1Char(' ')));
}

} // namespace

class TestHXDeviceParams : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Running unload before load resets the shared instance to an empty, loaded state for each
        // test function and data row.
        params().unload();
        params().load();
    }

    void options_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QList<bool>>("ok");
        QTest::addColumn<QString>("expected");
        // Bandwidths come back 1000 times larger than the entry's values: 0.1, 1 and 10 show as
        // 100, 1000 and 10000.
        QTest::newRow("all three") << QStringList{"SR=1000000,6200000000", "BW=0.1,1,10", "PR=10"}
                                   << QList<bool>{true, true, true}
                                   << "SR 1000000..6200000000 PR 10 BW [100 1000 10000]";
        QTest::newRow("without PR and SR")
            << QStringList{"BW=1,2"} << QList<bool>{true} << "SR -..- PR - BW [1000 2000]";
        QTest::newRow("slice points are not its own")
            << QStringList{"PC=255", "RFI=1"} << QList<bool>{false, false} << "SR -..- PR - BW []";
        QTest::newRow("bandwidth replaced")
            << QStringList{"BW=1,2,3", "BW=5"} << QList<bool>{true, true} << "SR -..- PR - BW [5000]";
        // "SR=1" has only one value and is rejected. The PR stored just before it stays.
        QTest::newRow("bad range keeps the others")
            << QStringList{"PR=4", "SR=1"} << QList<bool>{true, false} << "SR -..- PR 4 BW []";
        QTest::newRow("empty key") << QStringList{"=1,2"} << QList<bool>{false} << "SR -..- PR - BW []";
        // "R2" and "QB" hash like "PR": the key text picks the option, not its hash alone.
        QTest::newRow("keys hashing like PR")
            << QStringList{"R2=7", "QB=9"} << QList<bool>{false, false} << "SR -..- PR - BW []";
    }

    void options()
    {
        QFETCH(QStringList, entries);
        QFETCH(QList<bool>, ok);
        QFETCH(QString, expected);
        // Each entry's ok flag is checked in order, and the combined state is checked once after
        // all of them.
        for (int i = 0; i < entries.size(); ++i) {
            const TParsedParam result = parse(entries.at(i));
            QCOMPARE(result.ok, ok.at(i));
        }
        QCOMPARE(state(), expected);
    }

    void reportsTheOption()
    {
        QCOMPARE(parse("SR=1,2").option, EDeviceOptions::SCAN_RANGE);
        QCOMPARE(parse("BW=1").option, EDeviceOptions::BANDWIDTH);
        QCOMPARE(parse("PR=1").option, EDeviceOptions::PRESETS_COUNT);
    }

    // A new connection forgets the last instrument's values; an unload does too.
    void clearAndReload()
    {
        parse("SR=1,2");
        parse("BW=1");
        parse("PR=3");
        params().clearData();
        QCOMPARE(state(), QStringLiteral("SR -..- PR - BW []"));

        parse("PR=3");
        // Unloading also empties the stored values, and after reloading, parsing works again.
        params().unload();
        QCOMPARE(state(), QStringLiteral("SR -..- PR - BW []"));
        params().load();
        QVERIFY(parse("PR=6").ok);
        QCOMPARE(state(), QStringLiteral("SR -..- PR 6 BW []"));
    }

    // Unloaded, the service still parses, and reports the missing parser.
    void unloadedParsesWithAWarning()
    {
        params().unload();
        LogCapture log;
        QVERIFY(parse("BW=2").ok);
        QCOMPARE(state(), QStringLiteral("SR -..- PR - BW [2000]"));
        // Exactly one warning naming the null bandwidth parser is expected for the single BW
        // entry.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_p_bw) != nullptr"), 1);
    }
};

QTEST_GUILESS_MAIN(TestHXDeviceParams)
#include "tst_hxdeviceparams.moc"
