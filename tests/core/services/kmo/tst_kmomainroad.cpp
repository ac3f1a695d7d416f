// The spectrum main road end to end, over the pseudo-terminal and over the HTTP bridge: start-up of an
// analyzer, the KMO preset, the options, the fresh profile's restore with its generator command, the end of
// the start-up; then four views' ranges swept in turn, each range's data holding the emulator's tones.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include "support/EmuAnalyzerDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"
#include "support/TwoPortApp.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanPoint;
using Spectrum = TqsTest::EmuAnalyzerDialect;

namespace {

// Command codes used to pick the emulator's recorded requests by type.
const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const quint16 GENERATOR = cmdCode(EDeviceCommands::DA_SET_GENERATOR);
const quint16 OPTIONS = cmdCode(EDeviceCommands::D_GET_OPTIONS);
// Timeout in milliseconds for every QTRY wait in this file.
constexpr int WAIT_MS = 10000;
// The emulated noise floor. rangeHoldsTone checks that every point away from the tone reads within
// 1 dB of it.
constexpr float FLOOR = -100.0f;

// One emulated carrier, with its frequency in Hz and its level in dBm.
struct Tone {
    double hz;
    float dbm;
};
// One tone inside each default range.
const Tone TONES[4] = {{433.92e6, -30.0f}, {2400e6, -45.0f}, {5800e6, -50.0f}, {8000e6, -60.0f}};
// The four default ranges, the same ones tst_kmoscansettings checks after a fresh profile.
// TONES[i] lies inside RANGES_HZ[i], so each range must show exactly one tone.
const qint64 RANGES_HZ[4][2] = {
    {24000000, 1000000000}, {1200000000, 4000000000}, {4100000000, 7200000000}, {7500000000, 9000000000}};

// The data scan singleton shared by all tests.
SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

} // namespace

class TestKMOMainRoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        // The temporary directory holds the application's data, and with it the KMO profiles that
        // cleanup removes.
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortApp::initApp(_data.path()));
        QVERIFY(TwoPortApp::initServer(_server));
    }

    void cleanup()
    {
        // Closes the link opened by the row, whether it ran over the pseudo-terminal or over HTTP.
        TwoPortApp::close();
        // Going back to the default preset lets the next row's connection change the preset to KMO
        // again, and with it run the view-registering lambdas.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        TwoPortApp::queue().clear();
        // Removing the KMO profile gives every row the fresh profile its checks expect, including
        // exactly one generator command from the restore.
        QDir(_data.path() + "/profiles/KMO").removeRecursively();
    }

    // The user's disconnect goes in front of the queue while a slice is asked for; the slice's reply ends the
    // element and the disconnect runs at once. Nothing of that reply is announced after the link closed.
    void disconnectMidSweep_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("pseudo-terminal") << false;
        QTest::newRow("HTTP bridge") << true;
    }

    void disconnectMidSweep()
    {
        QFETCH(bool, http);
        InstrumentEmulator emu(104);
        // Firmware version reported by the emulator, set the same in mainRoad.
        emu.lock()->setFirmware(1, 2, 1);
        int announced = 0;
        bool closed = false;
        int announced_after_close = 0;
        QObject recorder;
        // Counts processed ranges while the link is open and asks for a disconnect on the third.
        // Anything announced once the link has closed counts as a late announcement.
        const auto count = [&] {
            if (closed) {
                ++announced_after_close;
            } else if (++announced == 3) {
                ZData::MDevice::instance().requestDisconnect();
            }
        };
        connect(&scan(), &SKMODataScan::signalProcessedScanRangeData, &recorder, count);
        // A last-slice signal counts only if it arrives after the close.
        connect(&scan(), &SKMODataScan::signalProcessedLastRangeSlice, &recorder, [&] {
            if (closed)
                ++announced_after_close;
        });
        connect(&ZData::MDevice::instance(), &ZData::MDevice::signalLinkClosed, &recorder,
                [&] { closed = true; });
        // One view sweeps its range.
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalPostChangedPreset,
                &recorder, [] {
                    // Exactly one range user is registered for each preset change to KMO, so the
                    // scan sweeps for a single view.
                    if (ZCore::AppConfigurator::instance().activeDeviceClass() == EDeviceClasses::KMO)
                        scan().changeRangeUsers(true);
                });
        QVERIFY(TwoPortApp::open(emu, http));
        QTRY_VERIFY_WITH_TIMEOUT(closed, WAIT_MS);
        // Gives any reply still in flight 200 ms to be processed, so a late announcement would be
        // seen.
        QTest::qWait(200);
        // Exactly three ranges are announced: the slice in flight at the disconnect adds none.
        QCOMPARE(announced, 3);
        QCOMPARE(announced_after_close, 0);
        // After the close the scan is left paused.
        QVERIFY(scan().isPaused());
    }

    void mainRoad_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("pseudo-terminal") << false;
        QTest::newRow("HTTP bridge") << true;
    }

    void mainRoad()
    {
        QFETCH(bool, http);
        InstrumentEmulator emu(104);
        {
            // The braces limit the locked engine handle to the setup, and it ends before the link
            // opens.
            auto engine = emu.lock();
            engine->setFirmware(1, 2, 1);
            engine->spectrum()->setNoiseFloor(FLOOR);
            for (const Tone& tone : TONES)
                engine->spectrum()->addTone(tone.hz, tone.dbm);
        }
        QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        // The four views start with the preset.
        QObject views;
        // One user is registered per view on each preset change to KMO, four in all, which
        // getRangeUsers must then report.
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalPostChangedPreset, &views,
                [] {
                    if (ZCore::AppConfigurator::instance().activeDeviceClass() == EDeviceClasses::KMO)
                        for (int i = 0; i < 4; ++i)
                            scan().changeRangeUsers(true);
                });
        QVERIFY(TwoPortApp::open(emu, http));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::KMO);
        QVERIFY(scan().isLoaded());
        QVERIFY(!scan().isPaused());
        QCOMPARE(scan().getRangeUsers(), quint16(4));

        // Options, then one generator command from the restore, then the sweep.
        QTRY_VERIFY_WITH_TIMEOUT(TwoPortApp::requestsOf(emu, SCAN).size() >= 5, WAIT_MS);
        // Runs of the same command are collapsed. OPTIONS…, GENERATOR, SCAN… gives exactly
        // [OPTIONS, GENERATOR, SCAN], while a scan before the generator command, or another
        // generator command later, gives a different list.
        QList<quint16> order;
        for (const EmuFrame& frame : emu.requests())
            if (frame.header.cmd == OPTIONS || frame.header.cmd == GENERATOR || frame.header.cmd == SCAN)
                if (order.isEmpty() || order.last() != frame.header.cmd)
                    order << frame.header.cmd;
        QCOMPARE(order, (QList<quint16>{OPTIONS, GENERATOR, SCAN}));
        QCOMPARE(TwoPortApp::requestsOf(emu, GENERATOR).size(), 1);

        // The ranges follow in turn from the first request on.
        QSignalSpy passes(&scan(), &SKMODataScan::signalProcessedLastRangeSlice);
        QTRY_VERIFY_WITH_TIMEOUT(passes.count() >= 4, WAIT_MS);
        // Pausing and then waiting for an idle queue stops the request list from growing while it
        // is checked.
        scan().setUserScanPause(true);
        QVERIFY(TwoPortApp::waitForIdleQueue());
        const QList<EmuFrame> sent = TwoPortApp::requestsOf(emu, SCAN);
        for (int i = 0; i < sent.size(); ++i) {
            // Requests cycle through the ranges from range 0. For example, i = 5 gives r = 1, the
            // range from 1.2 to 4 GHz.
            const int r = i % 4;
            Spectrum::ScanRequest expected;
            expected.start = RANGES_HZ[r][0];
            expected.stop = RANGES_HZ[r][1];
            // Each range is asked for in one request of 1000 points on RF input 1.
            expected.count = 1000;
            expected.rfInput = 1;
            QCOMPARE(sent[i].data, Spectrum::makeScanRequest(expected));
        }

        for (int r = 0; r < 4; ++r)
            QVERIFY2(rangeHoldsTone(EKMORangeNo(r), TONES[r]), qPrintable(QString("range %1").arg(r)));
        // No message box was raised during the whole run.
        QVERIFY(_boxes->records().isEmpty());
        // Releases the four users registered by the preset lambda.
        for (int i = 0; i < 4; ++i)
            scan().changeRangeUsers(false);
    }

