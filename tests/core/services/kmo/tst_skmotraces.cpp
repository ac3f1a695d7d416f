/*
 * Tests the spectrum traces service against its trace store and the live settings profile.
 * initTestCase sets up the services once over a temporary data directory. Loading the KMO preset
 * creates the store and both formatters, and the DEFAULT preset drops them. init() empties the
 * store before every test, so trace indexes start at 0. The service is driven by emitting the
 * settings manager's restore and save signals and by direct calls. Every object here is a
 * singleton that lives across tests, so each test resets the profile list, bandwidths or store it
 * relies on.
 */
#include "core/common/EDeviceClasses.h"
#include "core/common/YamlQString.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TracesProfile.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMOTraces;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::KMOTraceHolderData;
using ZData::KMO::TrM::KMOTracesStore;

namespace {

const QString GROUP = QStringLiteral("Traces");

SKMOTraces& traces()
{
    return SKMOTraces::instance();
}

KMOTracesStore& store()
{
    // Dereferenced without a check: valid only while the KMO preset is loaded, since the store is
    // null before that and after a switch to DEFAULT.
    return *traces().getTracesStore();
}

// A one-point trace file whose point carries the given level.
QString writeTrace(const QString& dir, const QString& name, int level)
{
    // The file describes a single point at 100 MHz whose level is the given integer, so a loaded
    // trace can be told apart by its level.
    const QString path = dir + QLatin1Char('/') + name;
    const QByteArray bytes =
        QStringLiteral("!Start (Hz):      100000000.000000\n!Stop (Hz):       100000000.000000\n"
                       "!Points:          1\n!Bandwidth (Hz):  10\n!Data:\n# Hz S RI R 0\n"
                       "100000000\t%1.000000\t\n")
            .arg(level)
            .toLatin1();
    // Returns an empty path when the write fails, and the service refuses empty paths, so a failed
    // write shows up as a failed load.
    return TqsTest::writeFileBytes(path, bytes) ? path : QString();
}

// Writes the keys of the group "Traces" of the live profile; an empty value removes the key.
void setTracesKeys(const QList<QPair<QString, QString>>& keys)
{
    // Writes go into the same live profile that the restore signal reads. Because the group is
    // begun and ended here, later readers are back at the root.
    ZSettings* live = MSettings::instance().settings();
    live->beginGroup(GROUP);
    for (const auto& key : keys) {
        // An empty value removes the key, so data rows with "" test a missing key rather than an
        // empty string.
        if (key.second.isEmpty())
            live->remove(key.first);
        else
            live->setValue(key.first, key.second);
    }
    live->endGroup();
}

void setBandwidths(const QString& bandwidths)
{
    static const QString BW_KEY = QStringLiteral("BW");
    ZData::KMO::SKMODeviceParams& params = ZData::KMO::SKMODeviceParams::instance();
    // Unloading and reloading resets the parsed device params. Passing an empty string stops
    // there, which undoes an earlier bandwidth list.
    params.unload();
    params.load();
    if (!bandwidths.isEmpty())
        QVERIFY(params.parseDeviceParam(QStringRef(&BW_KEY), bandwidths.splitRef(QLatin1Char(','))).ok);
}

// A hold curve as a chart view hands it over.
void showCurve()
{
    // X values are in MHz: later tests expect a start of 100.5e6 Hz and a file line
    // "101000000\t-75.000000".
    SKMODataScan::instance().setShownData({QPointF(100.5, -80.0), QPointF(101.0, -75.0)});
}

QString tracesKey(const QString& key)
{
    ZSettings* live = MSettings::instance().settings();
    live->beginGroup(GROUP);
    const YAML::Node node = live->value(key);
    // A missing or non-scalar key reads as an empty string, so isEmpty() checks stand for absence.
    const QString value = node.IsScalar() ? node.as<QString>(QString()) : QString();
    live->endGroup();
    return value;
}

} // namespace

class TestSKMOTraces : public QObject {
    Q_OBJECT

private:
    // Holds both the service data directory and every trace file the tests write; it is removed
    // with the test object.
    QTemporaryDir _dir;

