// A spectrum scan range: its frequency rules inside the limits, its slices as requests carry them, and
// its settings with the stored values it refuses.
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include "support/LogCapture.h"
#include "support/RangeSetters.h"

#include <QSignalSpy>
#include <QTest>

using ZCore::TFrequency;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::DS::KMORangeSliced;

namespace {

// Multiplier that turns MHz into Hz, used both to build frequencies and to compare the quint64 Hz
// bounds a slice request fills in.
constexpr quint64 MHZ = 1000000ULL;

// Builds a frequency from a value in MHz with MHZ as the second argument; the tests read it back
// with mhz() or hz().
TFrequency mhz(double value)
{
    return TFrequency(value, MHZ);
}

// Every call passes notify false, so setting up emits nothing and does not restart a pass. Start
// is set before stop, so a start above the current stop moves the stop with it (see the setters
// rows), and the stop call then puts it where the test wants it.
void setUp(KMORangeSliced& range, double start_mhz, double stop_mhz, quint16 points = 1000)
{
    range.setPoints(points, false);
    range.setStart(mhz(start_mhz), false);
    range.setStop(mhz(stop_mhz), false);
}

// Signal names in the order they arrive.
struct SignalLog {
    // One short name per emission, appended by the lambdas below, so a test can compare both which
    // signals came and their order.
    QStringList names;
    // Connects six of the range's signals, each to a lambda capturing this, so the log has to stay
    // alive as long as the range can emit.
    explicit SignalLog(KMORangeSliced& range)
    {
        QObject::connect(&range, &KMORangeSliced::signalUpdated, [this] { names << "updated"; });
        QObject::connect(&range, &KMORangeSliced::signalRangeChanged, [this] { names << "range"; });
        QObject::connect(&range, &KMORangeSliced::signalReachedEnd, [this] { names << "end"; });
        QObject::connect(&range, &KMORangeSliced::signalChangedBWIndex, [this] { names << "bw"; });
        QObject::connect(&range, &KMORangeSliced::signalChangedRFIIndex, [this] { names << "rfi"; });
        QObject::connect(&range, &KMORangeSliced::signalChangedScanMode, [this] { names << "mode"; });
    }
};

// One request as getNextSlice fills it in: its bounds in Hz and its number of points.
struct Slice {
    quint64 start = 0;
    quint64 stop = 0;
    quint16 count = 0;
};

// Each call advances the range's progress, as the slice tests show, so calling it only to skip a
// slice still counts.
Slice nextSlice(KMORangeSliced& range)
{
    Slice slice;
    range.getNextSlice(slice.start, slice.stop, slice.count);
    return slice;
}

// Prefix the FIRST range puts before its log lines, trailing space included; expected warnings are
// built as TAG plus the message.
const QString TAG = QStringLiteral("KMORangeSliced [ EKMORangeNo::FIRST ] ");

} // namespace

class TestKMORangeSliced : public QObject {
    Q_OBJECT

private slots:
    // A THIRD range still reports limits of 24 MHz to 12 GHz; its largest span is 12000 - 24 =
    // 11976 MHz and its smallest is 0.
    void identity()
    {
        KMORangeSliced range(EKMORangeNo::THIRD);
        QCOMPARE(range.tag(), QStringLiteral("KMORangeSliced [ EKMORangeNo::THIRD ]"));
        QCOMPARE(range.getRangeNo(), EKMORangeNo::THIRD);
        TFrequency min, max;
        range.getRangeLimits(min, max);
        QCOMPARE(min.hz(), 24e6);
        QCOMPARE(max.hz(), 12e9);
        range.getSpanLimits(min, max);
        QCOMPARE(min.hz(), 0.0);
        QCOMPARE(max.hz(), 11976e6);
        QVERIFY(QMetaType::type("ZData::KMO::EKMORangeNo") != QMetaType::UnknownType);
    }

