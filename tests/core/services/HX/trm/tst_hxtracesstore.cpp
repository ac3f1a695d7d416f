/*
 * Exercises the trace store of one device class and the trace data it holds, inside one temporary
 * directory shared by every test. Each test builds its own store over that directory and adds
 * traces made by makeTrace. It then checks the signals recorded by TracesStoreSignals, the log
 * lines caught by LogCapture and the keys written to ZSettings. QPointer watches show that the
 * store deletes the traces it refuses or removes. The last two tests drive HXTraceData alone:
 * span, file state, display name and channel count.
 */
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/trm/HXTracesStore.h"

#include "support/LogCapture.h"
#include "support/TracesStoreSignals.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ZData::HX;
using namespace ZData::HX::TrM;
using ZCore::ZSettings;

namespace {

// Builds a trace with one point placed in the highest requested channel; channel numbers start at
// 1, so with the default the point lands in channel 1.
std::unique_ptr<HXTraceData> makeTrace(quint16 channels = 1)
{
    auto trace = std::make_unique<HXTraceData>(1e6, 2e6, 2);
    trace->setChannelCount(channels);
    trace->getChannelData(channels).append(ZData::TScanPoint{1000000, {0.5f, 0.25f}});
    return trace;
}

} // namespace

class TestHXTracesStore : public QObject {
    Q_OBJECT

private:
    // Base path for every store in this test; QTemporaryDir deletes it with the test object, so no
    // traces folder outlives the run.
    QTemporaryDir _dir;

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        // Test mode makes standard locations asked for during the run point at test folders
        // instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
    }

    void createsItsFolder()
    {
        LogCapture log;
        HXTracesStore store(ZData::EDeviceClasses::VNA_HX, _dir.path());
        // The store keeps its traces in traces/<device class> under the given base path and has
        // created that folder by the time its constructor returns.
        const QString dir = _dir.path() + QStringLiteral("/traces/VNA_HX");
        QCOMPARE(store.getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
        QCOMPARE(store.tag(), QStringLiteral("HXTracesStore"));
        QCOMPARE(store.getTracesCount(), 0);
    }

    void uncreatableFolderIsOnlyLogged()
    {
        // A plain file stands where the base folder should be, so the traces folder beneath it
        // cannot be created.
        const QString blocker = _dir.filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        LogCapture log;
        HXTracesStore store(ZData::EDeviceClasses::VNA_HX, blocker);
        // Exactly one critical line with the store's tag is logged, and the store keeps working:
        // the next add still succeeds.
        QCOMPARE(log.count(QtCriticalMsg, QStringLiteral("HXTracesStore >> ")), 1);
        QVERIFY(store.addTrace(makeTrace()));
    }

    void fillsUpToSix()
    {
        HXTracesStore store(ZData::EDeviceClasses::VNA_HX, _dir.path());
        TracesStoreSignals signals_(store);
        for (int i = 0; i < 6; ++i)
            QVERIFY(store.addTrace(makeTrace()));
        // Each add announces the index it landed at; the sixth also reports full, after its own
        // loaded signal.
        QCOMPARE(signals_.events, QStringList({"loaded(0)", "loaded(1)", "loaded(2)", "loaded(3)",
                                               "loaded(4)", "loaded(5)", "full"}));
        signals_.events.clear();

        // A seventh is refused and freed.
        LogCapture log;
        std::unique_ptr<HXTraceData> seventh = makeTrace();
        // QPointer works because the trace is a QObject; it turns null once the refused trace is
        // deleted, showing the store frees it rather than handing it back.
        QPointer<HXTraceData> watch = seventh.get();
        QVERIFY(!store.addTrace(std::move(seventh)));
        QVERIFY(watch.isNull());
        QCOMPARE(store.getTracesCount(), 6);
        QCOMPARE(signals_.events, QStringList());
        QCOMPARE(log.texts(), QStringList{"HXTracesStore >> traces list is full"});
    }

    void removesAtValidIndexesOnly_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("idx");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("left");
        // Rows give the traces to add, the index to remove, the expected signals and the count
        // left; a valid removal is announced before and after, and removing the last trace also
        // reports empty.
        QTest::newRow("only") << 1 << 0 << QStringList{"removing(0)", "removed(0)", "empty"} << 0;
        QTest::newRow("middle") << 3 << 1 << QStringList{"removing(1)", "removed(1)"} << 2;
        QTest::newRow("past the end") << 6 << 6 << QStringList() << 6;
        QTest::newRow("negative") << 6 << -1 << QStringList() << 6;
        QTest::newRow("empty store") << 0 << 0 << QStringList() << 0;
    }

    void removesAtValidIndexesOnly()
    {
        QFETCH(int, count);
        QFETCH(int, idx);
        QFETCH(QStringList, events);
        QFETCH(int, left);
        HXTracesStore store(ZData::EDeviceClasses::VNA_HX, _dir.path());
        QList<QPointer<HXTraceData>> traces;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<HXTraceData> trace = makeTrace();
            traces << trace.get();
            store.addTrace(std::move(trace));
        }
        // Attached after filling, so the loaded signals of the setup are not recorded.
        TracesStoreSignals signals_(store);
        // The trace is still listed while removing is announced.
        QPointer<HXTraceData> seen;
        // Grabs what getTrace returns for the announced index while the removing signal is still
        // running.
        connect(&store, &HXTracesStore::signalRemovingTrace, this, [&](int i) { seen = store.getTrace(i); });
        LogCapture log;
        store.removeTrace(idx);
        QCOMPARE(signals_.events, events);
        QCOMPARE(store.getTracesCount(), left);
        if (events.isEmpty()) {
            // A rejected index changes nothing and is reported by one warning naming it.
            QCOMPARE(
                log.texts(QtWarningMsg),
                QStringList{
                    QStringLiteral("HXTracesStore >> tried to remove trace at wrong index: %1").arg(idx)});
        } else {
            QVERIFY(seen.isNull()); // deleted after the announcement
            // The removed trace is deleted, not just unlisted.
            QVERIFY(traces.at(idx).isNull());
            for (int i = 0; i < left; ++i)
                QCOMPARE(store.getTrace(i), traces.at(i < idx ? i : i + 1).data());
        }
        // Asking for the index one past the last yields null.
        QVERIFY(!store.getTrace(left));
    }

    void clearsWithSignals_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << 0;
        QTest::newRow("two") << 2;
    }

    void clearsWithSignals()
    {
        QFETCH(int, count);
        HXTracesStore store(ZData::EDeviceClasses::VNA_HX, _dir.path());
        for (int i = 0; i < count; ++i)
            store.addTrace(makeTrace());
        TracesStoreSignals signals_(store);
        store.clearTraces();
        // Clearing sends the full sequence even when the store was already empty.
        QCOMPARE(signals_.events, QStringList({"clearing", "cleared", "empty"}));
        QCOMPARE(store.getTracesCount(), 0);

        // Restoring reads nothing and clears the same way.
        store.addTrace(makeTrace());
        signals_.events.clear();
        ZSettings settings;
        store.restoreSettings(&settings);
        QCOMPARE(signals_.events, QStringList({"clearing", "cleared", "empty"}));
        QCOMPARE(store.getTracesCount(), 0);
    }

    void savesTheFilesOfItsTraces()
    {
        // The file must exist, since only traces whose file exists count as saved.
        const QString file = _dir.filePath(QStringLiteral("kept.s1p"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();

        HXTracesStore store(ZData::EDeviceClasses::VNA_HX, _dir.path());
        ZSettings settings;
        // The group stays open for the rest of the test, so every later key is read and written
        // under Traces.
        settings.beginGroup(QStringLiteral("Traces"));
        store.generateDefaultSettings(&settings);
        QCOMPARE(settings.value(QStringLiteral("description")).as<std::string>(), "list of loaded traces");

        store.addTrace(makeTrace());
        std::unique_ptr<HXTraceData> from_file = makeTrace();
        from_file->setFile(file);
        store.addTrace(std::move(from_file));
        store.addTrace(makeTrace());
        // Of three traces only the one pointing at kept.s1p counts; the two memory traces are not
        // saved.
        QCOMPARE(store.getSavedTracesCount(), quint16(1));
        store.saveSettings(&settings);
        // The list is an array named loaded with one entry per saved trace, each holding its
        // absolute path under path.
        QCOMPARE(settings.beginReadArray(QStringLiteral("loaded")), 1);
        settings.setArrayIndex(0);
        QCOMPARE(settings.value(QStringLiteral("path")).as<std::string>(),
                 QFileInfo(file).absoluteFilePath().toStdString());
        settings.endArray();

        // With memory traces only, no list remains.
        store.removeTrace(1);
        store.saveSettings(&settings);
        // Saving drops the earlier array, while the description written by the defaults stays.
        QVERIFY(!settings.contains(QStringLiteral("loaded")));
        QVERIFY(settings.contains(QStringLiteral("description")));
    }

    void traceNames_data()
    {
        QTest::addColumn<quint16>("channels");
        QTest::addColumn<bool>("s11");
        QTest::addColumn<bool>("s21");
        QTest::addColumn<QString>("name");
        // The name lists only channels that hold data, as the last row shows with S21 set up but
        // empty.
        QTest::newRow("one channel") << quint16(1) << true << false << "filter [ S11 ]";
        QTest::newRow("both") << quint16(2) << true << true << "filter [ S11, S21 ]";
        QTest::newRow("S21 only") << quint16(2) << false << true << "filter [ S21 ]";
        QTest::newRow("two, S21 empty") << quint16(2) << true << false << "filter [ S11 ]";
    }

    // The display name carries the file's name up to its first dot and the channels held.
    void traceNames()
    {
        QFETCH(quint16, channels);
        QFETCH(bool, s11);
        QFETCH(bool, s21);
        QFETCH(QString, name);
        // The name keeps the part before the first dot, so filter.v2.s1p yields filter.
        const QString file = _dir.filePath(QStringLiteral("filter.v2.s1p"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.close();
        HXTraceData trace(1e6, 3e6, 2);
        // Span is stop minus start: 3e6 − 1e6 = 2e6, and after moving stop to 5e6 it becomes 4e6.
        QCOMPARE(trace.getSpan().hz(), 2e6);
        trace.setStop(5e6);
        QCOMPARE(trace.getSpan().hz(), 4e6);
        QCOMPARE(trace.getChannelCount(), HXTraceData::NO_CHANNELS);
        trace.setChannelCount(channels);
        if (s11)
            trace.getChannelData(1).append(ZData::TScanPoint{1, {}});
        if (s21)
            trace.getChannelData(2).append(ZData::TScanPoint{1, {}});
        QVERIFY(!trace.isLoadedFromFile());
        // A trace counts as saved only when its file exists: a path to a missing file leaves it
        // unsaved.
        trace.setFile(_dir.filePath(QStringLiteral("absent.s1p")));
        QVERIFY(!trace.isSavedToFile());
        trace.setFile(file);
        QVERIFY(trace.isSavedToFile());
        trace.updateNameFromFile();
        QCOMPARE(trace.getName(), name);
        QCOMPARE(trace.getPointsCount(), 2u);
    }

    void channelCountIsClamped_data()
    {
        QTest::addColumn<quint16>("requested");
        QTest::addColumn<quint16>("count");
        // Requests are clamped to 1..2: 0 becomes 1 and 7 becomes 2.
        QTest::newRow("0") << quint16(0) << quint16(1);
        QTest::newRow("1") << quint16(1) << quint16(1);
        QTest::newRow("2") << quint16(2) << quint16(2);
        QTest::newRow("7") << quint16(7) << quint16(2);
    }

    void channelCountIsClamped()
    {
        QFETCH(quint16, requested);
        QFETCH(quint16, count);
        HXTraceData trace(0, 1, 2);
        trace.setChannelCount(2);
        // The point in channel 2 shows that setting the count drops existing data, even when the
        // count stays 2.
        trace.getChannelData(2).append(ZData::TScanPoint{1, {}});
        trace.setChannelCount(requested);
        QCOMPARE(trace.getChannelCount(), count);
        QVERIFY(trace.isChannelEmpty(1));
        QVERIFY(trace.isChannelEmpty(2));
        QVERIFY(trace.getChannelData(count).isEmpty());
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT test class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestHXTracesStore)
#include "tst_hxtracesstore.moc"
