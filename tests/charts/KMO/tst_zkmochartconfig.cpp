// The spectrum chart configuration: initial values, the mark types of a chart type, and the power axis
// limits through the profile (round trip, missing and unreadable keys).
#include "charts/KMO/ZKMOChartConfig.h"
#include "core/managers/stm/ZSettings.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ZChart::KMO;

namespace {

// Converts each mark type to its int value, in order, so the result can be compared with the
// QVector<int> data column.
QVector<int> ints(const QVector<EKMOMarkType>& types)
{
    QVector<int> out;
    for (EKMOMarkType type : types)
        out << int(type);
    return out;
}

// Holds the four power axis limits, so one data row can carry all of them as a single value. The
// Q_DECLARE_METATYPE below lets QTest::addColumn accept it.
struct Limits {
    double min;
    double max;
    double s21_min;
    double s21_max;
};

// Reads the four getters into the fields in declaration order: min, max, s21_min, s21_max.
Limits limits(const ZKMOChartConfig& config)
{
    return {config.getPowerAxisMin(), config.getPowerAxisMax(), config.getS21PowerAxisMin(),
            config.getS21PowerAxisMax()};
}

} // namespace

Q_DECLARE_METATYPE(Limits)

class TestZKMOChartConfig : public QObject {
    Q_OBJECT

private slots:
    // Registering the type lets QSignalSpy store the signal's EKMOChartType argument and lets
    // value<EKMOChartType>() read it back.
    void initTestCase() { qRegisterMetaType<EKMOChartType>(); }

    void constructedValues()
    {
        const ZKMOChartConfig config;
        // A new configuration holds 0xFFFF as its chart type. restoreFallbacks expects this same
        // value in the signal when no type was set.
        QCOMPARE(config.getChartType(), quint16(0xFFFF));
        QCOMPARE(config.getPowerAxisMin(), -135.0);
        QCOMPARE(config.getPowerAxisMax(), 0.0);
        QCOMPARE(config.getS21PowerAxisMin(), -80.0);
        QCOMPARE(config.getS21PowerAxisMax(), 40.0);
    }

