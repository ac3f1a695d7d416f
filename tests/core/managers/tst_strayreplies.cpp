// A reply that answers no request in flight, end to end: the emulated two-port analyzer, reflectometer and
// spectrum analyzer over the pseudo-terminal and over the HTTP bridge, through the real device manager,
// command queue and scan services. A stray reply of another command in front of the awaited one, during a
// sweep or in front of the start-up's first reply, and a reply that comes after its request timed out, also
// when it comes so late that the resend's own reply follows after the resend's wait, cost at most one
// exchange: every slice stored afterwards holds the instrument's readings at the frequencies its own
// request asked for, and the instrument is asked once per slice again. Line noise ahead of every fourth
// reply costs one exchange each time, never a whole reply wait. The instrument answers the
// faulted command slowly, as the instruments that showed the fault do, so that a reply left over by a failed
// exchange reaches the link on its own, after the next request went out.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include "support/EmuAnalyzerDialect.h"
#include "support/EmuCommands.h"
#include "support/EmuDut.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/MismatchedLine.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"
#include "support/TwoPortApp.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>

using namespace TqsTest;
using ZData::EDeviceClasses;
using ZData::MDevice;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::TQ::STQCalibration;
using ZData::TQ::STQDataScan;

namespace {

enum class Mode { TwoPort, Reflectometer, Spectrum };
enum class Case { StrayInSweep, StrayAtStartup, LateInSweep, LateNearTheWaitsEnd, NoiseInSweep };

constexpr int WAIT_MS = TwoPortApp::WAIT_MS;
// The scan reply the sweep faults hit, counted from when the fault is set: the requests before it are
// asked with the short reply time-out of the late case.
constexpr int FAULTED_REPLY = 3;
// The instrument answers the faulted command this slowly: a reply of a failed exchange still on its way
// comes after the next request went out, not together with the one before it.
constexpr int SLOW_REPLY_MS = 50;
// The stray cases: the stray goes out first and the awaited reply this long after it.
constexpr int STRAY_GAP_MS = 100;
// The late case: the reply wait of the requests around the faulted one, and how late its reply comes.
// Over the bridge the transport's own attempt (at least 350 ms) outlasts the wait, so the wait ends first
// there as well.
constexpr int SHORT_REPLY_TIMEOUT_MS = 200;
constexpr int LATE_BY_MS = 450;
// The late reply in the last reply time of the resend's wait. Every reply takes NEAR_END_SLOW_MS, and the
// faulted request and its resend wait NEAR_END_WAIT_MS: the faulted reply comes at 875 ms, inside the last
// reply time of the resend's wait (750 to 1000 ms), and the resend's own reply at 1125 ms, after that wait.
constexpr int NEAR_END_SLOW_MS = 250;
constexpr int NEAR_END_WAIT_MS = 500;
constexpr int NEAR_END_LATE_BY_MS = 625;
// Noise with a start byte goes out in one piece with every this many sweep replies.
constexpr int NOISE_EVERY = 4;
// Float readings of the emulator's double values.
constexpr double VALUE_TOLERANCE = 1e-4;
constexpr float LEVEL_TOLERANCE_DB = 0.01f;
constexpr double FREQUENCY_TOLERANCE_MHZ = 0.01;

// One tone inside each default spectrum range, over a floor.
constexpr float NOISE_FLOOR = -100.0f;
const EmuAnalyzerDialect::Tone TONES[] = {
    {433.92e6, -30.0f}, {2400e6, -45.0f}, {5800e6, -50.0f}, {8000e6, -60.0f}};

SHXDataScan& hxScan()
{
    return SHXDataScan::instance();
}

STQDataScan& tqScan()
{
    return STQDataScan::instance();
}

SKMODataScan& kmoScan()
{
    return SKMODataScan::instance();
}

ZCore::AppConfigurator& configurator()
{
    return ZCore::AppConfigurator::instance();
}

quint16 emulatorType(Mode mode)
{
    switch (mode) {
    case Mode::TwoPort:
        return 100;
    case Mode::Reflectometer:
        return 8;
    case Mode::Spectrum:
        break;
    }
    return 104;
}

EDeviceClasses deviceClass(Mode mode)
{
    switch (mode) {
    case Mode::TwoPort:
        return EDeviceClasses::VNA_HX;
    case Mode::Reflectometer:
        return EDeviceClasses::VNA_TQ;
    case Mode::Spectrum:
        break;
    }
    return EDeviceClasses::KMO;
}

// Slices of one whole pass of the mode's sweep.
int slicesPerPass(Mode mode)
{
    switch (mode) {
    case Mode::TwoPort:
        return hxScan().getRangeSliced()->getSlicesCount();
    case Mode::Reflectometer:
        return tqScan().getRangeSliced()->getSlicesCount();
    case Mode::Spectrum:
        break;
    }
    int slices = 0;
    for (int r = 0; r < kmoScan().getRangesInTurn(); ++r)
        slices += kmoScan().getRangeSliced(EKMORangeNo(r))->getSlicesCount();
    return slices;
}

// Checks every slice as the scan service stores it: each raw point against the emulator's reading at the
// frequency the slice's request asked for.
class SliceChecker : public QObject {
public:
    SliceChecker(Mode mode, InstrumentEmulator& emu) : _emu(emu)
    {
        switch (mode) {
        case Mode::TwoPort:
            connect(&hxScan(), &SHXDataScan::signalParsedScanChannelData, this,
                    [this](EHXScanChannels channel, uint start, ushort length) {
                        checkTwoPort(channel, start, length);
                    });
            break;
        case Mode::Reflectometer:
            connect(&tqScan(), &STQDataScan::signalParsedScanChannelData, this,
                    [this](uint start, ushort length) { checkReflectometer(start, length); });
            break;
        case Mode::Spectrum:
            connect(&kmoScan(), &SKMODataScan::signalParsedScanRangeData, this,
                    [this](EKMORangeNo range_no, ushort start, ushort length) {
                        checkSpectrum(range_no, start, length);
                    });
            break;
        }
    }