    QString file(const QString& name, int level) { return writeTrace(_dir.path(), name, level); }

private slots:
    // The spectrum preset loads the traces service with its store and both formatters.
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::TracesProfile::initServices(_dir.filePath(QStringLiteral("data"))));
        QCOMPARE(ServicesRepo::traces(EDeviceClasses::KMO), &traces());
        // Before the preset is loaded the service has no store.
        QVERIFY(!traces().getTracesStore());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(traces().isLoaded());
        QVERIFY(traces().getTracesFormatter());
        QVERIFY(traces().getTracesHolderFormatter());
        QVERIFY(store().getTracesDir().endsWith(QStringLiteral("/traces/KMO")));
    }

    void cleanupTestCase()
    {
        // Switching back to DEFAULT must drop the store and the holder formatter.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!traces().getTracesStore());
        QVERIFY(!traces().getTracesHolderFormatter());
        MSettings::instance().unloadSettings();
    }

    void init() { store().clearTraces(); }

    // Three listed files, the second gone: two traces named after their files, position 1 ignored.
    void restoresTheListedFiles()
    {
        // The levels -10, -20 and -30 identify each file after loading.
        const QString a = file(QStringLiteral("restore_a.s1p"), -10);
        const QString b = file(QStringLiteral("restore_b.s1p"), -20);
        const QString c = file(QStringLiteral("restore_c.s1p"), -30);
        // The middle file is deleted before being listed, so restoring must skip index 1 and keep
        // going.
        QVERIFY(QFile::remove(b));
        TqsTest::TracesProfile::setLoaded({a, b, c});
        // A trace already in the store must be cleared by the restore; the event order checks that
        // clearing comes after the restoring signal.
        QVERIFY(store().addTrace(std::make_unique<KMOTraceData>(0, 1, 0)));
        QStringList events;
        connect(&traces(), &SKMOTraces::signalRestoringSettings, this, [&] { events << "restoring"; });
        connect(&store(), &KMOTracesStore::signalClearingTraces, this, [&] { events << "clearing"; });
        LogCapture log;
        emit MSettings::instance().signalRestoreCurrentSettings();
        // The lambdas capture the local list, so they are disconnected before it goes out of
        // scope.
        disconnect(&traces(), nullptr, this, nullptr);
        disconnect(&store(), nullptr, this, nullptr);

        QCOMPARE(events, QStringList({"restoring", "clearing"}));
        QCOMPARE(traces().getIgnoredTraceIndexes(), QVector<quint16>{1});
        // Only a and c remain, so index 1 of the store is c, whose level is -30. Names drop the
        // ".s1p" suffix.
        QCOMPARE(store().getTracesCount(), 2);
        QCOMPARE(store().getTrace(0)->getName(), QStringLiteral("restore_a"));
        QCOMPARE(store().getTrace(1)->getData().first().level, -30.0f);
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("SKMOTraces >> failed to load trace file at: %1. "
                                                          "Given index will be ignored: 1")
                                               .arg(b)));
    }

    void restoresTheHolderColours_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<quint8>("palette_read");
        QTest::addColumn<bool>("enabled_read");
        QTest::addColumn<QString>("colour_read");
        // Each row gives stored palette, switch and colour, and the expected values after restore.
        // An empty stored value means the key is removed.
        QTest::newRow("nothing stored") << ""
                                        << ""
                                        << "" << quint8(0) << false << "#0abab5";
        QTest::newRow("custom colour") << "4"
                                       << "true"
                                       << "#ff8000" << quint8(4) << true << "#ff8000";
        QTest::newRow("custom colour missing") << "4"
                                               << "true"
                                               << "" << quint8(4) << true << "#0abab5";
        // A stored "nocolour" turns the switch off even though "true" is stored.
        QTest::newRow("no colour") << "4"
                                   << "true"
                                   << "nocolour" << quint8(4) << false << "#0abab5";
        // With the switch off the stored colour is not read, so the colour set before the row
        // stays.
        QTest::newRow("custom off") << "2"
                                    << "false"
                                    << "#ff8000" << quint8(2) << false << "#0abab5";
        // 258 is cut to 8 bits: 258 − 256 = 2.
        QTest::newRow("palette kept to 8 bits") << "258"
                                                << ""
                                                << "" << quint8(2) << false << "#0abab5";
        QTest::newRow("palette no number") << "x"
                                           << ""
                                           << "" << quint8(0) << false << "#0abab5";
    }

    void restoresTheHolderColours()
    {
        QFETCH(QString, palette);
        QFETCH(QString, enabled);
        QFETCH(QString, colour);
        QFETCH(quint8, palette_read);
        QFETCH(bool, enabled_read);
        QFETCH(QString, colour_read);
        // From a service whose colour was changed before.
        traces().setTraceHolderCustomColor(QColor(QStringLiteral("#0abab5")));
        // The profile lists no trace files, so the restore only touches the holder keys.
        TqsTest::TracesProfile::setLoaded({});
        setTracesKeys({{QStringLiteral("trace_holder_palette"), palette},
                       {QStringLiteral("trace_holder_palette_custom_enabled"), enabled},
                       {QStringLiteral("trace_holder_palette_custom_color"), colour}});
        emit MSettings::instance().signalRestoreCurrentSettings();
        QCOMPARE(traces().getTraceHolderPalette(), palette_read);
        QCOMPARE(traces().isTraceHolderCustomColorEnabled(), enabled_read);
        QCOMPARE(traces().getTraceHolderCustomColor().name(), colour_read);
    }

    // The palette and the switch always, the colour only while it is on; the hold mode never.
    void savesTheHolderColours()
    {
        // The colour key is removed first, so finding it at the check below proves the save wrote
        // it.
        setTracesKeys({{QStringLiteral("trace_holder_palette_custom_color"), QString()}});
        // The hold mode is set to a non-default value to show that saving still writes no
        // trace_holder_mode key.
        traces().setTraceHolderMode(SKMOTraces::HOLDER_MAX);
        traces().setTraceHolderCustomColor(QColor(255, 16, 1));
        traces().setTraceHolderPalette(SKMOTraces::CUSTOM_PALETTE);
        emit MSettings::instance().signalSaveCurrentSettings();
        QCOMPARE(tracesKey(QStringLiteral("trace_holder_palette")), QStringLiteral("4"));
        QCOMPARE(tracesKey(QStringLiteral("trace_holder_palette_custom_enabled")), QStringLiteral("true"));
        // QColor(255, 16, 1) is written by name: ff, 10, 01 gives "#ff1001".
        QCOMPARE(tracesKey(QStringLiteral("trace_holder_palette_custom_color")), QStringLiteral("#ff1001"));
        QVERIFY(tracesKey(QStringLiteral("trace_holder_mode")).isEmpty());

        // With the switch turned off in the profile, a restore and then a save must leave the
        // colour key absent.
        setTracesKeys({{QStringLiteral("trace_holder_palette_custom_enabled"), QStringLiteral("false")},
                       {QStringLiteral("trace_holder_palette_custom_color"), QString()}});
        emit MSettings::instance().signalRestoreCurrentSettings();
        emit MSettings::instance().signalSaveCurrentSettings();
        QCOMPARE(tracesKey(QStringLiteral("trace_holder_palette_custom_enabled")), QStringLiteral("false"));
        QVERIFY(tracesKey(QStringLiteral("trace_holder_palette_custom_color")).isEmpty());
    }

    void refreshFlagToggles()
    {
        // Each call flips the flag and returns the new value, so two calls end where they started.
        const bool before = traces().getTraceHolderRefreshFlag();
        QCOMPARE(traces().refreshTraceHolder(), !before);
        QCOMPARE(traces().refreshTraceHolder(), before);
        QCOMPARE(traces().getTraceHolderRefreshFlag(), before);
    }

    // A memory trace is named after the time and remembers its range.
    void savesTheScanToMemory()
    {
        QSignalSpy loaded(&store(), &KMOTracesStore::signalLoadedTrace);
        traces().saveScanToMemory(EKMORangeNo::SECOND);
        QCOMPARE(loaded.count(), 1);
        KMOTraceData* trace = store().getTrace(0);
        // The name is "mem_" followed by three two-digit groups separated by dots.
        QVERIFY2(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d$"))
                     .match(trace->getName())
                     .hasMatch(),
                 qPrintable(trace->getName()));
        QCOMPARE(trace->getRangeNo(), EKMORangeNo::SECOND);
        const ZData::KMO::DS::KMORangeSliced* range =
            SKMODataScan::instance().getRangeSliced(EKMORangeNo::SECOND);
        // The memory trace starts where the second range starts.
        QCOMPARE(trace->getStart().hz(), range->getStartFreq().hz());
    }

    // A memory trace saved to a file takes the file's name and its own range's bandwidth.
    void savesAMemoryTraceToFile()
    {
        setBandwidths(QStringLiteral("1,3,10")); // kHz
        // Index 2 of the list "1,3,10" kHz is 10 kHz, which is the 10000 Hz expected below.
        SKMODataScan::instance().getRangeSliced(EKMORangeNo::SECOND)->setBWIndex(2);
        traces().saveScanToMemory(EKMORangeNo::SECOND);
        KMOTraceData* trace = store().getTrace(0);
        QSignalSpy saved(trace, &KMOTraceData::signalSavedMemoryFile);
        const QString path = _dir.filePath(QStringLiteral("memory.s1p"));
        // The range passed here is FIRST, but the bandwidth checked comes from the trace's own
        // range, SECOND.
        QVERIFY(traces().saveMemoryTraceFile(trace, path, EKMORangeNo::FIRST));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(trace->getName(), QStringLiteral("memory"));
        QCOMPARE(trace->getBandwidth(), 10000u);
        QCOMPARE(store().getSavedTracesCount(), quint16(1));
        // A null trace is refused.
        QVERIFY(!traces().saveMemoryTraceFile(nullptr, path, EKMORangeNo::FIRST));
        // Resets the bandwidths so later tests see the device params without this list.
        setBandwidths(QString());
    }

    // The holder goes into the store refreshed from the shown curve; taking it out deletes it.
    void createsAndRemovesTheHolder()
    {
        showCurve();
        QSignalSpy loaded(&store(), &KMOTracesStore::signalLoadedTraceHolder);
        traces().createTraceHolder();
        QPointer<KMOTraceHolderData> holder = traces().getTraceHolder();
        QVERIFY(holder);
        QCOMPARE(store().getTraceHolder(), holder.data());
        // The first argument of the load signal is 1.
        QCOMPARE(loaded.takeFirst().at(0).toInt(), 1);
        // Both points of the shown curve are copied; start 100.5 becomes 100.5e6 Hz.
        QCOMPARE(holder->getPointsCount(), 2u);
        QCOMPARE(holder->getStart().hz(), 100.5e6);
        traces().removeTraceHolder();
        // The QPointer turns null only because removal deleted the object, not merely unlisted it.
        QVERIFY(holder.isNull());
        QCOMPARE(traces().getTraceHolder(), nullptr);
        QCOMPARE(store().getTracesCount(), 0);
        // Once more without a holder: nothing happens.
        traces().removeTraceHolder();
    }

    void holderNeverDangles_data()
    {
        QTest::addColumn<int>("how");
        // Each row picks one way the store can delete the holder. Index 0 in row 2 is the holder,
        // because the store starts empty.
        QTest::newRow("clear") << 0;
        QTest::newRow("restore") << 1;
        QTest::newRow("removal by index") << 2;
        QTest::newRow("preset switch") << 3;
    }

    // However the store deletes the holder, the service lets go of it; removing it afterwards touches
    // nothing freed (the sanitizers watch).
    void holderNeverDangles()
    {
        QFETCH(int, how);
        showCurve();
        // An empty profile list keeps the restore row from loading any files.
        TqsTest::TracesProfile::setLoaded({});
        traces().createTraceHolder();
        QPointer<KMOTraceHolderData> holder = traces().getTraceHolder();
        QVERIFY(holder);
        if (how == 0) {
            store().clearTraces();
        } else if (how == 1) {
            emit MSettings::instance().signalRestoreCurrentSettings();
        } else if (how == 2) {
            store().removeTrace(0);
        } else {
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
            // After the reload, store() returns the newly created store, which starts empty.
            ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        }
        QVERIFY(holder.isNull());
        QCOMPARE(traces().getTraceHolder(), nullptr);
        // Removal after the store's deletion must find no holder, so it touches no freed memory.
        traces().removeTraceHolder();
        QCOMPARE(store().getTracesCount(), 0);
    }

    // The holder file holds the shown curve; nothing is kept.
    void savesTheHolderFile()
    {
        setBandwidths(QStringLiteral("1,3,10")); // kHz
        // Index 1 of "1,3,10" kHz is 3 kHz, which appears as "3000" in the header.
        SKMODataScan::instance().getRangeSliced(EKMORangeNo::FIRST)->setBWIndex(1);
        showCurve();
        const QString path = _dir.filePath(QStringLiteral("holder.s1p"));
        QVERIFY(traces().saveTraceHolderFile(path));
        QCOMPARE(store().getTracesCount(), 0);
        const QList<QByteArray> lines = TqsTest::readFileBytes(path).split('\n');
        QCOMPARE(lines.at(0), QByteArray("!Start (Hz):      100500000.000000"));
        QCOMPARE(lines.at(3), QByteArray("!Bandwidth (Hz):  3000"));
        QCOMPARE(lines.at(7), QByteArray("101000000\t-75.000000\t"));
        setBandwidths(QString());
    }

    // A file read while the store is full is not kept, and the load says so.
    void loadIntoFullStoreFails()
    {
        // Each file gets level -i so the files differ. The store is empty here thanks to init().
        for (int i = 0; i < KMOTracesStore::MAX_TRACES; ++i)
            QVERIFY(traces().loadTraceFile(file(QStringLiteral("full_%1.s1p").arg(i), -i)));
        LogCapture log;
        QVERIFY(!traces().loadTraceFile(file(QStringLiteral("seventh.s1p"), -7)));
        // The refused trace is not kept: the count stays at the maximum.
        QCOMPARE(store().getTracesCount(), KMOTracesStore::MAX_TRACES);
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("KMOTracesStore >> traces list is full")));
    }

    void refusesEmptyPaths()
    {
        LogCapture log;
        QVERIFY(!traces().loadTraceFile(QString()));
        QVERIFY(!traces().saveTraceFile(QString(), ZData::KMO::EKMORangeNo::FIRST));
        QVERIFY(!traces().saveTraceHolderFile(QString()));
        // The holder save logs the same text as the trace save; the three warnings come in call
        // order.
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList({"SKMOTraces >> given path is emtpy thus cannot read trace file",
                              "SKMOTraces >> given path is emtpy thus cannot save trace file",
                              "SKMOTraces >> given path is emtpy thus cannot save trace file"}));
    }
};

QTEST_GUILESS_MAIN(TestSKMOTraces)
#include "tst_skmotraces.moc"
