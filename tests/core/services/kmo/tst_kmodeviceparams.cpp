// The spectrum device parameters: each option into its value, the RF input ports read by the RF input
// parser, and the values a new connection forgets, with the emulated analyzer's options on a
// pseudo-terminal.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/kmo/SKMODeviceParams.h"

#include "support/DeviceLinkInit.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTest>

using ZData::EDeviceOptions;
using ZData::TParsedParam;
using ZData::KMO::SKMODeviceParams;

namespace {

// Timeout in milliseconds for the waits on the parsing signal when the emulated analyzer connects.
constexpr int WAIT_MS = 5000;

// Every test works on this one shared instance, which is why init() unloads and reloads it before
// each test.
SKMODeviceParams& params()
{
    return SKMODeviceParams::instance();
}

// Builds the same key and value list the service is given, so a row can be written as one
// "KEY=v1,v2" string.
TParsedParam parse(const QString& entry)
{
    // The entry is split at the first '='. For "RFO=-20,-14,-10" the key is "RFO" and the values
    // are "-20", "-14" and "-10". For "=1" the key is empty and the values are just "1".
    const int equals = entry.indexOf(QLatin1Char('='));
    // If there is no '=', equals is -1. Qt's leftRef(-1) then gives the whole string, and
    // midRef(0) gives the whole string as the value too.
    return params().parseDeviceParam(entry.leftRef(equals), entry.midRef(equals + 1).split(QLatin1Char(',')));
}

// Each byte is printed as a signed 8-bit number, so an RF output of -20 reads "-20" and not 236.
// The numbers are joined with single spaces.
QString bytes(const QByteArray& list)
{
    QStringList out;
    for (char b : list)
        out << QString::number(qint8(b));
    return out.join(QLatin1Char(' '));
}

// Every value of the service in one line.
QString state()
{
    // Each value is tested as a bool and then dereferenced. One that was never set shows as "-",
    // which is what EMPTY is built from.
    const auto show = [](const auto& value) { return value ? QString::number(*value) : QStringLiteral("-"); };
    QStringList bandwidths;
    // The bandwidths are read back as given in the expectations: "BW=3,10,100" appears as 3000
    // 10000 100000.
    for (float bw : params().getBandwidths())
        bandwidths << QString::number(double(bw));
    return QStringLiteral("SR %1..%2 PC %3 BW [%4] RFI [%5] RFO [%6] RFP [%7]")
        .arg(show(params().getScanRangeMin()), show(params().getScanRangeMax()),
             show(params().getMaxSlicePoints()), bandwidths.join(' '), bytes(params().getRFInputs()),
             bytes(params().getRFOutputs()), bytes(params().getRFInputPorts()));
}

// What state() returns when nothing is stored. Refused rows expect it, to show that a rejected
// entry stored nothing.
const QString EMPTY = QStringLiteral("SR -..- PC - BW [] RFI [] RFO [] RFP []");

} // namespace

class TestKMODeviceParams : public QObject {
    Q_OBJECT

private slots:
    // The recording presenter is installed once for the whole test case, before any test runs.
    void initTestCase() { _boxes = RecordingBoxPresenter::install(); }

    void init()
    {
        // Unloading clears every value (see unloadAndLoad), so one row's values cannot leak into
        // the next row's expected state.
        params().unload();
        params().load();
    }