private:
    // The tone at the point nearest its frequency (±1 point) within ±0.5 dB; the floor ±1 dB at every point
    // more than 3 points away.
    static bool rangeHoldsTone(EKMORangeNo range_no, const Tone& tone)
    {
        QVector<KMOScanPoint> points;
        // Fills points with the last data held for the range. Anything other than the full 1000
        // points fails the range.
        scan().getScanRangeData(range_no, points);
        if (points.size() != 1000)
            return false;
        // Point frequencies are in MHz, hence the ×1e6 against the tone's Hz. On a tie the earlier
        // point is kept, because only a strictly smaller distance replaces it.
        int nearest = 0;
        for (int i = 1; i < points.size(); ++i)
            if (std::abs(points[i].freq * 1e6 - tone.hz) < std::abs(points[nearest].freq * 1e6 - tone.hz))
                nearest = i;
        // The window is clamped to 0..999. With nearest = 0 only points 0 and 1 are tried, and the
        // last match within 0.5 dB becomes the peak.
        int peak = -1;
        for (int i = std::max(0, nearest - 1); i <= std::min(999, nearest + 1); ++i)
            if (std::abs(points[i].level - tone.dbm) <= 0.5f)
                peak = i;
        if (peak < 0) {
            qWarning() << "no tone near point" << nearest;
            return false;
        }
        // Only points within 3 of the peak are exempt. With peak 420, points 417 to 423 may read
        // anything, and every other point must be within 1 dB of FLOOR.
        for (int i = 0; i < points.size(); ++i)
            if (std::abs(i - peak) > 3 && std::abs(points[i].level - FLOOR) > 1.0f) {
                qWarning() << "point" << i << "reads" << points[i].level;
                return false;
            }
        return true;
    }

    // Holds the application data, with the profiles, for the whole test case.
    QTemporaryDir _data;
    ServerStub _server;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestKMOMainRoad)
#include "tst_kmomainroad.moc"
