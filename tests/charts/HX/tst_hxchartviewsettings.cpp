// The four two-port chart views of the class with their profile and the traces service: the keys each
// corner keeps, what a profile may hold for the channel, the ticks and the chart type, and the series of
// the stored traces beside the live one.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/HXTraceDataCache.h"
#include "charts/HX/HXTraceSeriesStore.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/common/YamlQString.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanChannelCounter.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/AppHarness.h"
#include "support/ChartProfile.h"
#include "support/LogCapture.h"
#include "support/PresetViews.h"
#include "support/RecordingBoxPresenter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <cmath>
#include <memory>

using namespace ZChart::HX;
using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXTraces;
using ZData::HX::TrM::HXTraceData;
using ZData::HX::TrM::HXTracesStore;
using T = EHXChartType;

using namespace TqsTest::ChartProfile;

namespace {

// A trace kept in memory only: two S11 points over 1 .. 2 GHz.
std::unique_ptr<HXTraceData> memoryTrace()
{
    // The constructor takes the start and stop frequencies and the point count; the channel count
    // is set to 1 before channel 1 is filled, and each entry is keyed by its frequency in Hz.
    auto memory = std::make_unique<HXTraceData>(ZCore::TFrequency(1e9), ZCore::TFrequency(2e9), 2);
    memory->setChannelCount(1);
    memory->getChannelData(1) = {{1000000000, {0.1f, 0.2f}}, {2000000000, {0.3f, 0.1f}}};
    // savingTraceItems relies on this naming: a trace made here gets no item under "Traces" when
    // the view saves.
    memory->setMemoryName();
    return memory;
}

// The log text the view writes when it restores the state that depends on its series;
// seriesDependentOncePerRestore counts it with the corner prefix and a trailing "..".
const QString RESTORE_DEPENDENT = QStringLiteral("ZChart::HX::ZHXChartView::restoreSeriesDependent");
// The warning text for a refused chart type, counted with the "[ UL ]" prefix at the first restore
// and without it at later ones.
const QString REFUSED_TYPE = QStringLiteral("somehow managed to set incorrect chart type");

// Every test shares this one service instance, so init has to reset its store and its loaded list
// between tests.
SHXTraces& traces()
{
    return SHXTraces::instance();
}

// Dereferences the store unchecked, so it may only be called once a preset has created the store;
// initTestCase verifies that after its preset switch, and init checks the store itself before
// clearing it.
HXTracesStore& store()
{
    return *traces().getTracesStore();
}

// Builds a two-key YAML group with the chart type written as its number: viewGroup(1, T::LOG_MAG)
// gives "scan_channel: 1\nchart_type: 4\n", since freshProfileDefaults reads 4 for LOG_MAG. The
// trailing newline lets callers append more keys, as the "Traces" and "DTF" groups do.
QString viewGroup(quint16 channel, T type)
{
    return QStringLiteral("scan_channel: %1\nchart_type: %2\n").arg(channel).arg(quint16(type));
}

// qobject_cast returns null when the stored series is not a line series, so callers that
// dereference the result assume the store holds line series.
QtCharts::QLineSeries* lineOf(HXTraceSeriesStore* series_store, EHXScanChannels channel)
{
    return qobject_cast<QtCharts::QLineSeries*>(series_store->getSeries(channel));
}

// setEnabled is called through the ASwitchable base so that its bool result is what is returned
// and checked.
bool setActive(ZHXChartView& view, bool active)
{
    return static_cast<ZCore::Abstract::ASwitchable&>(view).setEnabled(active);
}

} // namespace

// Runs against four shared VNA_HX preset views and the singleton services for the whole run, so
// each test first writes its corner groups and restores before it checks anything.
class TestHXChartViewSettings : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _s11;  // S11 only, 5 points from 1000 MHz
    QString _both; // S11 and S21, 4 points from 1200 MHz
    // Created once in initTestCase; index 0 is the upper-left corner, which is the corner named
    // "UL" in the log lines.
    std::unique_ptr<PresetViews<ZHXChartView>> _views;

    ZHXChartView& view(int index) { return _views->at(index); }

    // An existing file is removed first because QFile::copy will not overwrite a target; an empty
    // path signals a failed copy, which initTestCase rejects.
    QString copyFixture(const QString& name)
    {
        const QString path = _dir.filePath(name);
        QFile::remove(path);
        return QFile::copy(QStringLiteral(TQS_TEST_DATA_DIR "/traces/") + name, path) ? path : QString();
    }

    // Loading a preset for another class, and then loading VNA_HX again, is how the tests make the
    // views unload and load with a stored profile group.
    void switchPreset(EDeviceClasses device_class) { AppConfigurator::instance().loadPreset(device_class); }

