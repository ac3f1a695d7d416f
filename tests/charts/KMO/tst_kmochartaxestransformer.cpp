// The spectrum axes transformer on a stand-in chart view: the frequency axis over the shown range, the
// power axis by generator mode and calibration, titles in both languages, and missing collaborators.
#include "charts/KMO/KMOChartAxesTransformer.h"
#include "charts/KMO/ZKMOChartConfig.h"

#include "support/KMOChartFixtures.h"
#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QTest>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <memory>

using namespace ZChart::KMO;
using TqsTest::KMOCharts::ChartHost;

namespace {

bool near(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) <= eps;
}

// The expressions of the failed assertions, in order.
QStringList failedExpressions(const LogCapture& log)
{
    QStringList expressions;
    const QString marker = QStringLiteral("failed expression: ");
    for (const QString& text : log.texts(QtWarningMsg))
        if (const int at = text.indexOf(marker); at >= 0)
            expressions << text.mid(at + marker.size());
    return expressions;
}

} // namespace

class TestKMOChartAxesTransformer : public QObject {
    Q_OBJECT

    std::unique_ptr<ChartHost> _host;
    std::unique_ptr<KMOChartAxesTransformer> _transformer;

    QtCharts::QValueAxis& axisX() { return *_host->axis_x; }
    QtCharts::QValueAxis& axisY() { return *_host->axis_y; }

private slots:
    void init()
    {
        TqsTest::useLanguage(QStringLiteral("en"));
        _host = std::make_unique<ChartHost>();
        _host->setRange(100e6, 200e6, 1000);
        // Limits apart from the defaults, so that each case shows which pair it took.
        _host->config->setPowerAxisMin(-120.0);
        _host->config->setPowerAxisMax(-10.0);
        axisX().setRange(-7.0, 7.0);
        axisY().setRange(-7.0, 7.0);
        axisX().setLabelFormat(QStringLiteral("keep"));
        axisY().setLabelFormat(QStringLiteral("keep"));
        axisX().setTitleText(QStringLiteral("unchanged"));
        axisY().setTitleText(QStringLiteral("unchanged"));
        _transformer = std::make_unique<KMOChartAxesTransformer>(_host.get());
        _transformer->initFactoryMethods();
    }

