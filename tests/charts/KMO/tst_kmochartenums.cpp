// The spectrum chart enumerations' printers in both languages, and the unknown-value warning.
#include "charts/KMO/EKMOChartTargetLabels.h"
#include "charts/KMO/EKMOChartTargetUnits.h"
#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/EKMOMarkType.h"

#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QTest>
#include <functional>

using namespace ZChart::KMO;

namespace {

using Printer = std::function<QString(quint16)>;

// One printer, its enumeration's name in the unknown-value warning and its texts in both languages,
// indexed by value.
struct Table {
    // Appears in the row tags as the first word, so each row shows which enumeration it tests.
    const char* name;
    // Casts the raw number to the enumeration before printing, so the tests can also pass values
    // that no enumerator names.
    Printer print;
    // The fully qualified name expected inside the unknown-value warning.
    const char* type;
    // The list's size is the count of known values; the unknown-value rows use it as the first
    // value past the table.
    QStringList english;
    QStringList russian;
};

// A function-local static is built once, so the index stored in a data row points at the same
// entry when the test function runs.
const std::vector<Table>& tables()
{
    static const std::vector<Table> all = {
        {"chart type",
         [](quint16 v) { return EnumPrinter::toString(EKMOChartType(v)); },
         "ZChart::KMO::EKMOChartType",
         {"Spectrum"},
         {"Спектр"}},
        {"mark type",
         [](quint16 v) { return EnumPrinter::toString(EKMOMarkType(v)); },
         "ZChart::KMO::EKMOMarkType",
         {"Auto", "Min.", "Max."},
         {"Авто", "Мин.", "Макс."}},
        {"target units",
         [](quint16 v) { return EnumPrinter::toString(EKMOChartTargetUnits(v)); },
         "ZChart::KMO::EKMOChartTargetUnits",
         {"MHz"},
         {"МГц"}},
        {"target labels",
         [](quint16 v) { return EnumPrinter::toString(EKMOChartTargetLabels(v)); },
         "ZChart::KMO::EKMOChartTargetLabels",
         {"Frequency"},
         {"Частота"}},
    };
    return all;
}

} // namespace

class TestKMOChartEnums : public QObject {
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("language");
        // One row per table and language, tagged like "mark type ru".
        for (int i = 0; i < int(tables().size()); ++i)
            for (const char* language : {"en", "ru"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tables()[i].name, language)))
                    << i << QString::fromLatin1(language);
    }

    // Every value in the language just loaded; no warning.
    void texts()
    {
        QFETCH(int, table);
        QFETCH(QString, language);
        const Table& entry = tables()[size_t(table)];
        // The language is switched before printing because the printed texts depend on the loaded
        // language.
        TqsTest::useLanguage(language);
        const QStringList& expected = language == QLatin1String("en") ? entry.english : entry.russian;
        const LogCapture log;
        // Covers values 0 up to size minus one, so every known value is checked in order.
        for (int value = 0; value < expected.size(); ++value)
            QCOMPARE(entry.print(quint16(value)), expected[value]);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // The first value past each table, and the largest: the number after the EnumPrinter warning.
    void unknownValues_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("value");
        for (int i = 0; i < int(tables().size()); ++i) {
            // For example, mark type has three texts, so 3 is its first unknown value.
            const int past = tables()[size_t(i)].english.size();
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tables()[i].name).arg(past))) << i << past;
            // 65535 is the largest value a quint16 can hold.
            QTest::newRow(qPrintable(QStringLiteral("%1 65535").arg(tables()[i].name))) << i << 65535;
        }
    }

    void unknownValues()
    {
        QFETCH(int, table);
        QFETCH(int, value);
        const Table& entry = tables()[size_t(table)];
        TqsTest::useLanguage(QStringLiteral("en"));
        const LogCapture log;
        // An unknown value comes back as its decimal number, for example "3".
        QCOMPARE(entry.print(quint16(value)), QString::number(value));
        // Exactly one warning is expected, with nothing else logged at that level.
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{QStringLiteral("EnumPrinter >> got unknown value of [ enum %1 ]: %2")
                                 .arg(QLatin1String(entry.type))
                                 .arg(value)});
    }
};

QTEST_MAIN(TestKMOChartEnums)
#include "tst_kmochartenums.moc"
