// The reflectometer axes transformer on a stand-in chart view whose data scan comes from the VNA_TQ
// preset: ranges and formats per chart type, the ranges written into the records, titles, automatic Y.
#include "charts/TQ/TQChartAxesTransformer.h"
#include "charts/TQ/ZTQChartConfig.h"

#include "support/LogCapture.h"
#include "support/TQChartFixtures.h"
#include "support/TwoPortServices.h"

#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <limits>
#include <memory>

using namespace ZChart::TQ;
using T = ETQChartType;
using TqsTest::TQCharts::ChartHost;

namespace {

// The frequency charts' X: start to stop plus the per-point offset of every point, in MHz.
constexpr double X_MIN = 1000.0;
// 3000 MHz plus 1000 points of 1e-9 MHz each gives 3000.000001; axes() compares X with a 1e-6
// tolerance, the size of this whole offset.
constexpr double X_MAX = 3000.0 + 1000 * 1e-9;
// NaN marks a data row whose grid step and reference level stay as the fresh record holds them;
// axes() must test it with std::isnan, since NaN compares equal to nothing.
const double NONE = std::nan("");

// Absolute difference only: the default 1e-9 suits values near 1, and callers pass 1e-6 for
// frequencies in the thousands.
bool near(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) <= eps;
}

// Gives the range record of each type that has one; SMITH, POLAR, END and unknown values yield
// nullptr, so every caller here passes only the nine listed types before dereferencing.
ZChart::Config::ChartConfigBase* typeRecord(const ZTQChartConfig& config, T type)
{
    switch (type) {
    case T::PHASE:
        return config.getPhaseConfig();
    case T::LIN_MAG:
        return config.getLinMagConfig();
    case T::LOG_MAG:
        return config.getLogMagConfig();
    case T::SWR:
        return config.getSWRLineConfig();
    case T::DTF:
        return config.getDTFConfig();
    case T::LOSS:
        return config.getLossConfig();
    case T::IMP_ABS:
        return config.getImpAbsConfig();
    case T::IMP_RE:
        return config.getImpReConfig();
    case T::IMP_IM:
        return config.getImpImConfig();
    default:
        return nullptr;
    }
}

// Grid step and reference level of the types that have them.
void setGrid(ZTQChartConfig& config, T type, double grid_step, double ref_level)
{
    if (type == T::PHASE) {
        config.getPhaseConfig()->setGridStep(grid_step);
        config.getPhaseConfig()->setRefLevel(ref_level);
    } else if (type == T::LIN_MAG || type == T::LOG_MAG) {
        // Both magnitude types share getGridStepConfig, picked by the type's number, and take the
        // step as an unsigned integer, so a fraction passed here is cut off.
        config.getGridStepConfig(quint16(type))->setGridStep(quint32(grid_step));
        config.getGridStepConfig(quint16(type))->setRefLevel(ref_level);
    } else if (type == T::SWR) {
        config.getSWRLineConfig()->setGridStep(grid_step);
        config.getSWRLineConfig()->setRefLevel(ref_level);
    }
}

} // namespace

// One host and one transformer serve the whole run; init gives each test function a fresh
// configuration, English, a 1 to 3 GHz scan of 1000 points, axes at -7 .. 7 labelled "keep" and an
// empty series, so anything a call leaves untouched shows as these.
class TestTQChartAxesTransformer : public QObject {
    Q_OBJECT

    std::unique_ptr<ChartHost> _host;
    // Declared after _host, so it is destroyed first, while the host it was given still exists.
    std::unique_ptr<TQChartAxesTransformer> _transformer;

    // Dereferences the host's configuration without a check; withoutConfig resets it and never
    // calls this afterwards, and init makes a new one before the next test.
    ZTQChartConfig& config() { return *_host->config; }
    QtCharts::QValueAxis& axisX() { return *_host->axis_x; }
    QtCharts::QValueAxis& axisY() { return *_host->axis_y; }