    int slices() const { return _slices; }
    // The first slice that held other readings than its frequencies', empty while there is none.
    const QString& firstWrong() const { return _first_wrong; }

private:
    void checkTwoPort(EHXScanChannels channel, uint start, ushort length)
    {
        double worst = 0.0;
        for (const EHXScanChannels one : {EHXScanChannels::S11, EHXScanChannels::S21}) {
            if (channel != EHXScanChannels::BOTH && channel != one)
                continue;
            QVector<ZData::TScanPoint> points;
            hxScan().getRawScanData(one, start, length, points);
            auto engine = _emu.lock();
            for (const ZData::TScanPoint& point : qAsConst(points)) {
                const double hz = double(point.frequency);
                const EmuComplex want = one == EHXScanChannels::S11 ? engine->dut().measuredS11(hz)
                                                                    : engine->dut().measuredS21(hz);
                worst = std::max(worst, std::abs(EmuComplex(point.value.real(), point.value.imag()) - want));
            }
        }
        record(worst < VALUE_TOLERANCE,
               QStringLiteral("two-port slice at %1: off by %2").arg(start).arg(worst));
    }

    void checkReflectometer(uint start, ushort length)
    {
        QVector<ZData::TScanPoint> points;
        tqScan().getRawScanData(int(start), length, points);
        double worst = 0.0;
        auto engine = _emu.lock();
        for (const ZData::TScanPoint& point : qAsConst(points)) {
            const EmuComplex want = engine->dut().measuredS11(double(point.frequency));
            worst = std::max(worst, std::abs(EmuComplex(point.value.real(), point.value.imag()) - want));
        }
        record(worst < VALUE_TOLERANCE,
               QStringLiteral("reflectometer slice at %1: off by %2").arg(start).arg(worst));
    }