private slots:
    // The steps run in this order: the presenter is installed, the channel enum is registered, the
    // services start under the temporary directory, the views are created and sized, and the
    // fixtures are copied before the VNA_HX preset creates the traces store.
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        // QSignalSpy can record the signals that carry EHXScanChannels, and
        // value<EHXScanChannels>() can read them back, only after this registration.
        qRegisterMetaType<EHXScanChannels>();
        QVERIFY(TqsTest::AppHarness::initServices(_dir.filePath(QStringLiteral("data"))));
        _views = std::make_unique<PresetViews<ZHXChartView>>(EDeviceClasses::VNA_HX);
        for (int index = 0; index < 4; ++index)
            view(index).resize(640, 480);
        _s11 = copyFixture(QStringLiteral("reflection_5_points.s1p"));
        _both = copyFixture(QStringLiteral("twoport_from_1200mhz.s2p"));
        QVERIFY(!_s11.isEmpty() && !_both.isEmpty());
        switchPreset(EDeviceClasses::VNA_HX);
        QVERIFY(traces().getTracesStore());
    }

    // The preset returns to DEFAULT before the settings are unloaded.
    void cleanupTestCase()
    {
        switchPreset(EDeviceClasses::DEFAULT);
        MSettings::instance().unloadSettings();
    }

    // The store is null until the first preset load, so the clear is guarded; the loaded list is
    // emptied so that no restore reloads trace files from an earlier test.
    void init()
    {
        if (traces().getTracesStore())
            store().clearTraces();
        setLoadedList({});
    }

    // The class's profile did not exist: every corner gets the eight keys, in order, and shows S11 in
    // LOG_MAG with the normal tick counts.
    void freshProfileDefaults()
    {
        // A profile group may hold more keys than these, so only the first eight keys are
        // compared, in this order.
        const QStringList keys{"x_axis_alt_ticks_NOTE", "x_axis_alt_ticks", "x_axis_use_alt_ticks",
                               "y_axis_alt_ticks_NOTE", "y_axis_alt_ticks", "y_axis_use_alt_ticks",
                               "scan_channel",          "chart_type"};
        // The default.yaml group must match the live profile's group, so both are checked in the
        // loop below.
        ZSettings defaults(MSettings::instance().getProfilesDir() + QStringLiteral("/default.yaml"));
        defaults.beginGroup(QStringLiteral("Charts"));
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(view(index).getScanChannel(), quint16(1));
            QCOMPARE(view(index).getChartType(), quint16(T::LOG_MAG));
            // 6 and 7 are the normal tick counts; the stored alternative counts, 11 and 13, take
            // effect only when their use flags are true.
            QCOMPARE(view(index).getAxisX()->tickCount(), 6);
            QCOMPARE(view(index).getAxisY()->tickCount(), 7);
            QVERIFY(view(index).chart()->title().endsWith(QStringLiteral("(S11)")));
            for (const YAML::Node& group :
                 {corner(index), defaults.value(QLatin1String(TqsTest::AppHarness::CHART_CORNERS[index]))}) {
                QCOMPARE(keysOf(group).mid(0, keys.size()), keys);
                QCOMPARE(group["x_axis_alt_ticks_NOTE"].as<QString>(),
                         QStringLiteral("Alternative ticks count of X axis"));
                QCOMPARE(group["y_axis_alt_ticks_NOTE"].as<QString>(),
                         QStringLiteral("Alternative ticks count of Y axis"));
                QCOMPARE(group["x_axis_alt_ticks"].as<int>(), 11);
                QCOMPARE(group["x_axis_use_alt_ticks"].as<bool>(), false);
                QCOMPARE(group["y_axis_alt_ticks"].as<int>(), 13);
                QCOMPARE(group["y_axis_use_alt_ticks"].as<bool>(), false);
                QCOMPARE(group["scan_channel"].as<int>(), 1);
                // 4 is the number of LOG_MAG, the same number viewGroup writes for T::LOG_MAG.
                QCOMPARE(group["chart_type"].as<int>(), 4);
            }
        }
    }

    // Values outside the range are clamped, not wrapped: 0 and -1 give 1 and 5 gives 2. 65538
    // wraps to 2 as a 16-bit value, yet the expected channel is 1, so it is refused. Text and a
    // missing key also fall back to 1.
    void scanChannelIsClamped_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<quint16>("channel");
        QTest::newRow("0") << "scan_channel: 0" << quint16(1);
        QTest::newRow("5") << "scan_channel: 5" << quint16(2);
        QTest::newRow("2") << "scan_channel: 2" << quint16(2);
        QTest::newRow("negative") << "scan_channel: -1" << quint16(1);
        QTest::newRow("above u16") << "scan_channel: 65538" << quint16(1);
        QTest::newRow("text") << "scan_channel: S21" << quint16(1);
        QTest::newRow("missing") << "{}" << quint16(1);
    }

    void scanChannelIsClamped()
    {
        QFETCH(QString, yaml);
        QFETCH(quint16, channel);
        // Start from the other channel, so that every row is a change.
        QVERIFY(setCorner(0, viewGroup(channel == 1 ? 2 : 1, T::LOG_MAG)));
        restore();
        QVERIFY(setCorner(0, yaml));
        // The spy is made after the first restore, so it records only the change caused by the
        // restore under test.
        QSignalSpy changed(&view(0), &ZHXChartView::signalChangedScanChannel);
        restore();
        QCOMPARE(view(0).getScanChannel(), channel);
        QCOMPARE(changed.count(), 1);
        // None of the rows holds chart_type, so LOG_MAG stays from the first group.
        QCOMPARE(view(0).getChartType(), quint16(T::LOG_MAG));
        QVERIFY(view(0).chart()->title().endsWith(channel == 1 ? "(S11)" : "(S21)"));
    }

    // Loaded views are active: a restored channel moves a view's count from the old channel to the
    // new one. A view switched off counts nothing.
    void channelCounterFollowsTheRestore()
    {
        ZData::HX::DS::HXScanChannelCounter* counter =
            ZData::HX::SHXDataScan::instance().getScanChannelCounter();
        QVERIFY(counter);
        for (int index = 0; index < 4; ++index) {
            QVERIFY(view(index).isEnabled());
            // All four views start on S11, so the baseline usage below counts four active views on
            // one channel.
            QVERIFY(setCorner(index, viewGroup(1, T::LOG_MAG)));
        }
        restore();
        // The baseline is taken after the first restore, so it already counts all four views on
        // S11.
        const quint32 usage = counter->totalUsage();
        QSignalSpy target(counter, &ZData::HX::DS::HXScanChannelCounter::signalChangedTargetChannel);

        for (int index = 0; index < 4; ++index)
            QVERIFY(setCorner(index, QStringLiteral("scan_channel: %1").arg(index == 0 ? 5 : 2)));
        restore();
        QCOMPARE(counter->totalUsage(), usage);
        QVERIFY(!target.isEmpty());
        QCOMPARE(target.last().at(0).value<EHXScanChannels>(), EHXScanChannels::S21);

        // Switching view 3 off removes its count, and without_br is the total after that.
        QVERIFY(setActive(view(3), false));
        const quint32 without_br = counter->totalUsage();
        // On a switched-off view, channel 0 still clamps to 1.
        QVERIFY(setCorner(3, QStringLiteral("scan_channel: 0")));
        restore();
        QCOMPARE(view(3).getScanChannel(), quint16(1));
        // The active views count S21 again, the switched-off one adds no S11.
        QCOMPARE(target.last().at(0).value<EHXScanChannels>(), EHXScanChannels::S21);
        // The restored S11 channel adds nothing to the total while the view is off.
        QCOMPARE(counter->totalUsage(), without_br);
        QVERIFY(setActive(view(3), true));
        // Once view 3 is back on, it counts S11 while the other three count S21, so the target
        // channel becomes BOTH.
        QCOMPARE(target.last().at(0).value<EHXScanChannels>(), EHXScanChannels::BOTH);
    }

    void altTicks_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<int>("x_ticks");
        QTest::addColumn<int>("y_ticks");
        // The flag accepts yes, on, TRUE, On and true, and the expected counts fall back to the
        // defaults: 11 for X alt and 7 for normal Y.
        QTest::newRow("x yes") << "x_axis_use_alt_ticks: yes" << 11 << 7;
        QTest::newRow("x on, 9") << "x_axis_use_alt_ticks: on\nx_axis_alt_ticks: 9" << 9 << 7;
        QTest::newRow("x TRUE, y On") << "x_axis_use_alt_ticks: TRUE\ny_axis_use_alt_ticks: On" << 11 << 13;
        QTest::newRow("y true, 15") << "y_axis_use_alt_ticks: true\ny_axis_alt_ticks: 15" << 6 << 15;
        QTest::newRow("no, off") << "x_axis_use_alt_ticks: no\ny_axis_use_alt_ticks: off" << 6 << 7;
        // An unreadable flag counts as false, so the given count of 9 is ignored and the normal 6
        // is shown.
        QTest::newRow("unreadable flag") << "x_axis_use_alt_ticks: maybe\nx_axis_alt_ticks: 9" << 6 << 7;
        // A negative count is refused and the default alternative count of 11 is used, not 4 from
        // the earlier group.
        QTest::newRow("unreadable count") << "x_axis_use_alt_ticks: yes\nx_axis_alt_ticks: -3" << 11 << 7;
        QTest::newRow("nothing") << "{}" << 6 << 7;
    }

    void altTicks()
    {
        QFETCH(QString, yaml);
        QFETCH(int, x_ticks);
        QFETCH(int, y_ticks);
        // A view that used other counts before.
        QVERIFY(setCorner(2, "x_axis_use_alt_ticks: yes\nx_axis_alt_ticks: 4\n"
                             "y_axis_use_alt_ticks: yes\ny_axis_alt_ticks: 5"));
        restore();
        QVERIFY(setCorner(2, yaml));
        restore();
        QCOMPARE(view(2).getAxisX()->tickCount(), x_ticks);
        QCOMPARE(view(2).getAxisY()->tickCount(), y_ticks);
        // A tick count other than the normal 6 or 7 means the alternative count is in use, so the
        // expected flags follow from the expected counts.
        QCOMPARE(view(2).isXUseAltTicks(), x_ticks != 6);
        QCOMPARE(view(2).isYUseAltTicks(), y_ticks != 7);
    }

    // What the view saves comes back by its restore, and saving again writes the same group.
    void roundTripOfEveryKey()
    {
        ZHXChartView& v = view(1);
        QVERIFY(setCorner(1, viewGroup(1, T::LOG_MAG)));
        restore();
        v.setScanChannel(2);
        v.setChartType(quint16(T::PHASE));
        v.getConfig()->setXAltTicks(8);
        v.setXUseAltTicks(true);
        v.getConfig()->setYAltTicks(9);
        v.setYUseAltTicks(false);
        // The phase grid step is saved under the "LIN_PHASE" key, as checked below.
        v.getConfig()->getPhaseConfig()->setGridStep(30.0);
        QVERIFY(traces().loadTraceFile(_s11));
        QVERIFY(traces().loadTraceFile(_both));
        // Visibility is kept per trace and per channel: trace 0 hides S11 and trace 1 hides S21.
        v.getTraceSeries(0)->setSeriesVisible(EHXScanChannels::S11, false);
        v.getTraceSeries(1)->setSeriesVisible(EHXScanChannels::S21, false);
        // The fixture's group lacks the table's keys, which the first save appends after "Marks": the
        // second save settles the key order.
        save();
        save();

        const YAML::Node saved = corner(1);
        QCOMPARE(saved["scan_channel"].as<int>(), 2);
        QCOMPARE(saved["chart_type"].as<int>(), int(T::PHASE));
        QCOMPARE(saved["x_axis_alt_ticks"].as<int>(), 8);
        QCOMPARE(saved["x_axis_use_alt_ticks"].as<bool>(), true);
        QCOMPARE(saved["y_axis_alt_ticks"].as<int>(), 9);
        QCOMPARE(saved["y_axis_use_alt_ticks"].as<bool>(), false);
        QCOMPARE(saved["LIN_PHASE"]["grid_step"].as<double>(), 30.0);
        QCOMPARE(int(saved["Traces"].size()), 2);
        QCOMPARE(saved["Traces"][0]["S11"]["is_visible"].as<bool>(), false);
        QCOMPARE(saved["Traces"][0]["S21"]["is_visible"].as<bool>(), true);
        QCOMPARE(saved["Traces"][1]["S11"]["is_visible"].as<bool>(), true);
        QCOMPARE(saved["Traces"][1]["S21"]["is_visible"].as<bool>(), false);
        // This dump is the reference text for the byte-for-byte comparison after the restore and
        // save below.
        const std::string text = YAML::Dump(saved);

        // Each of these changes must be undone by the restore that follows, trace 0's S11
        // visibility included.
        v.setScanChannel(1);
        v.setChartType(quint16(T::SMITH));
        v.getConfig()->setXAltTicks(11);
        v.setXUseAltTicks(false);
        v.getConfig()->getPhaseConfig()->setGridStep(90.0);
        v.getTraceSeries(0)->setSeriesVisible(EHXScanChannels::S11, true);
        restore();

        QCOMPARE(v.getScanChannel(), quint16(2));
        QCOMPARE(v.getChartType(), quint16(T::PHASE));
        QCOMPARE(v.getAxisX()->tickCount(), 8);
        // Y shows the normal 7 because its use flag was saved as false, although the alternative
        // count of 9 is still restored into the config.
        QCOMPARE(v.getAxisY()->tickCount(), 7);
        QCOMPARE(v.getConfig()->getYAltTicks(), quint16(9));
        QCOMPARE(v.getConfig()->getPhaseConfig()->getGridStep(), 30.0);
        QCOMPARE(v.traceSeriesCount(), 2);
        QVERIFY(!v.getTraceSeries(0)->isSeriesVisible(EHXScanChannels::S11));
        QVERIFY(v.getTraceSeries(0)->isSeriesVisible(EHXScanChannels::S21));
        QVERIFY(v.getTraceSeries(1)->isSeriesVisible(EHXScanChannels::S11));
        QVERIFY(!v.getTraceSeries(1)->isSeriesVisible(EHXScanChannels::S21));
        save();
        QCOMPARE(YAML::Dump(corner(1)), text);
    }

    // Before its first restore a view has no chart type: SMITH on S21 is refused with its warning and no
    // type stays. Its slices are refused with one critical message, not one per slice, until a type is
    // set; a save meanwhile keeps the stored type.
    void refusedTypeAtTheFirstRestore()
    {
        // Switching to DEFAULT first means that the group stored next is only read when VNA_HX is
        // loaded again below.
        switchPreset(EDeviceClasses::DEFAULT);
        QVERIFY(setStoredUpperLeft(QStringLiteral("VNA_HX"),
                                   {{QStringLiteral("scan_channel"), quint16(2)},
                                    {QStringLiteral("chart_type"), quint16(T::SMITH)}}));
        // The capture starts before the VNA_HX load, so it sees the warning logged at that first
        // restore.
        const LogCapture log;
        switchPreset(EDeviceClasses::VNA_HX);
        // Only the one refusal is logged, and it carries the upper-left corner's prefix.
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("ZHXChartView [ UL ] >> ") + REFUSED_TYPE), 1);
        QCOMPARE(view(0).getScanChannel(), quint16(2));
        QCOMPARE(view(0).getChartType(), ZHXChartConfig::NO_CHART_TYPE);

        const QString bad = QStringLiteral("ZHXChartView [ UL ] >> ") + qtTrId("wb_err_chart_type_bad");
        // Three slices arrive without a chart type, yet the critical message is expected only
        // once.
        for (int i = 0; i < 3; ++i)
            view(0).slotGotScanChannelData(EHXScanChannels::S21);
        QCOMPARE(log.count(QtCriticalMsg, bad), 1);
        // Although the view holds no type, the save writes the stored SMITH and channel 2 back.
        save();
        QCOMPARE(corner(0)["chart_type"].as<int>(), int(T::SMITH));
        QCOMPARE(corner(0)["scan_channel"].as<int>(), 2);

        // Picking a type ends the refusal: the title shows S21, the next slice adds no critical
        // message, and the next save writes LOG_MAG.
        view(0).setChartType(quint16(T::LOG_MAG));
        QCOMPARE(view(0).getChartType(), quint16(T::LOG_MAG));
        QVERIFY(view(0).chart()->title().endsWith(QStringLiteral("(S21)")));
        view(0).slotGotScanChannelData(EHXScanChannels::S21);
        QCOMPARE(log.count(QtCriticalMsg, bad), 1);
        save();
        QCOMPARE(corner(0)["chart_type"].as<int>(), int(T::LOG_MAG));
    }

    // The marks come back with the first drawn slice, and a view with a refused type draws none: until then
    // a save, by request or by a class switch, keeps the stored marks. Once a type is picked, the next slice
    // brings them back.
    void storedMarksUnderARefusedType()
    {
        ZData::HX::SHXDataScan& scan = ZData::HX::SHXDataScan::instance();
        // The stored marks are at 1.2 GHz and 1.7 GHz.
        const QList<quint64> stored{1200000000, 1700000000};
        switchPreset(EDeviceClasses::DEFAULT);
        QVERIFY(setStoredUpperLeft(
            QStringLiteral("VNA_HX"),
            {{QStringLiteral("scan_channel"), quint16(2)}, {QStringLiteral("chart_type"), quint16(T::SMITH)}},
            stored));
        switchPreset(EDeviceClasses::VNA_HX);
        ZHXMarksStore* marks = view(0).getMarksStore();
        QVERIFY(marks);
        QCOMPARE(view(0).getChartType(), ZHXChartConfig::NO_CHART_TYPE);
        scan.setActiveScanChannel(EHXScanChannels::S21);
        scan.processScanData(true);
        // The slice is delivered through the event loop, so the events are processed before the
        // marks store is checked.
        QCoreApplication::processEvents();
        QVERIFY(marks->isEmpty());

        // Both results of marksAfterSaves must still be the stored list, because no slice has been
        // drawn.
        QCOMPARE(marksAfterSaves(QStringLiteral("VNA_HX")), qMakePair(stored, stored));

        switchPreset(EDeviceClasses::VNA_HX);
        scan.setActiveScanChannel(EHXScanChannels::S21);
        // After LOG_MAG is picked, the next drawn slice must bring back the same stored marks.
        QCOMPARE(marksOnceDrawn(view(0), quint16(T::LOG_MAG), scan), qMakePair(stored, stored));
    }

    // A view that has a type keeps it when the profile's type is refused.
    void refusedTypeAtALaterRestore_data()
    {
        // SMITH is refused on S21, and 99 lies beyond every chart type.
        QTest::addColumn<quint16>("type");
        QTest::newRow("SMITH") << quint16(T::SMITH);
        QTest::newRow("beyond the types") << quint16(99);
    }

    void refusedTypeAtALaterRestore()
    {
        QFETCH(quint16, type);
        // PHASE on S21 is an accepted type, and the later restore must keep it.
        QVERIFY(setCorner(0, viewGroup(2, T::PHASE)));
        restore();
        QCOMPARE(view(0).getChartType(), quint16(T::PHASE));
        QVERIFY(setCorner(0, QStringLiteral("scan_channel: 2\nchart_type: %1").arg(type)));
        // The capture covers only the second restore, so the warning counted is from that restore
        // alone.
        const LogCapture log;
        restore();
        QCOMPARE(log.count(QtWarningMsg, REFUSED_TYPE), 1);
        QCOMPARE(view(0).getChartType(), quint16(T::PHASE));
    }

    // An S21 view shows only the two-channel trace; an S11 view both; the live series stays on top.
    void traceSeriesFollowTheChannel()
    {
        QVERIFY(setCorner(0, viewGroup(2, T::LOG_MAG)));
        QVERIFY(setCorner(1, viewGroup(1, T::LOG_MAG)));
        restore();
        // The spy is made after the restore, so it counts only the two file loads.
        QSignalSpy loaded(&view(1), &ZHXChartView::signalLoadedTrace);
        QVERIFY(traces().loadTraceFile(_s11));
        QVERIFY(traces().loadTraceFile(_both));
        QCOMPARE(loaded.count(), 2);
        // The second load reports the new trace's index, 1.
        QCOMPARE(loaded.at(1).at(0).toInt(), 1);

        ZHXChartView& s21 = view(0);
        // Both traces get a series store in the S21 view, but the S11-only file leaves its S21
        // series empty.
        QCOMPARE(s21.traceSeriesCount(), 2);
        QVERIFY(s21.getTraceSeries(0)->isSeriesEmpty(EHXScanChannels::S21));
        QtCharts::QLineSeries* transmission = lineOf(s21.getTraceSeries(1), EHXScanChannels::S21);
        // The empty series is not added to the chart, and the live series is added last so that it
        // is drawn on top.
        QCOMPARE(s21.chart()->series(),
                 (QList<QtCharts::QAbstractSeries*>{transmission, s21.getMainSeries()}));
        // Colours follow the order of the shown trace series, not the trace index: trace 1 here
        // gets palette colour 1, because trace 0 shows nothing.
        QCOMPARE(transmission->color(), ZHXChartView::paletteColor(1));
        QCOMPARE(s21.getMainSeries()->color(), ZHXChartView::paletteColor(0));
        QCOMPARE(transmission->attachedAxes().size(), 2);
        // Series index 0 is the live series and index n is trace n-1, so index 2 is trace 1.
        QCOMPARE(s21.getSeries(2), transmission);
        // Series 1 is the empty S21 series of trace 0, so point 0 gives 0.0.
        QCOMPARE(s21.getPointFrequency(1, 0), 0.0);
        // Index 99 is past the four points, yet the result is 2700, the frequency of the last
        // point.
        QCOMPARE(s21.getPointFrequency(2, 99), 2700.0);

        ZHXChartView& s11 = view(1);
        QtCharts::QLineSeries* first = lineOf(s11.getTraceSeries(0), EHXScanChannels::S11);
        QtCharts::QLineSeries* second = lineOf(s11.getTraceSeries(1), EHXScanChannels::S11);
        QCOMPARE(s11.chart()->series(),
                 (QList<QtCharts::QAbstractSeries*>{first, second, s11.getMainSeries()}));
        QCOMPARE(first->color(), ZHXChartView::paletteColor(1));
        QCOMPARE(second->color(), ZHXChartView::paletteColor(2));
        QCOMPARE(s11.getMainSeries()->color(), ZHXChartView::paletteColor(0));
        // X in MHz, 1e-9 apart per point index; the extrema of each series are found.
        const double mhz[] = {1200.0, 1700.0, 2200.0, 2700.0};
        QCOMPARE(second->count(), 4);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(second->at(k).x(), mhz[k] + k * 1e-9);
        // One entry is kept per series: the live series and two traces give 3.
        QCOMPARE(s11.getMinMaxIndices().size(), 3);
        std::pair<int, int> extrema;
        HXChartScanDataProcessor::findMinMaxByY(second->pointsVector(), extrema);
        QCOMPARE(s11.getMinMaxIndices().at(2), extrema);
        // The second element of the pair found for this trace is 1, the trace's second point.
        QCOMPARE(extrema.second, 1);

        // SMITH converts the stored points again, as reflection coefficients inside the 0.99 circle.
        s11.setChartType(quint16(T::SMITH));
        // Converting to SMITH keeps the point counts of both traces: 5 and 4.
        QCOMPARE(first->count(), 5);
        QCOMPARE(second->count(), 4);
        // The first point of the S11 file converts to (0.5, 0.1) within 1e-6.
        QVERIFY(std::abs(first->at(0).x() - 0.5) < 1e-6 && std::abs(first->at(0).y() - 0.1) < 1e-6);
        for (QtCharts::QLineSeries* line : {first, second})
            for (const QPointF& point : line->pointsVector())
                QVERIFY2(std::hypot(point.x(), point.y()) <= 0.99 + 1e-6,
                         qPrintable(QString::number(point.x())));
        // Point 3 of the first trace and point 1 of the second lie on the 0.99 circle itself, so
        // these points are clamped there.
        QVERIFY(std::abs(std::hypot(first->at(3).x(), first->at(3).y()) - 0.99) < 1e-6);
        QVERIFY(std::abs(std::hypot(second->at(1).x(), second->at(1).y()) - 0.99) < 1e-6);
        // After the conversion, the live series is still the last one in the chart.
        QCOMPARE(s11.chart()->series().last(), s11.getMainSeries());

        // Hiding one channel of one trace, then all of the view's channel.
        QSignalSpy visibility(s21.getTraceSeries(1), &HXTraceSeriesStore::signalChangedSeriesVisibility);
        // Hiding one channel of one trace emits exactly one signal, which carries that channel,
        // and leaves the trace's other channel visible.
        s21.getTraceSeries(1)->setSeriesVisible(EHXScanChannels::S21, false);
        QCOMPARE(visibility.count(), 1);
        QCOMPARE(visibility.at(0).at(0).value<EHXScanChannels>(), EHXScanChannels::S21);
        QVERIFY(!transmission->isVisible());
        QVERIFY(lineOf(s21.getTraceSeries(1), EHXScanChannels::S11)->isVisible());
        // Only one series was hidden, so showing all of the view's trace series emits one more
        // signal, for a total of 2.
        s21.setTraceSeriesVisible(true);
        QVERIFY(transmission->isVisible());
        QCOMPARE(visibility.count(), 2);

        // The other channel: both traces hold S11.
        s21.setScanChannel(1);
        QCOMPARE(s21.chart()->series().size(), 3);
        QVERIFY(!s21.chart()->series().contains(transmission));
        QCOMPARE(lineOf(s21.getTraceSeries(0), EHXScanChannels::S11)->color(), ZHXChartView::paletteColor(1));
    }

    void removingAndClearingTraces()
    {
        ZHXChartView& v = view(0);
        QVERIFY(setCorner(0, viewGroup(1, T::LOG_MAG)));
        restore();
        QVERIFY(traces().loadTraceFile(_s11));
        QVERIFY(traces().loadTraceFile(_both));
        // One DTF peaks entry is kept per series: the live series plus two traces gives 3.
        QCOMPARE(v.getDTFPeaks().size(), 3);
        QCOMPARE(v.getPointFrequency(1, 0), 1000.0);
        // Series 2 is trace 1, which is the trace that stays after trace 0 is removed below.
        v.setMarksSeriesIndex(2);
        QtCharts::QAbstractSeries* kept = v.getTraceSeries(1)->getSeries(EHXScanChannels::S11);
        QSignalSpy removing(&v, &ZHXChartView::signalRemovingTrace);
        QSignalSpy removed(&v, &ZHXChartView::signalRemovedTrace);

        // The removal emits one removing signal with trace index 0 and one removed signal; the
        // series object of the kept trace stays the same but moves to index 0.
        store().removeTrace(0);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(v.traceSeriesCount(), 1);
        QCOMPARE(v.getTraceSeries(0)->getSeries(EHXScanChannels::S11), kept);
        QCOMPARE(v.chart()->series(), (QList<QtCharts::QAbstractSeries*>{kept, v.getMainSeries()}));
        // The kept series is recoloured to palette colour 1, the colour of the first trace.
        QCOMPARE(static_cast<QtCharts::QLineSeries*>(kept)->color(), ZHXChartView::paletteColor(1));
        QCOMPARE(v.getDTFPeaks().size(), 2);
        QCOMPARE(v.getMinMaxIndices().size(), 2);
        // The followed series index moves down with its trace, from 2 to 1.
        QCOMPARE(v.getMarksSeriesIndex(), quint16(1));
        // Series 1 is now the two-channel trace.
        QCOMPARE(v.getPointFrequency(1, 0), 1200.0);

        // The marks on the live series stay there.
        v.setMarksSeriesIndex(0);
        // With the marks on the live series, removing a trace leaves the index at 0.
        QVERIFY(traces().loadTraceFile(_s11));
        store().removeTrace(1);
        QCOMPARE(v.getMarksSeriesIndex(), quint16(0));

        v.setMarksSeriesIndex(1);
        QSignalSpy clearing(&v, &ZHXChartView::signalClearingTraces);
        // Clearing the traces sends marks that followed a trace back to the live series, index 0.
        store().clearTraces();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(v.traceSeriesCount(), 0);
        QCOMPARE(v.getMarksSeriesIndex(), quint16(0));
        QCOMPARE(v.chart()->series(), QList<QtCharts::QAbstractSeries*>{v.getMainSeries()});
        QVERIFY(!v.isValidSeriesIndex(1));
        // Only the live series' entries are left: the lists stay aligned with the series.
        QCOMPARE(v.getDTFPeaks().size(), 1);
        QCOMPARE(v.getMinMaxIndices().size(), 1);
    }

    // The series new marks follow keeps pointing at the same trace; removing that trace sends them to
    // the live series.
    void marksSeriesIndexOnRemoval_data()
    {
        // "followed" is a series index, where 0 is the live series and n is trace n-1; "removed"
        // is a trace index. For example, following 3 (trace 2) while trace 1 is removed gives 2,
        // and following the removed trace itself gives 0.
        QTest::addColumn<int>("followed");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected");
        QTest::newRow("live, trace 1 removed") << 0 << 1 << 0;
        QTest::newRow("trace 0, trace 1 removed") << 1 << 1 << 1;
        QTest::newRow("trace 1, trace 1 removed") << 2 << 1 << 0;
        QTest::newRow("trace 2, trace 1 removed") << 3 << 1 << 2;
        QTest::newRow("trace 0, trace 0 removed") << 1 << 0 << 0;
        QTest::newRow("trace 2, trace 2 removed") << 3 << 2 << 0;
    }

    void marksSeriesIndexOnRemoval()
    {
        QFETCH(int, followed);
        QFETCH(int, removed);
        QFETCH(int, expected);
        ZHXChartView& v = view(0);
        QVERIFY(setCorner(0, viewGroup(1, T::LOG_MAG)));
        restore();
        // Three memory traces give series indexes 0 to 3 to pick from.
        for (int i = 0; i < 3; ++i)
            QVERIFY(store().addTrace(memoryTrace()));
        QCOMPARE(v.traceSeriesCount(), 3);
        v.setMarksSeriesIndex(quint16(followed));
        store().removeTrace(removed);
        QCOMPARE(int(v.getMarksSeriesIndex()), expected);
        // The traces are cleared here as well as in init.
        store().clearTraces();
    }

    // Only traces saved to files are remembered, as items counted over the written ones.
    void savingTraceItems()
    {
        QVERIFY(setCorner(0, viewGroup(1, T::LOG_MAG)));
        restore();
        // A memory trace comes first, so the file trace is trace 1 yet is written as item 0: items
        // are numbered over the written traces only.
        QVERIFY(store().addTrace(memoryTrace()));
        QVERIFY(traces().loadTraceFile(_both));
        QCOMPARE(view(0).traceSeriesCount(), 2);
        // The S11 visibility changed here is that of the file trace, which is the one read back
        // from item 0.
        view(0).getTraceSeries(1)->setSeriesVisible(EHXScanChannels::S11, false);
        save();
        const YAML::Node items = corner(0)["Traces"];
        QVERIFY(items.IsMap());
        QCOMPARE(int(items.size()), 1);
        QCOMPARE(keysOf(items[0]), (QStringList{"S11", "S21"}));
        QCOMPARE(items[0]["S11"]["is_visible"].as<bool>(), false);
        QCOMPARE(items[0]["S21"]["is_visible"].as<bool>(), true);

        // A memory trace alone writes nothing, and nothing stays of the earlier items.
        store().removeTrace(1);
        save();
        QVERIFY(!corner(0)["Traces"].IsDefined());
        store().clearTraces();
        save();
        QVERIFY(!corner(0)["Traces"].IsDefined());
    }

    // A file of the traces service's list that no longer loads takes its item with it.
    void restoringWithAMissingFile()
    {
        const QString gone = _dir.filePath(QStringLiteral("gone.s1p"));
        // The middle file does not exist, so it fails to load when the service restores the list.
        setLoadedList({_s11, gone, _both});
        // Item 1 belongs to the missing file and is dropped with it, so item 2 is applied to the
        // _both trace; item 3 matches no file.
        QVERIFY(setCorner(0, viewGroup(1, T::LOG_MAG) +
                                 "Traces:\n"
                                 "  0: {S11: {is_visible: false}}\n"
                                 "  1: {S11: {is_visible: true}, S21: {is_visible: false}}\n"
                                 "  2: {S11: {is_visible: false}}\n"
                                 "  3: {S11: {is_visible: true}}\n"));
        restore();
        QCOMPARE(traces().getRestoredTraceIndexes(), QVector<quint16>{1});
        ZHXChartView& v = view(0);
        QCOMPARE(v.traceSeriesCount(), 2);
        QVERIFY(!v.getTraceSeries(0)->isSeriesVisible(EHXScanChannels::S11));
        QVERIFY(v.getTraceSeries(0)->isSeriesVisible(EHXScanChannels::S21));
        // Item 2 sets S11 hidden; S21 is missing from that item and stays visible.
        QVERIFY(!v.getTraceSeries(1)->isSeriesVisible(EHXScanChannels::S11));
        QVERIFY(v.getTraceSeries(1)->isSeriesVisible(EHXScanChannels::S21));
        // Hidden series are still in the chart: the live series plus the two S11 series gives 3.
        QCOMPARE(v.chart()->series().size(), 3);
    }

    void visibilityValues_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("visible");
        // Only false and no hide the series; an unreadable value, a missing key or a missing
        // channel group leaves it visible.
        QTest::newRow("false") << "{S11: {is_visible: false}}" << false;
        QTest::newRow("no") << "{S11: {is_visible: no}}" << false;
        QTest::newRow("true") << "{S11: {is_visible: true}}" << true;
        QTest::newRow("unreadable") << "{S11: {is_visible: maybe}}" << true;
        QTest::newRow("no key") << "{S11: {}}" << true;
        QTest::newRow("no group") << "{}" << true;
    }

    void visibilityValues()
    {
        QFETCH(QString, item);
        QFETCH(bool, visible);
        setLoadedList({_s11});
        // The item is written as an inline map under key 0, which the single loaded file takes.
        QVERIFY(setCorner(0, viewGroup(1, T::LOG_MAG) + "Traces: {0: " + item + "}\n"));
        restore();
        QCOMPARE(view(0).traceSeriesCount(), 1);
        QCOMPARE(view(0).getTraceSeries(0)->isSeriesVisible(EHXScanChannels::S11), visible);
        // The store's flag and the line series' own visibility must agree.
        QCOMPARE(lineOf(view(0).getTraceSeries(0), EHXScanChannels::S11)->isVisible(), visible);
    }

    // The service restores its traces before the views; each view then builds one series per trace,
    // however often that happens, and a view loaded again follows the same store once.
    void oneSeriesPerTrace()
    {
        setLoadedList({_s11, _both});
        for (int index = 0; index < 4; ++index)
            QVERIFY(setCorner(index, viewGroup(1, T::LOG_MAG)));
        QSignalSpy clearing(&view(0), &ZHXChartView::signalClearingTraces);
        // Each restore clears the view's trace series and builds them again, so two restores emit
        // two clearing signals and still leave two series per view.
        restore();
        restore();
        // Restoring twice does not load the listed files a second time.
        QCOMPARE(store().getTracesCount(), 2);
        QCOMPARE(clearing.count(), 2);
        for (int index = 0; index < 4; ++index) {
            QCOMPARE(view(index).traceSeriesCount(), 2);
            QCOMPARE(view(index).chart()->series().size(), 3);
        }

        QVERIFY(view(0).unload());
        QVERIFY(view(0).load());
        // A view that has just been loaded again holds no trace series until the next restore.
        QCOMPARE(view(0).traceSeriesCount(), 0);
        restore();
        QCOMPARE(view(0).traceSeriesCount(), 2);
        // One more load adds exactly one series, so the reloaded view follows the store only once.
        QVERIFY(traces().loadTraceFile(_s11));
        QCOMPARE(view(0).traceSeriesCount(), 3);
        QCOMPARE(view(0).chart()->series().size(), 4);
    }

    // The restored window of the distance-to-fault chart is kept by the first range change only.
    void restoredDtfWindowSurvivesOneRangeChange()
    {
        ZData::HX::DS::HXRangeSliced* range = ZData::HX::SHXDataScan::instance().getRangeSliced();
        QVERIFY(range);
        // The range is 1.0 to 1.1 GHz with 201 points; the stop is set before the start.
        range->setStop(ZCore::TFrequency(1.1e9), false);
        range->setStart(ZCore::TFrequency(1.0e9), false);
        range->setPoints(201, false);
        // Domain 0 with a window from 20 to 120 is the restored window.
        QVERIFY(setCorner(1, viewGroup(1, T::DTF) + "DTF: {domain: 0, start: 20, stop: 120}\n"));
        restore();
        const Config::HXConfigDTF* dtf = view(1).getConfig()->getDTFConfig();
        QCOMPARE(dtf->getStart(), 20.0);
        QCOMPARE(dtf->getStop(), 120.0);
        // The first range change keeps the restored window.
        view(1).slotRangeChanged();
        QCOMPARE(dtf->getStart(), 20.0);
        QCOMPARE(dtf->getStop(), 120.0);
        // The second range change recomputes the window from the range: the start becomes 0 and
        // the stop goes above 120.
        view(1).slotRangeChanged();
        QCOMPARE(dtf->getStart(), 0.0);
        QVERIFY(dtf->getStop() > 120.0);
    }

    // The marks wait for the first slice after a restore; later slices do not restore them again.
    void seriesDependentOncePerRestore()
    {
        ZData::HX::SHXDataScan& scan = ZData::HX::SHXDataScan::instance();
        QVERIFY(setCorner(0, viewGroup(1, T::LOG_MAG)));
        scan.setActiveScanChannel(EHXScanChannels::S11);
        // The expected log line is the corner prefix, then the restore text, then "..".
        const QString line = QStringLiteral("ZHXChartView [ UL ] >> ") + RESTORE_DEPENDENT + "..";
        // A processed slice, drawn by the view from the event loop.
        const auto slice = [&] {
            QSignalSpy drawn(view(0).getMainSeries(), &QtCharts::QXYSeries::pointsReplaced);
            scan.processScanData(true);
            return drawn.wait(5000);
        };
        const LogCapture log;
        restore();
        // The restore alone logs nothing; the dependent restore waits for the first slice.
        QCOMPARE(log.count(line), 0);
        QVERIFY(slice());
        QVERIFY(log.contains(QtInfoMsg, line));
        QVERIFY(slice());
        // A second slice does not log the line again.
        QCOMPARE(log.count(line), 1);
        // A new restore allows the dependent restore once more, on the next slice.
        restore();
        QVERIFY(slice());
        QCOMPARE(log.count(line), 2);
    }

    // Without view or cache the series store only logs; it answers as a component with settings.
    void seriesStoreWithoutParts()
    {
        const LogCapture log;
        HXTraceDataCache cache(nullptr, nullptr);
        HXTraceSeriesStore series(nullptr, nullptr);
        // With no view or processor, the cache returns an empty converted trace instead of
        // failing.
        QVERIFY(cache.getConvertedTrace(1, quint16(T::LOG_MAG)).isEmpty());
        series.reloadSeries();
        QVERIFY(series.isSeriesEmpty(EHXScanChannels::S11));
        QVERIFY(series.isSeriesVisible(EHXScanChannels::S21));
        // Channels beyond S21 are the S21 series.
        QCOMPARE(series.getSeries(EHXScanChannels(7)), series.getSeries(EHXScanChannels::S21));
        QVERIFY(qobject_cast<ZCore::IComponentSettings*>(&series));
        // Each missing part is logged as one warning for its failed null check, and each is logged
        // once.
        for (const char* expression : {"(_ds_processor) != nullptr", "(_trace_data) != nullptr",
                                       "(_chart_view) != nullptr", "(_trace_cache) != nullptr"})
            QCOMPARE(log.count(QtWarningMsg, QStringLiteral("failed expression: ") + expression), 1);
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestHXChartViewSettings)
#include "tst_hxchartviewsettings.moc"