    // The y values land at x = 1000, 1001, 1002 ... MHz, one per entry, and replace the whole
    // series, so earlier points never mix in.
    void setSeries(const QVector<double>& ys)
    {
        QVector<QPointF> points;
        for (int i = 0; i < ys.size(); ++i)
            points << QPointF(X_MIN + i, ys[i]);
        _host->series->replace(points);
    }

private slots:
    void initTestCase()
    {
        TqsTest::TQCharts::dataScan();
        // The capture spans construction and initFactoryMethods, so an assertion raised by either
        // is counted.
        const LogCapture log;
        _host = std::make_unique<ChartHost>();
        _transformer = std::make_unique<TQChartAxesTransformer>(_host.get());
        _transformer->initFactoryMethods();
        // The data scan of the reflectometer preset is found.
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), 0);
    }

    void init()
    {
        TqsTest::TQCharts::setScanRange(1e9, 3e9, 1000);
        TqsTest::useLanguage(QStringLiteral("en"));
        _host->config = std::make_unique<ZTQChartConfig>();
        // The DTF window is reset to the current scan's limits, which gives the 0 .. 250 ns window
        // the DTF row expects.
        config().getDTFConfig()->updateTimeLimits();
        config().getDTFConfig()->resetToRange();
        axisX().setRange(-7.0, 7.0);
        axisY().setRange(-7.0, 7.0);
        axisX().setLabelFormat(QStringLiteral("keep"));
        axisY().setLabelFormat(QStringLiteral("keep"));
        _host->series->clear();
    }

    void axes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("grid_step"); // NaN: the record's own
        QTest::addColumn<double>("ref_level");
        QTest::addColumn<double>("x_min");
        QTest::addColumn<double>("x_max");
        QTest::addColumn<double>("y_min");
        QTest::addColumn<double>("y_max");
        QTest::addColumn<QString>("y_format");

        const QString keep = QStringLiteral("keep");
        // The circular charts take the view's scale (1.25, 1.5) and keep their formats.
        QTest::newRow("SMITH") << int(T::SMITH) << NONE << NONE << -1.25 << 1.25 << -1.5 << 1.5 << keep;
        QTest::newRow("POLAR") << int(T::POLAR) << NONE << NONE << -1.25 << 1.25 << -1.5 << 1.5 << keep;
        // Each grid row spans six grid steps centred on the reference level: 0 ± 3 × 60 gives -180
        // .. 180, and 0 ± 3 × 30 gives -90 .. 90.
        QTest::newRow("PHASE 60") << int(T::PHASE) << 60.0 << 0.0 << X_MIN << X_MAX << -180.0 << 180.0
                                  << "%i";
        QTest::newRow("PHASE 30") << int(T::PHASE) << 30.0 << 0.0 << X_MIN << X_MAX << -90.0 << 90.0 << "%i";
        QTest::newRow("LOG_MAG") << int(T::LOG_MAG) << 20.0 << -40.0 << X_MIN << X_MAX << -100.0 << 20.0
                                 << "%.2f";
        // A stored step of 100 over the divisor 1000: 0.1 per grid line.
        QTest::newRow("LIN_MAG") << int(T::LIN_MAG) << 100.0 << 0.5 << X_MIN << X_MAX << 0.2 << 0.8 << "%.2f";
        // 6 ± 3 × 2 would start at 0, below an SWR of 1, so the axis starts at 1 and ends 12
        // higher at 13; swrReference checks that the stored reference becomes 7.
        QTest::newRow("SWR at 1") << int(T::SWR) << 2.0 << 6.0 << X_MIN << X_MAX << 1.0 << 13.0 << "%.2f";
        QTest::newRow("SWR above 1") << int(T::SWR) << 2.0 << 20.0 << X_MIN << X_MAX << 14.0 << 26.0
                                     << "%.2f";
        // The full window of 1 to 3 GHz in 1000 points: 250 ns.
        QTest::newRow("DTF") << int(T::DTF) << NONE << NONE << 0.0 << 250.0 << -95.0 << 5.0 << "%i";
        QTest::newRow("LOSS") << int(T::LOSS) << NONE << NONE << X_MIN << X_MAX << -1.0 << 0.0 << "%.2f";
        QTest::newRow("IMP_ABS") << int(T::IMP_ABS) << NONE << NONE << X_MIN << X_MAX << -100.0 << 100.0
                                 << "%.2f";
        QTest::newRow("IMP_RE") << int(T::IMP_RE) << NONE << NONE << X_MIN << X_MAX << -100.0 << 100.0
                                << "%.2f";
        QTest::newRow("IMP_IM") << int(T::IMP_IM) << NONE << NONE << X_MIN << X_MAX << -100.0 << 100.0
                                << "%.2f";
        // END and a number past every enumerator leave both axes at init's -7 .. 7 and their
        // formats.
        QTest::newRow("END") << int(T::END) << NONE << NONE << -7.0 << 7.0 << -7.0 << 7.0 << keep;
        QTest::newRow("beyond END") << 0x7FFF << NONE << NONE << -7.0 << 7.0 << -7.0 << 7.0 << keep;
    }

    // Sets the row's grid when it has one, runs setupAxes for the row's type, then checks both
    // axes, both label formats, that nothing was logged, and which of the nine records took the Y
    // range.
    void axes()
    {
        QFETCH(int, type);
        QFETCH(double, grid_step);
        QFETCH(double, ref_level);
        QFETCH(double, x_min);
        QFETCH(double, x_max);
        QFETCH(double, y_min);
        QFETCH(double, y_max);
        QFETCH(QString, y_format);

        ZTQChartConfig& cfg = config();
        if (!std::isnan(grid_step))
            setGrid(cfg, T(type), grid_step, ref_level);
        // Stale ranges: every type's entry writes its own record, whatever it held.
        for (T other :
             {T::PHASE, T::LIN_MAG, T::LOG_MAG, T::SWR, T::DTF, T::LOSS, T::IMP_ABS, T::IMP_RE, T::IMP_IM})
            typeRecord(cfg, other)->setRange(-3.0, 3.0);

        // Created after the setup, so only warnings from setupAxes are counted.
        const LogCapture log;
        _transformer->setupAxes(T(type));
        // Failures print 12 significant digits so that offsets as small as the one in X_MAX stay
        // visible.
        QVERIFY2(near(axisX().min(), x_min, 1e-6), qPrintable(QString::number(axisX().min(), 'g', 12)));
        QVERIFY2(near(axisX().max(), x_max, 1e-6), qPrintable(QString::number(axisX().max(), 'g', 12)));
        QVERIFY2(near(axisY().min(), y_min), qPrintable(QString::number(axisY().min())));
        QVERIFY2(near(axisY().max(), y_max), qPrintable(QString::number(axisY().max())));
        QCOMPARE(axisY().labelFormat(), y_format);
        // Labels that are not cut keep the format.
        QCOMPARE(axisX().labelFormat(),
                 y_format == QLatin1String("keep") ? y_format : QStringLiteral("%.3f"));
        QCOMPARE(log.count(QtWarningMsg), 0);

        // The range goes into the type's record (all three for the impedances), and nowhere else.
        const bool impedance = type >= int(T::IMP_ABS) && type <= int(T::IMP_IM);
        for (T other :
             {T::PHASE, T::LIN_MAG, T::LOG_MAG, T::SWR, T::DTF, T::LOSS, T::IMP_ABS, T::IMP_RE, T::IMP_IM}) {
            // A record counts as written for the row's own type, or for any impedance type when
            // the row is one; the >= test picks only impedance types as long as the other six
            // enumerate below IMP_ABS.
            const bool written = int(other) == type || (impedance && other >= T::IMP_ABS);
            double min = 0;
            double max = 0;
            typeRecord(cfg, other)->getRange(min, max);
            // Records not written must still hold the -3 .. 3 set before setupAxes.
            QCOMPARE(min, written ? y_min : -3.0);
            QCOMPARE(max, written ? y_max : 3.0);
        }
    }

    // A reference level too low for the span moves up to the middle of an axis that starts at 1.
    void swrReference_data()
    {
        QTest::addColumn<double>("ref_level");
        QTest::addColumn<double>("stored_ref");
        // With step 2 the axis spans 12: a reference of 6 would start it at 0, so the axis becomes
        // 1 .. 13 and the stored reference its middle, 7.
        QTest::newRow("raised") << 6.0 << 7.0;
        QTest::newRow("kept") << 20.0 << 20.0;
        // 7 - 6 lands exactly on 1, the lowest start allowed, so the reference is kept.
        QTest::newRow("exactly at 1") << 7.0 << 7.0;
    }

    void swrReference()
    {
        QFETCH(double, ref_level);
        QFETCH(double, stored_ref);
        setGrid(config(), T::SWR, 2.0, ref_level);
        _transformer->setupAxes(T::SWR);
        QCOMPARE(config().getSWRLineConfig()->getRefLevel(), stored_ref);
    }

    // The DTF X axis follows the window in the domain's units.
    void dtfWindow()
    {
        // Domain 1 is distance, as the titles rows show, so the window is given in metres with a
        // velocity factor of 0.66.
        Config::TQConfigDTF& dtf = *config().getDTFConfig();
        dtf.setDomain(1);
        dtf.setVelocityFactor(0.66);
        dtf.setSpan(20.0);
        dtf.setStart(10.0);
        // Start and span are read back rather than assumed; the span is only bounded, and X must
        // then equal start .. start + span as stored.
        const double start = dtf.getStart();
        const double span = dtf.getSpan();
        QVERIFY(near(start, 10.0, 1e-9));
        QVERIFY(span > 1.0 && span < 49.0);
        _transformer->setupAxes(T::DTF);
        QVERIFY2(near(axisX().min(), start, 1e-9), qPrintable(QString::number(axisX().min(), 'g', 12)));
        QVERIFY2(near(axisX().max(), start + span, 1e-9),
                 qPrintable(QString::number(axisX().max(), 'g', 12)));
    }

    // Without a scan range the frequency charts keep their X; Y is still set.
    void withoutScanRange()
    {
        // dataScan() is called again right after setupAxes, before any check, so a failing
        // QCOMPARE, which returns from the function, cannot leave later tests without a scan.
        TqsTest::TQCharts::dataScan().unloadResources();
        const LogCapture log;
        _transformer->setupAxes(T::LOG_MAG);
        TqsTest::TQCharts::dataScan();
        // X keeps init's -7 .. 7, while Y still reaches -100 from the fresh LOG_MAG record.
        QCOMPARE(axisX().min(), -7.0);
        QCOMPARE(axisX().max(), 7.0);
        QCOMPARE(axisY().min(), -100.0);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // The option column goes to both the DTF and the loss domain, each type reading only its own;
    // "unchanged" is the title set before the call, expected where a type sets none.
    void titles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("option"); // DTF domain or loss type
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");

        const QString mhz = QStringLiteral("Frequency (MHz)");
        const QString unchanged = QStringLiteral("unchanged");
        QTest::newRow("SMITH") << "en" << int(T::SMITH) << 0 << unchanged << unchanged;
        QTest::newRow("POLAR") << "en" << int(T::POLAR) << 0 << unchanged << unchanged;
        QTest::newRow("PHASE") << "en" << int(T::PHASE) << 0 << mhz << "Angle (°)";
        QTest::newRow("LIN_MAG") << "en" << int(T::LIN_MAG) << 0 << mhz << "Magnitude";
        QTest::newRow("LOG_MAG") << "en" << int(T::LOG_MAG) << 0 << mhz << "Level (dB)";
        QTest::newRow("SWR") << "en" << int(T::SWR) << 0 << mhz << "SWR";
        QTest::newRow("DTF time") << "en" << int(T::DTF) << 0 << "Time (ns)"
                                  << "Level (dB)";
        QTest::newRow("DTF distance") << "en" << int(T::DTF) << 1 << "Distance (m)"
                                      << "Level (dB)";
        QTest::newRow("LOSS dB") << "en" << int(T::LOSS) << 0 << mhz << "Level (dB)";
        QTest::newRow("LOSS dB/m") << "en" << int(T::LOSS) << 1 << mhz << "Level (dB/m)";
        QTest::newRow("IMP_ABS") << "en" << int(T::IMP_ABS) << 0 << mhz << "R (Ohm)";
        QTest::newRow("IMP_IM") << "en" << int(T::IMP_IM) << 0 << mhz << "R (Ohm)";
        QTest::newRow("IMP_RE") << "en" << int(T::IMP_RE) << 0 << mhz << "R (Ohm)";
        QTest::newRow("no chart type") << "en" << 0xFFFF << 0 << unchanged << unchanged;
        const QString mhz_ru = QStringLiteral("Частота (МГц)");
        QTest::newRow("ru PHASE") << "ru" << int(T::PHASE) << 0 << mhz_ru << "Угол (°)";
        QTest::newRow("ru LOSS dB/m") << "ru" << int(T::LOSS) << 1 << mhz_ru << "Уровень (дБ/м)";
        QTest::newRow("ru DTF distance") << "ru" << int(T::DTF) << 1 << "Расстояние (м)"
                                         << "Уровень (дБ)";
        QTest::newRow("ru IMP_RE") << "ru" << int(T::IMP_RE) << 0 << mhz_ru << "R (Ом)";
        QTest::newRow("ru IMP_IM") << "ru" << int(T::IMP_IM) << 0 << mhz_ru << "R (Ом)";
    }

    // The type reaches the transformer only through the configuration, since updateAxisTitles is
    // called without one; the language is switched last so the titles come out in it, and init
    // switches back to English.
    void titles()
    {
        QFETCH(QString, language);
        QFETCH(int, type);
        QFETCH(int, option);
        QFETCH(QString, x);
        QFETCH(QString, y);

        config().setChartType(quint16(type));
        config().getDTFConfig()->setDomain(quint16(option));
        config().getLossConfig()->setDomain(quint16(option));
        axisX().setTitleText(QStringLiteral("unchanged"));
        axisY().setTitleText(QStringLiteral("unchanged"));
        TqsTest::useLanguage(language);
        const LogCapture log;
        _transformer->updateAxisTitles();
        QCOMPARE(axisX().titleText(), x);
        QCOMPARE(axisY().titleText(), y);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // Loss values end at 0; an impedance curve gets its own span; the range goes into the records.
    void autoRange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<double>>("ys");
        QTest::addColumn<double>("y_min");
        QTest::addColumn<double>("y_max");
        // Loss samples -0.1 .. -0.4 give -0.4 .. 0: the top is pinned at 0, not at -0.1.
        QTest::newRow("LOSS") << int(T::LOSS) << QVector<double>{-0.1, -0.4, -0.25} << -0.4 << 0.0;
        QTest::newRow("IMP_RE") << int(T::IMP_RE) << QVector<double>{20, 55, 80} << 20.0 << 80.0;
        // An impedance curve entirely below 0 gets 0 as its top: -80 .. 0, not -80 .. -20.
        QTest::newRow("IMP_IM below 0") << int(T::IMP_IM) << QVector<double>{-80, -20} << -80.0 << 0.0;
        // The infinite sample is skipped, leaving 20 .. 80 from the finite ones.
        QTest::newRow("IMP_ABS with inf")
            << int(T::IMP_ABS) << QVector<double>{std::numeric_limits<double>::infinity(), 20, 80} << 20.0
            << 80.0;
    }

    // The chart type is set in the configuration, the four records start at -3 .. 3 to show which
    // get written, and the fit for the row's type runs on a series of its values.
    void autoRange()
    {
        QFETCH(int, type);
        QFETCH(QVector<double>, ys);
        QFETCH(double, y_min);
        QFETCH(double, y_max);
        config().setChartType(quint16(type));
        for (T other : {T::LOSS, T::IMP_ABS, T::IMP_RE, T::IMP_IM})
            typeRecord(config(), other)->setRange(-3.0, 3.0);
        setSeries(ys);
        const bool loss = type == int(T::LOSS);
        if (loss)
            _transformer->autoRangeLoss();
        else
            _transformer->autoRangeImpedance();
        // Labels that would read "-0.00" move the range by a rounding error at most.
        QVERIFY2(near(axisY().min(), y_min, 1e-6), qPrintable(QString::number(axisY().min(), 'g', 17)));
        QVERIFY2(near(axisY().max(), y_max, 1e-6), qPrintable(QString::number(axisY().max(), 'g', 17)));
        for (T other : {T::LOSS, T::IMP_ABS, T::IMP_RE, T::IMP_IM}) {
            // The loss fit writes only the LOSS record; an impedance fit writes all three
            // impedance records, whichever of them is shown.
            const bool written = loss ? other == T::LOSS : other != T::LOSS;
            double min = 0;
            double max = 0;
            typeRecord(config(), other)->getRange(min, max);
            // Records are compared with the axis exactly, not with the expected range, since the
            // axis may differ from it by the rounding allowed above.
            QCOMPARE(min, written ? axisY().min() : -3.0);
            QCOMPARE(max, written ? axisY().max() : 3.0);
        }
    }

    // Nothing to fit: the axis and the records keep their range.
    void autoRangeWithoutPoints_data()
    {
        QTest::addColumn<QVector<double>>("ys");
        QTest::newRow("empty") << QVector<double>{};
        QTest::newRow("all NaN") << QVector<double>{std::nan(""), std::nan("")};
    }

    void autoRangeWithoutPoints()
    {
        QFETCH(QVector<double>, ys);
        config().setChartType(quint16(T::IMP_RE));
        // Axis and record both start at -100 .. 100, so any write, even a small one, would show.
        axisY().setRange(-100.0, 100.0);
        config().getImpReConfig()->setRange(-100.0, 100.0);
        setSeries(ys);
        _transformer->autoRangeImpedance();
        QCOMPARE(axisY().min(), -100.0);
        QCOMPARE(axisY().max(), 100.0);
        double min = 0;
        double max = 0;
        config().getImpReConfig()->getRange(min, max);
        QCOMPARE(min, -100.0);
        QCOMPARE(max, 100.0);
    }

    // A transformer without a view warns once and then ignores every call.
    void withoutView()
    {
        // Captured before construction so the null-view warning is counted; a count still at 1
        // after every call shows the calls return without warning again.
        const LogCapture log;
        TQChartAxesTransformer transformer(nullptr);
        QCOMPARE(log.count(QtWarningMsg, "(_chart_view) != nullptr"), 1);
        transformer.initFactoryMethods();
        transformer.setupAxes(T::LOG_MAG);
        transformer.updateAxisTitles();
        transformer.autoRangeLoss();
        transformer.autoRangeImpedance();
        QCOMPARE(log.count(QtWarningMsg), 1);
    }

    // Between unload and load the view has no configuration: nothing is touched.
    void withoutConfig()
    {
        // The configuration is dropped, as between unload and load; X must keep init's -7 .. 7.
        _host->config.reset();
        setSeries({1, 2});
        _transformer->setupAxes(T::LOG_MAG);
        _transformer->updateAxisTitles();
        _transformer->autoRangeLoss();
        QCOMPARE(axisX().min(), -7.0);
        QCOMPARE(axisY().max(), 2.0);
    }
};

QTEST_MAIN(TestTQChartAxesTransformer)
#include "tst_tqchartaxestransformer.moc"
