/*
 * Checks the reflectometer traces service against its store, its formatter and the settings
 * profile. initTestCase loads the VNA_TQ preset, which gives the service a store, and
 * cleanupTestCase loads DEFAULT, which takes the store away again. init empties the shared store
 * before every test, because all tests go through the same singletons. Restoring and saving are
 * driven by emitting the MSettings signals directly. A restore empties the store and loads the
 * files the profile lists, recording the positions that failed. A save writes the paths of the
 * traces that came from a file. Trace files come from a helper whose frequency argument ends up as
 * the first point's frequency, so a stored trace tells which entry it was loaded from.
 */
#include "core/common/EDeviceClasses.h"
#include "core/common/YamlQString.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/trm/STQTraces.h"

#include "support/FileBytes.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TQTraceFiles.h"
#include "support/TracesProfile.h"
#include "support/TracesStoreSignals.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::TQ::STQTraces;
using ZData::TQ::TrM::TQTraceData;
using ZData::TQ::TrM::TQTracesStore;

namespace {

STQTraces& traces()
{
    return STQTraces::instance();
}

// Dereferences without a check, so it is only valid while the VNA_TQ preset is loaded.
TQTracesStore& store()
{
    return *traces().getTracesStore();
}

QString writeTrace(const QString& dir, const QString& name, int frequency)
{
    // The frequency comes back as the first point's frequency of the loaded trace, and the name
    // without its suffix becomes the trace name.
    return TqsTest::TQTraceFiles::write(dir, name, frequency);
}

void setBandwidths(const QString& bandwidths)
{
    // QVERIFY inside a void helper returns only from the helper, so a failed setup does not stop
    // the calling test by itself.
    QVERIFY(TqsTest::TQTraceFiles::setBandwidths(bandwidths));
}

} // namespace

class TestSTQTraces : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;

    QString file(const QString& name, int frequency) { return writeTrace(_dir.path(), name, frequency); }

