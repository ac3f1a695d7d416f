// The reflectometer chart configuration: its tables, the DTF window over the reflectometer data scan's
// range (N points, not N - 1), and the records' settings through ZSettings.
#include "charts/TQ/ZTQChartConfig.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"

#include "support/LogCapture.h"
#include "support/TQChartFixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <yaml-cpp/yaml.h>

using namespace ZChart::TQ;
using Config::TQConfigDTF;
using TqsTest::TQCharts::dataScan;
using TqsTest::TQCharts::setScanRange;

namespace {

// These constants match max_time = N / (2·span) and min_time = max_time / 8 for the range that
// init() sets: 1000 / (2·2e9 Hz) = 250 ns, and 250 / 8 = 31.25 ns.
constexpr double T_NS = 250.0;
constexpr double T_MIN_NS = 31.25;
// Velocity factor used to turn ns into metres in the distance-domain tests.
constexpr double VF = 0.66;

double metres(double ns)
{
    // metres = VF · c · ns / 1e9: 10 ns at 0.66 gives about 1.9786 m.
    return VF * TQConfigDTF::SPEED_OF_LIGHT * ns / 1e9;
}

bool near(double a, double b, double eps = 1e-9)
{
    // The default tolerance is absolute, so values in ns or m compare to 1e-9 unless the caller
    // passes a wider bound.
    return std::abs(a - b) <= eps;
}

QVector<int> ints(const QVector<ETQMarkType>& types)
{
    // Mark types are turned into ints so they compare against the QVector<int> data columns.
    QVector<int> out;
    for (ETQMarkType type : types)
        out << int(type);
    return out;
}

} // namespace