    void options_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("option"); // -1: refused
        QTest::addColumn<QString>("expected");
        QTest::newRow("scan range") << "SR=100000000,6200000000" << int(EDeviceOptions::SCAN_RANGE)
                                    << "SR 100000000..6200000000 PC - BW [] RFI [] RFO [] RFP []";
        // A value that is not a number refuses the whole entry, so neither end of the range is
        // kept.
        QTest::newRow("scan range not a number") << "SR=abc,1" << -1 << EMPTY;
        QTest::newRow("slice points") << "PC=1020" << int(EDeviceOptions::MAX_SLICE_POINTS)
                                      << "SR -..- PC 1020 BW [] RFI [] RFO [] RFP []";
        QTest::newRow("bandwidths") << "BW=3,10,100" << int(EDeviceOptions::BANDWIDTH)
                                    << "SR -..- PC - BW [3000 10000 100000] RFI [] RFO [] RFP []";
        // One bad item ("x") refuses the list, even though "3" alone would parse.
        QTest::newRow("bandwidth not a number") << "BW=3,x" << -1 << EMPTY;
        QTest::newRow("RF inputs") << "RFI=0,1" << int(EDeviceOptions::RF_INPUT)
                                   << "SR -..- PC - BW [] RFI [0 1] RFO [] RFP []";
        QTest::newRow("RF outputs") << "RFO=-20,-14,-10" << int(EDeviceOptions::RF_OUTPUT)
                                    << "SR -..- PC - BW [] RFI [] RFO [-20 -14 -10] RFP []";
        // The ports are read by the RF input parser and announced as RF inputs.
        QTest::newRow("RF input ports")
            << "RFP=0,1" << int(EDeviceOptions::RF_INPUT) << "SR -..- PC - BW [] RFI [] RFO [] RFP [0 1]";
        // 40000 does not fit in a byte of the port list, so the entry is refused and nothing is
        // stored.
        QTest::newRow("RF input port out of range") << "RFP=0,40000" << -1 << EMPTY;
        // PR is a key this service does not accept, so the parser refuses it.
        QTest::newRow("presets are not the analyzer's") << "PR=3" << -1 << EMPTY;
        QTest::newRow("empty key") << "=1" << -1 << EMPTY;
        // The key is matched with its case: "rfp" is not taken as "RFP".
        QTest::newRow("lower-case key") << "rfp=1" << -1 << EMPTY;
    }

    void options()
    {
        QFETCH(QString, entry);
        QFETCH(int, option);
        QFETCH(QString, expected);
        const TParsedParam result = parse(entry);
        // The row's option column drives both checks. With -1 the parse must fail; otherwise it
        // must succeed.
        QCOMPARE(result.ok, option >= 0);
        if (result.ok)
            QCOMPARE(int(result.option), option);
        // State is compared on every row, so refused rows also prove the service holds nothing.
        QCOMPARE(state(), expected);
    }

    // A failed entry empties its own value and leaves the others.
    void failureKeepsTheOthers()
    {
        QVERIFY(parse("RFI=0,10").ok);
        QVERIFY(parse("RFP=1").ok);
        // This RFP entry fails on its second item. It empties the RFP set just before, while RFI
        // keeps [0 10].
        QVERIFY(!parse("RFP=1,x").ok);
        QCOMPARE(state(), QStringLiteral("SR -..- PC - BW [] RFI [0 10] RFO [] RFP []"));
    }

    // Unloading forgets everything; unloaded, the service still parses and reports the missing parser.
    void unloadAndLoad()
    {
        // The results are ignored here; these calls only put values in place for unload to clear.
        parse("SR=1,2");
        parse("RFO=1");
        params().unload();
        QCOMPARE(state(), EMPTY);
        LogCapture log;
        // With the service unloaded, parsing still reports success for the port list.
        QVERIFY(parse("RFP=2").ok);
        // Exactly one warning is logged for the missing RF input parser, and the parse above is
        // not refused for it.
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (_p_rfi) != nullptr"), 1);
        params().load();
        // The debug line shows clearData ran after the reload. The state stays empty because
        // unload already cleared it.
        params().clearData();
        QVERIFY(log.contains(QtDebugMsg, "SKMODeviceParams >> ZData::KMO::SKMODeviceParams::clearData.."));
        QCOMPARE(state(), EMPTY);
    }

    // The emulated analyzer's options reach the service at start-up; the next connection to one that
    // reports fewer options leaves the missing ones empty.
    void newConnectionClears()
    {
        // Only the configurator, the serial port and the device manager are brought up, which is
        // enough for the option exchange at connection.
        QVERIFY(TqsTest::initDeviceLink(TqsTest::LinkPart::Configurator | TqsTest::LinkPart::Serial |
                                        TqsTest::LinkPart::Device));
        QList<EDeviceOptions> announced;
        // The lambda records each option in the order it is announced. It is disconnected before
        // the second connection so that only the first one's announcements are compared.
        const QMetaObject::Connection recording =
            connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
                    [&announced](EDeviceOptions option) { announced << option; });
        // Counts the finished parsing passes: 1 after the first connection and 2 after the second.
        QSignalSpy parsed_spy(&ZData::MDevice::instance(),
                              &ZData::MDevice::signalFinishedParsingDeviceParams);
        // A default-constructed QString is null, so the emulator keeps its default options text.
        connectAnalyzer({});
        QTRY_COMPARE_WITH_TIMEOUT(parsed_spy.count(), 1, WAIT_MS);
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), ZData::EDeviceClasses::KMO);
        QCOMPARE(state(), QStringLiteral("SR 24000000..12000000000 PC 1020 BW [3000 10000 100000] RFI [0 10] "
                                         "RFO [-20 -14 -10] RFP [0 1]"));
        disconnect(recording);
        // There are six announcements for six keys. The port list (RFP) comes last and is
        // announced as RF_INPUT, as in the options rows.
        QCOMPARE(announced,
                 (QList<EDeviceOptions>{EDeviceOptions::SCAN_RANGE, EDeviceOptions::MAX_SLICE_POINTS,
                                        EDeviceOptions::BANDWIDTH, EDeviceOptions::RF_INPUT,
                                        EDeviceOptions::RF_OUTPUT, EDeviceOptions::RF_INPUT}));

        // The first link is closed before a new emulator is made, so the second open is a new
        // connection that parses its options again.
        ZData::DM::SerialPort::instance().close(true);
        connectAnalyzer(QStringLiteral("SR=100000000,6200000000;BW=10"));
        QTRY_COMPARE_WITH_TIMEOUT(parsed_spy.count(), 2, WAIT_MS);
        // The second analyzer reports only SR and BW. PC, RFI, RFO and RFP from the first
        // connection are gone instead of kept.
        QCOMPARE(state(), QStringLiteral("SR 100000000..6200000000 PC - BW [10000] RFI [] RFO [] RFP []"));
        ZData::DM::SerialPort::instance().close(true);
        // The port is closed before the emulator is destroyed, so the link never points at a
        // closed pseudo-terminal.
        _emu.reset();
    }

private:
    // A spectrum analyzer (type 104) with the options text given, or its default when null.
    void connectAnalyzer(const QString& options)
    {
        _emu = std::make_unique<TqsTest::InstrumentEmulator>(104);
        // Only a null string keeps the default. An empty but non-null string would be set as the
        // options text.
        if (!options.isNull())
            _emu->lock()->setOptions(options);
        // An empty path means the pseudo-terminal could not be opened, and the test stops at the
        // check below.
        const QString path = _emu->openPty();
        QVERIFY(!path.isEmpty());
        // The port name must be set before open(), because open() uses the configured name.
        ZData::DM::SerialPort::instance().config().port_name = path;
        QVERIFY(ZData::DM::SerialPort::instance().open(true));
    }

    std::unique_ptr<TqsTest::InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestKMODeviceParams)
#include "tst_kmodeviceparams.moc"