    // The range and the unit follow tracking over a calibration together (the levels are relative then,
    // powers in dBm in every other mode), the title's name the generator's mode alone.
    void fourCases_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<double>("y_min");
        QTest::addColumn<double>("y_max");
        QTest::addColumn<QString>("y_title");
        QTest::newRow("mode 0") << 0 << false << -120.0 << -10.0 << "Power (dBm)";
        QTest::newRow("mode 1") << 1 << false << -120.0 << -10.0 << "Power (dBm)";
        QTest::newRow("mode 1 calibrated") << 1 << true << -120.0 << -10.0 << "Power (dBm)";
        QTest::newRow("off, calibration kept") << 0 << true << -120.0 << -10.0 << "Power (dBm)";
        QTest::newRow("tracking") << 2 << false << -120.0 << -10.0 << "S21 (dBm)";
        QTest::newRow("tracking calibrated") << 2 << true << -80.0 << 40.0 << "S21 (dB)";
    }

    void fourCases()
    {
        QFETCH(int, mode);
        QFETCH(bool, calibrated);
        QFETCH(double, y_min);
        QFETCH(double, y_max);
        QFETCH(QString, y_title);
        _host->generator_mode = quint8(mode);
        _host->calibrated = calibrated;

        const LogCapture log;
        _transformer->updateAxes();
        _transformer->updateAxesTitles();
        QCOMPARE(axisY().min(), y_min);
        QCOMPARE(axisY().max(), y_max);
        QCOMPARE(axisY().titleText(), y_title);
        QCOMPARE(axisX().titleText(), QStringLiteral("Frequency (MHz)"));
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // 1000 points from 100 to 200 MHz: the last point sits 1000 * 1e-9 MHz past the stop.
    void frequencyAxis()
    {
        _transformer->updateAxes();
        QVERIFY2(near(axisX().min(), 100.0), qPrintable(QString::number(axisX().min(), 'g', 12)));
        QVERIFY2(near(axisX().max(), 200.000001), qPrintable(QString::number(axisX().max(), 'g', 12)));
        // Labels that are not cut keep the format.
        QCOMPARE(axisX().labelFormat(), QStringLiteral("%.2f"));
        QCOMPARE(axisY().labelFormat(), QStringLiteral("%.2f"));
    }

    void russianTitles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<QString>("y_title");
        QTest::newRow("power") << 0 << false << "Мощность (дБм)";
        QTest::newRow("S21 calibrated") << 2 << true << "S21 (дБ)";
    }

    void russianTitles()
    {
        QFETCH(int, mode);
        QFETCH(bool, calibrated);
        QFETCH(QString, y_title);
        _host->generator_mode = quint8(mode);
        _host->calibrated = calibrated;
        TqsTest::useLanguage(QStringLiteral("ru"));
        _transformer->updateAxesTitles();
        QCOMPARE(axisX().titleText(), QStringLiteral("Частота (МГц)"));
        QCOMPARE(axisY().titleText(), y_title);
    }

    // No chart type yet, or one beyond the table: the axes stay as they are.
    void unknownChartType_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("none") << int(ZKMOChartConfig::NO_CHART_TYPE);
        QTest::newRow("END") << int(EKMOChartType::END);
    }

    void unknownChartType()
    {
        QFETCH(int, type);
        _host->config->setChartType(EKMOChartType(type));
        const LogCapture log;
        _transformer->updateAxes();
        _transformer->updateAxesTitles();
        QCOMPARE(axisX().min(), -7.0);
        QCOMPARE(axisY().max(), 7.0);
        QCOMPARE(axisX().labelFormat(), QStringLiteral("keep"));
        QCOMPARE(axisY().titleText(), QStringLiteral("unchanged"));
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // A missing range keeps the axes' ranges; a missing generator or calibration counts as power in dBm.
    // Each missing part is reported under the name of what the view lacks, in the callbacks' order.
    void missingServices_data()
    {
        QTest::addColumn<bool>("data_scan");
        QTest::addColumn<bool>("range");
        QTest::addColumn<bool>("generator");
        QTest::addColumn<bool>("calibration");
        QTest::addColumn<QStringList>("assertions");
        QTest::addColumn<double>("x_min");
        QTest::addColumn<double>("y_min");
        QTest::addColumn<QString>("y_title");
        const QString ds = QStringLiteral("(_kmo_ds) != nullptr");
        const QString range = QStringLiteral("(scan_range) != nullptr");
        const QString generator = QStringLiteral("(scan_generator) != nullptr");
        const QString calib = QStringLiteral("(_kmo_calib) != nullptr");
        QTest::newRow("no data scan") << false << false << false << true << QStringList{ds, range, generator}
                                      << -7.0 << -7.0 << "Power (dBm)";
        QTest::newRow("no range") << true << false << true << true << QStringList{range} << -7.0 << -7.0
                                  << "S21 (dB)";
        QTest::newRow("no generator") << true << true << false << true << QStringList{generator, generator}
                                      << 100.0 << -120.0 << "Power (dBm)";
        QTest::newRow("no calibration")
            << true << true << true << false << QStringList{calib, calib} << 100.0 << -120.0 << "S21 (dBm)";
    }

    void missingServices()
    {
        QFETCH(bool, data_scan);
        QFETCH(bool, range);
        QFETCH(bool, generator);
        QFETCH(bool, calibration);
        QFETCH(QStringList, assertions);
        QFETCH(double, x_min);
        QFETCH(double, y_min);
        QFETCH(QString, y_title);
        _host->generator_mode = quint8(2);
        _host->calibrated = true;
        _host->data_scan = data_scan;
        if (!range)
            _host->range.reset();
        if (!generator)
            _host->generator_mode.reset();
        if (!calibration)
            _host->calibrated.reset();

        const LogCapture log;
        _transformer->updateAxes();
        _transformer->updateAxesTitles();
        QCOMPARE(failedExpressions(log), assertions);
        QVERIFY2(near(axisX().min(), x_min), qPrintable(QString::number(axisX().min())));
        QCOMPARE(axisY().min(), y_min);
        QCOMPARE(axisY().titleText(), y_title);
    }

    // The view's services are checked when the callbacks are registered.
    void missingServicesAtRegistration()
    {
        _host->data_scan = false;
        _host->calibrated.reset();
        const LogCapture log;
        KMOChartAxesTransformer transformer(_host.get());
        transformer.initFactoryMethods();
        QCOMPARE(failedExpressions(log), QStringList({"(_kmo_calib) != nullptr", "(_kmo_ds) != nullptr"}));
    }

    // Between unload and load the view has no configuration; a transformer without a view warns once.
    void withoutViewOrConfig()
    {
        _host->config.reset();
        _transformer->updateAxes();
        _transformer->updateAxesTitles();
        QCOMPARE(axisX().min(), -7.0);
        QCOMPARE(axisY().titleText(), QStringLiteral("unchanged"));

        const LogCapture log;
        KMOChartAxesTransformer transformer(nullptr);
        transformer.initFactoryMethods();
        transformer.updateAxes();
        transformer.updateAxesTitles();
        QCOMPARE(log.count(QtWarningMsg), 1);
        QCOMPARE(log.count(QtWarningMsg, "(_chart_view) != nullptr"), 1);
    }
};

QTEST_MAIN(TestKMOChartAxesTransformer)
#include "tst_kmochartaxestransformer.moc"
