/*
 * Drives the traces service of the VNA_HX device class through its singleton, backed by services
 * and a profile set up in a temporary data folder. The service exposes a store and a formatter
 * only after load; init clears that shared store before each test, so traces never carry over
 * between tests. Tests write small Touchstone files, then check loading, restoring the profile's
 * file list, saving a memory trace to a file, and the list the profile receives when the settings
 * manager saves. cleanupTestCase unloads the service and the settings.
 */
#include "core/common/EDeviceClasses.h"
#include "core/common/YamlQString.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TracesProfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::HX::SHXTraces;
using ZData::HX::TrM::HXTraceData;
using ZData::HX::TrM::HXTracesStore;

namespace {

// Kept as a lasting QString because the QStringRef passed when parsing bandwidths must point into
// a string that outlives the reference.
const QString BW_KEY = QStringLiteral("BW");

SHXTraces& traces()
{
    return SHXTraces::instance();
}

// Valid only while the service is loaded; before load the store pointer is null.
HXTracesStore& store()
{
    return *traces().getTracesStore();
}

// A small S11 file whose single point carries the given frequency.
QString writeTrace(const QString& dir, const QString& name, int frequency)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile file(path);
    // An empty result tells the caller the file could not be created.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Touchstone option line: frequencies in Hz, S-parameters as real and imaginary parts, 50-ohm
    // reference; the data line puts the given frequency before one complex S11 value.
    file.write(QStringLiteral("# Hz S RI R 50\n%1 0.5 0.25\n").arg(frequency).toLatin1());
    return path;
}

} // namespace

