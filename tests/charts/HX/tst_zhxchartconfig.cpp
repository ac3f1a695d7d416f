// The two-port chart configuration: the DTF window against the real two-port data scan's scan range,
// the static tables, and the records' settings through ZSettings and yaml-cpp.
#include "charts/HX/ZHXChartConfig.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/LogCapture.h"
#include "support/TwoPortServices.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <yaml-cpp/yaml.h>

using namespace ZChart::HX;
using Config::HXConfigDTF;

namespace {

// Longest time T of the reference range: 1/(2·2 MHz) = 250 ns.
constexpr double T_NS = 250.0;
// Shortest window t: T/8 = 31.25 ns.
constexpr double T_MIN_NS = 31.25;
// Velocity factor the metre-domain rows convert with.
constexpr double VF = 0.66;

// Converts ns into metres along the cable as vf·c·ns·1e-9; 250 ns at 0.66 is about 49.47 m.
double nsToMetres(double ns, double vf)
{
    return vf * HXConfigDTF::SPEED_OF_LIGHT * ns / 1e9;
}

// Absolute tolerance, 1e-9 unless one is given.
bool near(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) <= eps;
}

// 1 to 3 GHz in 1001 points 2 MHz apart: 250 ns along the line, 31.25 ns shortest window.
void useReferenceRange()
{
    // Sets the two-port data scan's range. init calls this before each test, so a test that
    // changes the range does not affect the next one.
    TqsTest::setScanRange(1e9, 3e9, 1001);
}

enum Op { START, STOP, CENTER, SPAN };

// The value is passed in the DTF's current domain units, ns or metres.
void apply(HXConfigDTF& dtf, int op, double value)
{
    switch (op) {
    case START:
        dtf.setStart(value);
        break;
    case STOP:
        dtf.setStop(value);
        break;
    case CENTER:
        dtf.setCenter(value);
        break;
    case SPAN:
        dtf.setSpan(value);
        break;
    }
}

// Values a profile can hold, read back through a getter.
enum Probe {
    LOG_GRID,
    LOG_REF,
    LIN_GRID,
    DTF_DOMAIN,
    DTF_VF,
    DTF_START,
    DTF_STOP,
    SWR_ENABLED,
    SWR_LIMIT,
    SMITH_ENABLED,
    SMITH_ZOOM,
    LOSS_LENGTH,
    PHASE_GRID
};

// Reads one value by probe. An unknown probe gives NaN, which no near() check accepts.
double probe(const ZHXChartConfig& config, int which)
{
    switch (which) {
    case LOG_GRID:
        return config.getLogMagConfig()->grid_step;
    case LOG_REF:
        return config.getLogMagConfig()->getRefLevel();
    case LIN_GRID:
        // LIN_MAG is read through getGridStepValue, which is on a different scale from
        // setGridStep: settingsRoundTrip sets 100 and reads 0.1.
        return config.getLinMagConfig()->getGridStepValue();
    case DTF_DOMAIN:
        return config.getDTFConfig()->getDomain();
    case DTF_VF:
        return config.getDTFConfig()->getVelocityFactor();
    case DTF_START:
        return config.getDTFConfig()->start;
    case DTF_STOP:
        return config.getDTFConfig()->stop;
    case SWR_ENABLED:
        // Flags become 1.0 or 0.0 so every probe compares as a double.
        return config.getSWRConfig(quint16(EHXChartType::SWR))->isLimitLineEnabled() ? 1.0 : 0.0;
    case SWR_LIMIT:
        return config.getSWRConfig(quint16(EHXChartType::SWR))->getLimitLineValue();
    case SMITH_ENABLED:
        return config.getSWRConfig(quint16(EHXChartType::SMITH))->isLimitLineEnabled() ? 1.0 : 0.0;
    case SMITH_ZOOM:
        return config.getSWRCircularConfig(quint16(EHXChartType::SMITH))->getZoomFactor();
    case LOSS_LENGTH:
        return config.getLossConfig()->getCableLength();
    case PHASE_GRID:
        return config.getPhaseConfig()->getGridStep();
    }
    return qQNaN();
}

