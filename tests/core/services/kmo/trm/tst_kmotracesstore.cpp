/*
 * Checks KMOTracesStore, covering the folder it creates under the given root and its limit of six
 * traces plus one holder. It also checks the order and arguments of the signals it sends, the
 * logging of a wrong index, how the holder is handed back or deleted, and which paths it writes to
 * settings. Signals collects the base store events of TracesStoreSignals and the holder's three
 * signals in one list, so whole event orders can be compared. Each test builds its own store on
 * the shared temporary folder.
 */
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include "support/LogCapture.h"
#include "support/TracesStoreSignals.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using ZCore::ZSettings;
using namespace ZData::KMO::TrM;

namespace {

// A one-point trace; the file is set only when given, and only traces with a file are written by
// saveSettings.
std::unique_ptr<KMOTraceData> makeTrace(const QString& file = QString())
{
    auto trace = std::make_unique<KMOTraceData>(1e8, 2e8, 1);
    trace->getData().append({100.0f, -80.0f});
    if (!file.isEmpty())
        trace->setFile(file);
    return trace;
}

// A holder with no host.
std::unique_ptr<KMOTraceHolderData> makeHolder()
{
    return std::make_unique<KMOTraceHolderData>(1e8, 2e8, 1, nullptr);
}

// The signals of the base store and the holder's, in one list.
class Signals : public TracesStoreSignals {
public:
    // Holder events are recorded as text in the same list as the base events, so that their order
    // relative to "full" and "empty" shows.
    explicit Signals(KMOTracesStore& store) : TracesStoreSignals(store)
    {
        connect(&store, &KMOTracesStore::signalLoadedTraceHolder, this,
                [this](int idx) { events << QStringLiteral("loadedHolder(%1)").arg(idx); });
        connect(&store, &KMOTracesStore::signalRemovingTraceHolder, this,
                [this](int idx) { events << QStringLiteral("removingHolder(%1)").arg(idx); });
        connect(&store, &KMOTracesStore::signalRemovedTraceHolder, this,
                [this](int idx) { events << QStringLiteral("removedHolder(%1)").arg(idx); });
    }
};

} // namespace

class TestKMOTracesStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;

    // Creates an empty file so the path exists; on failure it returns an empty string.
    QString emptyFile(const QString& name)
    {
        const QString path = _dir.filePath(name);
        QFile out(path);
        return out.open(QIODevice::WriteOnly) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Qt's test mode sends standard locations to test-only folders.
        QStandardPaths::setTestModeEnabled(true);
    }

    void createsItsFolder()
    {
        LogCapture log;
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        // The traces folder is the given root plus "/traces/KMO".
        const QString dir = _dir.path() + QStringLiteral("/traces/KMO");
        QCOMPARE(store.getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(store.tag(), QStringLiteral("KMOTracesStore"));
        QVERIFY(log.contains(
            QtDebugMsg,
            QStringLiteral("KMOTracesStore >> ZData::KMO::TrM::KMOTracesStore::KMOTracesStore..")));
        QVERIFY(log.contains(
            QtDebugMsg, QStringLiteral("KMOTracesStore >> ZData::KMO::TrM::KMOTracesStore::initDirs..")));
    }

    // Six traces fill the store; a seventh is refused. The holder still goes in, as the seventh entry.
    void sixTracesThenTheHolder()
    {
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        Signals signals_(store);
        for (int i = 0; i < 6; ++i)
            QVERIFY(store.addTrace(makeTrace()));
        // Skipping the first five adds, the sixth gives loaded(5) and then "full".
        QCOMPARE(signals_.events.mid(5), QStringList({"loaded(5)", "full"}));
        signals_.events.clear();
        LogCapture log;
        // The seventh trace is refused, with a single warning.
        QVERIFY(!store.addTrace(makeTrace()));
        QCOMPARE(log.texts(QtWarningMsg), QStringList{"KMOTracesStore >> traces list is full"});
        store.addTraceHolder(makeHolder());
        // The holder goes in even though the store is full; its signal carries the new entry
        // count, 7, rather than an index, and "full" is sent again.
        QCOMPARE(signals_.events, QStringList({"loadedHolder(7)", "full"}));
        QCOMPARE(store.getTracesCount(), 7);
    }

    void holderAnnouncesTheSizeAfterIt_data()
    {
        QTest::addColumn<int>("traces");
        QTest::addColumn<QStringList>("events");
        // The loadedHolder argument is the count after adding: 0 traces give 1, 4 give 5, and 5
        // give 6, which also makes the store full.
        QTest::newRow("empty store") << 0 << QStringList{"loadedHolder(1)"};
        QTest::newRow("four traces") << 4 << QStringList{"loadedHolder(5)"};
        QTest::newRow("five traces") << 5 << QStringList{"loadedHolder(6)", "full"};
    }

    void holderAnnouncesTheSizeAfterIt()
    {
        QFETCH(int, traces);
        QFETCH(QStringList, events);
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        for (int i = 0; i < traces; ++i)
            store.addTrace(makeTrace());
        // Connected after the traces are in, so only the holder's events are recorded.
        Signals signals_(store);
        auto made = makeHolder();
        KMOTraceHolderData* holder = made.get();
        store.addTraceHolder(std::move(made));
        QCOMPARE(signals_.events, events);
        QCOMPARE(store.getTraceHolder(), holder);
        // The holder is placed after the existing traces, at the index equal to their number.
        QCOMPARE(store.getTrace(traces), holder);
    }

    void wrongIndexOnlyLogs_data()
    {
        QTest::addColumn<int>("idx");
        QTest::newRow("-1") << -1;
        // 2 equals the count, one past the last valid index.
        QTest::newRow("size") << 2;
    }

    void wrongIndexOnlyLogs()
    {
        QFETCH(int, idx);
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        store.addTrace(makeTrace());
        store.addTrace(makeTrace());
        Signals signals_(store);
        LogCapture log;
        store.removeTrace(idx);
        // A wrong index sends no signal and removes nothing.
        QCOMPARE(signals_.events, QStringList());
        QCOMPARE(store.getTracesCount(), 2);
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{
                     QStringLiteral("KMOTracesStore >> tried to remove trace at wrong index: %1").arg(idx)});
    }

    void removingTheOnlyTrace()
    {
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        store.addTrace(makeTrace());
        Signals signals_(store);
        store.removeTrace(0);
        // Removing the last entry sends the removing and removed notices with its index, then
        // "empty".
        QCOMPARE(signals_.events, QStringList({"removing(0)", "removed(0)", "empty"}));
    }

    // Taken out, the holder is handed back alive and forgotten; the notice before it only announces.
    void holderTakenOut()
    {
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        store.addTrace(makeTrace());
        auto made = makeHolder();
        KMOTraceHolderData* holder = made.get();
        store.addTraceHolder(std::move(made));
        store.addTrace(makeTrace());
        Signals signals_(store);
        // Only emits removingHolder with the number passed, 4 here, though the store holds 3;
        // nothing is removed.
        store.notifyRemovingTraceHolder(4);
        QCOMPARE(store.getTracesCount(), 3);
        // The holder is at index 1, between the two traces, and removedHolder(1) reports that
        // index.
        std::unique_ptr<KMOTraceHolderData> back = store.removeTraceHolder(holder);
        QCOMPARE(back.get(), holder);
        QCOMPARE(signals_.events, QStringList({"removingHolder(4)", "removedHolder(1)"}));
        QCOMPARE(store.getTracesCount(), 2);
        QCOMPARE(store.getTraceHolder(), nullptr);

        // Not listed (any more) or null: nothing happens.
        signals_.events.clear();
        // Once removed, the same pointer is no longer found, and a null pointer is ignored; both
        // return null and send nothing.
        QVERIFY(!store.removeTraceHolder(holder));
        QVERIFY(!store.removeTraceHolder(nullptr));
        QCOMPARE(signals_.events, QStringList());

        // The last entry going empties the store.
        store.removeTrace(1);
        store.removeTrace(0);
        // Re-added into an empty store, the holder sits at index 0.
        store.addTraceHolder(std::move(back));
        signals_.events.clear();
        back = store.removeTraceHolder(holder);
        // Removing the only entry reports index 0 and then "empty".
        QCOMPARE(signals_.events, QStringList({"removedHolder(0)", "empty"}));
    }

    void forgetsTheHolder_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("clear") << 0;
        QTest::newRow("restore") << 1;
        QTest::newRow("removal by index") << 2;
    }

    // However the store deletes its holder, it never hands out the deleted one.
    void forgetsTheHolder()
    {
        QFETCH(int, how);
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        store.addTrace(makeTrace());
        store.addTraceHolder(makeHolder());
        // QPointer turns null once the holder object is deleted, which shows that the store
        // deletes it rather than merely dropping it.
        QPointer<KMOTraceHolderData> watch = store.getTraceHolder();
        ZSettings settings;
        if (how == 0)
            store.clearTraces();
        else if (how == 1)
            store.restoreSettings(&settings);
        else
            store.removeTrace(1);
        QVERIFY(watch.isNull());
        QCOMPARE(store.getTraceHolder(), nullptr);
    }

    // Only entries with a file are listed, without gaps; the memory traces and the holder leave none.
    void savesTheFilesOnly()
    {
        const QString a = emptyFile(QStringLiteral("a.s1p"));
        const QString b = emptyFile(QStringLiteral("b.s1p"));
        KMOTracesStore store(ZData::EDeviceClasses::KMO, _dir.path());
        store.addTrace(makeTrace());
        store.addTrace(makeTrace(a));
        store.addTraceHolder(makeHolder());
        store.addTrace(makeTrace(b));
        ZSettings settings;
        // saveSettings writes inside whatever group is open.
        settings.beginGroup(QStringLiteral("Traces"));
        store.saveSettings(&settings);
        // Two entries, indexed 0 and 1 without gaps, although the files were at store indices 1
        // and 3.
        QCOMPARE(settings.beginReadArray(QStringLiteral("loaded")), 2);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value(QStringLiteral("path")).as<std::string>(), a.toStdString());
        settings.setArrayIndex(1);
        QCOMPARE(settings.value(QStringLiteral("path")).as<std::string>(), b.toStdString());
        settings.endArray();

        // Removed from the highest index down, so index 1 still points at trace a.
        store.removeTrace(3);
        store.removeTrace(1);
        store.saveSettings(&settings);
        // With no file-backed trace left, no "loaded" array is written at all.
        QVERIFY(!settings.contains(QStringLiteral("loaded")));
    }
};

QTEST_GUILESS_MAIN(TestKMOTracesStore)
#include "tst_kmotracesstore.moc"