    // The spectrum reply carries its frequencies: each must be the grid's point the request asked for, and
    // its level the emulator's at that point.
    void checkSpectrum(EKMORangeNo range_no, ushort start, ushort length)
    {
        const ZData::KMO::DS::KMORangeSliced* range = kmoScan().getRangeSliced(range_no);
        QVector<ZData::KMO::DS::KMOScanPoint> points;
        kmoScan().getRawRangeData(range_no, points);
        EmuAnalyzerDialect::ScanRequest asked;
        asked.start = qint64(range->frequencyAt(start));
        asked.stop = qint64(range->frequencyAt(start + length - 1u));
        asked.count = qint16(length);
        bool right = length > 0 && points.size() >= start + length;
        auto engine = _emu.lock();
        for (int i = 0; right && i < length; ++i) {
            const ZData::KMO::DS::KMOScanPoint& point = points[start + i];
            right = std::abs(double(point.freq) - EmuAnalyzerDialect::pointFrequency(asked, i) / 1e6) <
                        FREQUENCY_TOLERANCE_MHZ &&
                    std::abs(point.level - engine->spectrum()->levelAt(asked, i)) < LEVEL_TOLERANCE_DB;
        }
        record(right, QStringLiteral("spectrum range %1 slice at %2").arg(int(range_no)).arg(start));
    }

    void record(bool right, const QString& what)
    {
        ++_slices;
        if (!right && _first_wrong.isEmpty())
            _first_wrong = what;
    }

    InstrumentEmulator& _emu;
    int _slices = 0;
    QString _first_wrong;
};

// Requests repeated right after themselves, as (command, times asked) per run: a failed exchange is asked
// again, so every run longer than one is one exchange that failed. Keep-alives are left out.
QList<QPair<quint16, int>> repeatedRuns(const QList<EmuFrame>& requests)
{
    QList<QPair<quint16, int>> runs;
    const EmuFrame* previous = nullptr;
    int length = 0;
    const auto close = [&] {
        if (previous && length > 1)
            runs.append({previous->header.cmd, length});
    };
    for (const EmuFrame& frame : requests) {
        if (frame.header.cmd == EmuCmd::KEEP_ALIVE)
            continue;
        if (previous && previous->header.cmd == frame.header.cmd &&
            previous->header.arg == frame.header.arg && previous->data == frame.data) {
            ++length;
            continue;
        }
        close();
        previous = &frame;
        length = 1;
    }
    close();
    return runs;
}

} // namespace

Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Case)

