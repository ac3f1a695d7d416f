/*
 * Tests the four corner views of the BEX device class, built once by PresetViews over an
 * application harness whose settings live in a temporary directory. Each test drives a view
 * through setChartType, restoreSettings, saveSettings, a language change or a preset change, then
 * checks the title, the axes, the stored chart_type, the change signal and the captured log lines.
 * The views and the live settings persist from one test to the next, so each test first sets the
 * type it starts from. initTestCase must run before any test, and cleanupTestCase switches back to
 * DEFAULT before the settings are unloaded.
 */
#include "charts/BEX/EBEXChartType.h"
#include "charts/BEX/ZBEXChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include "support/AppHarness.h"
#include "support/LogCapture.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <array>
#include <memory>

using ZChart::BEX::EBEXChartType;
using ZChart::BEX::ZBEXChartView;
using ZCore::AppConfigurator;
using ZCore::MLocalization;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;

namespace {

using TqsTest::AppHarness::CHART_CORNERS;
// Exact text of the warning that restoreSettings logs when the stored type falls outside the enum;
// restoreTypeBeyondTheTable expects it exactly once.
const QString TYPE_ASSERT = QStringLiteral(
    "failed expression: ( new_type >= EBEXChartType( 0 ) ) && ( new_type < EBEXChartType::END )");

// Label format, range and title of an axis.
struct AxisLook {
    QString format;
    double min;
    double max;
    QString title;

    // The caller must pass a non-null axis, so this is used only while the view is loaded.
    static AxisLook of(const QtCharts::QValueAxis* axis)
    {
        return {axis->labelFormat(), axis->min(), axis->max(), axis->titleText()};
    }
    // qFuzzyCompare is relative, so a bound of 0 matches only an exact 0, while for example 1600
    // also matches values within about one part in 1e12.
    bool operator==(const AxisLook& other) const
    {
        return format == other.format && qFuzzyCompare(min, other.min) && qFuzzyCompare(max, other.max) &&
               title == other.title;
    }
};

// QCOMPARE finds this overload for AxisLook and prints a mismatch as, for example, "%i [0, 1600]
// Height (m)".
char* toString(const AxisLook& look)
{
    return QTest::toString(
        QStringLiteral("%1 [%2, %3] %4").arg(look.format).arg(look.min).arg(look.max).arg(look.title));
}

// Looks up the translation file for a language code such as "ru" and loads it through the
// MLocalization singleton.
void loadLanguage(const QString& language)
{
    MLocalization& localization = MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

} // namespace

// Registers AxisLook with the meta-type system, so QTest data tables can hold it as a column and
// QFETCH can read it.
Q_DECLARE_METATYPE(AxisLook)

class TestZBEXChartView : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Built once in initTestCase and shared by every test, so the type one test leaves on a corner
    // is where the next test starts.
    std::unique_ptr<PresetViews<ZBEXChartView>> _views;

    // Corner index 0 to 3; the log and tag texts in these tests show 0 as UL, 1 as UR and 3 as BR.
    ZBEXChartView& view(int corner) { return _views->at(corner); }

    // Replaces the YAML of one corner's settings group, so that a following restoreSettings reads
    // exactly that text.
    void setCornerGroup(int corner, const QString& yaml)
    {
        QVERIFY(TqsTest::AppHarness::replaceChartCorner(corner, yaml));
    }

    // Reads Charts/<corner>/chart_type from the live settings as text, or an empty string when the
    // key is absent. Both groups are closed in reverse order, so the settings end up back at the
    // root for later readers.
    QString storedChartType(int corner)
    {
        ZSettings* live = MSettings::instance().settings();
        live->beginGroup(QStringLiteral("Charts"));
        live->beginGroup(QLatin1String(CHART_CORNERS[corner]));
        const QString text = live->value(QStringLiteral("chart_type")).as<QString>(QString());
        live->endGroup();
        live->endGroup();
        return text;
    }