class TestZTQChartConfig : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered so that QSignalSpy can store ETQChartType arguments and saveAndRestore can
        // read them back with value<>().
        qRegisterMetaType<ETQChartType>();
        dataScan();
    }

    // 1 to 3 GHz in 1000 points: 250 ns along the line, 31.25 ns shortest window.
    void init() { setScanRange(1e9, 3e9, 1000); }

    void constructedValues()
    {
        // A default-built config that does not come from the data scan; the chart type reads
        // 0xFFFF until it is set.
        const ZTQChartConfig config;
        QCOMPARE(config.getChartType(), quint16(0xFFFF));
        QCOMPARE(config.getXTicks(), quint16(6));
        QCOMPARE(config.getYTicks(), quint16(7));
        QCOMPARE(config.getXAltTicks(), quint16(11));
        QCOMPARE(config.getYAltTicks(), quint16(13));
        QVERIFY(!config.getXUseAltTicks());
        QVERIFY(!config.getYUseAltTicks());

        // Both ends start as NaN, so a getRange that wrote nothing would fail the pair comparison.
        const auto range = [](const Config::TQConfigBase* record) {
            double lo = qQNaN();
            double hi = qQNaN();
            record->getRange(lo, hi);
            return QPair<double, double>(lo, hi);
        };
        // grid_step is stored as an integer: LOG_MAG's value equals it, while LIN_MAG's value is
        // the step / 1000, so 200 gives 0.2 and 150 gives 0.15.
        QCOMPARE(config.getLogMagConfig()->grid_step, 20U);
        QCOMPARE(config.getLogMagConfig()->getGridStepValue(), 20.0);
        QCOMPARE(config.getLogMagConfig()->getRefLevel(), -40.0);
        QCOMPARE(range(config.getLogMagConfig()), qMakePair(-100.0, 20.0));
        QCOMPARE(config.getLinMagConfig()->grid_step, 200U);
        QCOMPARE(config.getLinMagConfig()->getGridStepValue(), 0.2);
        QCOMPARE(config.getLinMagConfig()->getRefLevel(), 0.4);
        QCOMPARE(range(config.getLinMagConfig()), qMakePair(-1.0, 0.2));
        // The config is const, but its record getters hand out pointers through which the record
        // can be changed.
        config.getLinMagConfig()->setGridStep(150);
        QCOMPARE(config.getLinMagConfig()->getGridStepValue(), 0.15);

        // The SWR chart's record is the line variant, reached by dynamic_cast.
        auto* swr = dynamic_cast<Config::TQConfigSWRLine*>(config.getSWRConfig(quint16(ETQChartType::SWR)));
        QVERIFY(swr);
        QCOMPARE(swr->getGridStep(), 2.0);
        QCOMPARE(swr->getRefLevel(), 6.0);
        QCOMPARE(range(swr), qMakePair(1.0, 5.0));
        QCOMPARE(config.getPhaseConfig()->name, QStringLiteral("LIN_PHASE"));
        QCOMPARE(config.getPhaseConfig()->getGridStep(), 60.0);
        QCOMPARE(range(config.getPhaseConfig()), qMakePair(-180.0, 180.0));
        QCOMPARE(config.getLossConfig()->getCableLength(), 1.0);
        QCOMPARE(config.getDTFConfig()->getVelocityFactor(), 1.0);
        QCOMPARE(config.getDTFConfig()->span, 250.0);
        QCOMPARE(config.getSWRCircularConfig(quint16(ETQChartType::POLAR))->getZoomFactor(), 1.0);
        QCOMPARE(range(config.getImpReConfig()), qMakePair(0.0, 0.0));
    }

    void recordGettersRefuseOtherTypes()
    {
        const ZTQChartConfig config;
        // Counts warnings logged from here on.
        const LogCapture log;
        // A getter asked for a type it serves returns the same record and logs no warning.
        QCOMPARE(config.getGridStepConfig(quint16(ETQChartType::LOG_MAG)), config.getLogMagConfig());
        QCOMPARE(config.getSWRConfig(quint16(ETQChartType::POLAR)),
                 config.getSWRCircularConfig(quint16(ETQChartType::POLAR)));
        QCOMPARE(log.count(QtWarningMsg), 0);
        // A type the getter does not serve returns null and logs one warning each, so three in
        // all.
        QVERIFY(!config.getGridStepConfig(quint16(ETQChartType::SWR)));
        QVERIFY(!config.getSWRCircularConfig(quint16(ETQChartType::SWR)));
        QVERIFY(!config.getSWRConfig(quint16(ETQChartType::PHASE)));
        QCOMPARE(log.count(QtWarningMsg), 3);
    }

    void chartTypes()
    {
        // Exactly 11 types, SMITH first, each equal to its index, so a chart type can be used as a
        // position in this list.
        const std::vector<ETQChartType> types = ZTQChartConfig::getChartTypes();
        QCOMPARE(types.size(), size_t(11));
        QCOMPARE(types.front(), ETQChartType::SMITH);
        for (size_t i = 0; i < types.size(); ++i)
            QCOMPARE(quint16(types[i]), quint16(i));
    }

    void markTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("marks");
        // SMITH and POLAR share marks 0 to 6; line charts add 10 and 11; LOSS and DTF have short
        // lists of their own.
        const QVector<int> circular = {0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("SMITH") << int(ETQChartType::SMITH) << circular;
        QTest::newRow("POLAR") << int(ETQChartType::POLAR) << circular;
        QTest::newRow("LOG_MAG") << int(ETQChartType::LOG_MAG) << (circular + QVector<int>{10, 11});
        QTest::newRow("IMP_IM") << int(ETQChartType::IMP_IM) << (circular + QVector<int>{10, 11});
        QTest::newRow("LOSS") << int(ETQChartType::LOSS) << QVector<int>{0, 7, 10, 11};
        QTest::newRow("DTF") << int(ETQChartType::DTF) << QVector<int>{0, 8, 9, 10, 11};
        // END has no marks, and the call logs one warning.
        QTest::newRow("END") << int(ETQChartType::END) << QVector<int>();
    }

    void markTypes()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, marks);
        const LogCapture log;
        QCOMPARE(ints(ZTQChartConfig::getMarkTypes(quint16(type))), marks);
        QCOMPARE(log.texts(QtWarningMsg).size(), marks.isEmpty() ? 1 : 0);
        // The warning text carries the failed check's expression.
        if (marks.isEmpty())
            QVERIFY(log.texts(QtWarningMsg).first().contains(QStringLiteral("!mark_types.isEmpty()")));
    }

    void timeLimitsFromTheScanRange()
    {
        const ZTQChartConfig config;
        TQConfigDTF& dtf = *config.getDTFConfig();
        // resetToRange takes the time limits from the scan and opens the window over the full 0 to
        // max_time.
        dtf.resetToRange();
        QVERIFY(near(dtf.max_time * 1e9, T_NS));
        QVERIFY(near(dtf.min_time * 1e9, T_MIN_NS));
        QVERIFY(near(dtf.start, 0.0));
        QVERIFY(near(dtf.stop, T_NS));
        QVERIFY(near(dtf.span, T_NS));
        QVERIFY(near(dtf.center, T_NS / 2));

        // Rounded to 0.01 ns: down for the longest time, up for the shortest window.
        setScanRange(1e9, 4e9, 1000); // 166.666.. ns
        // updateTimeLimits recomputes only the limits from the new range; the window stays as it
        // was.
        dtf.updateTimeLimits();
        // 1000 / (2·3e9) = 166.666.. ns rounds down to 166.66, and 166.666.. / 8 = 20.833.. rounds
        // up to 20.84.
        QVERIFY(near(dtf.max_time * 1e9, 166.66, 1e-6));
        QVERIFY(near(dtf.min_time * 1e9, 20.84, 1e-6));
    }

    // A zero span and an unloaded service leave the limits and the window alone.
    void timeLimitsWithoutUsableRange()
    {
        const ZTQChartConfig config;
        TQConfigDTF& dtf = *config.getDTFConfig();
        dtf.resetToRange();
        // With a zero span, the second resetToRange keeps the earlier limits and window.
        dataScan().getRangeSliced()->setSpan(ZCore::TFrequency(0.0), false);
        dtf.resetToRange();
        QVERIFY(near(dtf.max_time * 1e9, T_NS));
        QVERIFY(near(dtf.stop, T_NS));

        // With the service unloaded, updateTimeLimits keeps the last limits too.
        ZData::TQ::STQDataScan::instance().unloadResources();
        dtf.updateTimeLimits();
        QVERIFY(near(dtf.max_time * 1e9, T_NS));
        QVERIFY(near(dtf.min_time * 1e9, T_MIN_NS));
        // Fetched again after the unload, as initTestCase does, before later tests use the scan.
        dataScan();
    }

    void distanceDomain()
    {
        const ZTQChartConfig config;
        TQConfigDTF& dtf = *config.getDTFConfig();
        // The limits must be set before the window is moved, since the setters clamp to them.
        dtf.updateTimeLimits();
        dtf.setDomain(1);
        dtf.setVelocityFactor(VF);
        // setStartNs takes ns in any domain, while getStart answers in metres in domain 1: 10 ns
        // gives about 1.9786 m at VF 0.66.
        dtf.setStartNs(10.0);
        QVERIFY(near(dtf.getStart(), 1.9786, 5e-5));
        // In domain 1, setStart takes metres and stores ns, so metres(20) stores 20.
        dtf.setStart(metres(20.0));
        QVERIFY(near(dtf.start, 20.0, 1e-9));
        double lo = 0;
        double hi = 0;
        // In domain 1 the span limits come back in metres: metres(31.25) to metres(250).
        dtf.getSpanLimits(lo, hi);
        QVERIFY(near(lo, metres(T_MIN_NS)));
        QVERIFY(near(hi, metres(T_NS)));
    }

    void window_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<QVector<double>>("before"); // start, stop, center, span (ns)
        QTest::addColumn<char>("op");
        QTest::addColumn<double>("value_ns");
        QTest::addColumn<QVector<double>>("after");
        // Each vector is start, stop, center, span in ns; the same rows run in both domains.
        const QVector<double> full = {0, T_NS, T_NS / 2, T_NS};
        const QVector<double> first100 = {0, 100, 50, 100};
        for (int domain : {0, 1}) {
            const char* unit = domain == 0 ? "ns" : "m";
            // Moving start to 100, past a stop of 50, keeps the span of 50: stop 150, center 125.
            QTest::addRow("start past stop keeps span %s", unit)
                << domain << QVector<double>{0, 50, 25, 50} << 'a' << 100.0
                << QVector<double>{100, 150, 125, 50};
            // A stop of 10 is below the shortest window of 31.25, so stop is raised to start +
            // 31.25.
            QTest::addRow("stop below tmin %s", unit)
                << domain << full << 'o' << 10.0 << QVector<double>{0, T_MIN_NS, T_MIN_NS / 2, T_MIN_NS};
            // A center of 200 over the full span would run past 250 ns; the expected window is 0
            // to 218.75, that is T_NS - T_MIN_NS, centred at 109.375.
            QTest::addRow("center clamped, start below 0 %s", unit)
                << domain << full << 'c' << 200.0 << QVector<double>{0, 218.75, 109.375, 218.75};
            // A center of 80 inside the limits moves the 100 ns window to 30 to 130.
            QTest::addRow("center inside %s", unit)
                << domain << first100 << 'c' << 80.0 << QVector<double>{30, 130, 80, 100};
            // A span of 1 is raised to 31.25 around the same center: 200 ± 15.625.
            QTest::addRow("span below tmin %s", unit)
                << domain << QVector<double>{180, 220, 200, 40} << 's' << 1.0
                << QVector<double>{184.375, 215.625, 200, T_MIN_NS};
            // A span of 400 is cut to the full 250 ns window.
            QTest::addRow("span beyond tmax %s", unit)
                << domain << first100 << 's' << 400.0 << QVector<double>{0, T_NS, T_NS / 2, T_NS};
        }
    }

    void window()
    {
        QFETCH(int, domain);
        QFETCH(QVector<double>, before);
        QFETCH(char, op);
        QFETCH(double, value_ns);
        QFETCH(QVector<double>, after);

        // A fresh config for each row, so no window state carries over between rows.
        const ZTQChartConfig config;
        TQConfigDTF& dtf = *config.getDTFConfig();
        dtf.updateTimeLimits();
        dtf.setDomain(quint16(domain));
        dtf.setVelocityFactor(VF);
        // The fields are written directly in ns, which skips the setters' clamping for the
        // starting window.
        dtf.start = before[0];
        dtf.stop = before[1];
        dtf.center = before[2];
        dtf.span = before[3];
        // In domain 1 the setters take metres, so the row's ns value is converted first.
        const double value = domain == 0 ? value_ns : metres(value_ns);
        if (op == 'a')
            dtf.setStart(value);
        else if (op == 'o')
            dtf.setStop(value);
        else if (op == 'c')
            dtf.setCenter(value);
        else
            dtf.setSpan(value);

        // The fields always hold ns, while the getters answer in the domain's unit.
        const QVector<double> got = {dtf.start, dtf.stop, dtf.center, dtf.span};
        const QVector<double> read = {dtf.getStart(), dtf.getStop(), dtf.getCenter(), dtf.getSpan()};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(near(got[i], after[i], 1e-6), qPrintable(QString::number(got[i])));
            QVERIFY(near(read[i], domain == 0 ? after[i] : metres(after[i]), 1e-6));
        }
    }

    void saveAndRestore()
    {
        ZTQChartConfig written;
        TQConfigDTF& dtf = *written.getDTFConfig();
        // Opens the window to the scan limits so that 40 to 200 ns fits inside them.
        dtf.resetToRange();
        dtf.setDomain(1);
        dtf.setVelocityFactor(0.8);
        dtf.setStartNs(40.0);
        dtf.setStopNs(200.0);
        written.getLogMagConfig()->setGridStep(10);
        written.getLinMagConfig()->setRefLevel(0.5);
        written.getLossConfig()->setDomain(1);
        written.getLossConfig()->setCableLength(12.5);
        written.getPhaseConfig()->setGridStep(45.0);
        auto* swr = dynamic_cast<Config::TQConfigSWRLine*>(written.getSWRConfig(quint16(ETQChartType::SWR)));
        swr->setLimitLineEnabled(true);
        swr->setRefLevel(2.0);
        written.getSWRCircularConfig(quint16(ETQChartType::SMITH))->setZoomFactor(2.0);
        written.getImpReConfig()->setRange(20.0, 80.0);

        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("profile.yaml"));
        {
            // The writer lives in its own block and is flushed before the file is parsed below.
            ZCore::ZSettings settings(path);
            settings.beginGroup(QStringLiteral("UL"));
            written.saveSettings(&settings);
            QVERIFY(settings.flush());
        }
        // The file is parsed with yaml-cpp directly to check key order and raw scalars, bypassing
        // ZSettings.
        const YAML::Node group = YAML::LoadFile(path.toStdString())["UL"];
        QStringList order;
        for (const auto& entry : group)
            order << QString::fromStdString(entry.first.as<std::string>());
        // Records are written in this order; no impedance record appears, which matches the
        // cleared range below.
        QCOMPARE(order,
                 (QStringList{"DTF", "LOG_MAG", "LIN_MAG", "LOSS", "SMITH", "POLAR", "SWR", "LIN_PHASE"}));
        // A bool is written as "1".
        QCOMPARE(QString::fromStdString(group["SWR"]["is_limit_line_enabled"].Scalar()), QStringLiteral("1"));
        QCOMPARE(QString::fromStdString(group["LOG_MAG"]["grid_step"].Scalar()), QStringLiteral("10"));

        ZTQChartConfig read;
        // The chart type is set before the restore, and the single change signal carries it.
        read.setChartType(quint16(ETQChartType::LOSS));
        QSignalSpy changed(&read, &ZTQChartConfig::signalConfigChanged);
        ZCore::ZSettings settings(path);
        settings.beginGroup(QStringLiteral("UL"));
        read.restoreSettings(&settings);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<ETQChartType>(), ETQChartType::LOSS);
        const TQConfigDTF& back = *read.getDTFConfig();
        QCOMPARE(back.getDomain(), quint16(1));
        QCOMPARE(back.getVelocityFactor(), 0.8);
        // Start and stop come back in ns, and span is recomputed as 200 - 40 = 160.
        QVERIFY(near(back.start, 40.0) && near(back.stop, 200.0) && near(back.span, 160.0));
        QCOMPARE(read.getLogMagConfig()->grid_step, 10U);
        QCOMPARE(read.getLinMagConfig()->getRefLevel(), 0.5);
        QCOMPARE(read.getLossConfig()->getDomain(), quint16(1));
        QCOMPARE(read.getLossConfig()->getCableLength(), 12.5);
        QCOMPARE(read.getPhaseConfig()->getGridStep(), 45.0);
        QVERIFY(read.getSWRConfig(quint16(ETQChartType::SWR))->isLimitLineEnabled());
        QCOMPARE(read.getSWRCircularConfig(quint16(ETQChartType::SMITH))->getZoomFactor(), 2.0);
        double lo = 0;
        double hi = 0;
        read.getImpReConfig()->getRange(lo, hi);
        QCOMPARE(qMakePair(lo, hi), qMakePair(0.0, 0.0)); // impedance ranges are not kept
    }

    // Values that would poison the conversions are refused; a missing key or group keeps the value.
    void restoreFromProfile_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("warnings");

        // Without a DTF group the constructed velocity factor of 1.0 stays; a DTF group missing
        // the key, or holding a refused value, gives 0.66 instead.
        QTest::newRow("no DTF group keeps vf 1.0") << "LOSS: {domain: 1}"
                                                   << "vf" << 1.0 << 0;
        QTest::newRow("DTF without velocity_factor") << "DTF: {domain: 1}"
                                                     << "vf" << VF << 0;
        for (const char* vf : {"0", "-1", ".nan", ".inf", "fast"})
            QTest::addRow("velocity_factor %s", vf)
                << QStringLiteral("DTF: {velocity_factor: %1}").arg(vf) << "vf" << VF << 0;
        // An out-of-range domain of 5 reads back as 0, for DTF and LOSS alike.
        QTest::newRow("DTF domain 5") << "DTF: {domain: 5}"
                                      << "dtf domain" << 0.0 << 0;
        // A missing stop reads as 1000 and is capped to the 250 ns max time.
        QTest::newRow("DTF without stop reads 1000, capped") << "DTF: {domain: 0}"
                                                             << "stop" << T_NS << 0;
        QTest::newRow("LOSS domain 5") << "LOSS: {domain: 5}"
                                       << "loss domain" << 0.0 << 0;
        QTest::newRow("LOSS domain 1") << "LOSS: {domain: 1}"
                                       << "loss domain" << 1.0 << 0;
        // The record holds 2.5 before the restore: refused lengths keep it.
        for (const char* length : {"0", "-1", ".nan"})
            QTest::addRow("cable_length %s", length)
                << QStringLiteral("LOSS: {cable_length: %1}").arg(length) << "length" << 2.5 << 1;
        // A missing key keeps 2.5 without a warning, while each refused length in the loop above
        // logs one.
        QTest::newRow("cable_length missing") << "LOSS: {domain: 1}"
                                              << "length" << 2.5 << 0;
        QTest::newRow("cable_length 7") << "LOSS: {cable_length: 7}"
                                        << "length" << 7.0 << 0;
        // A group without grid_step leaves the default step: 20 for LOG_MAG and 60 for LIN_PHASE.
        QTest::newRow("LOG_MAG without grid_step") << "LOG_MAG: {ref_level: -10}"
                                                   << "log step" << 20.0 << 0;
        QTest::newRow("LIN_PHASE without grid_step") << "LIN_PHASE: {ref_level: 30}"
                                                     << "phase step" << 60.0 << 0;
    }

    void restoreFromProfile()
    {
        QFETCH(QString, yaml);
        QFETCH(QString, probe);
        QFETCH(double, expected);
        QFETCH(int, warnings);

        ZCore::ZSettings settings;
        // The row's YAML becomes one indented line under UL, so each row must be a single-line
        // flow map.
        settings.parseRaw(QStringLiteral("UL:\n  ") + yaml + '\n');
        settings.beginGroup(QStringLiteral("UL"));
        ZTQChartConfig config;
        // Set before the restore so that the cable-length rows can tell a kept value from a read
        // one.
        config.getLossConfig()->setCableLength(2.5);
        // Started after setup, so only the restore's warnings are counted.
        const LogCapture log;
        config.restoreSettings(&settings);

        const QHash<QString, double> values = {
            {"vf", config.getDTFConfig()->getVelocityFactor()},
            {"dtf domain", config.getDTFConfig()->getDomain()},
            {"stop", config.getDTFConfig()->stop},
            {"loss domain", config.getLossConfig()->getDomain()},
            {"length", config.getLossConfig()->getCableLength()},
            {"log step", config.getLogMagConfig()->getGridStepValue()},
            {"phase step", config.getPhaseConfig()->getGridStep()},
        };
        // Guards against a probe name missing from the table, which would otherwise read as 0.
        QVERIFY(values.contains(probe));
        QVERIFY2(near(values[probe], expected, 1e-9), qPrintable(QString::number(values[probe])));
        QCOMPARE(log.count(QtWarningMsg), warnings);
    }
};

QTEST_MAIN(TestZTQChartConfig)
#include "tst_ztqchartconfig.moc"