private slots:
    // The reflectometer preset loads the traces service with its store and formatter.
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::TracesProfile::initServices(_dir.filePath(QStringLiteral("data"))));
        QCOMPARE(ServicesRepo::traces(EDeviceClasses::VNA_TQ), &traces());
        // Before the preset loads, the service has no store at all.
        QVERIFY(!traces().getTracesStore());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_TQ);
        QVERIFY(traces().isLoaded());
        QVERIFY(traces().getTracesStore());
        QVERIFY(traces().getTracesFormatter());
        QVERIFY(QFileInfo(store().getTracesDir()).isDir());
        // The store keeps its files in a traces/VNA_TQ folder under the data path handed to
        // initServices.
        QVERIFY(store().getTracesDir().endsWith(QStringLiteral("/traces/VNA_TQ")));
    }

    void cleanupTestCase()
    {
        // Switching back to DEFAULT removes the store. The settings are unloaded after that.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!traces().getTracesStore());
        MSettings::instance().unloadSettings();
    }

    void init() { store().clearTraces(); }

    void restoresTheListedFiles_data()
    {
        QTest::addColumn<QStringList>("entries"); // "-": deleted file, "": empty path, "{map}": no scalar
        QTest::addColumn<QList<int>>("loaded");   // frequencies of the stored traces, in order
        QTest::addColumn<QVector<quint16>>("ignored");
        QTest::newRow("all") << QStringList{"a", "b", "c"} << QList<int>{0, 1, 2} << QVector<quint16>{};
        QTest::newRow("second deleted")
            << QStringList{"a", "-", "c"} << QList<int>{0, 2} << QVector<quint16>{1};
        QTest::newRow("empty path") << QStringList{"", "b"} << QList<int>{1} << QVector<quint16>{0};
        QTest::newRow("path not a scalar")
            << QStringList{"a", "{map}"} << QList<int>{0} << QVector<quint16>{1};
        // Of seven entries only six fit, so entry 6 finds the store full and is the one ignored.
        QTest::newRow("longer than the store") << QStringList{"a", "b", "c", "d", "e", "f", "g"}
                                               << QList<int>{0, 1, 2, 3, 4, 5} << QVector<quint16>{6};
        QTest::newRow("none") << QStringList{} << QList<int>{} << QVector<quint16>{};
    }

    // A restore empties the store, then loads the listed files in order; an entry that does not load
    // is skipped with its position recorded.
    void restoresTheListedFiles()
    {
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, loaded);
        QFETCH(QVector<quint16>, ignored);
        QStringList paths;
        for (int i = 0; i < entries.size(); ++i) {
            const QString entry = entries.at(i);
            // Empty and non-scalar entries go into the profile as they are, with no file written.
            if (entry.isEmpty() || entry == TqsTest::TracesProfile::NOT_A_SCALAR) {
                paths << entry;
                continue;
            }
            // The file's frequency tells which entry a stored trace came from.
            QString path = file(QStringLiteral("restore_%1.s1p").arg(i), i);
            // The file is written and then deleted, so the listed path points at nothing.
            if (entry == QStringLiteral("-"))
                QVERIFY(QFile::remove(path));
            paths << path;
        }
        TqsTest::TracesProfile::setLoaded(paths);
        // The trace added here must be gone after the restore, which proves the store was cleared
        // first.
        QVERIFY(store().addTrace(std::make_unique<TQTraceData>(0, 1, 0)));

        QStringList events;
        connect(&traces(), &STQTraces::signalRestoringSettings, this, [&] { events << "restoring"; });
        connect(&store(), &TQTracesStore::signalClearingTraces, this, [&] { events << "clearing"; });
        LogCapture log;
        emit MSettings::instance().signalRestoreCurrentSettings();
        // The lambdas capture locals by reference, so they are disconnected before those locals go
        // out of scope.
        disconnect(&traces(), nullptr, this, nullptr);
        disconnect(&store(), nullptr, this, nullptr);

        QCOMPARE(events, QStringList({"restoring", "clearing"}));
        QCOMPARE(traces().getIgnoredTraceIndexes(), ignored);
        QCOMPARE(store().getTracesCount(), loaded.size());
        for (int i = 0; i < loaded.size(); ++i) {
            TQTraceData* trace = store().getTrace(i);
            // The first point's frequency equals the entry index, which shows the traces were
            // loaded in list order.
            QCOMPARE(trace->getData().first().frequency, quint64(loaded.at(i)));
            QCOMPARE(trace->getName(), QStringLiteral("restore_%1").arg(loaded.at(i)));
        }
        for (quint16 idx : ignored) {
            const QString path =
                paths.at(idx) == TqsTest::TracesProfile::NOT_A_SCALAR ? QString() : paths.at(idx);
            QVERIFY(
                log.contains(QtWarningMsg, QStringLiteral("STQTraces >> failed to load trace file at: %1. "
                                                          "Given index will be ignored: %2")
                                               .arg(path)
                                               .arg(idx)));
            if (entries.at(idx) == QStringLiteral("-"))
                QVERIFY(log.contains(
                    QtWarningMsg,
                    QStringLiteral("TQTracesFormatter >> tried to open missing trace file: ") + path));
            if (path.isEmpty())
                QVERIFY(log.contains(
                    QtWarningMsg,
                    QStringLiteral("STQTraces >> given path is emtpy thus cannot read trace file")));
            // Entries from MAX_TRACES on are refused by the full store, which logs its own
            // warning.
            if (idx >= TQTracesStore::MAX_TRACES)
                QVERIFY(log.contains(QtWarningMsg, QStringLiteral("TQTracesStore >> traces list is full")));
        }
    }

    // Only traces with a file are listed; with memory traces only the list goes, and the next
    // restore loads nothing and ignores nothing.
    void savesTheListWithTheProfile()
    {
        const QString first = file(QStringLiteral("listed_a.s1p"), 1);
        const QString second = file(QStringLiteral("listed_b.s1p"), 2);
        QVERIFY(traces().loadTraceFile(first));
        // The memory trace sits between the two file traces and must not be listed.
        QVERIFY(store().addTrace(std::make_unique<TQTraceData>(0, 1, 0)));
        QVERIFY(traces().loadTraceFile(second));
        // A stale list is put in first to show that the save replaces it.
        TqsTest::TracesProfile::setLoaded({QStringLiteral("stale")});
        emit MSettings::instance().signalSaveCurrentSettings();
        QCOMPARE(TqsTest::TracesProfile::loaded(), QStringList({first, second}));

        // The higher index is removed first, so index 0 still names the first trace.
        store().removeTrace(2);
        store().removeTrace(0);
        emit MSettings::instance().signalSaveCurrentSettings();
        // With only a memory trace left, the save writes no list at all.
        QVERIFY(!TqsTest::TracesProfile::hasLoaded());
        emit MSettings::instance().signalRestoreCurrentSettings();
        QCOMPARE(store().getTracesCount(), 0);
        QVERIFY(traces().getIgnoredTraceIndexes().isEmpty());

        // Generating defaults writes a description into the Traces group, which is read back from
        // the live settings.
        emit MSettings::instance().signalGenerateDefaultSettings();
        ZSettings* live = MSettings::instance().settings();
        live->beginGroup(QStringLiteral("Traces"));
        QCOMPARE(live->value(QStringLiteral("description")).as<QString>(QString()),
                 QStringLiteral("list of loaded traces"));
        live->endGroup();
    }

    // Stored traces do not survive a preset switch; the profile restore that comes with the switch
    // brings the file traces back, the memory traces stay lost.
    void presetSwitchReloadsFromTheProfile()
    {
        const QString path = file(QStringLiteral("switched.s1p"), 5);
        QVERIFY(traces().loadTraceFile(path));
        auto memory = std::make_unique<TQTraceData>(0, 1, 0);
        memory->generateMemoryName();
        QVERIFY(store().addTrace(std::move(memory)));
        emit MSettings::instance().signalSaveCurrentSettings();
        // A QPointer turns null when its object is deleted, which shows that the switch destroyed
        // both the store and the trace.
        QPointer<TQTracesStore> old_store = traces().getTracesStore();
        QPointer<TQTraceData> old_trace = store().getTrace(0);

        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(old_store.isNull());
        QVERIFY(old_trace.isNull());
        // Loading the preset again restores from the profile saved above, so only the file trace
        // "switched" comes back.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_TQ);
        QCOMPARE(store().getTracesCount(), 1);
        QCOMPARE(store().getTrace(0)->getName(), QStringLiteral("switched"));
    }

    // A file read while the store is full is not kept, and the load says so.
    void loadIntoFullStoreFails()
    {
        // Fills the store to MAX_TRACES, so the next load finds no room.
        for (int i = 0; i < TQTracesStore::MAX_TRACES; ++i)
            QVERIFY(traces().loadTraceFile(file(QStringLiteral("full_%1.s1p").arg(i), i)));
        const QString seventh = file(QStringLiteral("seventh.s1p"), 7);
        LogCapture log;
        QVERIFY(!traces().loadTraceFile(seventh));
        QCOMPARE(store().getTracesCount(), TQTracesStore::MAX_TRACES);
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("TQTracesStore >> traces list is full")));
    }

    void refusesEmptyPaths()
    {
        LogCapture log;
        QVERIFY(!traces().loadTraceFile(QString()));
        QVERIFY(!traces().saveTraceFile(QString()));
        // Both refusals are logged in call order: the load first, then the save.
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList({"STQTraces >> given path is emtpy thus cannot read trace file",
                              "STQTraces >> given path is emtpy thus cannot save trace file"}));
        QCOMPARE(store().getTracesCount(), 0);
    }

    // Before a sweep went through its range there is nothing to keep or write.
    void noTraceOfAnIncompleteSweep()
    {
        // The range exists, but no sweep ran in this binary. saveScanToMemory and saveTraceFile
        // each log the incomplete sweep once, which gives 2.
        QVERIFY(ZData::TQ::STQDataScan::instance().getRangeSliced());
        const QString path = _dir.filePath(QStringLiteral("no_sweep.s1p"));
        TracesStoreSignals signals_(store());
        LogCapture log;
        traces().saveScanToMemory();
        QVERIFY(!traces().saveTraceFile(path));
        QCOMPARE(signals_.events, QStringList());
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("TQTracesFormatter >> sweep holds 0 of the")), 2);
        QVERIFY(!QFile::exists(path));
    }

    void savesMemoryTraceToFile_data()
    {
        QTest::addColumn<QString>("bandwidths");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << "1,10" << true;
        QTest::newRow("no bandwidths yet") << "" << false;
    }

    // A memory trace saved to a file keeps its index and takes the file's name; a refused save leaves
    // the trace and the old file as they were.
    void savesMemoryTraceToFile()
    {
        QFETCH(QString, bandwidths);
        QFETCH(bool, saved);
        // Sets the bandwidth list the formatter reads. An empty list makes it fail with "failed to
        // get BW values".
        setBandwidths(bandwidths);
        // A trace at index 0 puts the memory trace at index 1, so the test can check that the save
        // keeps the index.
        QVERIFY(store().addTrace(std::make_unique<TQTraceData>(0, 1, 0)));
        auto made = std::make_unique<TQTraceData>(100, 200, 2);
        // Each point is written as frequency, real and imaginary part, separated by tabs with six
        // decimals: 100, 0.500000, 0.250000.
        made->getData() << ZData::TScanPoint{100, {0.5f, 0.25f}} << ZData::TScanPoint{200, {0.125f, 1}};
        made->generateMemoryName();
        const QString memory_name = made->getName();
        QVERIFY(memory_name.startsWith(QStringLiteral("mem_")));
        TQTraceData* trace = made.get();
        QVERIFY(store().addTrace(std::move(made)));

        QSignalSpy saved_file(trace, &TQTraceData::signalSavedMemoryFile);
        const QString path = _dir.filePath(QStringLiteral("memory.s1p"));
        // Old content is written first, so a refused save can be shown to leave the file as it
        // was.
        QVERIFY(TqsTest::writeFileBytes(path, "old\n"));
        LogCapture log;
        QCOMPARE(traces().saveMemoryTraceFile(trace, path), saved);
        QCOMPARE(saved_file.count(), saved ? 1 : 0);
        QCOMPARE(store().getTrace(1), trace);
        QCOMPARE(trace->getName(), saved ? QStringLiteral("memory") : memory_name);
        QCOMPARE(trace->isLoadedFromFile(), saved);
        if (saved) {
            QCOMPARE(trace->getBandwidth(), 1000u);
            QCOMPARE(trace->getRefResist(), quint16(50));
            // After the save the memory trace counts as saved, giving 1.
            QCOMPARE(store().getSavedTracesCount(), quint16(1));
            QVERIFY(
                TqsTest::readFileBytes(path).endsWith("100\t0.500000\t0.250000\n200\t0.125000\t1.000000\n"));
        } else {
            QVERIFY(
                log.contains(QtWarningMsg, QStringLiteral("TQTracesFormatter >> failed to get BW values")));
            QCOMPARE(TqsTest::readFileBytes(path), QByteArray("old\n"));
            QCOMPARE(trace->getBandwidth(), 0u);
        }
        // A null trace is refused.
        QVERIFY(!traces().saveMemoryTraceFile(nullptr, path));
    }
};

QTEST_GUILESS_MAIN(TestSTQTraces)
#include "tst_stqtraces.moc"