    void markTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("marks");
        QTest::newRow("SPECTRUM") << int(EKMOChartType::SPECTRUM) << QVector<int>{0, 1, 2};
        QTest::newRow("END") << int(EKMOChartType::END) << QVector<int>();
        // Like END, the value a new configuration holds yields an empty list of marks.
        QTest::newRow("none") << 0xFFFF << QVector<int>();
    }

    void markTypes()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, marks);
        const LogCapture log;
        QCOMPARE(ints(ZKMOChartConfig::getMarkTypes(EKMOChartType(type))), marks);
        // An empty result must log exactly one warning, the one naming the failed check
        // "!mark_types.isEmpty()", and no other warning. SPECTRUM logs none.
        QCOMPARE(log.count(QtWarningMsg, "!mark_types.isEmpty()"), marks.isEmpty() ? 1 : 0);
        QCOMPARE(log.count(QtWarningMsg), marks.isEmpty() ? 1 : 0);
    }

    // The eight keys, notes first, in a file; read back by another configuration, which announces its own
    // chart type.
    void roundTrip()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KMO.yml"));
        {
            ZKMOChartConfig config;
            config.setPowerAxisMin(-110.5);
            config.setPowerAxisMax(-20.0);
            ZCore::ZSettings settings(path);
            settings.beginGroup(QStringLiteral("Charts"));
            settings.beginGroup(QStringLiteral("UL"));
            config.saveSettings(&settings);
            // The inner scope ends the writer after a successful flush, before the file is opened
            // for reading.
            QVERIFY(settings.flush());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        int at = 0;
        // Each line is searched from the previous match, so the eight lines must appear in this
        // order. The S21 limits were never set, so the file holds their defaults of -80 and 40.
        for (const char* line :
             {"power_axis_min_NOTE: Minimum value of power axis (dBm)", "power_axis_min: -110.5",
              "power_axis_max_NOTE: Maximum value of power axis (dBm)", "power_axis_max: -20",
              "s21_power_axis_min_NOTE: Minimum value of S21 power axis (dB)", "s21_power_axis_min: -80",
              "s21_power_axis_max_NOTE: Maximum value of S21 power axis (dB)", "s21_power_axis_max: 40"}) {
            const int found = text.indexOf(QLatin1String(line), at);
            QVERIFY2(found >= 0,
                     qPrintable(QStringLiteral("%1 missing or out of order in\n%2").arg(line, text)));
            at = found;
        }

        ZKMOChartConfig restored;
        restored.setChartType(EKMOChartType::SPECTRUM);
        QSignalSpy changed(&restored, &ZKMOChartConfig::signalConfigChanged);
        ZCore::ZSettings settings(path);
        settings.beginGroup(QStringLiteral("Charts"));
        settings.beginGroup(QStringLiteral("UL"));
        restored.restoreSettings(&settings);
        QCOMPARE(restored.getPowerAxisMin(), -110.5);
        QCOMPARE(restored.getPowerAxisMax(), -20.0);
        QCOMPARE(restored.getS21PowerAxisMin(), -80.0);
        QCOMPARE(restored.getS21PowerAxisMax(), 40.0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<EKMOChartType>(), EKMOChartType::SPECTRUM);
    }

    // Every limit falls back to its own default, whatever it held; the others keep what the profile says;
    // the change is announced all the same.
    void restoreFallbacks_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<Limits>("expected");
        // None of the four keys is present, so every limit takes its default.
        QTest::newRow("no keys") << "other: 1" << Limits{-135.0, 0.0, -80.0, 40.0};
        // "abc" does not parse, so min falls back to -135. max and s21_min come from the text, and
        // the absent s21_max stays at 40.
        QTest::newRow("abc") << "power_axis_min: abc\npower_axis_max: -5\ns21_power_axis_min: -60"
                             << Limits{-135.0, -5.0, -60.0, 40.0};
        // .inf and .nan are YAML's infinity and NaN. Neither is kept, so both limits revert to
        // their defaults.
        QTest::newRow("not finite") << "power_axis_max: .inf\ns21_power_axis_max: .nan"
                                    << Limits{-135.0, 0.0, -80.0, 40.0};
        // A sequence is not a number, so s21_min falls back while s21_max reads 30.
        QTest::newRow("a list") << "s21_power_axis_min: [1, 2]\ns21_power_axis_max: 30"
                                << Limits{-135.0, 0.0, -80.0, 30.0};
    }

    void restoreFallbacks()
    {
        QFETCH(QString, yaml);
        QFETCH(Limits, expected);
        ZKMOChartConfig config;
        // Values unlike the defaults: a fallback must not keep them.
        config.setPowerAxisMin(-1.0);
        config.setPowerAxisMax(-2.0);
        QSignalSpy changed(&config, &ZKMOChartConfig::signalConfigChanged);
        ZCore::ZSettings settings;
        // A settings object without a path parses the YAML text directly. No group is opened, so
        // the keys are read at the top level.
        settings.parseRaw(yaml);
        // The capture starts after parsing, so only warnings from the restore are counted, and
        // every fallback must be silent.
        const LogCapture log;
        config.restoreSettings(&settings);
        const Limits got = limits(config);
        QCOMPARE(got.min, expected.min);
        QCOMPARE(got.max, expected.max);
        QCOMPARE(got.s21_min, expected.s21_min);
        QCOMPARE(got.s21_max, expected.s21_max);
        QCOMPARE(changed.count(), 1);
        // No chart type was set, so the signal carries 0xFFFF, the value a new configuration
        // holds.
        QCOMPARE(changed.first().first().value<EKMOChartType>(), EKMOChartType(0xFFFF));
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // The setters store without a signal; the charts page announces.
    void settersAreSilent()
    {
        ZKMOChartConfig config;
        QSignalSpy changed(&config, &ZKMOChartConfig::signalConfigChanged);
        config.setPowerAxisMin(-90.0);
        config.setPowerAxisMax(10.0);
        config.setChartType(EKMOChartType::SPECTRUM);
        QCOMPARE(changed.count(), 0);
        // SPECTRUM is stored as 0, matching its value in the markTypes rows.
        QCOMPARE(config.getChartType(), quint16(0));
    }
};

QTEST_MAIN(TestZKMOChartConfig)
#include "tst_zkmochartconfig.moc"