    // Loading a preset loads or unloads the views for that class; unloadAndLoadAgain depends on
    // this.
    void switchPreset(EDeviceClasses device_class) { AppConfigurator::instance().loadPreset(device_class); }

private slots:
    // Order matters: the presenter is installed before the services start, the services keep their
    // data under the temporary directory, and only then are the BEX views built.
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZBEXChartView>>(EDeviceClasses::BEX);
    }

    // Leaving the BEX class first lets the views save and tear down while the settings are still
    // loaded.
    void cleanupTestCase()
    {
        switchPreset(EDeviceClasses::DEFAULT);
        MSettings::instance().unloadSettings();
    }

    // The profile of the class does not exist yet: the corners get their defaults written and shown.
    void freshProfileByCorner()
    {
        // Runs first, because QtTest calls the slots in declaration order, so no profile exists
        // yet and every corner falls back to its default type.
        switchPreset(EDeviceClasses::BEX);
        const QStringList titles{"Spectr.", "Bex.", "Pressure", "Calibration"};
        const QList<EBEXChartType> types{EBEXChartType::SPECTRUM, EBEXChartType::ALTIMETER,
                                         EBEXChartType::PRESSURE, EBEXChartType::CALIB};
        for (int corner = 0; corner < 4; ++corner) {
            QVERIFY(view(corner).isLoaded());
            QCOMPARE(view(corner).chart()->title(), titles.at(corner));
            QCOMPARE(view(corner).getChartType(), types.at(corner));
            // The type is stored as its enum value in decimal text, for example "1" for ALTIMETER
            // in the UR corner.
            QCOMPARE(storedChartType(corner), QString::number(int(types.at(corner))));
        }
        // The tag is made of the class name and the corner name in brackets.
        QCOMPARE(view(3).tag(), QStringLiteral("ZBEXChartView [ BR ]"));
        // ALTIMETER leaves formats and ranges as the chart was built.
        QCOMPARE(view(1).getAxisX()->labelFormat(), QStringLiteral("%.3f"));
        QCOMPARE(view(1).getAxisY()->labelFormat(), QStringLiteral("%i"));
        QCOMPARE(view(1).getAxisX()->titleText(), QStringLiteral("Height (m)"));
        QCOMPARE(view(1).getAxisY()->titleText(), QStringLiteral("Time (s)"));
    }

    // One row per type other than ALTIMETER, which spectrumToAltimeterKeepsFormats covers: the
    // expected title plus the format, range and title of each axis.
    void axesByType_data()
    {
        QTest::addColumn<EBEXChartType>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<AxisLook>("x");
        QTest::addColumn<AxisLook>("y");
        QTest::newRow("SPECTRUM") << EBEXChartType::SPECTRUM << "Spectr."
                                  << AxisLook{"%i", 0, 1600, "Height (m)"}
                                  << AxisLook{"%i", -140, 0, "Level (dB)"};
        QTest::newRow("OSCILL") << EBEXChartType::OSCILL << "Oscill." << AxisLook{"%i", 0, 4500, "Time (s)"}
                                << AxisLook{"%.3f", -0.025, -0.02, "Voltage (mV)"};
        QTest::newRow("PRESSURE") << EBEXChartType::PRESSURE << "Pressure"
                                  << AxisLook{"%i", 0, 60, "Time (s)"}
                                  << AxisLook{"%i", 40, 100, "Pressure (mPa)"};
        QTest::newRow("TEMPERATURE") << EBEXChartType::TEMPERATURE << "Temperature"
                                     << AxisLook{"%i", 0, 60, "Time (s)"}
                                     << AxisLook{"%i", 40, 100, QStringLiteral("Temperature (°C)")};
        QTest::newRow("CALIB") << EBEXChartType::CALIB << "Calibration" << AxisLook{"%i", 0, 4500, "Time (s)"}
                               << AxisLook{"%.2f", 0, 5, "Voltage (mV)"};
    }

    // Switched from another type, the view takes the type's title, formats, ranges and axis titles and
    // announces the change once.
    void axesByType()
    {
        QFETCH(EBEXChartType, type);
        QFETCH(QString, title);
        QFETCH(AxisLook, x);
        QFETCH(AxisLook, y);
        ZBEXChartView& ul = view(0);
        // Switches to some other type first, so the next call is a real change; the OSCILL row
        // starts from CALIB, since OSCILL cannot differ from itself.
        ul.setChartType(type == EBEXChartType::OSCILL ? EBEXChartType::CALIB : EBEXChartType::OSCILL);
        // The spy is created after the setup switch, so only the change under test is counted.
        QSignalSpy changed(&ul, &ZBEXChartView::signalChangedChartType);
        ul.setChartType(type);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ul.getChartType(), type);
        QCOMPARE(ul.chart()->title(), title);
        QCOMPARE(AxisLook::of(ul.getAxisX()), x);
        QCOMPARE(AxisLook::of(ul.getAxisY()), y);
    }

    void spectrumToAltimeterKeepsFormats()
    {
        ZBEXChartView& ul = view(0);
        ul.setChartType(EBEXChartType::SPECTRUM);
        QSignalSpy changed(&ul, &ZBEXChartView::signalChangedChartType);
        ul.setChartType(EBEXChartType::ALTIMETER);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ul.chart()->title(), QStringLiteral("Bex."));
        QCOMPARE(AxisLook::of(ul.getAxisX()), (AxisLook{"%i", 0, 1600, "Height (m)"}));
        QCOMPARE(AxisLook::of(ul.getAxisY()), (AxisLook{"%i", -140, 0, "Time (s)"}));
    }

    // Setting the current type again emits no change signal and writes a single debug line naming
    // the view and the printed type.
    void sameTypeAgainOnlyLogs()
    {
        ZBEXChartView& ul = view(0);
        ul.setChartType(EBEXChartType::SPECTRUM);
        QSignalSpy changed(&ul, &ZBEXChartView::signalChangedChartType);
        // The log capture starts after the setup call, so its first line belongs to the repeated
        // call.
        LogCapture log;
        ul.setChartType(EBEXChartType::SPECTRUM);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(log.lines(),
                 QStringList{"debug: ZBEXChartView [ UL ] >> tried to set same chart type: Spectr."});
    }

    // Only the "stored" row holds a value that is read back (4 gives TEMPERATURE); every other row
    // expects the UR corner's default.
    void restoreChartType_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<int>("type");
        QTest::newRow("stored") << "chart_type: 4" << int(EBEXChartType::TEMPERATURE);
        QTest::newRow("missing") << "{}" << int(EBEXChartType::ALTIMETER);
        QTest::newRow("text") << "chart_type: abc" << int(EBEXChartType::ALTIMETER);
        QTest::newRow("negative") << "chart_type: -1" << int(EBEXChartType::ALTIMETER);
        QTest::newRow("fraction") << "chart_type: 3.5" << int(EBEXChartType::ALTIMETER);
        QTest::newRow("hexadecimal") << "chart_type: 0x3" << int(EBEXChartType::ALTIMETER);
        QTest::newRow("not a scalar") << "chart_type: [3]" << int(EBEXChartType::ALTIMETER);
        QTest::newRow("beyond 16 bits") << "chart_type: 65536" << int(EBEXChartType::ALTIMETER);
    }

    // A chart_type that is not an unsigned number gives the corner's default (UR: ALTIMETER).
    void restoreChartType()
    {
        QFETCH(QString, yaml);
        QFETCH(int, type);
        ZBEXChartView& ur = view(1);
        // OSCILL is never an expected result in these rows, so a restore that did nothing would
        // fail the type comparison.
        ur.setChartType(EBEXChartType::OSCILL);
        setCornerGroup(1, yaml);
        LogCapture log;
        ur.restoreSettings();
        QCOMPARE(int(ur.getChartType()), type);
        // The title equals the printed name of the type, which ties the restored type to what is
        // shown.
        QCOMPARE(ur.chart()->title(), EnumPrinter::toString(EBEXChartType(type)));
        // Even malformed input produces no warning, only the default.
        QCOMPARE(log.count(QtWarningMsg), 0);
        QVERIFY(
            log.contains(QtInfoMsg, "ZBEXChartView [ UR ] >> ZChart::BEX::ZBEXChartView::restoreSettings.."));
    }

    // 9 is kept and announced, but title and axes stay those of the previous type.
    void restoreTypeBeyondTheTable()
    {
        ZBEXChartView& ur = view(1);
        ur.setChartType(EBEXChartType::PRESSURE);
        const AxisLook x = AxisLook::of(ur.getAxisX());
        const AxisLook y = AxisLook::of(ur.getAxisY());
        setCornerGroup(1, "chart_type: 9");
        QSignalSpy changed(&ur, &ZBEXChartView::signalChangedChartType);
        LogCapture log;
        ur.restoreSettings();
        // One warning carries the range assertion and one names the source path of the view.
        QCOMPARE(log.count(QtWarningMsg, TYPE_ASSERT), 1);
        QCOMPARE(log.count(QtWarningMsg, "charts/BEX/ZBEXChartView"), 1);
        QCOMPARE(int(ur.getChartType()), 9);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ur.chart()->title(), QStringLiteral("Pressure"));
        QCOMPARE(AxisLook::of(ur.getAxisX()), x);
        QCOMPARE(AxisLook::of(ur.getAxisY()), y);

        // Saved as it is.
        ur.saveSettings();
        // The raw value 9 is written back unchanged.
        QCOMPARE(storedChartType(1), QStringLiteral("9"));
        // Puts a valid type back, so later tests and the saved profile do not start from 9.
        ur.setChartType(EBEXChartType::ALTIMETER);
    }

    // Loading "ru" retitles the shown chart and axis titles of the views, including the PRESSURE
    // corner, but leaves formats and ranges as they were.
    void languageSwitch()
    {
        ZBEXChartView& ul = view(0);
        ul.setChartType(EBEXChartType::SPECTRUM);
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(ul.chart()->title(), QStringLiteral("Спектр"));
        QCOMPARE(AxisLook::of(ul.getAxisX()), (AxisLook{"%i", 0, 1600, "Высота (м)"}));
        QCOMPARE(AxisLook::of(ul.getAxisY()), (AxisLook{"%i", -140, 0, "Уровень (дБ)"}));
        QCOMPARE(view(2).chart()->title(), QStringLiteral("Давление"));
        // Switches back to English, so later tests can compare English text.
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(ul.chart()->title(), QStringLiteral("Spectr."));
        QCOMPARE(ul.getAxisY()->titleText(), QStringLiteral("Level (dB)"));
    }

    // Leaving the class saves the types and tears series and axes down; coming back builds them again
    // on the same chart and restores the saved types.
    void unloadAndLoadAgain()
    {
        ZBEXChartView& ul = view(0);
        // TEMPERATURE differs from UL's default SPECTRUM, so getting it back after the reload
        // proves that the saved type was restored.
        ul.setChartType(EBEXChartType::TEMPERATURE);
        QtCharts::QChart* chart = ul.chart();

        switchPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!ul.isLoaded());
        QVERIFY(ul.getSeries().isEmpty());
        QVERIFY(!ul.getAxisX());
        QVERIFY(!ul.getAxisY());
        QVERIFY(chart->series().isEmpty());
        QVERIFY(chart->axes().isEmpty());
        // While unloaded, the view reports 0xFFFF as its type.
        QCOMPARE(int(ul.getChartType()), 0xFFFF);

        switchPreset(EDeviceClasses::BEX);
        // The same QChart object is kept and refilled with new series and axes.
        QCOMPARE(ul.chart(), chart);
        QCOMPARE(ul.getChartType(), EBEXChartType::TEMPERATURE);
        QCOMPARE(AxisLook::of(ul.getAxisX()), (AxisLook{"%i", 0, 60, "Time (s)"}));
        QCOMPARE(chart->axes(Qt::Horizontal), QList<QtCharts::QAbstractAxis*>{ul.getAxisX()});
        QCOMPARE(chart->axes(Qt::Vertical), QList<QtCharts::QAbstractAxis*>{ul.getAxisY()});
        // Three empty series, each attached to both axes, with colours in a fixed order.
        QCOMPARE(ul.getSeries().size(), 3);
        QCOMPARE(chart->series().size(), 3);
        const QStringList colours{"#38ad6b", "#2face8", "#eb8817"};
        for (int i = 0; i < 3; ++i) {
            QtCharts::QLineSeries* series = ul.getSeries().at(i);
            QVERIFY(chart->series().contains(series));
            QCOMPARE(series->count(), 0);
            QCOMPARE(series->attachedAxes().size(), 2);
            QCOMPARE(series->color().name(), colours.at(i));
        }
    }

    // For each enum value this gives the text from toString and the label from toSwitchLabel.
    // Where either is just the number, that printer has no text for the value; this holds for
    // ALTIMETER and CALIB labels and for END in both.
    void printers_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("SPECTRUM") << 0 << "Spectr."
                                  << "Spectr.";
        QTest::newRow("OSCILL") << 1 << "Oscill."
                                << "Oscill.";
        QTest::newRow("ALTIMETER") << 2 << "Bex."
                                   << "2";
        QTest::newRow("PRESSURE") << 3 << "Pressure"
                                  << "Pressure";
        QTest::newRow("TEMPERATURE") << 4 << "Temperature"
                                     << "Temperature";
        QTest::newRow("CALIB") << 5 << "Calibration"
                               << "5";
        QTest::newRow("END") << 6 << "6"
                             << "6";
    }

    // A value without text warns and prints its number.
    void printers()
    {
        QFETCH(int, value);
        QFETCH(QString, title);
        QFETCH(QString, label);
        const QString warning =
            QStringLiteral("EnumPrinter >> got unknown value of [ enum ZChart::BEX::EBEXChartType ]: %1")
                .arg(value);
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(EBEXChartType(value)), title);
        // A warning is expected exactly when the printed title is the bare number.
        QCOMPARE(log.count(QtWarningMsg), title == QString::number(value) ? 1 : 0);
        log.clear();
        QCOMPARE(EnumPrinter::toSwitchLabel(EBEXChartType(value)), label);
        // The label warning must match the full expected text, including the enum's qualified
        // name.
        QCOMPARE(log.texts(QtWarningMsg),
                 label == QString::number(value) ? QStringList{warning} : QStringList{});
    }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestZBEXChartView)
#include "tst_zbexchartview.moc"
