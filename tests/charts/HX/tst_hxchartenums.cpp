/*
 * Checks that the HX enum printers return the English or Russian name or unit for each known enum
 * value, and that an unknown value prints as its number with exactly one warning naming the enum
 * type. printers_data expands each TABLES entry into rows, and printers switches language through
 * useLanguage, captures the log and calls the printer through print. tickLabelFormats checks the x
 * and y format strings THXTickLabelFormats gives each chart type, including END and 0xFFFF, and
 * expects no warning from any of them.
 */
#include "charts/HX/EHXChartTargetLabels.h"
#include "charts/HX/EHXChartTargetUnits.h"
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/THXTickLabelFormats.h"
#include "core/managers/MLocalization.h"

#include "support/LogCapture.h"

#include <QTest>

using namespace ZChart::HX;

namespace {

// Selects which printer call print makes; the test data carries it as an int column.
enum Printer { ChartType, MarkType, DomainName, DomainUnits, LossUnits, TargetLabel, TargetUnit };

// Narrows the value to quint16 before building the enum, so 0xFFFF arrives as that value; a
// selector outside Printer yields an empty string.
QString print(int printer, int value)
{
    const auto raw = static_cast<quint16>(value);
    switch (printer) {
    case ChartType:
        return EnumPrinter::toString(EHXChartType(raw));
    case MarkType:
        return EnumPrinter::toString(EHXMarkType(raw));
    case DomainName:
        return EnumPrinter::toString(EHXDTFDomain(raw));
    case DomainUnits:
        return EnumPrinter::toUnits(EHXDTFDomain(raw));
    case LossUnits:
        return EnumPrinter::toUnits(EHXLossType(raw));
    case TargetLabel:
        return EnumPrinter::toString(EHXChartTargetLabels(raw));
    case TargetUnit:
        return EnumPrinter::toString(EHXChartTargetUnits(raw));
    }
    return {};
}

// Expected text for one printer, indexed by enum value, so the size of english is also the first
// value that must print as unknown.
struct Table {
    Printer printer;
    const char* name;
    const char* type; // as the unknown-value warning names it
    QStringList english;
    QStringList russian;
};

// Each table's russian list is indexed with english's indices, so both lists must have the same
// length.
const Table TABLES[] = {
    {ChartType,
     "chart type",
     "ZChart::HX::EHXChartType",
     {"Smith", "Polar", "Phase", "Lin. mag.", "Log. mag.", "SWR", "DTF", "Loss", "Unwrap. phase",
      "Group delay", "Imp", "Re Imp", "Im Imp"},
     {"Смит", "Полярная", "Фаза", "Лин. ампл.", "Лог. ампл.", "КСВ", "DTF", "Потери", "Разверн. фаза",
      "Групп. задержка", "Имп", "Re Имп", "Im Имп"}},
    {MarkType,
     "mark type",
     "ZChart::HX::EHXMarkType",
     {"Auto", "Re, Im", "Mag, Phase[°]", "Log. Mag[dB], Phase[°]", "SWR",
      "Imp. R[Ohm], X[Ohm]\nL[nH] / C[pF]", "Adm. G[mS], B[mS]\nL[nH] / C[pF]", "Loss (trace)", "DTF Point",
      "DTF Peak", "Min.", "Max."},
     {"Авто", "Re, Im", "Ампл., Фаза[°]", "Лог. ампл.[дБ], Фаза[°]", "КСВ",
      "Имп. R[Ом], X[Ом]\nL[нГн] / C[пФ]", "Пров. G[мСм], B[мСм]\nL[нГн] / C[пФ]", "Потери (трасса)",
      "DTF точка", "DTF пик", "Мин.", "Макс."}},
    {DomainName, "domain", "ZChart::HX::EHXDTFDomain", {"Time", "Distance"}, {"Время", "Расстояние"}},
    {DomainUnits, "domain units", "ZChart::HX::EHXDTFDomain", {"ns", "m"}, {"нс", "м"}},
    {LossUnits, "loss units", "ZChart::HX::EHXLossType", {"dB", "dB/m"}, {"дБ", "дБ/м"}},
    {TargetLabel,
     "target label",
     "ZChart::HX::EHXChartTargetLabels",
     {"Frequency", "Time", "Distance"},
     {"Частота", "Время", "Расстояние"}},
    {TargetUnit, "target unit", "ZChart::HX::EHXChartTargetUnits", {"MHz", "ns", "m"}, {"МГц", "нс", "м"}},
};

// Loads the translation file only when it is not already current, then requires that it became
// current; a failing QCOMPARE here returns from this helper, not from the calling test.
void useLanguage(const QString& language)
{
    auto& localization = ZCore::MLocalization::instance();
    const QString path = localization.trFilePath(language);
    if (localization.currentTrFile() != path)
        localization.loadLanguage(path);
    QCOMPARE(localization.currentTrFile(), path);
}

} // namespace