    // A value outside the enum prints as its number and logs one warning.
    void printer()
    {
        QCOMPARE(EnumPrinter::toString(EKMORangeNo::FIRST), QStringLiteral("EKMORangeNo::FIRST"));
        QCOMPARE(EnumPrinter::toString(EKMORangeNo::FOURTH), QStringLiteral("EKMORangeNo::FOURTH"));
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(EKMORangeNo(7)), QStringLiteral("7"));
        QCOMPARE(log.count(QtWarningMsg), 1);
    }

    // Each setter from a range start..stop (MHz); the four frequencies afterwards.
    void setters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<double>>("expected"); // start, stop, centre, span
        using L = QList<double>;
        // Start 500 lands above stop 200, so the stop moves to keep the 100 MHz span: 500..600,
        // centre 550.
        QTest::newRow("start above stop keeps the span")
            << "start" << 100.0 << 200.0 << 500.0 << L{500, 600, 550, 100};
        // Keeping the span would need a stop of 11950 + 100 = 12050, above the 12000 limit, so the
        // stop is clamped and the span shrinks to 50.
        QTest::newRow("start above stop shrinks at the limit")
            << "start" << 100.0 << 200.0 << 11950.0 << L{11950, 12000, 11975, 50};
        // 13000 clamps to 12000 and the stop is pulled to the same place, so the span is 0.
        QTest::newRow("start past the limit gives a zero span")
            << "start" << 100.0 << 200.0 << 13000.0 << L{12000, 12000, 12000, 0};
        QTest::newRow("start on the stop gives a zero span")
            << "start" << 100.0 << 200.0 << 200.0 << L{200, 200, 200, 0};
        QTest::newRow("start inside") << "start" << 100.0 << 200.0 << 150.0 << L{150, 200, 175, 50};
        // 10 is clamped up to 24: centre (24 + 200) / 2 = 112, span 176.
        QTest::newRow("start below the limit") << "start" << 100.0 << 200.0 << 10.0 << L{24, 200, 112, 176};
        QTest::newRow("stop below start keeps the span")
            << "stop" << 500.0 << 600.0 << 300.0 << L{200, 300, 250, 100};
        // Keeping the 100 MHz span would put the start at 0, so it is clamped to 24: span 76,
        // centre 62.
        QTest::newRow("stop below start to the minimum")
            << "stop" << 500.0 << 600.0 << 100.0 << L{24, 100, 62, 76};
        QTest::newRow("stop below the limit gives a zero span")
            << "stop" << 500.0 << 600.0 << 10.0 << L{24, 24, 24, 0};
        // 20000 clamps to 12000 and the start stays, so the span is 11500 and the centre 6250.
        QTest::newRow("stop above the limit")
            << "stop" << 500.0 << 600.0 << 20000.0 << L{500, 12000, 6250, 11500};
        // A 200 MHz span around 50 would start at -50, so the span shrinks until the start reaches
        // 24: half span 50 - 24 = 26, range 24..76.
        QTest::newRow("centre near the minimum") << "center" << 100.0 << 300.0 << 50.0 << L{24, 76, 50, 52};
        // Only 12000 - 11950 = 50 MHz fit above the centre, so the range becomes 11900..12000.
        QTest::newRow("centre near the maximum")
            << "center" << 100.0 << 300.0 << 11950.0 << L{11900, 12000, 11950, 100};
        // A 200 MHz span around the centre 74 would start at -26, so it is shifted up to start at
        // 24, and the centre moves to 124.
        QTest::newRow("span near the minimum") << "span" << 24.0 << 124.0 << 200.0 << L{24, 224, 124, 200};
        // A 400 MHz span around 11950 would reach 12150, so it is shifted down to end at 12000.
        QTest::newRow("span near the maximum")
            << "span" << 11900.0 << 12000.0 << 400.0 << L{11600, 12000, 11800, 400};
        // A zero span collapses both ends onto the centre, 150.
        QTest::newRow("span 0") << "span" << 100.0 << 200.0 << 0.0 << L{150, 150, 150, 0};
        // The span is capped at the largest, 11976, which fills 24..12000 with centre 6012.
        QTest::newRow("span past the largest")
            << "span" << 100.0 << 200.0 << 20000.0 << L{24, 12000, 6012, 11976};
    }

    // Every row uses 1000 points, so the step is span / 999, e.g. 100 MHz gives about 100100.1 Hz;
    // a zero span reports a step of 0.001 Hz.
    void setters()
    {
        QFETCH(QString, setter);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, value);
        QFETCH(QList<double>, expected);
        KMORangeSliced range(EKMORangeNo::FIRST);
        setUp(range, start, stop);
        TqsTest::applyRangeSetter(range, setter, mhz(value));
        QCOMPARE(range.getStartFreq().mhz(), expected[0]);
        QCOMPARE(range.getStopFreq().mhz(), expected[1]);
        QCOMPARE(range.getCenterFreq().mhz(), expected[2]);
        QCOMPARE(range.getSpan().mhz(), expected[3]);
        const double step = expected[3] > 0 ? expected[3] * 1e6 / 999 : 0.001;
        QCOMPARE(range.getStep().hz(), step);
    }

    // With notify the range announces the change and starts its pass again; without, it stays silent.
    void notify()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        setUp(range, 100, 599, 500);
        // Mode 2 is the S21 mode of the slice tests, which hands the range out in 100-point
        // slices.
        range.setSliceMode(2);
        // Advances the progress past the first slice, so a later restart can be told apart from
        // it.
        nextSlice(range);
        SignalLog log(range);
        range.setStop(mhz(700), false);
        QCOMPARE(log.names, QStringList());
        nextSlice(range);
        // The silent setStop kept the progress, so the second slice still starts at index 100.
        QCOMPARE(range.getSliceStartIndex(), 100u);
        // With notify true the range emits updated and then range, and resets its progress.
        range.setCenter(mhz(400), true);
        QCOMPARE(log.names, (QStringList{"updated", "range"}));
        QCOMPARE(nextSlice(range).start, 100 * MHZ);
        // The restarted pass hands out index 0 again, at the unchanged start of 100 MHz.
        QCOMPARE(range.getSliceStartIndex(), 0u);
    }

    void points_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("points");
        QTest::newRow("0") << 0 << 2u;
        QTest::newRow("1") << 1 << 2u;
        QTest::newRow("2") << 2 << 2u;
        QTest::newRow("3") << 3 << 3u;
        QTest::newRow("1000") << 1000 << 1000u;
    }

    // Counts below 2 are raised to 2. With a 100 MHz range the step is 100 MHz / (points - 1): 3
    // points give 50 MHz, 2 points 100 MHz.
    void points()
    {
        QFETCH(int, count);
        QFETCH(quint32, points);
        KMORangeSliced range(EKMORangeNo::FIRST);
        setUp(range, 100, 200);
        SignalLog log(range);
        range.setPoints(quint16(count), true);
        QCOMPARE(range.getPoints(), points);
        QCOMPARE(range.getStep().hz(), 100e6 / (points - 1));
        // Even the raised counts announce a change with updated and then range.
        QCOMPARE(log.names, (QStringList{"updated", "range"}));
    }

    // Outside the S21 mode a 1000-point range goes out whole, and every request ends the pass.
    void oneSlicePerPass()
    {
        // 24..1000 MHz with the 1000 points setUp gives; mode 0 hands them out as one slice of the
        // whole range.
        KMORangeSliced range(EKMORangeNo::FIRST);
        setUp(range, 24, 1000);
        range.setSliceMode(0);
        QCOMPARE(range.getPoints(), 1000u);
        SignalLog log(range);
        for (int pass = 0; pass < 3; ++pass) {
            const Slice slice = nextSlice(range);
            QCOMPARE(slice.start, 24 * MHZ);
            QCOMPARE(slice.stop, 1000 * MHZ);
            QCOMPARE(slice.count, quint16(1000));
            QCOMPARE(range.getSliceStartIndex(), 0u);
            QVERIFY(range.isReachedEnd());
        }
        // The end signal comes with every request, not only the first pass.
        QCOMPARE(log.names, (QStringList{"end", "end", "end"}));
    }

    // In the S21 mode five slices of 100 points; the fifth ends the pass, the sixth starts the next one
    // with the end flag still set.
    void fiveSlicesPerPass()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        // After mode 2 is set, the range holds 500 points.
        setUp(range, 100, 599); // 500 points 1 MHz apart
        range.setSliceMode(2);
        QCOMPARE(range.getPoints(), 500u);
        QCOMPARE(range.getSlicePoints(), quint16(100));
        QSignalSpy end_spy(&range, &KMORangeSliced::signalReachedEnd);
        for (int k = 0; k < 5; ++k) {
            const Slice slice = nextSlice(range);
            // Slice k starts at 100 + 100k MHz, e.g. k = 2 gives 300 MHz.
            QCOMPARE(slice.start, quint64(100 + 100 * k) * MHZ);
            // Each slice's stop is the next slice's start (k = 0 gives 100..200 MHz), except the
            // last, which stops at the range stop of 599 MHz.
            QCOMPARE(slice.stop, k < 4 ? quint64(200 + 100 * k) * MHZ : 599 * MHZ);
            QCOMPARE(slice.count, quint16(100));
            // The start index reports the slice just handed out, not the next one.
            QCOMPARE(range.getSliceStartIndex(), quint32(100 * k));
            QCOMPARE(range.isReachedEnd(), k == 4);
            QCOMPARE(end_spy.count(), k == 4 ? 1 : 0);
        }
        // A request after the end wraps to index 0; the end flag stays set and no second end
        // signal comes.
        const Slice sixth = nextSlice(range);
        QCOMPARE(sixth.start, 100 * MHZ);
        QCOMPARE(range.getSliceStartIndex(), 0u);
        QVERIFY(range.isReachedEnd());
        QCOMPARE(end_spy.count(), 1);
    }

    // A slice not answered is handed out again; the reset clears the end flag only when full.
    void revertAndReset()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        setUp(range, 100, 599);
        range.setSliceMode(2);
        // Five requests end the first pass and the sixth starts the next one at index 0, with the
        // end flag still set.
        for (int k = 0; k < 6; ++k)
            nextSlice(range);
        QVERIFY(range.isReachedEnd());
        // This request moves the progress on to 200.
        nextSlice(range); // index 100 .. 199
        LogCapture log;
        // The revert moves the progress back to the last start index (200 to 100), logs a warning
        // and clears the end flag.
        range.revertToLastPointIndex();
        QCOMPARE(log.texts(QtWarningMsg),
                 QStringList{TAG + ">> reverting from point index: 200 to last point index: 100"});
        QVERIFY(!range.isReachedEnd());
        // The same slice goes out again: index 100, starting at 200 MHz.
        QCOMPARE(nextSlice(range).start, 200 * MHZ);
        QCOMPARE(range.getSliceStartIndex(), 100u);

        // Indices 200, 300 and 400 follow, and the last one ends the pass again.
        for (int k = 0; k < 3; ++k)
            nextSlice(range);
        QVERIFY(range.isReachedEnd());
        SignalLog signals_log(range);
        // A reset with false restarts the pass at index 0 but keeps the end flag.
        range.resetProgress(false);
        QVERIFY(range.isReachedEnd());
        QCOMPARE(nextSlice(range).start, 100 * MHZ);
        range.resetProgress(true);
        QVERIFY(!range.isReachedEnd());
        QCOMPARE(range.getSliceStartIndex(), 0u);
        // Both resets emit updated, and neither emits range.
        QCOMPARE(signals_log.names, (QStringList{"updated", "updated"}));
    }

    void fillFrequencies()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        setUp(range, 100, 599, 500);
        // The vector's earlier contents are replaced and it is resized to the 500 points.
        QVector<quint64> hz{1, 2, 3};
        range.fillFrequencies(hz);
        QCOMPARE(hz.size(), 500);
        QCOMPARE(hz.first(), 100 * MHZ);
        // Points are 1 MHz apart, so index 250 is 100 + 250 = 350 MHz.
        QCOMPARE(hz.at(250), 350 * MHZ);
        QCOMPARE(hz.last(), 599 * MHZ);
        // A zero span puts every point on the same frequency.
        range.setSpan(TFrequency::zero(), false);
        range.fillFrequencies(hz);
        QCOMPARE(hz.last(), hz.first());
    }

    void indices()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        SignalLog log(range);
        range.setBWIndex(2);
        range.setRFIIndex(2);
        range.setScanMode(1);
        // Setting the same scan mode again still emits, so the log holds mode twice.
        range.setScanMode(1);
        QCOMPARE(range.getBWIndex(), quint8(2));
        QCOMPARE(range.getRFIIndex(), quint8(2));
        QCOMPARE(range.getScanMode(), quint8(1));
        QCOMPARE(log.names, (QStringList{"bw", "rfi", "mode", "mode"}));
    }

    void saveSettings()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        // A start of 100.5 MHz checks that the saved value keeps its fractional MHz as whole Hz.
        setUp(range, 100.5, 2000);
        range.setBWIndex(2);
        range.setScanMode(1);
        range.setRFIIndex(255);
        ZCore::ZSettings settings;
        range.generateDefaultSettings(&settings);
        // The range writes no defaults of its own.
        QVERIFY(settings.isEmpty());
        range.saveSettings(&settings);
        // Frequencies are stored as integer Hz strings: 100.5 MHz becomes "100500000".
        QCOMPARE(settings.value("start_hz").as<std::string>(), std::string("100500000"));
        QCOMPARE(settings.value("stop_hz").as<std::string>(), std::string("2000000000"));
        QCOMPARE(settings.value("bw_index").as<int>(), 2);
        QCOMPARE(settings.value("scan_mode").as<int>(), 1);
        QCOMPARE(settings.value("rfi_index").as<int>(), 255);

        // The keys carry no range number, so a SECOND range reads back what FIRST wrote.
        KMORangeSliced restored(EKMORangeNo::SECOND);
        restored.restoreSettings(&settings);
        QCOMPARE(restored.getStartFreq().hz(), 100.5e6);
        QCOMPARE(restored.getStopFreq().hz(), 2000e6);
        QCOMPARE(restored.getRFIIndex(), quint8(255));
    }

    // Stored ranges the range refuses, and what it keeps; instrument limits 24 MHz .. 12 GHz unless given.
    void restoreSettings_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<double>("min_limit"); // MHz, 0: the default limits
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<QStringList>("warnings");
        // Each specific warning is followed by this general reset message.
        const QString reset = TAG + ">> KMO range was reset to defaults due to invalid settings";
        QTest::newRow("valid") << "start_hz: 100000000\nstop_hz: 200000000\n"
                               << 0.0 << 100.0 << 200.0 << QStringList();
        // 100.5 - 100 = 0.5 MHz, below the 1 MHz minimum, so both ends go back to 24..1000 MHz.
        QTest::newRow("narrower than 1 MHz")
            << "start_hz: 100000000\nstop_hz: 100500000\n"
            << 0.0 << 24.0 << 1000.0
            << QStringList{TAG +
                               ">> invalid frequency range: start=100000000 Hz, stop=100500000 Hz (start >= "
                               "stop or span < 1 MHz), resetting to defaults",
                           reset};
        QTest::newRow("reversed") << "start_hz: 500000000\nstop_hz: 200000000\n"
                                  << 0.0 << 24.0 << 1000.0
                                  << QStringList{TAG + ">> invalid frequency range: start=500000000 Hz, "
                                                       "stop=200000000 Hz (start >= stop or span < 1 MHz), "
                                                       "resetting to defaults",
                                                 reset};
        // Only the bad start is replaced by 24 MHz; the valid 500 MHz stop is kept.
        QTest::newRow("start below 24 MHz, stop kept")
            << "start_hz: 20000000\nstop_hz: 500000000\n"
            << 0.0 << 24.0 << 500.0
            << QStringList{TAG + ">> invalid start frequency in settings: 20000000 Hz, resetting to default",
                           reset};
        // Only the stop is replaced, by its default of 1000 MHz; the start of 100 is kept.
        QTest::newRow("stop above 12 GHz")
            << "start_hz: 100000000\nstop_hz: 13000000000\n"
            << 0.0 << 100.0 << 1000.0
            << QStringList{TAG +
                               ">> invalid stop frequency in settings: 13000000000 Hz, resetting to default",
                           reset};
        // Values that do not convert give neither a warning nor a change: the range keeps its
        // defaults.
        QTest::newRow("junk values") << "start_hz: abc\nstop_hz: [1, 2]\nbw_index: x\n"
                                     << 0.0 << 24.0 << 1000.0 << QStringList();
        QTest::newRow("missing keys") << "other: 1\n" << 0.0 << 24.0 << 1000.0 << QStringList();
        // Checked against 24 MHz .. 12 GHz; the instrument's narrower limits then clamp without a word.
        QTest::newRow("inside the process limits, outside the instrument's")
            << "start_hz: 50000000\nstop_hz: 1000000000\n"
            << 100.0 << 100.0 << 1000.0 << QStringList();
    }

    void restoreSettings()
    {
        QFETCH(QString, yaml);
        QFETCH(double, min_limit);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(QStringList, warnings);
        KMORangeSliced range(EKMORangeNo::FIRST);
        // A positive min_limit narrows the instrument limits to min_limit..6000 MHz before the
        // restore.
        if (min_limit > 0)
            range.setRangeLimits(mhz(min_limit), mhz(6000));
        // Mode 2 is set first, to check that the restore keeps the slice size of 100 that mode
        // gives.
        range.setSliceMode(2);
        ZCore::ZSettings settings;
        settings.parseRaw(yaml);
        SignalLog signals_log(range);
        LogCapture log;
        range.restoreSettings(&settings);
        QCOMPARE(log.texts(QtWarningMsg), warnings);
        QCOMPARE(range.getStartFreq().mhz(), start);
        QCOMPARE(range.getStopFreq().mhz(), stop);
        QCOMPARE(range.getPoints(), 1000u);
        // The points per slice are the generator's business.
        QCOMPARE(range.getSlicePoints(), quint16(100));
        // The restore emits bw, mode and rfi in that order, then one updated and one range for the
        // frequencies.
        QCOMPARE(signals_log.names, (QStringList{"bw", "mode", "rfi", "updated", "range"}));
    }

    // Indices are read as 16-bit numbers and kept in 8 bits; what does not convert reads 0.
    void restoreIndices()
    {
        KMORangeSliced range(EKMORangeNo::FIRST);
        // A BW index of 5 beforehand shows that the restore overwrites it.
        range.setBWIndex(5);
        ZCore::ZSettings settings;
        settings.parseRaw("bw_index: 300\nscan_mode: 2\nrfi_index: 70000\n");
        range.restoreSettings(&settings);
        // 300 read in 16 bits and kept in 8 gives 300 - 256 = 44.
        QCOMPARE(range.getBWIndex(), quint8(44));
        QCOMPARE(range.getScanMode(), quint8(2));
        // 70000 does not fit in 16 bits, so it reads as 0.
        QCOMPARE(range.getRFIIndex(), quint8(0));
    }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestKMORangeSliced)
#include "tst_kmorangesliced.moc"
