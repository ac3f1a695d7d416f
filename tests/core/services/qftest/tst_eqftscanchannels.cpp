/*
 * Checks how EnumPrinter names each EQFTScanChannels value. The three known channels print their
 * names and log nothing. An out-of-range value prints as its number and logs exactly one warning
 * that names the enum type. LogCapture collects the messages logged while each row runs.
 */
#include "core/services/qftest/EQFTScanChannels.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::QFT::EQFTScanChannels;

class TestEQFTScanChannels : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::newRow("0") << 0 << "Reflected"
                           << "";
        QTest::newRow("1") << 1 << "Incident"
                           << "";
        QTest::newRow("2") << 2 << "Transmitted"
                           << "";
        QTest::newRow("3") << 3 << "3"
                           << "EnumPrinter >> got unknown value of [ enum ZData::QFT::EQFTScanChannels ]: 3";
    }

    void names()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QFETCH(QString, warning);
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(EQFTScanChannels(value)), name);
        // An empty warning column means no warning at all, not a single empty message.
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }
};

QTEST_GUILESS_MAIN(TestEQFTScanChannels)
#include "tst_eqftscanchannels.moc"