class TestHXChartEnums : public QObject {
    Q_OBJECT

private slots:
    void printers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("printer");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning");

        // Alternating languages shows that every call reads the current one.
        for (const Table& table : TABLES) {
            // Two rows per known value, English then Russian, each expecting no warning.
            for (int v = 0; v < table.english.size(); ++v) {
                QTest::addRow("%s %d en", table.name, v)
                    << "en" << int(table.printer) << v << table.english[v] << QString();
                QTest::addRow("%s %d ru", table.name, v)
                    << "ru" << int(table.printer) << v << table.russian[v] << QString();
            }
            // Two unknown values per table, run in English: the first past the list (13 for chart
            // type) and 0xFFFF; both must print as the plain decimal number.
            for (int v : {int(table.english.size()), 0xFFFF}) {
                // The warning must match exactly, with the table's type and the decimal value,
                // e.g. "[ enum ZChart::HX::EHXChartType ]: 13".
                const QString warning = QStringLiteral("EnumPrinter >> got unknown value of [ enum %1 ]: %2")
                                            .arg(QLatin1String(table.type))
                                            .arg(v);
                QTest::addRow("%s %d", table.name, v)
                    << "en" << int(table.printer) << v << QString::number(v) << warning;
            }
        }
    }

    void printers()
    {
        QFETCH(QString, language);
        QFETCH(int, printer);
        QFETCH(int, value);
        QFETCH(QString, expected);
        QFETCH(QString, warning);

        useLanguage(language);
        // The capture is created after the language switch, so only warnings logged during the
        // printer call are compared.
        const LogCapture log;
        QCOMPARE(print(printer, value), expected);
        // Exactly one warning for an unknown value and none for a known one.
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    void tickLabelFormats_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        // Chart types without a frequency axis expect empty strings on both axes.
        const QString none;
        // Every chart type with a frequency axis expects this same x format.
        const QString mhz = QStringLiteral("%.3f");
        const struct {
            EHXChartType type;
            QString x;
            QString y;
        } rows[] = {
            {EHXChartType::SMITH, none, none},       {EHXChartType::POLAR, none, none},
            {EHXChartType::PHASE, mhz, "%i"},        {EHXChartType::LIN_MAG, mhz, "%.2f"},
            {EHXChartType::LOG_MAG, mhz, "%.2f"},    {EHXChartType::SWR, mhz, "%.2f"},
            {EHXChartType::DTF, mhz, "%i"},          {EHXChartType::LOSS, mhz, "%.2f"},
            {EHXChartType::UNWRAP_PHASE, mhz, "%i"}, {EHXChartType::GROUP_DELAY, mhz, "%.3f"},
            {EHXChartType::IMP_ABS, mhz, "%.2f"},    {EHXChartType::IMP_RE, mhz, "%.2f"},
            {EHXChartType::IMP_IM, mhz, "%.2f"},     {EHXChartType::END, none, none},
            {EHXChartType(0xFFFF), none, none},
        };
        // Rows are named by the enum's numeric value.
        for (const auto& row : rows)
            QTest::addRow("%d", int(row.type)) << int(row.type) << row.x << row.y;
    }

    void tickLabelFormats()
    {
        QFETCH(int, type);
        QFETCH(QString, x);
        QFETCH(QString, y);
        const LogCapture log;
        // The int column is narrowed to quint16, as print does, so the 0xFFFF row reaches
        // forChartType unchanged.
        const THXTickLabelFormats formats = THXTickLabelFormats::forChartType(EHXChartType(quint16(type)));
        QCOMPARE(formats.x, x);
        QCOMPARE(formats.y, y);
        // END and 0xFFFF must fall back to empty formats without a warning, unlike the enum
        // printers.
        QCOMPARE(log.count(QtWarningMsg), 0);
    }
};

QTEST_MAIN(TestHXChartEnums)
#include "tst_hxchartenums.moc"
