/*
 * Checks that EnumPrinter turns device-class, chart-corner and update-channel values into their
 * names or display names, and that a value outside its enum prints as its plain number together
 * with exactly one warning. printers_data builds one row per value. print dispatches on the row's
 * printer column to the matching EnumPrinter overload. printers compares the returned text and the
 * warnings that a LogCapture collected while the call ran.
 */
#include "core/common/EChartArrangeCorners.h"
#include "core/common/EDeviceClasses.h"
#include "core/common/EUpdateChannel.h"

#include "support/LogCapture.h"

#include <QTest>

namespace {

// Selects which EnumPrinter overload print calls; the rows store it as an int because the data
// column is declared as int.
enum Printer { DeviceClassName, DeviceClassDisplayName, CornerName, ChannelName };

// Casts the raw int straight to the chosen enum, so out-of-range values such as -1 or 6 reach the
// printer unchanged; a printer value outside the four cases returns an empty string.
QString print(int printer, int value)
{
    switch (printer) {
    case DeviceClassName:
        return EnumPrinter::toString(ZData::EDeviceClasses(value));
    case DeviceClassDisplayName:
        return EnumPrinter::toDisplayName(ZData::EDeviceClasses(value));
    case CornerName:
        return EnumPrinter::toString(ZCommon::EChartArrangeCorners(value));
    case ChannelName:
        return EnumPrinter::toString(ZApp::Updater::EUpdateChannel(value));
    }
    return {};
}

// Builds the exact warning the printer must emit for an unknown value, e.g.
// ("ZData::EDeviceClasses", 6) gives the fixed prefix followed by "[ enum ZData::EDeviceClasses ]:
// 6".
QString unknownLine(const char* type, int value)
{
    return QStringLiteral("EnumPrinter >> got unknown value of [ enum %1 ]: %2")
        .arg(QLatin1String(type))
        .arg(value);
}

} // namespace

class TestEnumPrinter : public QObject {
    Q_OBJECT

private slots:
    void printers_data()
    {
        QTest::addColumn<int>("printer");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning");

        // Indexed by enum value, so the loop pairs value v with names[v] and displayNames[v]; an
        // empty warning column means no warning may be logged at all.
        const char* names[] = {"DEFAULT", "VNA_TQ", "VNA_HX", "VNA_QF_TEST", "KMO", "BEX"};
        const char* displayNames[] = {"Default",    "Tovrek VNA TQ", "Tovrek VNA HX", "Tovrek VNA-QF [TEST]",
                                      "Tovrek KMO", "Tovrek BEX"};
        for (int v = 0; v < 6; ++v) {
            QTest::addRow("class %d", v) << int(DeviceClassName) << v << names[v] << QString();
            QTest::addRow("class display %d", v)
                << int(DeviceClassDisplayName) << v << displayNames[v] << QString();
        }
        // The first value past each end of the enum falls back to its number as text, for toString
        // and toDisplayName alike.
        QTest::newRow("class 6") << int(DeviceClassName) << 6 << "6"
                                 << unknownLine("ZData::EDeviceClasses", 6);
        QTest::newRow("class -1") << int(DeviceClassName) << -1 << "-1"
                                  << unknownLine("ZData::EDeviceClasses", -1);
        QTest::newRow("class display -1")
            << int(DeviceClassDisplayName) << -1 << "-1" << unknownLine("ZData::EDeviceClasses", -1);
        QTest::newRow("class display 6")
            << int(DeviceClassDisplayName) << 6 << "6" << unknownLine("ZData::EDeviceClasses", 6);

        const char* corners[] = {"UL", "UR", "BL", "BR"};
        for (int v = 0; v < 4; ++v)
            QTest::addRow("corner %d", v) << int(CornerName) << v << corners[v] << QString();
        QTest::newRow("corner -1") << int(CornerName) << -1 << "-1"
                                   << unknownLine("ZCommon::EChartArrangeCorners", -1);
        QTest::newRow("corner 4") << int(CornerName) << 4 << "4"
                                  << unknownLine("ZCommon::EChartArrangeCorners", 4);

        // Only 0 and 1 have channel names, so 2 is already the first unknown value.
        QTest::newRow("channel 0") << int(ChannelName) << 0 << "dev" << QString();
        QTest::newRow("channel 1") << int(ChannelName) << 1 << "release" << QString();
        QTest::newRow("channel 2") << int(ChannelName) << 2 << "2"
                                   << unknownLine("ZApp::Updater::EUpdateChannel", 2);
    }

    void printers()
    {
        QFETCH(int, printer);
        QFETCH(int, value);
        QFETCH(QString, expected);
        QFETCH(QString, warning);

        // Created before the call so that it records every warning print emits; the comparison
        // then demands exactly one line or none.
        const LogCapture log;
        QCOMPARE(print(printer, value), expected);
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }
};

QTEST_GUILESS_MAIN(TestEnumPrinter)
#include "tst_enumprinter.moc"
