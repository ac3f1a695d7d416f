/*
 * Checks the device-parameter singleton by feeding it option lines and then reading back what its
 * getters hold. Each key and value string goes through parseDeviceParam, which returns an ok flag
 * and the option it set. The test then renders the stored values as text and compares that text
 * with the expected column. A second test checks that clearData empties every stored value and
 * writes a debug log line.
 */
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/TQ/STQDeviceParams.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::EDeviceOptions;
using ZData::TQ::STQDeviceParams;

class TestTQDeviceParams : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The singleton keeps its values between test runs, and init runs before each data row, so
        // unloading and reloading here gives each row empty state; a rejected SR row relies on
        // this to read "-..-".
        STQDeviceParams::instance().unload();
        STQDeviceParams::instance().load();
    }

    // The reflectometer's option lines, each parsed alone.
    void optionLines_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("stored");
        const int none = 0;
        QTest::newRow("scan range") << "SR"
                                    << "1000000,6200000000" << true << int(EDeviceOptions::SCAN_RANGE)
                                    << "1000000..6200000000";
        QTest::newRow("scan range not a number") << "SR"
                                                 << "x,6200000000" << false << none << "-..-";
        QTest::newRow("scan range of one value") << "SR"
                                                 << "1000000" << false << none << "-..-";
        // The stored column shows each value scaled by 1000, so 1,10,100 reads back as 1000 10000
        // 100000.
        QTest::newRow("bandwidths") << "BW"
                                    << "1,10,100" << true << int(EDeviceOptions::BANDWIDTH)
                                    << "1000 10000 100000";
        QTest::newRow("presets") << "PR"
                                 << "4" << true << int(EDeviceOptions::PRESETS_COUNT) << "4";
        // No readback branch handles this key, so the text stays empty and matches the "" column.
        QTest::newRow("an option of another class") << "PC"
                                                    << "255" << false << none << "";
    }

    void optionLines()
    {
        QFETCH(QString, key);
        QFETCH(QString, values);
        QFETCH(bool, ok);
        QFETCH(int, option);
        QFETCH(QString, stored);
        STQDeviceParams& params = STQDeviceParams::instance();
        // midRef(0) covers the whole string, so "1000000,6200000000" splits into two refs.
        const ZData::TParsedParam result =
            params.parseDeviceParam(key.midRef(0), values.midRef(0).split(','));
        QCOMPARE(result.ok, ok);
        // The option is compared only on success, so failing rows can carry the placeholder none.
        if (ok)
            QCOMPARE(int(result.option), option);
        QString text;
        if (key == "SR") {
            const auto& min = params.getScanRangeMin();
            const auto& max = params.getScanRangeMax();
            // An absent optional prints "-".
            text =
                QString("%1..%2").arg(min ? QString::number(*min) : "-", max ? QString::number(*max) : "-");
        } else if (key == "BW") {
            QStringList bandwidths;
            for (float bw : params.getBandwidths())
                bandwidths << QString::number(double(bw));
            text = bandwidths.join(' ');
        } else if (key == "PR") {
            text = QString::number(params.getPresetsCount().value_or(0));
        }
        QCOMPARE(text, stored);
    }

    // Every value is forgotten by clearData, and the life-cycle lines name this class.
    void clearData()
    {
        STQDeviceParams& params = STQDeviceParams::instance();
        const QStringList lines{"SR", "1000000,6200000000", "BW", "1", "PR", "3"};
        // The list holds key, value pairs, so the loop steps by 2.
        for (int i = 0; i < lines.size(); i += 2)
            QVERIFY(params.parseDeviceParam(lines[i].midRef(0), lines[i + 1].midRef(0).split(',')).ok);
        // The capture is created before clearData so it records that call's log line.
        LogCapture log;
        params.clearData();
        QVERIFY(log.contains(QtDebugMsg, "STQDeviceParams >> ZData::TQ::STQDeviceParams::clearData.."));
        QVERIFY(!params.getScanRangeMin() && !params.getScanRangeMax());
        QVERIFY(!params.getPresetsCount());
        QVERIFY(params.getBandwidths().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTQDeviceParams)
#include "tst_tqdeviceparams.moc"