class TestStrayReplies : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    ServerStub _server;
    RecordingBoxPresenter* _boxes = nullptr;

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortApp::initApp(_data.path()));
        STQCalibration::instance().setDataDir(_data.filePath(QStringLiteral("calibs")));
        QVERIFY(TwoPortApp::initServer(_server));
    }

    void init() { _boxes->clear(); }

    void cleanup()
    {
        MDevice::instance().setReplyTimeout(0);
        TwoPortApp::close();
        while (kmoScan().getRangeUsers() > 0)
            kmoScan().changeRangeUsers(false);
        configurator().loadPreset(EDeviceClasses::DEFAULT);
        TwoPortApp::calibration().setCalibrationState(ZData::HX::CAL::ECalibrationState::Idle);
        TwoPortApp::queue().clear();
        QVERIFY(QDir(_data.filePath(QStringLiteral("profiles"))).removeRecursively());
        QVERIFY(QDir(_data.filePath(QStringLiteral("calibs"))).removeRecursively());
    }

    void neverShiftsTheLink_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("http");
        QTest::addColumn<Case>("fault");
        const QPair<Mode, const char*> modes[] = {{Mode::TwoPort, "two-port"},
                                                  {Mode::Reflectometer, "reflectometer"},
                                                  {Mode::Spectrum, "spectrum"}};
        const QPair<Case, const char*> cases[] = {
            {Case::StrayInSweep, "stray in a sweep"},
            {Case::StrayAtStartup, "stray at the start-up"},
            {Case::LateInSweep, "late reply in a sweep"},
            {Case::LateNearTheWaitsEnd, "late reply near the end of the resend's wait"},
            {Case::NoiseInSweep, "noise ahead of every fourth reply"}};
        for (const auto& mode : modes)
            for (const bool http : {false, true})
                for (const auto& one : cases)
                    QTest::addRow("%s, %s, %s", mode.second, http ? "HTTP bridge" : "pseudo-terminal",
                                  one.second)
                        << mode.first << http << one.first;
    }

    void neverShiftsTheLink()
    {
        QFETCH(Mode, mode);
        QFETCH(bool, http);
        QFETCH(Case, fault);

        InstrumentEmulator emu(emulatorType(mode));
        prepare(mode, *emu.lock());
        const quint16 faulted_cmd =
            fault == Case::StrayAtStartup ? EmuCmd::GET_DEVICE_ID : EmuCmd::GET_SCAN_DATA;
        const EmuFault slow = EmuFault::late(SLOW_REPLY_MS).forCommand(faulted_cmd).repeat(-1);
        if (fault == Case::StrayAtStartup) {
            emu.lock()->addFault(slow);
            emu.lock()->addFault(
                EmuFault::stray(EmuCmd::GET_FIRMWARE_VERSION, STRAY_GAP_MS).forCommand(faulted_cmd));
        }
        // The spectrum views of the four ranges start with the preset: consecutive requests differ.
        QObject views;
        connect(&configurator(), &ZCore::AppConfigurator::signalPostChangedPreset, &views, [] {
            if (configurator().activeDeviceClass() == EDeviceClasses::KMO)
                for (int i = 0; i < SKMODataScan::RANGES_COUNT; ++i)
                    kmoScan().changeRangeUsers(true);
        });
        SliceChecker checker(mode, emu);
        LogCapture log;

        QVERIFY(startUp(mode, emu, http));
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests(emu) > 0, WAIT_MS);
        const int per_pass = slicesPerPass(mode);
        QVERIFY(per_pass > 1);

        if (fault == Case::StrayInSweep) {
            emu.lock()->addFault(slow);
            emu.lock()->addFault(EmuFault::stray(EmuCmd::GET_FIRMWARE_VERSION, STRAY_GAP_MS)
                                     .forCommand(faulted_cmd)
                                     .everyNth(FAULTED_REPLY));
        }
        if (fault == Case::LateInSweep) {
            MDevice::instance().setReplyTimeout(SHORT_REPLY_TIMEOUT_MS);
            emu.lock()->addFault(slow);
            emu.lock()->addFault(EmuFault::late(LATE_BY_MS).forCommand(faulted_cmd).everyNth(FAULTED_REPLY));
        }
        if (fault == Case::LateNearTheWaitsEnd) {
            MDevice::instance().setReplyTimeout(NEAR_END_WAIT_MS);
            emu.lock()->addFault(EmuFault::late(NEAR_END_SLOW_MS).forCommand(faulted_cmd).repeat(-1));
            emu.lock()->addFault(
                EmuFault::late(NEAR_END_LATE_BY_MS).forCommand(faulted_cmd).everyNth(FAULTED_REPLY));
        }
        if (fault == Case::NoiseInSweep)
            emu.lock()->addFault(EmuFault::noise().forCommand(faulted_cmd).everyNth(NOISE_EVERY).repeat(-1));
        // Only the slow answers (or the noise) stay.
        QVERIFY(TqsTest::waitFor([&] { return emu.lock()->faultCount() == 1; }, WAIT_MS));
        // The resend of the faulted request waits as the request did.
        if (fault == Case::LateNearTheWaitsEnd)
            QVERIFY(TqsTest::waitFor([&] { return !repeatedRuns(emu.requests()).isEmpty(); }, WAIT_MS));
        // The faulted request went out with the short wait; the rest wait as in production.
        MDevice::instance().setReplyTimeout(0);

        // Two whole passes after the fault, every slice checked as it is stored.
        const int slices_at_fault = checker.slices();
        const int slow_passes_ms = fault == Case::LateNearTheWaitsEnd ? 2 * per_pass * NEAR_END_SLOW_MS : 0;
        QVERIFY2(
            TqsTest::waitFor([&] { return checker.slices() >= slices_at_fault + 2 * per_pass; },
                             WAIT_MS + slow_passes_ms),
            qPrintable(
                QStringLiteral("%1 slices stored after the fault").arg(checker.slices() - slices_at_fault)));
        QVERIFY2(checker.firstWrong().isEmpty(), qPrintable(checker.firstWrong()));
        QCOMPARE(log.count(QStringLiteral("Z_ASSERT")), 0);
        const bool late = fault == Case::LateInSweep || fault == Case::LateNearTheWaitsEnd;
        if (late)
            QVERIFY(log.count(QtWarningMsg, QStringLiteral("[MDeviceMessage] reply timeout")) > 0);

        const QList<QPair<quint16, int>> runs = repeatedRuns(emu.requests());
        qInfo() << "slices checked" << checker.slices() << "of which after the fault"
                << checker.slices() - slices_at_fault << "repeated requests" << runs;
        if (fault == Case::NoiseInSweep) {
            // Each noise cost one exchange, asked again once and answered without a whole wait.
            QVERIFY(runs.size() >= 2);
            for (const auto& run : runs)
                QCOMPARE(run, qMakePair(EmuCmd::GET_SCAN_DATA, 2));
            QCOMPARE(log.count(QStringLiteral("reply wait ended")), 0);
            QCOMPARE(log.count(QStringLiteral("reply timeout")), 0);
        } else {
            // One exchange failed and was asked again; every other request went out once.
            QCOMPARE(runs.size(), 1);
            QCOMPARE(runs.first().first,
                     fault == Case::StrayAtStartup ? EmuCmd::GET_DEVICE_ID : EmuCmd::GET_SCAN_DATA);
            // Over the bridge the transport gives up on the late answer's connection before it comes and
            // asks once more itself: that retry belongs to the same failed exchange.
            const int most_asked = http && late ? 3 : 2;
            QVERIFY2(runs.first().second <= most_asked, qPrintable(QString::number(runs.first().second)));
        }
        QVERIFY(_boxes->records().isEmpty());
        QCOMPARE(configurator().activeDeviceClass(), deviceClass(mode));
    }

