/*
 * Drives the SQFTDataScan service without a device. The test case sets a data directory, loads
 * settings, registers services and initialises the configurator. Most tests then rewrite the
 * "Scan" group of the live profile, start the scan, and answer the request at the head of
 * CommandQueue by passing a made-up reply to slotProcessDeviceReply. The service keeps a
 * QFTRangeSliced for slicing and a buffer of frequency and reading per channel. The tests check
 * how restoreSettings reads the profile and how a pass fills the buffers. They also check how
 * short, mismatched, late and paused replies are refused or retried. cleanup stops the scan so no
 * test leaves a request for the next one.
 */
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/qftest/SQFTDataScan.h"
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::DM::CommandQueue;
using ZData::QFT::SQFTDataScan;
using ZData::QFT::DS::QFTRangeSliced;

namespace {

SQFTDataScan& scan()
{
    return SQFTDataScan::instance();
}

// Dereferences the slicer without a check, so it is only called once a preset has loaded the
// service.
QFTRangeSliced& range()
{
    return *scan().getRangeSliced();
}

// The instrument's readings of a point: reflected hz/1e6, incident 1, transmitted -hz/1e6.
float reading(quint64 hz, int channel)
{
    // With the range used in channelDataWindow, point i sits at (2 + i) MHz and reads 2 + i, 1 and
    // -(2 + i) on the three channels.
    const float mhz = float(double(hz) / 1e6);
    return channel == 0 ? mhz : channel == 1 ? 1.0f : -mhz;
}

// A reply to the slice in flight. points < 0: one point per frequency; bytes < 0: 12 per point.
ZData::TDeviceReply replyFor(const QVector<quint64>& slice, int points = -1, int bytes = -1)
{
    ZData::TDeviceReply reply;
    reply.header.cmd = quint16(ZData::EDeviceCommands::DA_GET_DBG_DATA);
    // The header count defaults to the slice length; passing another count simulates a mismatched
    // reply.
    reply.header.arg = quint16(points < 0 ? slice.size() : points);
    QDataStream out(&reply.data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // Readings are written for the larger of the slice length and the count. Points past the slice
    // use 0 Hz, so a count above the slice still comes with full data.
    for (int i = 0; i < qMax(slice.size(), int(reply.header.arg)); ++i)
        for (int c = 0; c < 3; ++c)
            out << reading(i < slice.size() ? slice.at(i) : 0, c);
    // The data is then sized to 12 bytes per point of the header count, or to an explicit length
    // in the short-reply rows.
    reply.data.resize(bytes < 0 ? 12 * int(reply.header.arg) : bytes);
    return reply;
}

// Warnings of the scan and its slicer; without a transport the device manager adds its own for every
// request it cannot send.
QStringList scanWarnings(const LogCapture& log)
{
    QStringList own;
    // Messages starting with "MDevice " come from the device manager and are dropped.
    for (const QString& text : log.texts(QtWarningMsg))
        if (!text.startsWith(QLatin1String("MDevice ")))
            own << text;
    return own;
}

// Answers the request at the head of the queue as the instrument would (or as told).
void answer(int points = -1, int bytes = -1)
{
    // QVERIFY returns only from this helper, so an empty queue records a failure but the calling
    // test carries on.
    QVERIFY(!CommandQueue::instance().isEmpty());
    // The reply carries the frequencies of the slicer's current slice, which is the slice the
    // request at the head of the queue asked for.
    scan().slotProcessDeviceReply(CommandQueue::instance().currentProcess(),
                                  replyFor(range().getSliceFrequencies(), points, bytes));
}

} // namespace

class TestSQFTDataScan : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Set once in initTestCase and kept for the whole run.
    RecordingBoxPresenter* _boxes = nullptr;

    // Replaces the "Scan" group of the live profile and restores it.
    void restoreScanGroup(const QString& yaml)
    {
        // The YAML is parsed into a detached ZSettings, and its current group is copied over the
        // live profile's "Scan" group.
        ZSettings* live = MSettings::instance().settings();
        QVERIFY(live);
        ZSettings stored;
        stored.parseRaw(yaml);
        live->beginGroup(QStringLiteral("Scan"));
        stored.cloneCurrentInto(live);
        live->endGroup();
        // Re-reads the group, so the slicer reflects the YAML just written; restoreFromProfile
        // expects this call to emit signalUpdated once.
        scan().restoreSettings();
    }