class TestSHXTraces : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;

    QString file(const QString& name, int frequency) { return writeTrace(_dir.path(), name, frequency); }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(TqsTest::TracesProfile::initServices(_dir.filePath(QStringLiteral("data"))));
        QCOMPARE(ServicesRepo::traces(ZData::EDeviceClasses::VNA_HX), &traces());
        // Registered in the repository but not yet loaded, so no store exists until load.
        QVERIFY(!traces().getTracesStore());
        QVERIFY(traces().load());
        QVERIFY(traces().getTracesStore());
        QVERIFY(traces().getTracesFormatter());
    }

    void cleanupTestCase()
    {
        traces().unload();
        MSettings::instance().unloadSettings();
    }

    // The service is a singleton, so its store is emptied before each test to start from zero
    // traces.
    void init() { store().clearTraces(); }

    void restoresTheListedFiles_data()
    {
        QTest::addColumn<QStringList>("entries"); // "-": deleted file, "": empty path
        QTest::addColumn<QList<int>>("loaded");   // frequencies of the stored traces, in order
        QTest::addColumn<QVector<quint16>>("failed");
        // With eight entries the store takes the first six, and entries 6 and 7 are reported as
        // failed.
        QTest::newRow("all") << QStringList{"a", "b", "c"} << QList<int>{0, 1, 2} << QVector<quint16>{};
        QTest::newRow("missing middle")
            << QStringList{"a", "-", "c"} << QList<int>{0, 2} << QVector<quint16>{1};
        QTest::newRow("empty path") << QStringList{"", "b"} << QList<int>{1} << QVector<quint16>{0};
        QTest::newRow("longer than the store") << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}
                                               << QList<int>{0, 1, 2, 3, 4, 5} << QVector<quint16>{6, 7};
        QTest::newRow("none") << QStringList{} << QList<int>{} << QVector<quint16>{};
    }

    void restoresTheListedFiles()
    {
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, loaded);
        QFETCH(QVector<quint16>, failed);
        QStringList paths;
        for (int i = 0; i < entries.size(); ++i) {
            const QString entry = entries.at(i);
            if (entry.isEmpty()) {
                paths << QString();
                continue;
            }
            // The file's frequency tells which entry a stored trace came from.
            QString path = file(QStringLiteral("restore_%1.s1p").arg(i), i);
            // Created and then deleted, so the listed path names a missing file.
            if (entry == QStringLiteral("-"))
                QVERIFY(QFile::remove(path));
            paths << path;
        }
        TqsTest::TracesProfile::setLoaded(paths);
        // A memory trace present beforehand shows that restoring clears the store first.
        store().addTrace(std::make_unique<HXTraceData>(0, 1, 2));

        QStringList events;
        connect(&traces(), &SHXTraces::signalRestoringSettings, this, [&] { events << "restoring"; });
        connect(&store(), &HXTracesStore::signalClearingTraces, this, [&] { events << "clearing"; });
        LogCapture log;
        traces().restoreSettings();
        disconnect(&traces(), nullptr, this, nullptr);
        disconnect(&store(), nullptr, this, nullptr);

        // The service announces restoring before the store clears.
        QCOMPARE(events, QStringList({"restoring", "clearing"}));
        // The returned indexes are those of the entries that failed to load, in list order.
        QCOMPARE(traces().getRestoredTraceIndexes(), failed);
        QCOMPARE(store().getTracesCount(), loaded.size());
        for (int i = 0; i < loaded.size(); ++i) {
            HXTraceData* trace = store().getTrace(i);
            // Frequency i maps a stored trace back to entry i; its name comes from the file name
            // and the one filled channel.
            QCOMPARE(trace->getChannelData(1).first().frequency, quint64(loaded.at(i)));
            QCOMPARE(trace->getName(), QStringLiteral("restore_%1 [ S11 ]").arg(loaded.at(i)));
        }
        for (quint16 idx : failed)
            QVERIFY(
                log.contains(QtWarningMsg, QStringLiteral("SHXTraces >> failed to load trace file at: %1. "
                                                          "Given index will be ignored: %2")
                                               .arg(paths.at(idx))
                                               .arg(idx)));
    }

    // A file read while the store is full is not kept, and the load reports it.
    void loadIntoFullStoreFails()
    {
        // Fills the store to capacity through the service, each trace from its own file.
        for (int i = 0; i < HXTracesStore::MAX_TRACES; ++i)
            QVERIFY(traces().loadTraceFile(file(QStringLiteral("full_%1.s1p").arg(i), i)));
        const QString seventh = file(QStringLiteral("seventh.s1p"), 7);
        LogCapture log;
        QVERIFY(!traces().loadTraceFile(seventh));
        QCOMPARE(store().getTracesCount(), HXTracesStore::MAX_TRACES);
        // The refusal comes from the store's own full check, logged under the store's tag.
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("HXTracesStore >> traces list is full")));
    }

    void refusesEmptyPaths()
    {
        LogCapture log;
        // Both calls fail on an empty path without touching the store, each logging one warning.
        QVERIFY(!traces().loadTraceFile(QString()));
        QVERIFY(!traces().saveTraceFile(QString()));
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList({"SHXTraces >> given path is emtpy thus cannot read trace file",
                              "SHXTraces >> given path is emtpy thus cannot save trace file"}));
        QCOMPARE(store().getTracesCount(), 0);
    }

    void savesMemoryTraceToFile_data()
    {
        QTest::addColumn<QString>("bandwidths");
        QTest::addColumn<bool>("saved");
        // Saving needs bandwidths known from the device parameters; without them nothing is
        // written and the trace keeps its memory name.
        QTest::newRow("saved") << "1,10" << true;
        QTest::newRow("no bandwidths yet") << "" << false;
    }

    // A stored S21 trace saved to a file takes the file's name; the trace tells first.
    void savesMemoryTraceToFile()
    {
        QFETCH(QString, bandwidths);
        QFETCH(bool, saved);
        ZData::HX::SHXDeviceParams& params = ZData::HX::SHXDeviceParams::instance();
        // Unloading and reloading resets the parameters, so one row's bandwidths do not carry into
        // the next.
        params.unload();
        params.load();
        if (!bandwidths.isEmpty())
            QVERIFY(params.parseDeviceParam(QStringRef(&BW_KEY), bandwidths.splitRef(QLatin1Char(','))).ok);

        auto made = std::make_unique<HXTraceData>(100, 200, 2);
        made->setChannelCount(2);
        made->getChannelData(2) << ZData::TScanPoint{100, {0.5f, 0.25f}}
                                << ZData::TScanPoint{200, {0.125f, 1}};
        // Gives the memory trace a name ending in its filled channels.
        made->setMemoryName();
        QVERIFY(made->getName().endsWith(QStringLiteral(" [ S21 ]")));
        const QString memory_name = made->getName();
        HXTraceData* trace = made.get();
        store().addTrace(std::move(made));

        QStringList events;
        connect(trace, &HXTraceData::signalSavedMemoryFile, this, [&] { events << "trace"; });
        connect(&traces(), &SHXTraces::signalSavedMemoryFile, this, [&] { events << "service"; });
        const QString path = _dir.filePath(QStringLiteral("x.s21p"));
        // Removed first so the existence check reflects this row, not a file left by the previous
        // one.
        QFile::remove(path);
        // On success the trace signals before the service, is renamed after the file, and carries
        // the bandwidth and reference resistance checked below.
        QCOMPARE(traces().saveMemoryTraceFile(trace, path), saved);
        disconnect(&traces(), nullptr, this, nullptr);
        QCOMPARE(events, saved ? QStringList({"trace", "service"}) : QStringList());
        QCOMPARE(trace->getName(), saved ? QStringLiteral("x [ S21 ]") : memory_name);
        QCOMPARE(QFile::exists(path), saved);
        if (saved) {
            QCOMPARE(trace->getBandwidth(), 1000u);
            QCOMPARE(trace->getRefResist(), quint16(50));
            QCOMPARE(store().getSavedTracesCount(), quint16(1));
        }
        // A null trace is refused.
        QVERIFY(!traces().saveMemoryTraceFile(nullptr, path));
    }

    // The profile lists the files of the stored traces when the settings manager saves.
    void savesTheListWithTheProfile()
    {
        const QString first = file(QStringLiteral("listed_a.s1p"), 1);
        const QString second = file(QStringLiteral("listed_b.s1p"), 2);
        QVERIFY(traces().loadTraceFile(first));
        // A memory trace placed between the two files must not appear in the list.
        store().addTrace(std::make_unique<HXTraceData>(0, 1, 2));
        QVERIFY(traces().loadTraceFile(second));
        TqsTest::TracesProfile::setLoaded({QStringLiteral("stale")});
        // The save signal makes the service replace the profile's list, dropping the stale entry
        // and skipping memory traces.
        emit MSettings::instance().signalSaveCurrentSettings();
        QCOMPARE(TqsTest::TracesProfile::loaded(), QStringList({first, second}));

        // Generating defaults writes the description under the Traces group of the live settings.
        emit MSettings::instance().signalGenerateDefaultSettings();
        ZSettings* live = MSettings::instance().settings();
        live->beginGroup(QStringLiteral("Traces"));
        QCOMPARE(live->value(QStringLiteral("description")).as<QString>(QString()),
                 QStringLiteral("list of loaded traces"));
        live->endGroup();

        // Unloaded, the service no longer follows the settings manager.
        QVERIFY(traces().unload());
        TqsTest::TracesProfile::setLoaded({QStringLiteral("kept")});
        emit MSettings::instance().signalSaveCurrentSettings();
        QCOMPARE(TqsTest::TracesProfile::loaded(), QStringList{QStringLiteral("kept")});
        // Reloaded so later tests and cleanup find the service loaded.
        QVERIFY(traces().load());
    }
};

QTEST_GUILESS_MAIN(TestSHXTraces)
#include "tst_shxtraces.moc"
