// The axes transformer on a loaded two-port chart view whose services come from the VNA_HX preset.
#include "charts/HX/HXChartAxesTransformer.h"
#include "charts/HX/THXTickLabelFormats.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <limits>
#include <memory>

using namespace ZChart::HX;
using T = EHXChartType;

namespace {

// The scan range of 1 to 3 GHz with 1000 points, which init sets before every test.
constexpr double START_HZ = 1e9;
constexpr double STOP_HZ = 3e9;
constexpr quint32 POINTS = 1000;
// The frequency charts' X: start to stop plus the per-point offset of every point.
constexpr double X_MIN = 1000.0;
// 1000 * 1e-9 adds 1e-6, so X_MAX is 3000.000001; axes compares X to 1e-6 for this reason.
constexpr double X_MAX = 3000.0 + POINTS * 1e-9;

// Absolute tolerance, defaulting to 1e-9.
bool near(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) <= eps;
}

// Maps a chart type to its range record in the config. It returns null for SMITH, POLAR,
// UNWRAP_PHASE, GROUP_DELAY and END, so callers must check for null before using the result.
Config::HXConfigBase* typeRecord(const ZHXChartConfig& config, T type)
{
    switch (type) {
    case T::PHASE:
        return config.getPhaseConfig();
    case T::LIN_MAG:
        return config.getLinMagConfig();
    case T::LOG_MAG:
        return config.getLogMagConfig();
    case T::SWR:
        // The SWR record is looked up by passing the type value itself.
        return config.getSWRConfig(quint16(type));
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

} // namespace

class TestHXChartAxesTransformer : public QObject {
    Q_OBJECT

    std::unique_ptr<ZHXChartView> _view;

    // These accessors dereference without a check, so they hold only after initTestCase has
    // verified the view, its config, axes and main series.
    HXChartAxesTransformer& transformer() { return *_view->getAxesTransformer(); }
    ZHXChartConfig& config() { return *_view->getConfig(); }
    QtCharts::QValueAxis& axisX() { return *_view->getAxisX(); }
    QtCharts::QValueAxis& axisY() { return *_view->getAxisY(); }

    // Point i gets x = X_MIN + i, so only the y values passed in matter to the range logic.
    void setSeries(const QVector<double>& ys)
    {
        QVector<QPointF> points;
        for (int i = 0; i < ys.size(); ++i)
            points << QPointF(X_MIN + i, ys[i]);
        _view->getMainSeries()->replace(points);
    }

private slots:
    void initTestCase()
    {
        // The data scan and the language are set before the view is constructed, because its
        // construction looks up the two-port services.
        TqsTest::twoPortDataScan();
        TqsTest::useLanguage(QStringLiteral("en"));
        const LogCapture log;
        _view = std::make_unique<ZHXChartView>();
        // The three services of the two-port preset are found.
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), 0);
        // load builds the config, axes and main series that every test uses through the accessors.
        QVERIFY(_view->load());
        QVERIFY(_view->getConfig());
        QVERIFY(_view->getAxisX());
        QVERIFY(_view->getMainSeries());
    }

    void init()
    {
        // Each test starts from the same scan range and English, with both axes at -7 to 7 and an
        // empty series. Rows that expect -7 or 7 therefore mean the transformer left that axis
        // untouched.
        TqsTest::twoPortDataScan();
        TqsTest::setScanRange(START_HZ, STOP_HZ, POINTS);
        TqsTest::useLanguage(QStringLiteral("en"));
        axisX().setRange(-7.0, 7.0);
        axisY().setRange(-7.0, 7.0);
        _view->getMainSeries()->clear();
    }

    void cleanupTestCase() { _view.reset(); }

    void axes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("x_min");
        QTest::addColumn<double>("x_max");
        QTest::addColumn<double>("y_min");
        QTest::addColumn<double>("y_max");

        // 0.66 * 299792458 * 249.75e-9 gives about 49.42 m, using the same velocity factor that
        // axes sets on the DTF record.
        const double dtf_max = 0.66 * 299792458.0 * 249.75e-9; // the DTF window in metres
        // The Smith and polar charts get the unit square on both axes.
        QTest::newRow("SMITH") << int(T::SMITH) << -1.0 << 1.0 << -1.0 << 1.0;
        QTest::newRow("POLAR") << int(T::POLAR) << -1.0 << 1.0 << -1.0 << 1.0;
        QTest::newRow("PHASE") << int(T::PHASE) << X_MIN << X_MAX << -180.0 << 180.0;
        // Stored step 200 over the divisor 1000: 0.2 per grid line around 0.4.
        QTest::newRow("LIN_MAG") << int(T::LIN_MAG) << X_MIN << X_MAX << -0.2 << 1.0;
        QTest::newRow("LOG_MAG") << int(T::LOG_MAG) << X_MIN << X_MAX << -100.0 << 20.0;
        QTest::newRow("SWR") << int(T::SWR) << X_MIN << X_MAX << 1.0 << 13.0;
        QTest::newRow("DTF") << int(T::DTF) << 0.0 << dtf_max << -95.0 << 5.0;
        QTest::newRow("LOSS") << int(T::LOSS) << X_MIN << X_MAX << -1.0 << 0.0;
        QTest::newRow("UNWRAP_PHASE") << int(T::UNWRAP_PHASE) << X_MIN << X_MAX << -180.0 << 180.0;
        QTest::newRow("GROUP_DELAY") << int(T::GROUP_DELAY) << X_MIN << X_MAX << -20.0 << 20.0;
        QTest::newRow("IMP_ABS") << int(T::IMP_ABS) << X_MIN << X_MAX << -100.0 << 100.0;
        QTest::newRow("IMP_RE") << int(T::IMP_RE) << X_MIN << X_MAX << -100.0 << 100.0;
        QTest::newRow("IMP_IM") << int(T::IMP_IM) << X_MIN << X_MAX << -100.0 << 100.0;
        // A type past the table changes neither axis and logs no warning.
        QTest::newRow("END") << int(T::END) << -7.0 << 7.0 << -7.0 << 7.0;
    }

    void axes()
    {
        QFETCH(int, type);
        QFETCH(double, x_min);
        QFETCH(double, x_max);
        QFETCH(double, y_min);
        QFETCH(double, y_max);

        ZHXChartConfig& cfg = config();
        Config::HXConfigDTF& dtf = *cfg.getDTFConfig();
        // Domain 1 is distance, matching the metre value of dtf_max in the data rows.
        dtf.setDomain(1);
        dtf.setVelocityFactor(0.66);
        dtf.resetToFullRange();
        cfg.setChartType(quint16(type));
        // These four records are zeroed before each row, so any nonzero range read back afterwards
        // was written by applyAxes.
        for (Config::HXConfigBase* record : {typeRecord(cfg, T::IMP_ABS), typeRecord(cfg, T::IMP_RE),
                                             typeRecord(cfg, T::IMP_IM), typeRecord(cfg, T::LOSS)})
            record->setRange(0.0, 0.0);

        const LogCapture log;
        transformer().applyAxes(quint16(type));
        // X is compared to 1e-6 because of the per-point offset in X_MAX; Y is compared to 1e-9.
        QVERIFY2(near(axisX().min(), x_min, 1e-6), qPrintable(QString::number(axisX().min(), 'g', 12)));
        QVERIFY2(near(axisX().max(), x_max, 1e-6), qPrintable(QString::number(axisX().max(), 'g', 12)));
        QVERIFY2(near(axisY().min(), y_min), qPrintable(QString::number(axisY().min())));
        QVERIFY2(near(axisY().max(), y_max), qPrintable(QString::number(axisY().max())));
        QCOMPARE(log.count(QtWarningMsg), 0);

        // The range is kept in the type's record, where the conversions read it.
        if (Config::HXConfigBase* record = typeRecord(cfg, T(type))) {
            double min = 0;
            double max = 0;
            record->getRange(min, max);
            QCOMPARE(min, y_min);
            QCOMPARE(max, y_max);
        }
        // The impedance types share one entry that writes all three records.
        const bool impedance = type >= int(T::IMP_ABS) && type <= int(T::IMP_IM);
        for (T imp : {T::IMP_ABS, T::IMP_RE, T::IMP_IM}) {
            double min = 0;
            double max = 0;
            typeRecord(cfg, imp)->getRange(min, max);
            QCOMPARE(min, impedance ? -100.0 : 0.0);
        }
        // An empty X format means the type defines no label formats, so nothing is compared.
        const THXTickLabelFormats formats = THXTickLabelFormats::forChartType(T(type));
        if (!formats.x.isEmpty()) {
            // Labels that are not cut keep the type's format.
            QCOMPARE(axisX().labelFormat(), formats.x);
            QCOMPARE(axisY().labelFormat(), formats.y);
        }
    }

    // The SWR axis never starts below 1: the reference level moves to the middle of the axis.
    void swrReferenceMoves_data()
    {
        // With a grid step of 2, the Y axis spans 12 with the reference in the middle. A reference
        // of 6 would start at 0, so the axis is pushed up to 1..13 and the reference stored
        // becomes 7. A reference of 10 gives 4..16 and stays at 10.
        QTest::addColumn<double>("ref_level");
        QTest::addColumn<double>("y_min");
        QTest::addColumn<double>("stored_ref");
        QTest::newRow("too low") << 6.0 << 1.0 << 7.0;
        QTest::newRow("high enough") << 10.0 << 4.0 << 10.0;
    }

    void swrReferenceMoves()
    {
        QFETCH(double, ref_level);
        QFETCH(double, y_min);
        QFETCH(double, stored_ref);
        auto* swr = dynamic_cast<Config::HXConfigSWRLine*>(config().getSWRConfig(quint16(T::SWR)));
        QVERIFY(swr);
        swr->setGridStep(2.0);
        swr->setRefLevel(ref_level);
        transformer().applyAxes(quint16(T::SWR));
        QCOMPARE(axisY().min(), y_min);
        QCOMPARE(axisY().max(), y_min + 12.0);
        QCOMPARE(swr->getRefLevel(), stored_ref);
    }

    // Without a scan range the frequency charts keep their X axis; Y is still set.
    void withoutScanRange()
    {
        // Unloading the scan resources removes the scan range, which leaves X at init's -7 to 7.
        TqsTest::twoPortDataScan().unloadResources();
        const LogCapture log;
        transformer().applyAxes(quint16(T::LOG_MAG));
        QCOMPARE(axisX().min(), -7.0);
        QCOMPARE(axisX().max(), 7.0);
        // -100 is LOG_MAG's lower Y bound, the same as in the axes table.
        QCOMPARE(axisY().min(), -100.0);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("option"); // DTF domain or loss type
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");

        const QString mhz = QStringLiteral("Frequency (MHz)");
        // The sentinel title is set on both axes before the call; rows expecting it mean
        // applyTitles leaves those titles alone.
        const QString unchanged = QStringLiteral("unchanged");
        QTest::newRow("SMITH") << "en" << int(T::SMITH) << 0 << unchanged << unchanged;
        QTest::newRow("POLAR") << "en" << int(T::POLAR) << 0 << unchanged << unchanged;
        QTest::newRow("PHASE") << "en" << int(T::PHASE) << 0 << mhz << "Angle (°)";
        QTest::newRow("UNWRAP_PHASE") << "en" << int(T::UNWRAP_PHASE) << 0 << mhz << "Angle (°)";
        QTest::newRow("LIN_MAG") << "en" << int(T::LIN_MAG) << 0 << mhz << "Magnitude";
        QTest::newRow("LOG_MAG") << "en" << int(T::LOG_MAG) << 0 << mhz << "Level (dB)";
        QTest::newRow("SWR") << "en" << int(T::SWR) << 0 << mhz << "SWR";
        QTest::newRow("DTF time") << "en" << int(T::DTF) << 0 << "Time (ns)"
                                  << "Level (dB)";
        QTest::newRow("DTF distance") << "en" << int(T::DTF) << 1 << "Distance (m)"
                                      << "Level (dB)";
        QTest::newRow("LOSS dB") << "en" << int(T::LOSS) << 0 << mhz << "Level (dB)";
        QTest::newRow("LOSS dB/m") << "en" << int(T::LOSS) << 1 << mhz << "Level (dB/m)";
        QTest::newRow("GROUP_DELAY") << "en" << int(T::GROUP_DELAY) << 0 << mhz << "Time (ns)";
        // All three impedance types share one Y title.
        QTest::newRow("IMP_ABS") << "en" << int(T::IMP_ABS) << 0 << mhz << "R (Ohm)";
        QTest::newRow("IMP_RE") << "en" << int(T::IMP_RE) << 0 << mhz << "R (Ohm)";
        QTest::newRow("IMP_IM") << "en" << int(T::IMP_IM) << 0 << mhz << "R (Ohm)";
        const QString mhz_ru = QStringLiteral("Частота (МГц)");
        QTest::newRow("ru GROUP_DELAY") << "ru" << int(T::GROUP_DELAY) << 0 << mhz_ru << "Время (нс)";
        QTest::newRow("ru LOSS dB/m") << "ru" << int(T::LOSS) << 1 << mhz_ru << "Уровень (дБ/м)";
        QTest::newRow("ru DTF time") << "ru" << int(T::DTF) << 0 << "Время (нс)"
                                     << "Уровень (дБ)";
        QTest::newRow("ru DTF distance") << "ru" << int(T::DTF) << 1 << "Расстояние (м)"
                                         << "Уровень (дБ)";
        QTest::newRow("ru IMP_RE") << "ru" << int(T::IMP_RE) << 0 << mhz_ru << "R (Ом)";
        QTest::newRow("ru IMP_ABS") << "ru" << int(T::IMP_ABS) << 0 << mhz_ru << "R (Ом)";
        QTest::newRow("ru SMITH") << "ru" << int(T::SMITH) << 0 << unchanged << unchanged;
    }

    void titles()
    {
        QFETCH(QString, language);
        QFETCH(int, type);
        QFETCH(int, option);
        QFETCH(QString, x);
        QFETCH(QString, y);

        config().setChartType(quint16(type));
        // The option is set on both the DTF and the loss records; each row depends only on the one
        // its type reads.
        config().getDTFConfig()->setDomain(quint16(option));
        config().getLossConfig()->setDomain(quint16(option));
        axisX().setTitleText(QStringLiteral("unchanged"));
        axisY().setTitleText(QStringLiteral("unchanged"));
        // The language is switched before the log capture starts, so only warnings from
        // applyTitles are counted.
        TqsTest::useLanguage(language);
        const LogCapture log;
        transformer().applyTitles();
        QCOMPARE(axisX().titleText(), x);
        QCOMPARE(axisY().titleText(), y);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    void autoRangeY_data()
    {
        // A NaN bound is a marker that makes autoRangeY skip the exact-bound check for that row.
        const double any = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::nan("");
        QTest::addColumn<QVector<double>>("ys");
        QTest::addColumn<double>("y_min"); // NaN: only the general rules are checked
        QTest::addColumn<double>("y_max");
        // Three equal points at -30 are expected to give -30 to 0.
        QTest::newRow("all -30") << QVector<double>{-30, -30, -30} << -30.0 << 0.0;
        QTest::newRow("-5 to 12") << QVector<double>{3, -5, 12, 0} << -5.0 << 12.0;
        QTest::newRow("3 to 12") << QVector<double>{3, 12, 7} << 3.0 << 12.0;
        // Too narrow to draw: widened around the centre, by 1e-3 of it or 1e-3 at zero.
        QTest::newRow("constant 0") << QVector<double>{0, 0, 0} << -0.0005 << 0.0005;
        // 1e-3 of 42 is 0.042, split as 0.021 on each side.
        QTest::newRow("one point") << QVector<double>{42} << 42.0 - 0.021 << 42.0 + 0.021;
        QTest::newRow("within 1e-6 of 0") << QVector<double>{-5e-7, 0, 2e-7} << any << any;
        QTest::newRow("0.3 ns +- 1e-6") << QVector<double>{0.3 - 1e-6, 0.3, 0.3 + 1e-6, 0.3} << any << any;
        // Values that are not finite stay out; without a finite one the range stays.
        QTest::newRow("one +inf") << QVector<double>{3, inf, 12} << 3.0 << 12.0;
        QTest::newRow("one -inf") << QVector<double>{-inf, -4, 2} << -4.0 << 2.0;
        QTest::newRow("one NaN first") << QVector<double>{nan, 3, 12, 5} << 3.0 << 12.0;
        QTest::newRow("one NaN last") << QVector<double>{-2, 3, nan} << -2.0 << 3.0;
        // With no finite value, the -7 to 7 range set by init is left as it was.
        QTest::newRow("all NaN") << QVector<double>{nan, nan} << -7.0 << 7.0;
        QTest::newRow("empty") << QVector<double>{} << -7.0 << 7.0;
        QTest::newRow("zero crossing") << QVector<double>{-0.3, 0.3} << any << any;
    }

    // The range is finite, holds every finite point and shows them apart; the labels differ and none reads
    // as a negative zero.
    void autoRangeY()
    {
        QFETCH(QVector<double>, ys);
        QFETCH(double, y_min);
        QFETCH(double, y_max);
        // setSeries runs after init has cleared the series, so only these points are ranged.
        setSeries(ys);
        transformer().autoRangeY();
        const double lo = axisY().min();
        const double hi = axisY().max();
        // The range must be finite and strictly increasing in every row.
        QVERIFY(std::isfinite(lo) && std::isfinite(hi) && lo < hi);
        if (!std::isnan(y_min)) {
            QVERIFY2(near(lo, y_min, 1e-9), qPrintable(QString::number(lo, 'g', 17)));
            QVERIFY2(near(hi, y_max, 1e-9), qPrintable(QString::number(hi, 'g', 17)));
        }
        for (double y : ys)
            QVERIFY(!std::isfinite(y) || (y >= lo && y <= hi));
        // The centre keeps at least a thousandth of the range around it.
        QVERIFY(hi - lo >= 1e-3 * std::abs(lo + hi) / 2 * (1 - 1e-9));

        const QByteArray format = axisY().labelFormat().toLatin1();
        // Values are passed to an integer format as int, because handing a double to %i or %d
        // through varargs does not print the value.
        const bool integral = format.endsWith('i') || format.endsWith('d');
        const int ticks = axisY().tickCount();
        QStringList labels;
        for (int i = 0; i < ticks; ++i) {
            // The ticks are spaced evenly from lo to hi, as the axis draws them; this needs a tick
            // count of at least 2.
            const double value = lo + (i * (hi - lo) / (ticks - 1));
            labels << (integral ? QString::asprintf(format.constData(), int(value))
                                : QString::asprintf(format.constData(), value));
        }
        // Any two equal labels shrink the set below the tick count.
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), ticks);
        // The pattern matches texts such as "-0" or "-0.00", which would read as a negative zero.
        for (const QString& text : labels)
            QVERIFY2(!QRegularExpression(QStringLiteral("^-0*\\.?0*$")).match(text).hasMatch(),
                     qPrintable(labels.join(' ')));
    }

    void autoRangeWritesRecords()
    {
        // A single auto-range on impedance writes the series' -3 to 8 into all three impedance
        // records.
        setSeries({-3, 8});
        transformer().autoRangeImpedance();
        for (T imp : {T::IMP_ABS, T::IMP_RE, T::IMP_IM}) {
            double min = 0;
            double max = 0;
            typeRecord(config(), imp)->getRange(min, max);
            QCOMPARE(min, -3.0);
            QCOMPARE(max, 8.0);
        }
        setSeries({-2.5, -0.5});
        transformer().autoRangeLoss();
        double min = 0;
        double max = 0;
        config().getLossConfig()->getRange(min, max);
        QCOMPARE(min, -2.5);
        // For loss, the stored maximum is 0 rather than the highest point, -0.5.
        QCOMPARE(max, 0.0);
    }
};

// Runs the slots in declaration order, with init before each test.
QTEST_MAIN(TestHXChartAxesTransformer)
#include "tst_hxchartaxestransformer.moc"
