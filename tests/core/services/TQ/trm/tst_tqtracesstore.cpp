/*
 * Tests a store for one device class that keeps traces in memory and creates a traces folder for
 * that class under a base path. The store holds up to six traces and announces each addition,
 * removal, clearing and fullness by signals. A TracesStoreSignals helper records those signals as
 * text events. Each test builds its own store over the shared temporary folder, and a last test
 * checks how a trace is named from the clock or from a file.
 */
#include "core/services/TQ/trm/TQTracesStore.h"

#include "support/LogCapture.h"
#include "support/TracesStoreSignals.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ZData::TQ::TrM;

namespace {

// One-point trace whose point frequency is given, so tests can tell traces apart by that
// frequency.
std::unique_ptr<TQTraceData> makeTrace(quint64 hz = 1000000)
{
    auto trace = std::make_unique<TQTraceData>(1e6, 2e6, 1);
    trace->getData().append(ZData::TScanPoint{hz, {0.5f, 0.25f}});
    return trace;
}

} // namespace

class TestTQTracesStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Qt's test mode points standard locations at test folders instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
    }

    void createsItsFolder()
    {
        LogCapture log;
        TQTracesStore store(ZData::EDeviceClasses::VNA_TQ, _dir.path());
        // The folder is the base path, then "traces", then the device class name.
        const QString dir = _dir.path() + QStringLiteral("/traces/VNA_TQ");
        QCOMPARE(store.getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(store.tag(), QStringLiteral("TQTracesStore"));
        QVERIFY(log.contains(QtDebugMsg, QStringLiteral("TQTracesStore >> ZData::TQ::TrM::TQTracesStore::"
                                                        "TQTracesStore..")));
        QVERIFY(log.contains(QtDebugMsg,
                             QStringLiteral("TQTracesStore >> ZData::TQ::TrM::TQTracesStore::initDirs..")));
    }

    // The sixth trace is announced and then fullness; a seventh is refused, freed and announced by
    // nothing.
    void fillsUpToSix()
    {
        TQTracesStore store(ZData::EDeviceClasses::VNA_TQ, _dir.path());
        TracesStoreSignals signals_(store);
        for (int i = 0; i < 6; ++i)
            QVERIFY(store.addTrace(makeTrace()));
        // The first four events are skipped; adding the fifth and sixth traces announces indexes 4
        // and 5 and then fullness.
        QCOMPARE(signals_.events.mid(4), QStringList({"loaded(4)", "loaded(5)", "full"}));
        signals_.events.clear();
        LogCapture log;
        std::unique_ptr<TQTraceData> seventh = makeTrace();
        // QPointer becomes null once the trace object is destroyed, so a null watch shows that the
        // refused trace was freed.
        QPointer<TQTraceData> watch = seventh.get();
        QVERIFY(!store.addTrace(std::move(seventh)));
        QVERIFY(watch.isNull());
        QCOMPARE(store.getTracesCount(), 6);
        QCOMPARE(signals_.events, QStringList());
        QCOMPARE(log.texts(QtWarningMsg), QStringList{"TQTracesStore >> traces list is full"});
    }

    void removes_data()
    {
        QTest::addColumn<int>("idx");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<quint64>>("left"); // frequencies of the traces left, in order
        QTest::newRow("third of four")
            << 2 << QStringList{"removing(2)", "removed(2)"} << QList<quint64>{0, 1, 3};
        // Both -1 and 4, the count, are out of range: nothing is removed, no signal is sent and
        // one warning is logged.
        QTest::newRow("negative") << -1 << QStringList() << QList<quint64>{0, 1, 2, 3};
        QTest::newRow("count") << 4 << QStringList() << QList<quint64>{0, 1, 2, 3};
    }

    // Listeners of the removal still find the trace at its index; afterwards the traces behind it
    // have moved down one.
    void removes()
    {
        QFETCH(int, idx);
        QFETCH(QStringList, events);
        QFETCH(QList<quint64>, left);
        TQTracesStore store(ZData::EDeviceClasses::VNA_TQ, _dir.path());
        // Trace i holds frequency i, so the "left" column lists the original indexes of the
        // surviving traces.
        for (quint64 i = 0; i < 4; ++i)
            store.addTrace(makeTrace(i));
        TracesStoreSignals signals_(store);
        quint64 seen = 99;
        int count_seen = -1;
        connect(&store, &TQTracesStore::signalRemovingTrace, this,
                [&](int i) { seen = store.getTrace(i)->getData().first().frequency; });
        connect(&store, &TQTracesStore::signalRemovedTrace, this,
                [&] { count_seen = store.getTracesCount(); });
        LogCapture log;
        store.removeTrace(idx);
        QCOMPARE(signals_.events, events);
        QCOMPARE(store.getTracesCount(), left.size());
        for (int i = 0; i < left.size(); ++i)
            QCOMPARE(store.getTrace(i)->getData().first().frequency, left.at(i));
        if (events.isEmpty()) {
            QCOMPARE(
                log.texts(QtWarningMsg),
                QStringList{
                    QStringLiteral("TQTracesStore >> tried to remove trace at wrong index: %1").arg(idx)});
        } else {
            QCOMPARE(seen, quint64(idx));
            QCOMPARE(count_seen, 3);
        }
    }

    // Clearing announces itself even on an empty store; its listeners see every trace, those of
    // the end none.
    void clearsWithSignals()
    {
        TQTracesStore store(ZData::EDeviceClasses::VNA_TQ, _dir.path());
        TracesStoreSignals signals_(store);
        store.clearTraces();
        // An empty store still announces clearing and cleared, and then emptiness.
        QCOMPARE(signals_.events, QStringList({"clearing", "cleared", "empty"}));

        store.addTrace(makeTrace());
        store.addTrace(makeTrace());
        int before = -1;
        int after = -1;
        // Listeners of clearing see both traces still held; listeners of cleared see none.
        connect(&store, &TQTracesStore::signalClearingTraces, this, [&] { before = store.getTracesCount(); });
        connect(&store, &TQTracesStore::signalClearedTraces, this, [&] { after = store.getTracesCount(); });
        store.clearTraces();
        QCOMPARE(before, 2);
        QCOMPARE(after, 0);
    }

    // A memory trace is named after the time; one with a file after the file's name up to its
    // first dot, with no channel text.
    void traceNames()
    {
        // A trace with a range but no points counts as empty.
        TQTraceData trace(1e6, 3e6, 2);
        QVERIFY(trace.isEmpty());
        trace.generateMemoryName();
        QVERIFY2(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d$"))
                     .match(trace.getName())
                     .hasMatch(),
                 qPrintable(trace.getName()));
        const QString file = _dir.filePath(QStringLiteral("antenna.v2.s1p"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();
        // A path to a file that does not exist does not count as loaded from a file.
        trace.setFile(_dir.filePath(QStringLiteral("absent.s1p")));
        QVERIFY(!trace.isLoadedFromFile());
        trace.setFile(out);
        QVERIFY(trace.isLoadedFromFile());
        trace.updateNameFromFile();
        // "antenna.v2.s1p" gives "antenna", cut at the first dot.
        QCOMPARE(trace.getName(), QStringLiteral("antenna"));
    }
};

QTEST_GUILESS_MAIN(TestTQTracesStore)
#include "tst_tqtracesstore.moc"