// Sorted key names of a YAML map, so the comparison does not depend on the order of writing.
QStringList childKeys(const YAML::Node& node)
{
    QStringList keys;
    for (const auto& entry : node)
        keys << QString::fromStdString(entry.first.as<std::string>());
    keys.sort();
    return keys;
}

} // namespace

class TestZHXChartConfig : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registers the enum so QSignalSpy can hold the EHXChartType argument of
        // signalConfigChanged and value<EHXChartType>() can read it back.
        qRegisterMetaType<EHXChartType>();
        // The data scan service must exist before any configuration reads its scan range.
        TqsTest::twoPortDataScan();
    }

    void init() { useReferenceRange(); }

    void timeLimitsFollowTheScanRange()
    {
        ZHXChartConfig config;
        HXConfigDTF& dtf = *config.getDTFConfig();
        // resetToFullRange recomputes T and t from the range and sets the window to 0..T, with its
        // center at T/2.
        dtf.resetToFullRange();
        QVERIFY(near(dtf.max_time * 1e9, T_NS));
        QVERIFY(near(dtf.min_time * 1e9, T_MIN_NS));
        QVERIFY(near(dtf.start, 0.0));
        QVERIFY(near(dtf.span, T_NS));
        QVERIFY(near(dtf.center, T_NS / 2));
        QVERIFY(near(dtf.stop, T_NS));

        // Domain 1 is metres: from here the getters convert ns into metres with the velocity
        // factor.
        dtf.setDomain(quint16(1));
        dtf.setVelocityFactor(VF);
        // The maximum range is 0.66·c·250 ns = 49.466 m.
        QVERIFY(near(dtf.getMaxRange(), 49.47, 0.005));
        QVERIFY(near(dtf.getStop(), nsToMetres(T_NS, VF)));
        double lo = 0;
        double hi = 0;
        // The center runs from t/2 to (T - t)/2, here 15.625 to 109.375 ns before conversion.
        dtf.getCenterLimits(lo, hi);
        QVERIFY(near(lo, nsToMetres(T_MIN_NS / 2, VF)));
        QVERIFY(near(hi, nsToMetres((T_NS - T_MIN_NS) / 2, VF)));
        // The start runs from 0 to T - t = 218.75 ns.
        dtf.getStartLimits(lo, hi);
        QVERIFY(near(lo, 0.0));
        QVERIFY(near(hi, nsToMetres(T_NS - T_MIN_NS, VF)));
    }

    // Limits rounded to 0.01 ns: down for the longest time, up for the shortest window.
    void timeLimitsRounding()
    {
        TqsTest::setScanRange(1e9, 4e9, 1001); // 166.666.. ns
        ZHXChartConfig config;
        HXConfigDTF& dtf = *config.getDTFConfig();
        // Recomputes T and t from the current range.
        dtf.updateTimeLimits();
        // 1 to 4 GHz in 1001 points is 3 MHz apart, so 1/(2·3 MHz) = 166.666 ns, rounded down to
        // 166.66.
        QVERIFY(near(dtf.max_time * 1e9, 166.66, 1e-6));
        QVERIFY(near(dtf.min_time * 1e9, 20.84, 1e-6)); // 166.66 / 8 = 20.8325
    }

    // A window kept from before a range change is shortened to the new longest time.
    void timeLimitsShortenTheKeptWindow()
    {
        ZHXChartConfig config;
        HXConfigDTF& dtf = *config.getDTFConfig();
        dtf.resetToFullRange();
        // The start moves to 100 ns while the window still runs to T = 250 ns.
        dtf.setStartNs(100.0);
        TqsTest::setScanRange(1e9, 5e9, 1001); // 125 ns
        // The start stays at 100 ns, so the span is cut to 125 - 100 = 25 ns.
        dtf.updateTimeLimits();
        QVERIFY(near(dtf.max_time * 1e9, 125.0));
        QVERIFY(near(dtf.span, 25.0)); // start + span may not pass T
    }

    // A continuous-wave range (zero span) and a missing scan range leave the limits alone.
    void timeLimitsWithoutUsableRange()
    {
        ZHXChartConfig config;
        HXConfigDTF& dtf = *config.getDTFConfig();
        dtf.resetToFullRange();

        // A zero span leaves a single frequency, from which no time range can be derived.
        TqsTest::twoPortDataScan().getRangeSliced()->setSpan(ZCore::TFrequency(0.0), false);
        QVERIFY(TqsTest::twoPortDataScan().getRangeSliced()->isZeroSpan());
        // With a zero span the earlier T and t are kept, so the window stays at 0..250 ns.
        dtf.resetToFullRange();
        QVERIFY(near(dtf.max_time * 1e9, T_NS));
        QVERIFY(near(dtf.min_time * 1e9, T_MIN_NS));
        QVERIFY(near(dtf.stop, T_NS));

        // Unloading the resources removes the sliced range, and resetToFullRange must then cope
        // with a null range.
        ZData::HX::SHXDataScan::instance().unloadResources();
        QCOMPARE(ZData::HX::SHXDataScan::instance().getRangeSliced(), nullptr);
        dtf.resetToFullRange();
        QVERIFY(near(dtf.max_time * 1e9, T_NS));
        QVERIFY(near(dtf.stop, T_NS));
        TqsTest::twoPortDataScan(); // resources back for the next tests
    }

    // Each row places a window, applies one setter with a value given in ns, and checks the whole
    // window afterwards.
    void window_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<QVector<double>>("before"); // start, stop, center, span (ns)
        QTest::addColumn<int>("op");
        QTest::addColumn<double>("value_ns");
        QTest::addColumn<QVector<double>>("after");

        const QVector<double> full = {0, T_NS, T_NS / 2, T_NS};
        const QVector<double> first50 = {0, 50, 25, 50};
        const QVector<double> first100 = {0, 100, 50, 100};
        // A window well inside the range: 180 to 220 ns around 200.
        const QVector<double> late = {180, 220, 200, 40};
        struct Row {
            const char* name;
            QVector<double> before;
            Op op;
            double value;
            QVector<double> after;
        };
        // With T = 250 and t = 31.25, the span never drops below t, the start never goes below 0,
        // and the stop never passes T. For example, span 120 around 200 would run 140..260, so it
        // moves to 130..250 with center 190. Start 90 against stop 100 leaves span 10, so the stop
        // becomes 121.25. Center 200 is capped at (250 - 31.25)/2 = 109.375 with span 100 kept.
        const Row rows[] = {
            {"stop below t", full, STOP, 10, {0, T_MIN_NS, T_MIN_NS / 2, T_MIN_NS}},
            {"stop under start, kept span below 0", {100, 200, 150, 100}, STOP, 50, {0, 50, 25, 50}},
            {"stop under start, span kept", {150, 200, 175, 50}, STOP, 120, {70, 120, 95, 50}},
            {"stop beyond T", first50, STOP, 400, {0, T_NS, T_NS / 2, T_NS}},
            {"start past old stop keeps span", first50, START, 100, {100, 150, 125, 50}},
            {"start past T - t", first50, START, 240, {218.75, T_NS, 234.375, T_MIN_NS}},
            {"start narrows to t", first100, START, 90, {90, 121.25, 105.625, T_MIN_NS}},
            {"start below 0", {50, 100, 75, 50}, START, -20, {0, 100, 50, 100}},
            {"center capped at (T - t) / 2", first100, CENTER, 200, {59.375, 159.375, 109.375, 100}},
            {"center below t / 2", first100, CENTER, 0, {0, T_MIN_NS, T_MIN_NS / 2, T_MIN_NS}},
            {"center inside", first100, CENTER, 80, {30, 130, 80, 100}},
            {"span beyond T", first100, SPAN, 400, {0, T_NS, T_NS / 2, T_NS}},
            {"span pushes past T", late, SPAN, 120, {130, T_NS, 190, 120}},
            {"span below t", late, SPAN, 1, {184.375, 215.625, 200, T_MIN_NS}},
            {"span reaching below 0", first100, SPAN, 150, {0, 150, 75, 150}},
        };
        // Every row runs once in ns and once in metres; the expected window stays in ns either
        // way.
        for (int domain : {0, 1}) {
            for (const Row& row : rows) {
                QTest::addRow("%s %s", row.name, domain == 0 ? "ns" : "m")
                    << domain << row.before << int(row.op) << row.value << row.after;
            }
        }
    }

    // The setters take the domain's units; the window itself is kept in ns.
    void window()
    {
        QFETCH(int, domain);
        QFETCH(QVector<double>, before);
        QFETCH(int, op);
        QFETCH(double, value_ns);
        QFETCH(QVector<double>, after);

        ZHXChartConfig config;
        HXConfigDTF& dtf = *config.getDTFConfig();
        // T and t come from the reference range that init set.
        dtf.updateTimeLimits();
        dtf.setDomain(quint16(domain));
        dtf.setVelocityFactor(VF);
        // The fields are written directly, to place the window without the setters' limits.
        dtf.start = before[0];
        dtf.stop = before[1];
        dtf.center = before[2];
        dtf.span = before[3];

        // In metres the value is converted first, so both domains aim at the same window in ns.
        apply(dtf, op, domain == 0 ? value_ns : nsToMetres(value_ns, VF));

        const double eps = 1e-6;
        QVERIFY2(near(dtf.start, after[0], eps), qPrintable(QString::number(dtf.start)));
        QVERIFY2(near(dtf.stop, after[1], eps), qPrintable(QString::number(dtf.stop)));
        QVERIFY2(near(dtf.center, after[2], eps), qPrintable(QString::number(dtf.center)));
        QVERIFY2(near(dtf.span, after[3], eps), qPrintable(QString::number(dtf.span)));
        // The getters report the window in the domain's units.
        const auto units = [&](double ns) { return domain == 0 ? ns : nsToMetres(ns, VF); };
        QVERIFY(near(dtf.getStart(), units(after[0]), eps));
        QVERIFY(near(dtf.getStop(), units(after[1]), eps));
        QVERIFY(near(dtf.getCenter(), units(after[2]), eps));
        QVERIFY(near(dtf.getSpan(), units(after[3]), eps));
    }

    void chartTypes_data()
    {
        // Channels 0 and 1 give the S11 list, and 2 and 7 give the S21 list.
        QTest::addColumn<int>("channel");
        QTest::addColumn<QVector<int>>("types");
        using T = EHXChartType;
        const QVector<int> s11 = {int(T::SMITH),   int(T::POLAR),  int(T::PHASE), int(T::LIN_MAG),
                                  int(T::LOG_MAG), int(T::SWR),    int(T::DTF),   int(T::LOSS),
                                  int(T::IMP_ABS), int(T::IMP_RE), int(T::IMP_IM)};
        const QVector<int> s21 = {int(T::PHASE), int(T::UNWRAP_PHASE), int(T::LIN_MAG), int(T::LOG_MAG),
                                  int(T::GROUP_DELAY)};
        QTest::newRow("0 as S11") << 0 << s11;
        QTest::newRow("S11") << 1 << s11;
        QTest::newRow("S21") << 2 << s21;
        QTest::newRow("7 as S21") << 7 << s21;
    }

    // The lists are compared in order, and no warning may be logged.
    void chartTypes()
    {
        QFETCH(int, channel);
        QFETCH(QVector<int>, types);
        const LogCapture log;
        QVector<int> got;
        for (EHXChartType type : ZHXChartConfig::getChartTypes(quint16(channel)))
            got << int(type);
        QCOMPARE(got, types);
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    void markTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("marks");
        using T = EHXChartType;
        using M = EHXMarkType;
        const QVector<int> circular = {int(M::TRACE), int(M::RE_IM), int(M::MAG),  int(M::LMAG),
                                       int(M::SWR),   int(M::IMPED), int(M::ADMIT)};
        // Linear charts add MIN_VALUE and MAX_VALUE to the circular list.
        const QVector<int> linear = circular + QVector<int>{int(M::MIN_VALUE), int(M::MAX_VALUE)};
        for (T type : {T::SMITH, T::POLAR})
            QTest::addRow("%d", int(type)) << int(type) << circular;
        for (T type :
             {T::PHASE, T::LIN_MAG, T::LOG_MAG, T::SWR, T::UNWRAP_PHASE, T::IMP_ABS, T::IMP_RE, T::IMP_IM})
            QTest::addRow("%d", int(type)) << int(type) << linear;
        QTest::newRow("DTF") << int(T::DTF)
                             << QVector<int>{int(M::TRACE), int(M::DTF_POINT), int(M::DTF_PEAK),
                                             int(M::MIN_VALUE), int(M::MAX_VALUE)};
        QTest::newRow("LOSS") << int(T::LOSS)
                              << QVector<int>{int(M::TRACE), int(M::LOSS), int(M::MIN_VALUE),
                                              int(M::MAX_VALUE)};
        QTest::newRow("GROUP_DELAY") << int(T::GROUP_DELAY)
                                     << QVector<int>{int(M::TRACE), int(M::MIN_VALUE), int(M::MAX_VALUE)};
        // END and 0xFFFF have no mark types.
        QTest::newRow("END") << int(T::END) << QVector<int>();
        QTest::newRow("0xFFFF") << 0xFFFF << QVector<int>();
    }

    void markTypes()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, marks);
        const LogCapture log;
        QVector<int> got;
        for (EHXMarkType mark : ZHXChartConfig::getMarkTypes(quint16(type)))
            got << int(mark);
        QCOMPARE(got, marks);
        // An empty list comes with one assertion warning, which names the source file.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: !mark_types.isEmpty()"),
                 marks.isEmpty() ? 1 : 0);
        QCOMPARE(log.count(QtWarningMsg, "charts/HX/ZHXChartConfig"), marks.isEmpty() ? 1 : 0);
    }

    void recordsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("grid_step");
        QTest::addColumn<bool>("circular");
        QTest::addColumn<bool>("swr");
        using T = EHXChartType;
        QTest::newRow("SMITH") << int(T::SMITH) << false << true << true;
        QTest::newRow("POLAR") << int(T::POLAR) << false << true << true;
        QTest::newRow("SWR") << int(T::SWR) << false << false << true;
        QTest::newRow("LIN_MAG") << int(T::LIN_MAG) << true << false << false;
        QTest::newRow("LOG_MAG") << int(T::LOG_MAG) << true << false << false;
        QTest::newRow("PHASE") << int(T::PHASE) << false << false << false;
        QTest::newRow("END") << int(T::END) << false << false << false;
    }

    // Getters by chart type give the type's own record or null with the assertion warning "false".
    void recordsByType()
    {
        QFETCH(int, type);
        QFETCH(bool, grid_step);
        QFETCH(bool, circular);
        QFETCH(bool, swr);
        ZHXChartConfig config;
        const LogCapture log;
        const auto t = quint16(type);
        // Only LIN_MAG and LOG_MAG have a grid step record, and it must be the same object their
        // own getters return.
        const Config::HXConfigBase* expected_grid =
            type == int(EHXChartType::LIN_MAG)   ? config.getLinMagConfig()
            : type == int(EHXChartType::LOG_MAG) ? config.getLogMagConfig()
                                                 : nullptr;
        QCOMPARE(static_cast<Config::HXConfigBase*>(config.getGridStepConfig(t)), expected_grid);
        QCOMPARE(config.getSWRCircularConfig(t) != nullptr, circular);
        QCOMPARE(config.getSWRConfig(t) != nullptr, swr);
        // For Smith and polar, the circular record and the SWR record are the same object.
        if (circular)
            QCOMPARE(static_cast<Config::HXConfigSWR*>(config.getSWRCircularConfig(t)),
                     config.getSWRConfig(t));
        // Each getter asked for a record the type lacks logs one "failed expression: false".
        const int misses = int(!grid_step) + int(!circular) + int(!swr);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: false"), misses);
        // The record's name equals the data tag, that is, the chart type's name.
        if (swr)
            QCOMPARE(config.getSWRConfig(t)->name, QString::fromLatin1(QTest::currentDataTag()));
    }

    // Everything the user tunes survives a profile written to a file and read into a fresh
    // configuration; only the eight saved records are written.
    void settingsRoundTrip()
    {
        ZHXChartConfig written;
        // The profile is written from a DTF chart; the reading configuration uses LOSS, so the
        // signal must carry the reader's type.
        written.setChartType(quint16(EHXChartType::DTF));
        HXConfigDTF& dtf = *written.getDTFConfig();
        dtf.resetToFullRange();
        dtf.setDomain(1);
        dtf.setVelocityFactor(0.8);
        // In ns this is start 40 and stop 200, a span of 160.
        dtf.setStartNs(40.0);
        dtf.setStopNs(200.0);
        written.getLogMagConfig()->setGridStep(10.0F);
        written.getLogMagConfig()->setRefLevel(-25.0);
        written.getLinMagConfig()->setGridStep(100.0F);
        written.getLinMagConfig()->setRefLevel(0.5);
        written.getLossConfig()->setDomain(1);
        written.getLossConfig()->setCableLength(12.5);
        written.getPhaseConfig()->setGridStep(45.0);
        written.getPhaseConfig()->setRefLevel(90.0);
        // The SWR chart's record must be an HXConfigSWRLine; the cast checks this before the
        // line-only setters are used.
        auto* swr = dynamic_cast<Config::HXConfigSWRLine*>(written.getSWRConfig(quint16(EHXChartType::SWR)));
        QVERIFY(swr);
        swr->setLimitLineValue(2.5);
        swr->setLimitLineEnabled(true);
        swr->setGridStep(0.5);
        swr->setRefLevel(2.0);
        auto* smith = written.getSWRCircularConfig(quint16(EHXChartType::SMITH));
        smith->setLimitLineValue(1.5);
        smith->setLimitLineEnabled(true);
        smith->setZoomFactor(2.0);
        // Polar's limit line is left off, so the file must hold 0 for it.
        written.getSWRCircularConfig(quint16(EHXChartType::POLAR))->setZoomFactor(3.0);

        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("profile.yaml"));
        {
            ZCore::ZSettings settings(path);
            settings.beginGroup(QStringLiteral("Charts"));
            settings.beginGroup(QStringLiteral("UL"));
            written.saveSettings(&settings);
            QVERIFY(settings.flush());
        }

        // The file is read with yaml-cpp, apart from ZSettings, to check what was written.
        const YAML::Node root = YAML::LoadFile(path.toStdString());
        const YAML::Node group = root["Charts"]["UL"];
        // Only the eight saved records appear; the phase record is written under LIN_PHASE.
        QCOMPARE(childKeys(group),
                 (QStringList{"DTF", "LIN_MAG", "LIN_PHASE", "LOG_MAG", "LOSS", "POLAR", "SMITH", "SWR"}));
        // DTF writes only domain, start, stop and velocity factor; center and span are derived on
        // reading.
        QCOMPARE(childKeys(group["DTF"]), (QStringList{"domain", "start", "stop", "velocity_factor"}));
        QCOMPARE(childKeys(group["SWR"]),
                 (QStringList{"grid_step", "is_limit_line_enabled", "limit_line_val", "ref_level"}));
        QCOMPARE(childKeys(group["POLAR"]),
                 (QStringList{"is_limit_line_enabled", "limit_line_val", "zoom_factor"}));
        // Flags are written as 1 and 0.
        QCOMPARE(QString::fromStdString(group["SMITH"]["is_limit_line_enabled"].Scalar()),
                 QStringLiteral("1"));
        QCOMPARE(QString::fromStdString(group["POLAR"]["is_limit_line_enabled"].Scalar()),
                 QStringLiteral("0"));

        ZHXChartConfig read;
        read.setChartType(quint16(EHXChartType::LOSS));
        // The spy is attached just before restoring, so it counts only the signals that restoring
        // sends.
        QSignalSpy changed(&read, &ZHXChartConfig::signalConfigChanged);
        ZCore::ZSettings settings(path);
        settings.beginGroup(QStringLiteral("Charts"));
        settings.beginGroup(QStringLiteral("UL"));
        read.restoreSettings(&settings);
        // Restoring emits signalConfigChanged once, with the reader's own chart type LOSS rather
        // than the DTF type the profile came from.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<EHXChartType>(), EHXChartType::LOSS);

        const HXConfigDTF& back = *read.getDTFConfig();
        QCOMPARE(back.getDomain(), quint16(1));
        QCOMPARE(back.getVelocityFactor(), 0.8);
        QVERIFY(near(back.start, 40.0, 1e-9));
        QVERIFY(near(back.stop, 200.0, 1e-9));
        // The span, 200 - 40 = 160 ns, is derived from the stored start and stop.
        QVERIFY(near(back.span, 160.0, 1e-9));
        QCOMPARE(read.getLogMagConfig()->grid_step, 10.0F);
        QCOMPARE(read.getLogMagConfig()->getRefLevel(), -25.0);
        // Set as 100, read back as 0.1.
        QCOMPARE(read.getLinMagConfig()->getGridStepValue(), 0.1);
        QCOMPARE(read.getLinMagConfig()->getRefLevel(), 0.5);
        QCOMPARE(read.getLossConfig()->getDomain(), quint16(1));
        QCOMPARE(read.getLossConfig()->getCableLength(), 12.5);
        QCOMPARE(read.getPhaseConfig()->getGridStep(), 45.0);
        QCOMPARE(read.getPhaseConfig()->getRefLevel(), 90.0);
        auto* swr_back =
            dynamic_cast<Config::HXConfigSWRLine*>(read.getSWRConfig(quint16(EHXChartType::SWR)));
        QCOMPARE(swr_back->getLimitLineValue(), 2.5);
        QVERIFY(swr_back->isLimitLineEnabled());
        QCOMPARE(swr_back->getGridStep(), 0.5);
        QCOMPARE(swr_back->getRefLevel(), 2.0);
        const auto* smith_back = read.getSWRCircularConfig(quint16(EHXChartType::SMITH));
        QCOMPARE(smith_back->getLimitLineValue(), 1.5);
        QVERIFY(smith_back->isLimitLineEnabled());
        QCOMPARE(smith_back->getZoomFactor(), 2.0);
        const auto* polar_back = read.getSWRCircularConfig(quint16(EHXChartType::POLAR));
        QVERIFY(!polar_back->isLimitLineEnabled());
        QCOMPARE(polar_back->getZoomFactor(), 3.0);
    }

    // Each row gives the YAML under Charts/UL, the value to probe, and the value it must hold
    // after restoring.
    void restoreFromProfile_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("expected");

        // Defaults of a fresh configuration when its group is absent: LOG_MAG grid 20 and ref -40,
        // LIN_MAG step 0.2, and DTF velocity factor 1.0.
        QTest::newRow("no LOG_MAG group keeps grid step") << "DTF: {domain: 0}" << int(LOG_GRID) << 20.0;
        QTest::newRow("no LOG_MAG group keeps ref level") << "DTF: {domain: 0}" << int(LOG_REF) << -40.0;
        QTest::newRow("no group keeps LIN_MAG step") << "" << int(LIN_GRID) << 0.2;
        QTest::newRow("no DTF group keeps vf 1.0") << "LOSS: {domain: 1}" << int(DTF_VF) << 1.0;
        // A DTF group without velocity_factor gives 0.66, not the fresh 1.0.
        QTest::newRow("DTF without velocity_factor") << "DTF: {domain: 1}" << int(DTF_VF) << VF;
        // A missing stop reads as 1000 ns and is cut to T = 250.
        QTest::newRow("DTF without stop reads 1000, capped at T")
            << "DTF: {domain: 0}" << int(DTF_STOP) << T_NS;
        QTest::newRow("DTF without start") << "DTF: {stop: 100}" << int(DTF_START) << 0.0;
        QTest::newRow("DTF start and stop") << "DTF: {start: 50, stop: 120}" << int(DTF_START) << 50.0;
        // Any non-zero flag turns the limit line on.
        QTest::newRow("is_limit_line_enabled 2")
            << "SWR: {is_limit_line_enabled: 2}" << int(SWR_ENABLED) << 1.0;
        QTest::newRow("is_limit_line_enabled 0")
            << "SMITH: {limit_line_val: 3, is_limit_line_enabled: 0}" << int(SMITH_ENABLED) << 0.0;
        QTest::newRow("zoom read in the second pass")
            << "SMITH: {zoom_factor: 1.5}" << int(SMITH_ZOOM) << 1.5;
        // Profile values that would turn the DTF window into infinities.
        QTest::newRow("velocity factor 0") << "DTF: {velocity_factor: 0}" << int(DTF_VF) << VF;
        QTest::newRow("velocity factor negative") << "DTF: {velocity_factor: -0.5}" << int(DTF_VF) << VF;
        QTest::newRow("velocity factor nan") << "DTF: {velocity_factor: .nan}" << int(DTF_VF) << VF;
        QTest::newRow("velocity factor inf") << "DTF: {velocity_factor: .inf}" << int(DTF_VF) << VF;
        QTest::newRow("velocity factor text") << "DTF: {velocity_factor: fast}" << int(DTF_VF) << VF;
        QTest::newRow("velocity factor kept") << "DTF: {velocity_factor: 0.8}" << int(DTF_VF) << 0.8;
        // Domain 5 falls back to 0, while domain 1 is kept.
        QTest::newRow("domain 5") << "DTF: {domain: 5}" << int(DTF_DOMAIN) << 0.0;
        QTest::newRow("domain 1") << "DTF: {domain: 1}" << int(DTF_DOMAIN) << 1.0;
        // A NaN stop ends up at t = 31.25 ns.
        QTest::newRow("stop nan") << "DTF: {stop: .nan}" << int(DTF_STOP) << T_MIN_NS;
        // A key missing from a non-empty group keeps the record's value.
        QTest::newRow("LOG_MAG without grid_step") << "LOG_MAG: {ref_level: -10}" << int(LOG_GRID) << 20.0;
        QTest::newRow("LOG_MAG ref only") << "LOG_MAG: {ref_level: -10}" << int(LOG_REF) << -10.0;
        QTest::newRow("LOG_MAG unreadable grid_step")
            << "LOG_MAG: {grid_step: wide}" << int(LOG_GRID) << 20.0;
        // A missing limit value reads as 0.
        QTest::newRow("SWR without limit value")
            << "SWR: {is_limit_line_enabled: 1}" << int(SWR_LIMIT) << 0.0;
        // A LOSS group without a length keeps 1.0.
        QTest::newRow("LOSS without cable_length") << "LOSS: {domain: 1}" << int(LOSS_LENGTH) << 1.0;
        // The loss per metre divides by the length: none that is no length is taken.
        QTest::newRow("cable_length 0") << "LOSS: {domain: 1, cable_length: 0}" << int(LOSS_LENGTH) << 1.0;
        QTest::newRow("cable_length negative")
            << "LOSS: {domain: 1, cable_length: -3}" << int(LOSS_LENGTH) << 1.0;
        QTest::newRow("cable_length nan") << "LOSS: {cable_length: .nan}" << int(LOSS_LENGTH) << 1.0;
        QTest::newRow("cable_length kept") << "LOSS: {cable_length: 2.5}" << int(LOSS_LENGTH) << 2.5;
        // A LIN_PHASE group without grid_step keeps 60.
        QTest::newRow("LIN_PHASE without grid_step")
            << "LIN_PHASE: {ref_level: 30}" << int(PHASE_GRID) << 60.0;
    }

    void restoreFromProfile()
    {
        QFETCH(QString, yaml);
        QFETCH(int, which);
        QFETCH(double, expected);

        // A ZSettings with no file, filled from raw text.
        ZCore::ZSettings settings;
        // Each profile line is indented four spaces under UL.
        QString text = QStringLiteral("Charts:\n  UL:\n");
        for (const QString& line : yaml.split('\n', Qt::SkipEmptyParts))
            text += QStringLiteral("    ") + line + '\n';
        // With no lines, "UL:" would hold a null node; "{}" makes UL an empty map.
        if (yaml.isEmpty())
            text = QStringLiteral("Charts:\n  UL: {}\n");
        settings.parseRaw(text);
        settings.beginGroup(QStringLiteral("Charts"));
        settings.beginGroup(QStringLiteral("UL"));

        ZHXChartConfig config;
        // Captures only the warnings that restoring logs.
        const LogCapture log;
        config.restoreSettings(&settings);
        // probe is called a second time to build the failure message.
        QVERIFY2(near(probe(config, which), expected, 1e-9),
                 qPrintable(QString::number(probe(config, which))));
        // A cable length that is no length is the one value refused with a warning.
        const bool refused_length =
            QByteArray(QTest::currentDataTag()).startsWith("cable_length") && expected == 1.0;
        QCOMPARE(log.count(QtWarningMsg), refused_length ? 1 : 0);
    }
};

QTEST_MAIN(TestZHXChartConfig)
#include "tst_zhxchartconfig.moc"
