/*
 * Checks that each reflectometer chart enumeration printer returns its English and Russian text
 * for every known value. For an unknown value it must return the number itself and log exactly one
 * warning naming the enumeration. Rows come from one static list of tables. Each row first loads
 * its language through the localization singleton, then captures warnings only around the single
 * print call.
 */
#include "charts/TQ/ETQChartTargetLabels.h"
#include "charts/TQ/ETQChartTargetUnits.h"
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/ETQLossType.h"
#include "charts/TQ/ETQMarkType.h"
#include "core/managers/MLocalization.h"

#include "support/LogCapture.h"

#include <QTest>
#include <functional>

using namespace ZChart::TQ;

namespace {

using Printer = std::function<QString(quint16)>;

// One printer, its enumeration's name in the unknown-value warning and its texts in both languages,
// indexed by value.
struct Table {
    // Prefix of each data row's name, so a failing row shows which printer and value it tested.
    const char* name;
    Printer print;
    const char* type;
    QStringList english;
    QStringList russian;
};

const std::vector<Table>& tables()
{
    // Built once on first use; the data function and the test both index it, so a row's table
    // number always refers to the same entry.
    static const std::vector<Table> all = {
        {"chart type",
         [](quint16 v) { return EnumPrinter::toString(ETQChartType(v)); },
         "ZChart::TQ::ETQChartType",
         {"Smith", "Polar", "Phase", "Lin. mag.", "Log. mag.", "SWR", "DTF", "Loss", "Imp", "Re Imp",
          "Im Imp"},
         {"Смит", "Полярная", "Фаза", "Лин. ампл.", "Лог. ампл.", "КСВ", "DTF", "Потери", "Имп", "Re Имп",
          "Im Имп"}},
        {"mark type",
         [](quint16 v) { return EnumPrinter::toString(ETQMarkType(v)); },
         "ZChart::TQ::ETQMarkType",
         {"Auto", "Re, Im", "Mag, Phase[°]", "Log. Mag[dB], Phase[°]", "SWR",
          "Imp. R[Ohm], X[Ohm]\nL[nH] / C[pF]", "Adm. G[mS], B[mS]\nL[nH] / C[pF]", "Loss (trace)",
          "DTF Point", "DTF Peak", "Min.", "Max."},
         {"Авто", "Re, Im", "Ампл., Фаза[°]", "Лог. ампл.[дБ], Фаза[°]", "КСВ",
          "Имп. R[Ом], X[Ом]\nL[нГн] / C[пФ]", "Пров. G[мСм], B[мСм]\nL[нГн] / C[пФ]", "Потери (трасса)",
          "DTF точка", "DTF пик", "Мин.", "Макс."}},
        {"domain",
         [](quint16 v) { return EnumPrinter::toString(ETQDTFDomain(v)); },
         "ZChart::TQ::ETQDTFDomain",
         {"Time", "Distance"},
         {"Время", "Расстояние"}},
        {"domain units",
         [](quint16 v) { return EnumPrinter::toUnits(ETQDTFDomain(v)); },
         "ZChart::TQ::ETQDTFDomain",
         {"ns", "m"},
         {"нс", "м"}},
        {"loss units",
         [](quint16 v) { return EnumPrinter::toUnits(ETQLossType(v)); },
         "ZChart::TQ::ETQLossType",
         {"dB", "dB/m"},
         {"дБ", "дБ/м"}},
        {"target label",
         [](quint16 v) { return EnumPrinter::toString(ETQChartTargetLabels(v)); },
         "ZChart::TQ::ETQChartTargetLabels",
         {"Frequency", "Time", "Distance"},
         {"Частота", "Время", "Расстояние"}},
        {"target unit",
         [](quint16 v) { return EnumPrinter::toString(ETQChartTargetUnits(v)); },
         "ZChart::TQ::ETQChartTargetUnits",
         {"MHz", "ns", "m"},
         {"МГц", "нс", "м"}},
    };
    return all;
}

} // namespace

class TestTQChartEnums : public QObject {
    Q_OBJECT

private slots:
    void printers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning");

        // The languages alternate row by row: every call must read the current one.
        for (int t = 0; t < int(tables().size()); ++t) {
            const Table& table = tables()[size_t(t)];
            // The English list sets how many values count as known; the Russian list is read at
            // the same index, so both lists need the same length.
            for (int v = 0; v < table.english.size(); ++v) {
                QTest::addRow("%s %d en", table.name, v) << "en" << t << v << table.english[v] << QString();
                QTest::addRow("%s %d ru", table.name, v) << "ru" << t << v << table.russian[v] << QString();
            }
            // Two unknown values per table: one past the last text (for example 2 for the domain
            // tables) and 0xFFFF, the largest quint16; the expected text is the decimal number,
            // such as "65535".
            for (int v : {int(table.english.size()), 0xFFFF}) {
                QTest::addRow("%s %d unknown", table.name, v)
                    << "en" << t << v << QString::number(v)
                    << QStringLiteral("EnumPrinter >> got unknown value of [ enum %1 ]: %2")
                           .arg(QLatin1String(table.type))
                           .arg(v);
            }
        }
    }

    void printers()
    {
        QFETCH(QString, language);
        QFETCH(int, table);
        QFETCH(int, value);
        QFETCH(QString, expected);
        QFETCH(QString, warning);

        // Switching language is left to the shared singleton, so state carries over from the
        // previous row.
        auto& localization = ZCore::MLocalization::instance();
        const QString path = localization.trFilePath(language);
        // Loads only when the language differs, which with alternating rows means nearly every row
        // reloads.
        if (localization.currentTrFile() != path)
            localization.loadLanguage(path);
        // Fails the row if loading did not leave the requested file current, before any text is
        // compared.
        QCOMPARE(localization.currentTrFile(), path);

        // Capture starts after the language load, so messages from loading are not counted against
        // the printer.
        const LogCapture log;
        QCOMPARE(tables()[size_t(table)].print(quint16(value)), expected);
        // Known values must log nothing; unknown values must log exactly the one expected warning.
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }
};

QTEST_MAIN(TestTQChartEnums)
#include "tst_tqchartenums.moc"
