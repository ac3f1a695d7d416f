// The device start-up over the TCP link, against the emulator's HTTP bridge: the link opens, the device
// manager identifies the instrument over the raw HTTP wire and the configurator loads its preset.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/TcpLink.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuFrame.h"
#include "support/InstrumentEmulator.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::DM::TcpLink;

// Registers the two emulator enums with Qt's meta-type system so that QTest data columns and
// QFETCH can carry them by value.
Q_DECLARE_METATYPE(TqsTest::HttpBodyMode)
Q_DECLARE_METATYPE(TqsTest::BridgeEncoding)

namespace {

// Upper bound for each QTRY wait. The macros poll the event loop and return as soon as the
// condition holds, so this only lengthens a run that fails.
constexpr int WAIT_MS = 10000;

ZCore::AppConfigurator& configurator()
{
    return ZCore::AppConfigurator::instance();
}

TcpLink& link()
{
    return TcpLink::instance();
}

} // namespace

class TestTcpStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed once for the whole case. Every row asserts that no box was shown, and cleanup
        // empties the record between rows.
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(initDeviceLink(LinkPart::Configurator | LinkPart::Device));
    }

    // Runs after every data row. It closes the link so the next row's open starts from a closed
    // link, and it resets the configurator to DEFAULT so that a row's VNA_HX check cannot pass on
    // the preset the previous row loaded.
    void cleanup()
    {
        link().close();
        _boxes->clear();
        configurator().loadPreset(EDeviceClasses::DEFAULT);
    }

    // Each body framing is tried raw, but only the Content-Length framing is crossed with the
    // three non-raw bridge encodings, giving six rows.
    void startupLoadsThePreset_data()
    {
        QTest::addColumn<HttpBodyMode>("mode");
        QTest::addColumn<BridgeEncoding>("encoding");
        QTest::newRow("length, raw") << HttpBodyMode::ContentLength << BridgeEncoding::Raw;
        QTest::newRow("chunked, raw") << HttpBodyMode::Chunked << BridgeEncoding::Raw;
        QTest::newRow("close-delimited, raw") << HttpBodyMode::CloseDelimited << BridgeEncoding::Raw;
        QTest::newRow("length, JSON") << HttpBodyMode::ContentLength << BridgeEncoding::JsonBase64;
        QTest::newRow("length, form base64url")
            << HttpBodyMode::ContentLength << BridgeEncoding::FormBase64Url;
        QTest::newRow("length, form hex") << HttpBodyMode::ContentLength << BridgeEncoding::FormHex;
    }

    void startupLoadsThePreset()
    {
        QFETCH(HttpBodyMode, mode);
        QFETCH(BridgeEncoding, encoding);
        InstrumentEmulator emu(100);
        QVERIFY(emu.startHttp());
        emu.setHttpBodyMode(mode);
        emu.setHttpEncoding(encoding);
        // Both spies are made before open, so signals emitted during the start-up are counted.
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        QSignalSpy lost(&link(), &TcpLink::signalLost);

        link().open(emu.httpAddress());
        QTRY_VERIFY_WITH_TIMEOUT(link().isOpen(), WAIT_MS);
        // Exactly one signalStartupFinished is expected, so a start-up that ran twice would fail
        // the row.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);

        QCOMPARE(configurator().activeDeviceClass(), EDeviceClasses::VNA_HX);
        QCOMPARE(MDevice::instance().deviceInfo().id, QStringLiteral("1-2-3"));
        // Only the command codes of the frames the emulator received are compared, and only as a
        // prefix. Requests after the four identification commands may follow in any number.
        QList<quint16> commands;
        for (const EmuFrame& frame : emu.requests())
            commands << frame.header.cmd;
        const QList<quint16> expected{
            cmdCode(EDeviceCommands::D_GET_DEVICE_ID), cmdCode(EDeviceCommands::D_GET_DEVICE_TYPE),
            cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION), cmdCode(EDeviceCommands::D_GET_OPTIONS)};
        // If fewer than four frames came, mid returns a shorter list, which differs from expected
        // and fails.
        QCOMPARE(commands.mid(0, expected.size()), expected);
        // Every frame went as the body of its own POST to "/".
        const QList<HttpRequestRecord> posts = emu.httpRequests();
        QVERIFY(posts.size() >= expected.size());
        for (const HttpRequestRecord& post : posts) {
            QCOMPARE(post.method, QByteArray("POST"));
            QCOMPARE(post.target, QByteArray("/"));
            QCOMPARE(post.header("Content-Type"), QByteArray("application/octet-stream"));
        }
        // A lost link or any message box during the handshake fails the row even when the start-up
        // finished.
        QCOMPARE(lost.count(), 0);
        QVERIFY(_boxes->records().isEmpty());
        QVERIFY(link().isOpen());
    }

private:
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestTcpStartup)
#include "tst_tcpstartup.moc"