    QString liveScanValue(const QString& key)
    {
        ZSettings* live = MSettings::instance().settings();
        live->beginGroup(QStringLiteral("Scan"));
        // A missing or non-text value reads as an empty string.
        const QString text = live->value(key).as<QString>(QString());
        live->endGroup();
        return text;
    }

    void stopScan()
    {
        // Pauses the scan, empties the queue and runs the port-closed handler, so the next test
        // starts paused with nothing queued.
        scan().setScanPause(true, false);
        CommandQueue::instance().clear();
        scan().slotSerialPortClosed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _boxes = RecordingBoxPresenter::install();
        // Profile files go under the temporary directory, so the run writes nothing outside it.
        MSettings::instance().setDataDir(_dir.filePath(QStringLiteral("data")));
        QVERIFY(MSettings::instance().init());
        // Services are registered before the configurator is initialised.
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
    }

    void cleanupTestCase() { MSettings::instance().unloadSettings(); }

    // Leaves the scan stopped even when a test fails half-way.
    void cleanup()
    {
        // Before a preset has loaded the service, or after it has been unloaded, there is no
        // slicer and nothing to stop.
        if (scan().getRangeSliced())
            stopScan();
    }

    void bornPausedAndUnloaded()
    {
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().isLoaded());
        QVERIFY(!scan().getRangeSliced());
        QVERIFY(!scan().hasScanData());
        // getChannelData clears its output when nothing is stored, rather than leaving the stale
        // entry in place.
        QCOMPARE(scan().getChannelDataSize(0), 0);
        QVector<SQFTDataScan::TChannelPoint> out{{1, 1.0f}};
        scan().getChannelData(0, 0, 10, out);
        QVERIFY(out.isEmpty());
    }

    // Loading the test preset writes the defaults into the new profile and restores them.
    void presetLoadRestoresDefaults()
    {
        LogCapture log;
        // Loads the preset, which fills the new profile's "Scan" group with defaults and then
        // restores them into the service.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_QF_TEST);
        QVERIFY(scan().isLoaded());
        QVERIFY(scan().isPaused());
        QVERIFY(
            log.contains(QtInfoMsg, "SQFTDataScan >> ZData::QFT::SQFTDataScan::generateDefaultSettings.."));
        QVERIFY(log.contains(QtInfoMsg, "SQFTDataScan >> ZData::QFT::SQFTDataScan::restoreSettings.."));
        // Values are read back from the live profile as text.
        QCOMPARE(liveScanValue("start_hz"), QStringLiteral("1000000"));
        QCOMPARE(liveScanValue("end_hz"), QStringLiteral("8800000000"));
        QCOMPARE(liveScanValue("points_amount"), QStringLiteral("1000"));
        QCOMPARE(liveScanValue("COMMENT_points_per_request"),
                 QStringLiteral("Values should be in range of 1-41"));
        QCOMPARE(liveScanValue("points_per_request"), QStringLiteral("40"));

        QCOMPARE(range().getStartFreq().hz(), 1e6);
        QCOMPARE(range().getStopFreq().hz(), 8.8e9);
        QCOMPARE(range().getPoints(), 1000u);
        QCOMPARE(int(QFTRangeSliced::getPointsPerRequest()), 40);
    }

    void restoreFromProfile_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<quint32>("points");
        QTest::addColumn<int>("per_request");

        const QString keys = "start_hz: 2000000\nend_hz: 3000000\npoints_amount: 11";
        const QString base = keys + "\npoints_per_request: 5";
        // Each row first restores base (2–3 MHz, 11 points, 5 per request), so a value that is
        // kept can be told apart from one that falls back. The fallbacks are 1 MHz to 8.8 GHz,
        // 1000 points and 10 per request.
        QTest::newRow("values") << base
                                << "start_hz: 1500000\nend_hz: 2500000\npoints_amount: 201\n"
                                   "points_per_request: 41"
                                << 1.5e6 << 2.5e6 << 201u << 41;
        QTest::newRow("empty group falls back") << base << "{}" << 1e6 << 8.8e9 << 1000u << 10;
        QTest::newRow("points_per_request missing")
            << base << "start_hz: 2000000\nend_hz: 3000000\npoints_amount: 11" << 2e6 << 3e6 << 11u << 10;
        // The 5 MHz start is applied against 2–3 MHz, giving 5–6 MHz. The 4 MHz end then lies
        // below it, so the 1 MHz span is kept and the range becomes 3–4 MHz.
        QTest::newRow("start above end restores the fallback range")
            << base << "start_hz: 5000000\nend_hz: 4000000\npoints_amount: 11\npoints_per_request: 5" << 3e6
            << 4e6 << 11u << 5;
        QTest::newRow("points_per_request 0")
            << base << keys + "\npoints_per_request: 0" << 2e6 << 3e6 << 11u << 1;
        QTest::newRow("points_per_request 9000")
            << base << keys + "\npoints_per_request: 9000" << 2e6 << 3e6 << 11u << 41;
        QTest::newRow("text values fall back")
            << base << "start_hz: low\nend_hz: [1]\npoints_amount: many\npoints_per_request: x" << 1e6
            << 8.8e9 << 1000u << 10;
        // 10 Hz clamps up to 1 MHz, 9 GHz clamps down to 8.8 GHz, and a single point is raised to
        // two.
        QTest::newRow("limits clamp")
            << base << "start_hz: 10\nend_hz: 9000000000\npoints_amount: 1" << 1e6 << 8.8e9 << 2u << 10;
        QTest::newRow("largest count")
            << base << "start_hz: 2000000\nend_hz: 3000000\npoints_amount: 1000" << 2e6 << 3e6 << 1000u << 10;
        // Counts above 1000 are cut to 1000, up to the largest 32-bit value.
        QTest::newRow("count beyond the buffers")
            << base << "start_hz: 2000000\nend_hz: 3000000\npoints_amount: 1001" << 2e6 << 3e6 << 1000u << 10;
        QTest::newRow("largest 32-bit count")
            << base << "start_hz: 2000000\nend_hz: 3000000\npoints_amount: 4294967295" << 2e6 << 3e6 << 1000u
            << 10;
    }

    void restoreFromProfile()
    {
        QFETCH(QString, before);
        QFETCH(QString, yaml);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(quint32, points);
        QFETCH(int, per_request);

        restoreScanGroup(before);
        // Confirms the base row took effect before the spy is attached, so the spy counts only the
        // second restore.
        QCOMPARE(range().getStartFreq().hz(), 2e6);
        QSignalSpy updated(&range(), &QFTRangeSliced::signalUpdated);
        restoreScanGroup(yaml);
        QCOMPARE(range().getStartFreq().hz(), start);
        QCOMPARE(range().getStopFreq().hz(), stop);
        QCOMPARE(range().getPoints(), points);
        QCOMPARE(int(QFTRangeSliced::getPointsPerRequest()), per_request);
        // Every restore emits signalUpdated exactly once, whether its values are kept, clamped or
        // replaced by fallbacks.
        QCOMPARE(updated.count(), 1);
    }

    void saveWritesTheRange()
    {
        restoreScanGroup("start_hz: 2000000\nend_hz: 3000000\npoints_amount: 11\npoints_per_request: 7");
        ZSettings* live = MSettings::instance().settings();
        live->beginGroup(QStringLiteral("Scan"));
        // Removing two keys shows that saveSettings writes every value from the slicer, not only
        // the keys still present.
        live->remove(QStringLiteral("start_hz"));
        live->remove(QStringLiteral("points_per_request"));
        live->endGroup();
        scan().saveSettings();
        QCOMPARE(liveScanValue("start_hz"), QStringLiteral("2000000"));
        QCOMPARE(liveScanValue("end_hz"), QStringLiteral("3000000"));
        QCOMPARE(liveScanValue("points_amount"), QStringLiteral("11"));
        QCOMPARE(liveScanValue("points_per_request"), QStringLiteral("7"));
    }

    // 1000 points, 40 per request: 25 requests per pass, the 25th completes it, and every point of
    // every channel holds its frequency and reading.
    void onePass()
    {
        // 1 MHz to 1 GHz over 1000 points gives 999 steps of 1 MHz, so point i lies at (1 + i)
        // MHz.
        restoreScanGroup(
            "start_hz: 1000000\nend_hz: 1000000000\npoints_amount: 1000\npoints_per_request: 40");
        QSignalSpy last(&scan(), &SQFTDataScan::signalProcessedLastSlice);
        QSignalSpy parsed(&scan(), &SQFTDataScan::signalParsedScanData);
        // Unpauses the scan and queues the request for the first slice.
        scan().slotPostDeviceStartup();
        QVERIFY(!scan().isPaused());

        int requests = 0;
        // Each answer is parsed and queues the next slice; the 100-request guard stops a pass that
        // never ends.
        while (last.isEmpty() && requests < 100) {
            QCOMPARE(range().getSliceFrequencies().size(), 40);
            answer();
            ++requests;
        }
        QCOMPARE(requests, 25);
        QCOMPARE(parsed.count(), 25);
        QVERIFY(scan().hasScanData());
        for (quint16 channel = 0; channel < 3; ++channel) {
            QCOMPARE(scan().getChannelDataSize(channel), 1000);
            QVector<SQFTDataScan::TChannelPoint> points;
            scan().getChannelData(channel, 0, 1000, points);
            QCOMPARE(points.size(), 1000);
            for (int i : {0, 1, 39, 40, 999}) {
                // Computed the way the slicer does: in double precision, then truncated to whole
                // Hz.
                const quint64 hz = quint64(1e6 + i * (999e6 / 999));
                QCOMPARE(points.at(i).first, hz);
                QCOMPARE(points.at(i).second, reading(hz, channel));
            }
        }
        // The next pass goes on from the first point.
        QCOMPARE(range().getSliceStartIndex(), 0u);
        // The request for the next pass is already queued, so the scan goes on without being
        // asked.
        QVERIFY(!CommandQueue::instance().isEmpty());
    }

    void channelDataWindow_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("start");
        QTest::addColumn<uint>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sign");
        // 10 points from 2 to 11 MHz, 1 MHz apart. A window that starts at or past the end, or at
        // a negative index, comes back empty, and a window running past the end is cut short.
        QTest::newRow("all") << 0 << 0 << 10u << 10 << 1;
        QTest::newRow("past the end") << 0 << 6 << 10u << 4 << 1;
        QTest::newRow("count 0") << 0 << 0 << 0u << 0 << 1;
        QTest::newRow("start at the end") << 1 << 10 << 1u << 0 << 1;
        QTest::newRow("negative start") << 1 << -1 << 5u << 0 << 1;
        // Channel 7 returns the transmitted readings, which are negative, hence sign -1.
        QTest::newRow("channel 7 reads transmitted") << 7 << 0 << 3u << 3 << -1;
    }

    void channelDataWindow()
    {
        QFETCH(int, channel);
        QFETCH(int, start);
        QFETCH(uint, count);
        QFETCH(int, size);
        QFETCH(int, sign);
        restoreScanGroup("start_hz: 2000000\nend_hz: 11000000\npoints_amount: 10\npoints_per_request: 10");
        scan().slotPostDeviceStartup();
        answer();
        QCOMPARE(scan().getChannelDataSize(quint16(channel)), 10);
        QVector<SQFTDataScan::TChannelPoint> out{{1, 1.0f}};
        scan().getChannelData(quint16(channel), start, count, out);
        QCOMPARE(out.size(), size);
        if (size > 0) {
            // The first returned point is (2 + start) MHz. By reading() its value is 2 + start,
            // negated on the transmitted channel.
            QCOMPARE(out.first().first, quint64(2000000 + 1000000 * start));
            QCOMPARE(out.first().second, float(sign * (2 + start)));
        }
    }

    void shortReplyRefused_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("bytes");
        // Each point needs 12 bytes (three floats), so 40 points need 480 bytes.
        QTest::newRow("one byte short") << 40 << 40 * 12 - 1;
        QTest::newRow("no data") << 40 << 0;
        // 0xFFFF points would need 786420 bytes, far more than the 480 sent.
        QTest::newRow("absurd count") << 0xFFFF << 40 * 12;
    }

    // A reply with fewer bytes than its count needs is refused; the same slice is asked again.
    void shortReplyRefused()
    {
        QFETCH(int, points);
        QFETCH(int, bytes);
        restoreScanGroup(
            "start_hz: 1000000\nend_hz: 1000000000\npoints_amount: 1000\npoints_per_request: 40");
        scan().slotPostDeviceStartup();
        // The first answer stores 40 points and queues the slice for points 40–79.
        answer();
        const QVector<quint64> second = range().getSliceFrequencies();
        QCOMPARE(range().getSliceStartIndex(), 40u);

        QSignalSpy parsed(&scan(), &SQFTDataScan::signalParsedScanData);
        LogCapture log;
        answer(points, bytes);
        // The refusal logs the byte shortfall and reverts the slicer from 80 back to 40, so the
        // same slice is queued again.
        QCOMPARE(scanWarnings(log),
                 (QStringList{
                     QStringLiteral("SQFTDataScan >> refusing scan reply: %1 points need %2 bytes, got: %3")
                         .arg(points)
                         .arg(points * 12)
                         .arg(bytes),
                     "QFTRangeSliced >> reverting from point index: 80 to last point index: 40"}));
        QCOMPARE(parsed.count(), 0);
        // The buffers still hold only the first slice's 40 points.
        QCOMPARE(scan().getChannelDataSize(0), 40);
        QCOMPARE(range().getSliceStartIndex(), 40u);
        QCOMPARE(range().getSliceFrequencies(), second);

        // A correct answer to the retried slice is parsed and brings every channel to 80 points.
        answer();
        QCOMPARE(parsed.count(), 1);
        QCOMPARE(scan().getChannelDataSize(2), 80);
    }

    // A count that differs from the slice stores only points that have both a frequency and a reading.
    void countMismatch_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("stored");
        QTest::newRow("fewer") << 5 << 5;
        QTest::newRow("more") << 60 << 40;
    }

    void countMismatch()
    {
        QFETCH(int, points);
        QFETCH(int, stored);
        restoreScanGroup(
            "start_hz: 1000000\nend_hz: 1000000000\npoints_amount: 1000\npoints_per_request: 40");
        scan().slotPostDeviceStartup();
        LogCapture log;
        // With a count of 5, only 5 points are stored. With 60, only 40 frequencies exist, so 40
        // are stored. Either way the length check logs its warning once.
        answer(points);
        QCOMPARE(log.count(QtWarningMsg, "failed expression: last_slice.length() == slice_length"), 1);
        QCOMPARE(scan().getChannelDataSize(1), stored);
        // The slicer still moves on to the next slice despite the mismatch.
        QCOMPARE(range().getSliceStartIndex(), 40u);
    }

    // Pause and resume while a request is in flight: the late reply is dropped and the same
    // frequencies are asked for again.
    void pauseInFlightRevertsSlice()
    {
        restoreScanGroup(
            "start_hz: 1000000\nend_hz: 1000000000\npoints_amount: 1000\npoints_per_request: 40");
        scan().slotPostDeviceStartup();
        answer();
        const QVector<quint64> in_flight = range().getSliceFrequencies();

        LogCapture log;
        // Pausing and resuming while the request is in flight makes the resume find it sent but
        // not yet answered, and log that.
        scan().setUserScanPause(true);
        scan().setUserScanPause(false);
        QCOMPARE(scanWarnings(log), QStringList{"SQFTDataScan >> enq: req replied: false, req sent: true"});

        log.clear();
        QSignalSpy parsed(&scan(), &SQFTDataScan::signalParsedScanData);
        // The late reply is dropped and the slicer reverted, so the buffers keep 40 points and the
        // in-flight frequencies are asked for again.
        answer();
        QCOMPARE(scanWarnings(log),
                 (QStringList{"SQFTDataScan >> dropping scan request",
                              "QFTRangeSliced >> reverting from point index: 80 to last point index: 40"}));
        QCOMPARE(log.texts(QtInfoMsg),
                 QStringList{"SQFTDataScan >> enqueued failed request scan; reverting to last point index"});
        QCOMPARE(parsed.count(), 0);
        QCOMPARE(scan().getChannelDataSize(0), 40);
        QCOMPARE(range().getSliceStartIndex(), 40u);
        QCOMPARE(range().getSliceFrequencies(), in_flight);
    }

    // A pause that comes while the last reply of a pass is handled ends the loop after it.
    void pauseWhileLastSliceIsHandled()
    {
        // 50 points by 41: a first slice of 41, then a last slice of 9.
        restoreScanGroup("start_hz: 1000000\nend_hz: 2000000\npoints_amount: 50\npoints_per_request: 41");
        scan().slotPostDeviceStartup();
        answer();
        // The slice taken for the next request is the pass's last.
        QVERIFY(range().isReachedEnd());
        QSignalSpy last(&scan(), &SQFTDataScan::signalProcessedLastSlice);
        QSignalSpy next(&scan(), &SQFTDataScan::signalPreparingNextIteration);
        // Pausing from inside signalParsedScanData makes the pause arrive while the last reply of
        // the pass is still being handled.
        const QMetaObject::Connection pause = connect(&scan(), &SQFTDataScan::signalParsedScanData, this,
                                                      [] { scan().setScanPause(true, true); });
        LogCapture log;
        answer();
        // Disconnected at once, so the lambda cannot pause later tests.
        disconnect(pause);
        QCOMPARE(last.count(), 1);
        // signalProcessedLastSlice still fires, but no next pass is prepared and nothing is
        // queued.
        QCOMPARE(next.count(), 0);
        QCOMPARE(scanWarnings(log), QStringList{"SQFTDataScan >> break scan loop"});
        QVERIFY(CommandQueue::instance().isEmpty());
    }

    // A pause while the last slice is in flight drops its reply; on resume that slice is asked again
    // and completes the pass.
    void pauseWhileLastSliceInFlight()
    {
        restoreScanGroup("start_hz: 1000000\nend_hz: 2000000\npoints_amount: 50\npoints_per_request: 41");
        scan().slotPostDeviceStartup();
        answer();
        const QVector<quint64> last_slice = range().getSliceFrequencies();
        QCOMPARE(last_slice.size(), 9);
        QSignalSpy last(&scan(), &SQFTDataScan::signalProcessedLastSlice);
        // The reply to the last slice then arrives while paused, so it is dropped, the slicer is
        // reverted, and the end flag clears.
        scan().setUserScanPause(true);
        answer();
        QCOMPARE(last.count(), 0);
        QVERIFY(!range().isReachedEnd());
        QVERIFY(CommandQueue::instance().isEmpty());

        // Resuming asks for the same 9 frequencies again, and answering them completes the pass
        // with all 50 points.
        scan().setUserScanPause(false);
        QCOMPARE(range().getSliceFrequencies(), last_slice);
        answer();
        QCOMPARE(last.count(), 1);
        QCOMPARE(scan().getChannelDataSize(0), 50);
    }

    void rewindPausesAndRestarts()
    {
        restoreScanGroup(
            "start_hz: 1000000\nend_hz: 1000000000\npoints_amount: 1000\npoints_per_request: 40");
        scan().slotPostDeviceStartup();
        answer();
        QSignalSpy pause(&scan(), &SQFTDataScan::signalScanPause);
        LogCapture log;
        // Rewind pauses the scan, emits signalScanPause once and empties the buffers.
        scan().slotRewind();
        QVERIFY(log.contains(QtWarningMsg, "SQFTDataScan >> ZData::QFT::SQFTDataScan::slotRewind.."));
        QVERIFY(scan().isPaused());
        QCOMPARE(pause.count(), 1);
        QVERIFY(!scan().hasScanData());
        QCOMPARE(scan().getChannelDataSize(0), 0);
    }

    // Unloading pauses the service and drops the slicer and the buffers; a request still waiting in
    // the queue then asks for nothing and lets the queue move on.
    void unloadDropsResources()
    {
        restoreScanGroup(
            "start_hz: 1000000\nend_hz: 1000000000\npoints_amount: 1000\npoints_per_request: 40");
        // An unrelated command is queued first, so the scan request queued by
        // slotPostDeviceStartup waits behind it when the service is unloaded.
        CommandQueue::instance().enqueueCommand(quint16(ZData::EDeviceCommands::D_GET_OPTIONS), false);
        scan().slotPostDeviceStartup();
        LogCapture switch_log;
        // Switching to the DEFAULT preset unloads the scan service.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        // Saved with the old class's profile, no longer restored with the new one's.
        QVERIFY(switch_log.contains(QtInfoMsg, "SQFTDataScan >> ZData::QFT::SQFTDataScan::saveSettings.."));
        QVERIFY(switch_log.contains(QtInfoMsg, "MSettings >> restoring current settings.."));
        QCOMPARE(switch_log.count("SQFTDataScan::restoreSettings"), 0);
        QVERIFY(!scan().isLoaded());
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().getRangeSliced());
        QVERIFY(!scan().hasScanData());
        QCOMPARE(scan().getChannelDataSize(0), 0);

        LogCapture log;
        // Finishing the head command lets the queue reach the waiting scan request. With the
        // service unloaded, that request logs and sends nothing, and the queue ends empty.
        emit CommandQueue::instance().currentProcess()->signalFinishedWork(true);
        QCOMPARE(scanWarnings(log), QStringList{"SQFTDataScan >> scan request dropped: service unloaded"});
        QVERIFY(CommandQueue::instance().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSQFTDataScan)
#include "tst_sqftdatascan.moc"