private:
    static void prepare(Mode mode, EmuEngine& engine)
    {
        if (mode != Mode::Spectrum) {
            engine.dut().attachLoad(mismatchedLineGamma, mismatchedLineS21);
            return;
        }
        engine.spectrum()->setNoiseFloor(NOISE_FLOOR);
        for (const EmuAnalyzerDialect::Tone& tone : TONES)
            engine.spectrum()->addTone(tone.hz, tone.dbm);
    }

    static int scanRequests(const InstrumentEmulator& emu)
    {
        int count = 0;
        for (const EmuFrame& frame : emu.requests())
            count += frame.header.cmd == EmuCmd::GET_SCAN_DATA ? 1 : 0;
        return count;
    }

    // The link opened, the start-up and the mode's calibration read through, the sweep going.
    [[nodiscard]] static bool startUp(Mode mode, InstrumentEmulator& emu, bool http)
    {
        QSignalSpy started(&MDevice::instance(), &MDevice::signalStartupFinished);
        QSignalSpy hx_calibrated(&SHXCalibration::instance(), &SHXCalibration::signalFinishedCalibration);
        QSignalSpy tq_calibrated(&STQCalibration::instance(), &STQCalibration::signalFinishedCalibration);
        if (!TwoPortApp::open(emu, http))
            return false;
        const auto done = [&] {
            switch (mode) {
            case Mode::TwoPort:
                return started.count() == 1 && hx_calibrated.count() == 1;
            case Mode::Reflectometer:
                return started.count() == 1 && tq_calibrated.count() == 1;
            case Mode::Spectrum:
                break;
            }
            return started.count() == 1;
        };
        if (!TqsTest::waitFor(done, WAIT_MS) || configurator().activeDeviceClass() != deviceClass(mode))
            return false;
        switch (mode) {
        case Mode::TwoPort:
            hxScan().setActiveScanChannel(EHXScanChannels::BOTH);
            // The factory calibration was read whole.
            return SHXCalibration::instance().getCalibrationState() ==
                       ZData::HX::CAL::ECalibrationState::Success &&
                   !SHXCalibration::instance().getCalibData()->getRange(0).isEmpty();
        case Mode::Reflectometer:
            return STQCalibration::instance().getFactoryCalibData()->getRange().getPoints() > 0 &&
                   STQCalibration::instance().getCalibData()->getCalibrationType() ==
                       quint8(ZData::TQ::CAL::FACTORY);
        case Mode::Spectrum:
            break;
        }
        return kmoScan().isLoaded() && !kmoScan().isPaused() &&
               kmoScan().getRangesInTurn() == SKMODataScan::RANGES_COUNT;
    }
};

QTEST_GUILESS_MAIN(TestStrayReplies)
#include "tst_strayreplies.moc"
