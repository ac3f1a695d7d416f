// The device page on the real main window against the instrument emulator (on a pseudo-terminal or
// behind its HTTP bridge) and the server stub: identity, the version check through the real server
// client, and the firmware update from the offer to the reopened link.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "ui/controllers/shared/PCShDevice.h"
#include "ui/controllers/shared/PCShSettings.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PatternBytes.h"
#include "support/PortListStub.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"
#include "support/UpdateSession.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::UpdateSession;
using Controller::Shared::PCShDevice;
using Controller::Shared::PCShSettings;
using UI::UIConfig::PgControllersRepo;
using ZData::EDeviceClasses;
using ZData::MConnection;
using ZData::MDevice;
using ZData::MDeviceID;
using ZData::MServer;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;
using ZData::DM::TcpLink;

namespace {

// The upper bound in milliseconds for every wait on the emulator, the server stub and the event
// loop.
constexpr int WAIT_MS = 15000;
// A device type without a class of its own: it runs under DEFAULT, without a scan.
constexpr quint16 CLASSLESS_TYPE = 22;
// The button colour under the dark theme, theme index 1; the page's boxes and progress dialog take
// it as their window colour too.
const QColor DARK_BUTTON(53, 53, 53);

// The HX scan service, whose pause the update flow on a two-port instrument checks.
ZData::HX::SHXDataScan& scan()
{
    return ZData::HX::SHXDataScan::instance();
}

// The colour a button shows.
QColor shownColor(const QPushButton* button)
{
    // Reads the Button role of the palette, where the page sets the colours that carry a meaning.
    return button->palette().color(QPalette::Button);
}

// Only the requests whose command code matches, in the order the emulator received them.
QList<EmuFrame> framesOf(const InstrumentEmulator& emu, quint16 cmd)
{
    QList<EmuFrame> frames;
    for (const EmuFrame& frame : emu.requests())
        if (frame.header.cmd == cmd)
            frames << frame;
    return frames;
}

// Counts the requests the stub received that it classifies as the given kind.
int requestsOf(const ServerStub& stub, ServerRequest kind)
{
    int count = 0;
    for (const HttpRequestRecord& request : stub.requests())
        if (ServerStub::requestKind(request) == kind)
            ++count;
    return count;
}

} // namespace

// Lets Link values be held in a QVariant, as Qt's test data and signal machinery need.
Q_DECLARE_METATYPE(TqsTest::UpdateSession::Link)

class TestPCShDevice : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    PCShDevice* _page = nullptr;
    PCShSettings* _settings = nullptr;
    // Installed in initTestCase and cleared in init, so each test counts only its own boxes.
    RecordingBoxPresenter* _boxes = nullptr;
    // One emulator per test, made by startDevice or startTwoPortDevice and dropped in cleanup.
    std::unique_ptr<InstrumentEmulator> _emu;
    // Holds the server stub and the port list stub between begin in init and end in cleanup.
    UpdateSession::Fixture _session;
    // The default button colour read under the light theme at start; themeKeepsSignalColours
    // compares with it after switching back.
    QColor _light_button;

    // Warns with the missing name and returns null when no child of that name and type exists.
    template <typename W> W* widget(const char* name) const
    {
        W* found = _window->findChild<W*>(QLatin1String(name));
        if (!found)
            qWarning("no widget %s", name);
        return found;
    }
    QPushButton* checkButton() const { return widget<QPushButton>("b_sh_check_update"); }
    QPushButton* updateButton() const { return widget<QPushButton>("b_sh_do_update"); }
    QPushButton* idButton() const { return widget<QPushButton>("b_sh_device_id"); }
    QString actualVersionText() const { return widget<QLabel>("l_sh_actual_version")->text(); }

    // "default" or one of the global colours the page uses.
    QColor colorNamed(const QString& name) const
    {
        if (name == QLatin1String("green"))
            return Qt::green;
        if (name == QLatin1String("yellow"))
            return Qt::yellow;
        if (name == QLatin1String("red"))
            return Qt::red;
        // Any other name, "default" included, gives the page's current default colour, which
        // follows the theme.
        return _page->defaultButtonColor();
    }

    // The instrument connected and through its start-up with the server's answers to the start-up's
    // requests handled; the request log emptied. setup adjusts the instrument before it is reached.
    [[nodiscard]] bool startDevice(quint16 type_code, quint8 state, Link transport = Link::Serial,
                                   const std::function<void(EmuEngine&)>& setup = {})
    {
        // The spies exist before the emulator does, so no reply or start-up signal is missed.
        QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        _emu = std::make_unique<InstrumentEmulator>(type_code);
        {
            auto engine = _emu->lock();
            // The state bits decide how the instrument starts: 0 is the application and 1 the boot
            // loader, as bootLoaderDeviceUpdatesAtOnce uses them.
            engine->setStateBits(state);
            // 1.2.3 is the firmware every version row of versionDecision is compared against.
            engine->setFirmware(1, 2, 3);
            if (setup)
                setup(*engine);
        }
        // Over the HTTP bridge the link opens asynchronously, so success is waited for rather than
        // returned.
        if (transport == Link::Tcp) {
            if (!_emu->startHttp())
                return false;
            link().open(_emu->httpAddress());
            // The first connection is made on the event loop.
            if (!TqsTest::waitFor([] { return link().isOpen(); }, WAIT_MS))
                return false;
        } else {
            // An empty path means the pseudo-terminal could not be made; otherwise it becomes the
            // serial port's name before the port is opened.
            const QString path = _emu->openPty();
            if (path.isEmpty())
                return false;
            port().config().port_name = path;
            if (!port().open(true))
                return false;
        }
        // Three waits in order: one finished start-up, a drained command queue, and the server
        // replies, three when the instrument runs its application and one otherwise.
        if (!TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS) ||
            !TqsTest::waitFor([] { return CommandQueue::instance().isEmpty(); }, WAIT_MS) ||
            !TqsTest::waitFor([&] { return replies.count() == (state == 0 ? 3 : 1); }, WAIT_MS))
            return false;
        // The requests of the start-up are forgotten, so a test counts only the frames its own
        // actions cause.
        _emu->lock()->clearRequests();
        return true;
    }

    // A two-port instrument with its sweep paused, as the scan pages see it.
    [[nodiscard]] bool startTwoPortDevice()
    {
        QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);
        // A null emulator means the session could not connect; three server replies mark the end
        // of its start-up.
        _emu = TwoPortSession::connect();
        if (!_emu || !TqsTest::waitFor([&] { return replies.count() == 3; }, WAIT_MS))
            return false;
        _emu->lock()->clearRequests();
        return true;
    }

    // Index 0 is the light theme and 1 the dark one, as themeKeepsSignalColours uses them; the
    // settings page applies the change when the combo's index changes.
    void pickTheme(int index)
    {
        auto* themes = widget<QComboBox>("comb_sh_settings_theme");
        themes->setCurrentIndex(index);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        _boxes = RecordingBoxPresenter::install();
        // The Fusion style is set before the window exists, so every colour check runs under one
        // style.
        QApplication::setStyle(QStringLiteral("Fusion"));
        _window = UIHarness::build([](MainWindow&) { PgControllersRepo::instance().populateSharedList(); });
        // The data directory is set before init, so profiles are written inside the temporary
        // folder, where cleanup can remove them.
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        UIHarness::loadDefault();
        // Every part of the device link the tests drive is set up here: the serial port, the
        // connection and device managers and identification.
        QVERIFY(initDeviceLink(LinkPart::Serial | LinkPart::Connection | LinkPart::Device |
                               LinkPart::Identification));
        QVERIFY(initServerTimings());
        // Every class's profile names the maker's server; the stub stands in for it whichever is loaded. Made
        // after the server client's own connection, so that it runs after the client's restore.
        connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this] {
            if (_session.hasStub())
                MServer::instance().setServerHost(QStringLiteral("127.0.0.1:%1").arg(_session.stub().port()));
        });

        // The device and settings pages are found among the shared controllers by their types.
        for (Controller::Abstract::APgController* controller :
             PgControllersRepo::instance().getSharedControllers()) {
            if (auto* page = qobject_cast<PCShDevice*>(controller))
                _page = page;
            if (auto* settings = qobject_cast<PCShSettings*>(controller))
                _settings = settings;
        }
        QVERIFY(_page);
        QVERIFY(_settings);
        QVERIFY(_page->isLoaded());
        // Short delays keep the tests fast: tcpRebootAndUpdate expects the link closed no earlier
        // than 150 ms after the click and reopened no earlier than 300 ms after that.
        _page->setTcpRebootDelays(150, 300);
        // After a finished TCP update the link reopens no earlier than 50 + 300 = 350 ms later,
        // the bound checked near the end of tcpRebootAndUpdate.
        _page->setTcpUpdateDelays(50, 300);
        // The wait before a serial reconnect, and how long the finished box stays up, both in
        // milliseconds.
        _page->setSerialReconnectDelay(100);
        _page->setFinishedBoxDuration(5000);
        _light_button = _page->defaultButtonColor();
        QVERIFY(_light_button.isValid());
    }

    void init()
    {
        // The server's answer when nothing else is scripted: an empty success.
        QVERIFY(_session.begin(ServerStub::ok("")));
        // The connected port is held by this program; the scan must pass it by.
        _session.ports().busy = [](const QString& name) {
            return port().port().isOpen() && port().config().port_name == name;
        };
        _boxes->clear();
    }

    void cleanup()
    {
        // The session is ended and the emulator dropped before the page's state is reset, and the
        // command queue must be empty by the end.
        _session.end();
        _emu.reset();
        PCShDevice::setForceFirmwareUpdate(false);
        ZData::HX::SHXCalibration::instance().setCalibrationState(ZData::HX::CAL::ECalibrationState::Idle);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // The VNA_HX profile folder is removed so no test starts from a profile another test
        // saved.
        QDir(_data.path() + "/profiles/VNA_HX").removeRecursively();
        _page->slotResetDeviceInfo();
        _page->finishedUpdateBox()->hide();
        QVERIFY(CommandQueue::instance().isEmpty());
    }

    // The page's own boxes exist while it is loaded, with the texts of the current language; the user
    // can close none of the windows the page shows and hides by itself.
    void boxesOfTheLoadedPage_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("closable");
        // The row's index picks from the boxes in the order offer, erasing, finished, the same
        // order as the array below.
        QTest::newRow("offer") << 0 << "New firmware version is available"
                               << "Would you like to update your device's firmware now?"
                               << int(QMessageBox::Yes | QMessageBox::No) << true;
        QTest::newRow("erasing") << 1 << "Notification: erasing current firmware"
                                 << "Device is erasing current firmware. Please, wait until this process "
                                    "finishes."
                                 << int(QMessageBox::NoButton) << false;
        QTest::newRow("finished") << 2 << "Finished updating firmware"
                                  << "The device will reboot into 'application' mode.\nPlease, wait."
                                  << int(QMessageBox::NoButton) << false;
    }

    void boxesOfTheLoadedPage()
    {
        QFETCH(int, box);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, buttons);
        QFETCH(bool, closable);
        // A preset switch unloads and loads the page: the boxes are made anew.
        UI::UIConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        UI::UIConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QMessageBox* boxes[] = {_page->upgradeOfferBox(), _page->erasingFirmwareBox(),
                                _page->finishedUpdateBox()};
        QMessageBox* shown = boxes[box];
        QVERIFY(shown);
        QCOMPARE(shown->parentWidget(), _window.get());
        QVERIFY(!shown->isVisible());
        QCOMPARE(shown->windowTitle(), title);
        QCOMPARE(shown->text(), text);
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        // Buttons are compared as flag values: Yes and No for the offer, none for the two notices.
        QCOMPARE(int(shown->standardButtons()), buttons);
        // Without a close button: the window's frame is customised and the close hint dropped.
        QCOMPARE(bool(shown->windowFlags() & Qt::CustomizeWindowHint), !closable);
        if (!closable)
            QVERIFY(!(shown->windowFlags() & Qt::WindowCloseButtonHint));
        if (box == 0)
            QCOMPARE(shown->defaultButton(), shown->button(QMessageBox::Yes));

        // The progress dialog is checked in every row: hidden, without a close button, running to
        // 100.
        QProgressDialog* progress = _page->progressDialog();
        QVERIFY(progress);
        QVERIFY(!progress->isVisible());
        QCOMPARE(progress->windowTitle(), QStringLiteral("Tovrek QS"));
        QCOMPARE(progress->labelText(), QStringLiteral("Updating.."));
        QVERIFY(progress->windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(progress->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(progress->maximum(), 100);
        // No instrument is connected in this test, so neither button can be pressed.
        QVERIFY(!checkButton()->isEnabled());
        QVERIFY(!updateButton()->isEnabled());
    }

    // The server's newest version against the device's 1.2.3, at start-up or from the check button.
    void versionDecision_data()
    {
        QTest::addColumn<QString>("actual");      // empty: the server has no update for the device
        QTest::addColumn<bool>("binary");         // the server has the firmware file
        QTest::addColumn<bool>("force");          // force_firmware_update
        QTest::addColumn<bool>("pressed");        // checked again with the button
        QTest::addColumn<QString>("shown");       // "l_sh_actual_version"
        QTest::addColumn<QString>("check_color"); // "default", a colour name or empty: not looked at
        QTest::addColumn<QString>("update_color");
        QTest::addColumn<bool>("update_enabled");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("box_title"); // empty: no box
        QTest::addColumn<QString>("box_text");

        // The box that reports an up-to-date device appears only after a press of the check
        // button, never at start-up.
        const QString up_to_date = "Firmware is up-to-date";
        const QString latest = "You have the latest firmware version installed.";
        const QString missing = "firmware binary for current device is missing on the server. \n"
                                "Please, contact support.";
        // 1.2.4 is newer than 1.2.3: the check button turns green, the offer is shown and the
        // update button enabled.
        QTest::newRow("newer patch") << "1.2.4" << true << false << false << "1.2.4"
                                     << "green"
                                     << "default" << true << true << ""
                                     << "";
        QTest::newRow("newer patch, button") << "1.2.4" << true << false << true << "1.2.4"
                                             << "green"
                                             << "default" << true << true << ""
                                             << "";
        QTest::newRow("same") << "1.2.3" << true << false << false << "1.2.3"
                              << "default"
                              << "default" << false << false << ""
                              << "";
        // Equal versions stay silent at start-up; only a press reports that the firmware is up to
        // date.
        QTest::newRow("same, button") << "1.2.3" << true << false << true << "1.2.3"
                                      << "default"
                                      << "default" << false << false << up_to_date << latest;
        QTest::newRow("older") << "1.2.2" << true << false << true << "1.2.2"
                               << "default"
                               << "default" << false << false << up_to_date << latest;
        // Parts are compared as numbers: 10 > 2, so 1.10.0 is newer, although "10" sorts before
        // "2" as text.
        QTest::newRow("minor compared as a number") << "1.10.0" << true << false << false << "1.10.0"
                                                    << "green"
                                                    << "default" << true << true << ""
                                                    << "";
        // An empty part is dropped: the server's "3..0.0" is 3.0.0; what is left must still be three numbers.
        QTest::newRow("empty part dropped") << "3..0.0" << true << false << false << "3.0.0"
                                            << "green"
                                            << "default" << true << true << ""
                                            << "";
        // "1..4" loses its empty part and keeps 1.4, only two numbers, so the version is
        // unreadable: N/A and no colour checked.
        QTest::newRow("two numbers and an empty part") << "1..4" << true << false << true << "N/A"
                                                       << ""
                                                       << "" << false << false << ""
                                                       << "";
        QTest::newRow("blank part") << "1. .4" << true << false << true << "N/A"
                                    << ""
                                    << "" << false << false << ""
                                    << "";
        QTest::newRow("not a version") << "x.y" << true << false << true << "N/A"
                                       << ""
                                       << "" << false << false << ""
                                       << "";
        // A part that is not a plain number makes the whole version unreadable: nothing is offered.
        QTest::newRow("letter in a part") << "2.1x.10" << true << false << true << "N/A"
                                          << ""
                                          << "" << false << false << ""
                                          << "";
        QTest::newRow("letter beside an empty part") << "2..1x.10" << true << false << true << "N/A"
                                                     << ""
                                                     << "" << false << false << ""
                                                     << "";
        QTest::newRow("negative part") << "-1.0.0" << true << false << true << "N/A"
                                       << ""
                                       << "" << false << false << ""
                                       << "";
        // With the force flag even an equal version is offered.
        QTest::newRow("equal but forced") << "1.2.3" << true << true << false << "1.2.3"
                                          << "green"
                                          << "default" << true << true << ""
                                          << "";
        // A newer version without its file: yellow check, red and disabled update button; the
        // warning box appears only after a press.
        QTest::newRow("file missing") << "1.2.4" << false << false << false << "1.2.4"
                                      << "yellow"
                                      << "red" << false << false << ""
                                      << "";
        QTest::newRow("file missing, button") << "1.2.4" << false << false << true << "1.2.4"
                                              << "yellow"
                                              << "red" << false << false << "Warning" << missing;
        // Without the file and without a newer version the up-to-date report wins over the
        // warning.
        QTest::newRow("file missing, no newer version")
            << "1.2.3" << false << false << true << "1.2.3"
            << "default"
            << "default" << false << false << up_to_date << latest;
        // An error answer in place of a version: N/A, a red check button, and the update colour is
        // not checked.
        QTest::newRow("no update for the device") << "" << true << false << false << "N/A"
                                                  << "red"
                                                  << "" << false << false << ""
                                                  << "";
    }

    void versionDecision()
    {
        QFETCH(QString, actual);
        QFETCH(bool, binary);
        QFETCH(bool, force);
        QFETCH(bool, pressed);
        QFETCH(QString, shown);
        QFETCH(QString, check_color);
        QFETCH(QString, update_color);
        QFETCH(bool, update_enabled);
        QFETCH(bool, offered);
        QFETCH(QString, box_title);
        QFETCH(QString, box_text);

        // The force flag is static on the class, which is why cleanup clears it.
        PCShDevice::setForceFirmwareUpdate(force);
        // The version's answer comes last, so that the file's answer is known by then.
        const HttpAnswer version_answer =
            (actual.isEmpty() ? ServerStub::error(5) : ServerStub::ok(actual.toUtf8())).late(200);
        // One answer for the file request and one for the version request; the version's delay of
        // 200 ms lets the file's answer arrive first.
        _session.stub().enqueue(binary ? ServerStub::update(patternBytes(1025)) : ServerStub::error(6),
                                ServerRequest::Update);
        _session.stub().enqueue(version_answer, ServerRequest::ActualVersion);
        // A classless instrument runs under DEFAULT, with no scan in the way.
        QVERIFY(startDevice(CLASSLESS_TYPE, 0));

        if (pressed) {
            // The offer from start-up is hidden, so that its visibility below shows what the press
            // did.
            _page->upgradeOfferBox()->hide();
            _session.stub().enqueue(version_answer, ServerRequest::ActualVersion);
            _boxes->clear();
            LogCapture log;
            QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);
            QVERIFY(checkButton()->isEnabled());
            checkButton()->click();
            // Nothing more can be pressed while the request is out.
            QVERIFY(!checkButton()->isEnabled());
            QVERIFY(!updateButton()->isEnabled());
            QVERIFY(replies.wait(WAIT_MS));
            QVERIFY(log.contains(QtInfoMsg, "PCShDevice << 'check for updates' button was pressed"));
            // Two version requests: the one at start-up and the one from the press.
            QCOMPARE(requestsOf(_session.stub(), ServerRequest::ActualVersion), 2);
        }

        QCOMPARE(actualVersionText(), shown);
        QVERIFY(checkButton()->isEnabled());
        QCOMPARE(updateButton()->isEnabled(), update_enabled);
        if (!check_color.isEmpty())
            QCOMPARE(shownColor(checkButton()), colorNamed(check_color));
        if (!update_color.isEmpty())
            QCOMPARE(shownColor(updateButton()), colorNamed(update_color));
        QCOMPARE(_page->upgradeOfferBox()->isVisible(), offered);
        if (box_title.isEmpty()) {
            QCOMPARE(_boxes->count(), 0);
        } else {
            QCOMPARE(_boxes->count(), 1);
            const ZCore::IBoxPresenter::Box box = _boxes->last();
            QCOMPARE(box.title, box_title);
            QCOMPARE(box.text, box_text);
            // The page's information boxes are not modal.
            QVERIFY(!box.modal);
        }
    }

    // The identifier on two lines, broken after the last hyphen; a press copies it on one line, once
    // per press however often the presets were switched.
    void deviceIdentifier_data()
    {
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("second");
        QTest::addColumn<quint32>("third");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("copied");
        // The shown text breaks after the last hyphen, "1-2-" then "3"; the long row uses the
        // largest 32-bit value and a zero.
        QTest::newRow("short") << 1u << 2u << 3u << "1-2-\n3"
                               << "1-2-3";
        QTest::newRow("long") << 4294967295u << 0u << 17u << "4294967295-0-\n17"
                              << "4294967295-0-17";
    }

    void deviceIdentifier()
    {
        QFETCH(quint32, first);
        QFETCH(quint32, second);
        QFETCH(quint32, third);
        QFETCH(QString, shown);
        QFETCH(QString, copied);
        QVERIFY(startDevice(CLASSLESS_TYPE, 0, Link::Serial,
                            [&](EmuEngine& engine) { engine.setIdWords(first, second, third); }));
        QCOMPARE(idButton()->text(), shown);
        QCOMPARE(widget<QLabel>("l_sh_device_version")->text(), QStringLiteral("1.2.3"));

        // Three round trips unload and load the page three times; one press must still change the
        // clipboard exactly once.
        for (int i = 0; i < 3; ++i) {
            UI::UIConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
            UI::UIConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        }
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        QSignalSpy changed(clipboard, &QClipboard::dataChanged);
        idButton()->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(clipboard->text(), copied);
        idButton()->click();
        QCOMPARE(changed.count(), 2);

        // A closed port leaves nothing to copy but the placeholder.
        port().close(true);
        // With the port closed, the identifier, both versions and the buttons fall back to their
        // empty state, the update button red.
        QCOMPARE(idButton()->text(), QStringLiteral("N/A"));
        QCOMPARE(widget<QLabel>("l_sh_device_version")->text(), QStringLiteral("N/A"));
        QCOMPARE(actualVersionText(), QStringLiteral("N/A"));
        QVERIFY(!checkButton()->isEnabled());
        QVERIFY(!updateButton()->isEnabled());
        QCOMPARE(shownColor(updateButton()), QColor(Qt::red));
    }

    // Yes in the offer box on a sweeping two-port instrument: the sweep pauses, the instrument is sent
    // into its boot loader, the port drops as it restarts, the connection manager reopens it, the device
    // manager uploads the image, and the page brings the instrument back in its application.
    void serialUpdateEndToEnd()
    {
        // 1025 bytes go up in three steps, reported as 33, 66 and 100 per cent.
        const QByteArray image = patternBytes(1025);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update); // start-up
        _session.stub().enqueue(ServerStub::ok("1.2.4").late(200), ServerRequest::ActualVersion);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update); // the upload's
        QVERIFY(startTwoPortDevice());
        {
            auto engine = _emu->lock();
            // The emulator restarts 200 ms after the reboot command and, once the upload is done,
            // reports firmware 1.2.4, which the end of the test checks.
            engine->setRebootDelayMs(200);
            engine->setAfterUpload(0, 1, 2, 4);
        }
        // The port list stub offers the instrument's port, so the connection manager can find it
        // again after the restart.
        _session.ports().ports = {PortListStub::instrumentPort(port().config().port_name)};
        // The offer appears once the start-up's version reply, 1.2.4, has come in.
        QTRY_VERIFY_WITH_TIMEOUT(_page->upgradeOfferBox()->isVisible(), WAIT_MS);
        // The sweep runs before the Yes, so the pause the update needs can be seen.
        TwoPortSession::startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(!scan().isPaused(), WAIT_MS);

        _boxes->clear();
        LogCapture log;
        QStringList progress;
        bool dialog_shown = false;
        bool finished_box_shown = false;
        // Queued: seen once the page has handled the value.
        auto seen = connect(
            &device(), &MDevice::signalUpdateProgress, this,
            [&](int value) {
                progress << QString::number(value);
                // At 33 % the progress dialog must be on screen showing 33; at 100 % the finished
                // box must be on screen.
                if (value == 33)
                    dialog_shown = _page->progressDialog() && _page->progressDialog()->isVisible() &&
                                   _page->progressDialog()->value() == 33;
                if (value == 100)
                    finished_box_shown =
                        _page->finishedUpdateBox() && _page->finishedUpdateBox()->isVisible();
            },
            Qt::QueuedConnection);
        QSignalSpy startups(&device(), &MDevice::signalStartupFinished);
        QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);

        _page->upgradeOfferBox()->button(QMessageBox::Yes)->click();

        // The Yes pauses the scan and marks the update silent before anything else happens.
        QVERIFY(scan().isPaused());
        QVERIFY(device().deviceInfo().silent_update);
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().title, QStringLiteral("Notification: firmware update"));
        QCOMPARE(
            _boxes->last().text,
            QStringLiteral("The device will reboot into 'update' mode in order to proceed.\nPlease, click "
                           "'Ok' and wait."));
        QVERIFY(_boxes->last().modal);
        // Exactly one reboot frame, with argument 0 and no data, after which the emulator is in
        // its boot loader.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).size(), 1, WAIT_MS);
        const EmuFrame reboot = framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).first();
        QCOMPARE(reboot.header.arg, quint16(0));
        QVERIFY(reboot.data.isEmpty());
        QVERIFY(_emu->lock()->identity().isBootLoader());

        // The instrument restarts: its port goes away.
        port().slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_VERIFY_WITH_TIMEOUT(progress.contains("100"), WAIT_MS);
        // The three steps of the 1025-byte image, and nothing else.
        QCOMPARE(progress, (QStringList{"33", "66", "100"}));
        QVERIFY(dialog_shown);
        QVERIFY(finished_box_shown);
        {
            auto engine = _emu->lock();
            QVERIFY(engine->isUploadComplete());
            QCOMPARE(engine->uploadedImage(), image);
        }

        // Two start-ups from here on: the boot loader's before the upload and the application's
        // after it.
        QTRY_VERIFY_WITH_TIMEOUT(startups.count() == 2 && port().port().isOpen() &&
                                     device().deviceInfo().state == ZData::EDeviceStates::MAINAPP,
                                 WAIT_MS);
        disconnect(seen);
        // The boot loader's version check, the image, and the three requests of the last start-up.
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 5, WAIT_MS);
        QCOMPARE(device().deviceInfo().id, QStringLiteral("1-2-3"));
        QCOMPARE(device().deviceInfo().firmware_version, ZCore::TVersion({1, 2, 4}));
        QCOMPARE(widget<QLabel>("l_sh_device_version")->text(), QStringLiteral("1.2.4"));
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::VNA_HX);

        // The lines must appear in this order but need not be adjacent: each search starts just
        // after the previous match.
        const QStringList lines = log.texts(QtInfoMsg);
        const QStringList expected_order = {
            "PCShDevice << 'update firmware' button was pressed",
            "PCShDevice >> Pausing scan before device reboot...",
            "PCShDevice >> Sending reboot command to device...",
            "PCShDevice >> Flushing SerialPort...",
            "PCShDevice >> scheduling serial reconnect after firmware update for device: 1-2-3",
            "MConnection >> init auto-reconnect for device: 1-2-3",
        };
        int from = 0;
        for (const QString& line : expected_order) {
            const int at = lines.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line));
            from = at + 1;
        }
        // The serial path must not have touched any TCP step.
        QCOMPARE(log.count(QtInfoMsg, "PCShDevice >> TCP"), 0);
        QCOMPARE(log.count(QtInfoMsg, "Closing TCP connection"), 0);
    }

    // Over the TCP bridge the reboot goes out without a reply awaited; the page closes the link and
    // reopens it at the same address, before the upload and after it. A preset switch in between
    // unloads the page: the link's timers run on.
    void tcpRebootAndUpdate()
    {
        const QByteArray image = patternBytes(1025);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update);
        _session.stub().enqueue(ServerStub::ok("1.2.4").late(200), ServerRequest::ActualVersion);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update);
        // The instrument is reached over its HTTP bridge this time.
        QVERIFY(startDevice(CLASSLESS_TYPE, 0, Link::Tcp));
        const QString address = _emu->httpAddress();
        {
            auto engine = _emu->lock();
            engine->setRebootDelayMs(100);
            engine->setAfterUpload(0, 1, 2, 4);
            // Were a reply awaited, its wait would show in the message manager.
            engine->addFault(EmuFault::noReply().forCommand(EmuCmd::REBOOT_TO_UPDATE));
        }
        // The update button is enabled once the version reply is handled; the offer is hidden and
        // the button pressed instead.
        QTRY_VERIFY_WITH_TIMEOUT(updateButton()->isEnabled(), WAIT_MS);
        _page->upgradeOfferBox()->hide();

        LogCapture log;
        QElapsedTimer clock;
        QList<qint64> closed_at;
        QList<qint64> opening_at;
        qint64 finished_at = -1;
        // Each close and each opening attempt of the link is stamped with the time since the
        // click.
        auto closing = connect(&link(), &TcpLink::signalClosed, this, [&] { closed_at << clock.elapsed(); });
        auto opening =
            connect(&link(), &TcpLink::signalOpening, this, [&] { opening_at << clock.elapsed(); });
        auto done = connect(&device(), &MDevice::signalUpdateProgress, this, [&](int value) {
            if (value == 100)
                finished_at = clock.elapsed();
        });
        QSignalSpy startups(&device(), &MDevice::signalStartupFinished);
        QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);

        clock.start();
        updateButton()->click();
        // The reboot frame must go out within two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).size(), 1, 2000);
        const EmuFrame reboot = framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).first();
        QCOMPARE(reboot.header.arg, quint16(0));
        QVERIFY(reboot.data.isEmpty());
        // Right after the send the link is still open and the message manager is not waiting for a
        // reply.
        QVERIFY(link().isOpen());
        QVERIFY(ZData::MDeviceMessage::instance().currentState().state != ZData::DMM::EStates::RECEIVE_REPLY);
        // The page is unloaded and loaded again in the middle of the update; its timers must still
        // close and reopen the link.
        UI::UIConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
        UI::UIConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);

        // The first start-up is the boot loader's.
        QTRY_VERIFY_WITH_TIMEOUT(startups.count() == 1, WAIT_MS);
        QCOMPARE(device().deviceInfo().state, ZData::EDeviceStates::BOOTLOADER);
        QTRY_VERIFY_WITH_TIMEOUT(finished_at >= 0, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(startups.count() == 2, WAIT_MS);
        // Five replies, as in serialUpdateEndToEnd.
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 5, WAIT_MS);
        disconnect(closing);
        disconnect(opening);
        disconnect(done);
        QVERIFY(link().isOpen());
        QCOMPARE(link().address(), address);
        QCOMPARE(device().deviceInfo().state, ZData::EDeviceStates::MAINAPP);
        QCOMPARE(device().deviceInfo().firmware_version, ZCore::TVersion({1, 2, 4}));
        QCOMPARE(_emu->lock()->uploadedImage(), image);
        // The reboot was sent once, though the page was loaded twice meanwhile.
        QCOMPARE(framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).size(), 1);

        // Timers fire no earlier than asked; a little slack for their coarse precision.
        QVERIFY(!closed_at.isEmpty() && !opening_at.isEmpty());
        // The first close comes at least 150 ms after the click, less 10 ms of slack.
        QVERIFY2(closed_at.first() >= 150 - 10, qPrintable(QString::number(closed_at.first())));
        // The first reopening comes at least 300 ms after the first close, less 15 ms.
        QVERIFY2(opening_at.first() - closed_at.first() >= 300 - 15,
                 qPrintable(QString::number(opening_at.first() - closed_at.first())));
        // The last reopening comes at least 50 + 300 ms after the update finished, less 20 ms.
        QVERIFY2(opening_at.last() - finished_at >= 50 + 300 - 20,
                 qPrintable(QString::number(opening_at.last() - finished_at)));

        const QStringList lines = log.texts(QtInfoMsg);
        const QStringList expected_order = {
            "PCShDevice >> Sending reboot command to device...",
            "PCShDevice >> TCP: Sending reboot command without waiting for reply...",
            "PCShDevice >> Closing TCP connection to allow device reboot...",
            "PCShDevice >> Reconnecting to device in bootloader mode via TCP...",
            "PCShDevice >> Update finished, scheduling TCP reconnection...",
            "[PCShDevice] >> Reconnecting to device after update...",
        };
        int from = 0;
        for (const QString& line : expected_order) {
            const int at = lines.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(line));
            from = at + 1;
        }
        // The TCP path must not have taken any serial step.
        QCOMPARE(log.count(QtInfoMsg, "scheduling serial reconnect"), 0);
        QCOMPARE(log.count(QtInfoMsg, "Flushing SerialPort"), 0);
    }

    // An instrument already in its boot loader is updated at once: no reboot, no notice, no pause.
    void bootLoaderDeviceUpdatesAtOnce()
    {
        // A 700-byte image.
        const QByteArray image = patternBytes(700);
        _session.stub().enqueue(ServerStub::ok("1.2.4"), ServerRequest::ActualVersion);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update);
        // State 1 starts the instrument in its boot loader; its start-up brings a single server
        // reply, and the update can begin at once.
        QVERIFY(startDevice(CLASSLESS_TYPE, 1));
        QVERIFY(updateButton()->isEnabled());
        _boxes->clear();
        LogCapture log;
        QSignalSpy progress(&device(), &MDevice::signalUpdateProgress);
        // Made after the page's connection, so it sees the page's answer.
        QList<QColor> when_started;
        auto started = connect(&device(), &MDevice::signalUpdateStarted, this,
                               [&] { when_started << shownColor(updateButton()); });

        updateButton()->click();
        QVERIFY(!updateButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toInt() == 100, WAIT_MS);
        disconnect(started);
        // The update started exactly once, with the update button yellow at that moment.
        QCOMPARE(when_started, QList<QColor>{QColor(Qt::yellow)});
        // The instrument restarts after the upload and its port closes: the update stays a success.
        QTRY_VERIFY_WITH_TIMEOUT(!port().port().isOpen(), WAIT_MS);
        // The closed port does not turn the update into a failure: the button is green and the
        // finished box shown.
        QCOMPARE(shownColor(updateButton()), QColor(Qt::green));
        QVERIFY(_page->finishedUpdateBox()->isVisible());
        // The page waits for the same instrument to come back.
        QVERIFY(log.contains(
            QtInfoMsg, "PCShDevice >> scheduling serial reconnect after firmware update for device: 1-2-3"));
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains(QtInfoMsg, "MConnection >> init auto-reconnect for device: 1-2-3"), WAIT_MS);
        // The connection manager remembers the identifier and keeps waiting for that instrument.
        QCOMPARE(connection().rememberedDeviceId(), QStringLiteral("1-2-3"));
        QVERIFY(connection().keepWaiting());
        QCOMPARE(_emu->lock()->uploadedImage(), image);
        // None of the reboot path ran: no box, no reboot frame, no pause, no silent update.
        QCOMPARE(_boxes->count(), 0);
        QVERIFY(framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).isEmpty());
        QCOMPARE(log.count(QtInfoMsg, "Pausing scan"), 0);
        QCOMPARE(log.count(QtInfoMsg, "Sending reboot command"), 0);
        QVERIFY(!device().deviceInfo().silent_update);
    }

    // No in the offer box starts nothing.
    void offerDeclined()
    {
        _session.stub().enqueue(ServerStub::update(patternBytes(1025)), ServerRequest::Update);
        _session.stub().enqueue(ServerStub::ok("1.2.4").late(200), ServerRequest::ActualVersion);
        QVERIFY(startDevice(CLASSLESS_TYPE, 0));
        QVERIFY(_page->upgradeOfferBox()->isVisible());
        _boxes->clear();
        LogCapture log;
        _page->upgradeOfferBox()->button(QMessageBox::No)->click();
        // A short wait, so anything the No had started would have shown.
        TqsTest::wait(100);
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains(QtDebugMsg, "PCShDevice >> upgrade offer wasn't accepted: 65536"), WAIT_MS);
        QVERIFY(framesOf(*_emu, EmuCmd::REBOOT_TO_UPDATE).isEmpty());
        QVERIFY(!device().deviceInfo().silent_update);
        QCOMPARE(_boxes->count(), 0);
        QVERIFY(CommandQueue::instance().isEmpty());
        // The update button stays enabled after the offer is declined.
        QVERIFY(updateButton()->isEnabled());
    }

    // The port lost during the upload: below 95 % the update failed; from 95 % on the instrument is
    // taken to restart with its new firmware.
    void linkLostDuringUpload_data()
    {
        // The image is chunks * 512 bytes: 17 chunks report 16/17 = 94 % before the last one, and
        // 21 chunks report 20/21 = 95 %.
        QTest::addColumn<int>("chunks");
        QTest::addColumn<int>("lost_at");
        QTest::addColumn<bool>("finished");
        QTest::newRow("94 %") << 17 << 94 << false;
        QTest::newRow("95 %") << 21 << 95 << true;
    }

    void linkLostDuringUpload()
    {
        QFETCH(int, chunks);
        QFETCH(int, lost_at);
        QFETCH(bool, finished);
        _session.stub().enqueue(ServerStub::ok("1.2.4"), ServerRequest::ActualVersion);
        _session.stub().enqueue(ServerStub::update(patternBytes(chunks * 512)), ServerRequest::Update);
        QVERIFY(startDevice(CLASSLESS_TYPE, 1));
        LogCapture log;

        // The page's state right after the port was lost; the defaults are the opposite of what
        // either row expects, so a snapshot that was never filled cannot pass.
        struct Seen {
            bool taken = false;
            QColor update;
            bool progress_visible = true;
            bool finished_box = false;
            bool scanning = false;
            bool auto_reconnect = false;
            bool updating = true;
            int boxes = -1;
        } seen;
        // Only the progress value named by the row loses the port.
        auto lose = connect(&device(), &MDevice::signalUpdateProgress, this, [&, lost_at](int value) {
            if (value != lost_at)
                return;
            // Outside the device manager's call, as a vanished device reports itself.
            QTimer::singleShot(0, this, [&] {
                port().slotErrorOccurred(QSerialPort::ResourceError);
                seen.update = shownColor(updateButton());
                seen.progress_visible = _page->progressDialog()->isVisible();
                seen.finished_box = _page->finishedUpdateBox()->isVisible();
                seen.scanning = scanner().isScanning();
                seen.auto_reconnect = connection().isAutoReconnectEnabled();
                seen.updating = _page->isUpdating();
                seen.boxes = _boxes->count();
                seen.taken = true;
            });
        });
        _boxes->clear();
        updateButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(seen.taken, WAIT_MS);
        disconnect(lose);

        // Green when the update is taken as finished, red when it failed.
        QCOMPARE(seen.update, finished ? QColor(Qt::green) : QColor(Qt::red));
        QVERIFY(!seen.progress_visible);
        QVERIFY(!seen.updating);
        // In both rows the progress dialog is gone, the page is no longer updating, and the device
        // scan runs again.
        QVERIFY(seen.scanning);
        QCOMPARE(seen.finished_box, finished);
        if (finished) {
            QCOMPARE(seen.boxes, 0);
            QVERIFY(seen.auto_reconnect);
            QVERIFY(log.contains(
                QtInfoMsg, "PCShDevice >> Device lost during update at 95%, assuming successful update..."));
            QVERIFY(log.contains(
                QtInfoMsg, "PCShDevice >> resuming device ID scanning after update (assumed successful)..."));
            QCOMPARE(log.count(QtInfoMsg, "after failed update"), 0);
        } else {
            // A failed update brings the scan back, not the automatic reconnection.
            QVERIFY(!seen.auto_reconnect);
            // One failure box, not modal, parented to the main window.
            QCOMPARE(seen.boxes, 1);
            const ZCore::IBoxPresenter::Box box = _boxes->last();
            QCOMPARE(box.title, QStringLiteral("Firmware update failed"));
            QCOMPARE(box.text,
                     QStringLiteral(
                         "Update process was interrupted.\nPlease, check your connection and try again."));
            QVERIFY(!box.modal);
            QCOMPARE(box.parent.data(), _window.get());
            QVERIFY(
                log.contains(QtInfoMsg, "PCShDevice >> resuming device ID scanning after failed update..."));
            QCOMPARE(log.count(QtInfoMsg, "assuming successful update"), 0);
        }
    }

    // A theme change keeps the colours that carry a meaning and moves the normal one to the new
    // palette, on the buttons and in the page's boxes.
    void themeKeepsSignalColours_data()
    {
        // The rows: 0 a newer version offered, 1 a newer version without its file, 2 updates
        // disabled.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("check_before");
        QTest::addColumn<QString>("update_before");
        QTest::newRow("offered") << 0 << "green"
                                 << "default";
        QTest::newRow("file missing") << 1 << "yellow"
                                      << "red";
        QTest::newRow("no update") << 2 << "red"
                                   << "red";
    }

    void themeKeepsSignalColours()
    {
        QFETCH(int, state);
        QFETCH(QString, check_before);
        QFETCH(QString, update_before);
        // A device's start-up ends whatever an earlier update left; then the port closes.
        _page->slotDeviceStartupFinished();
        _page->slotResetDeviceInfo();
        if (state == 1)
            _page->slotFirmwareBinaryMissing();
        if (state == 2)
            _page->slotDisabledUpdate();
        else
            _page->slotGotActualVersion(QStringLiteral("99.0.0"));
        _page->upgradeOfferBox()->hide();
        QCOMPARE(shownColor(checkButton()), colorNamed(check_before));
        QCOMPARE(shownColor(updateButton()), colorNamed(update_before));
        // A colour name resolves the same before and after; only "default" turns into the new
        // theme's default colour.
        const auto after = [this](const QString& before) { return colorNamed(before); };

        // The dark theme: the default colour becomes DARK_BUTTON, and the colours with a meaning
        // stay.
        pickTheme(1);
        QCOMPARE(_page->defaultButtonColor(), DARK_BUTTON);
        QCOMPARE(shownColor(checkButton()), after(check_before));
        QCOMPARE(shownColor(updateButton()), after(update_before));
        // The style sheet the page's boxes take under the dark theme.
        const QString dark_sheet = QStringLiteral(
            "QMessageBox{background-color:#353535;} QLabel{color:#ffffff;} QPushButton{color:#ffffff;}");
        for (QMessageBox* box :
             {_page->upgradeOfferBox(), _page->erasingFirmwareBox(), _page->finishedUpdateBox()}) {
            QCOMPARE(box->styleSheet(), dark_sheet);
            QCOMPARE(box->palette().color(QPalette::Window), DARK_BUTTON);
        }
        QCOMPARE(_page->progressDialog()->palette().color(QPalette::Window), DARK_BUTTON);

        // Back to the light theme: the default colour is again the one read at start.
        pickTheme(0);
        QCOMPARE(_page->defaultButtonColor(), _light_button);
        QCOMPARE(shownColor(checkButton()), after(check_before));
        QCOMPARE(shownColor(updateButton()), after(update_before));
    }
};

QTEST_MAIN(TestPCShDevice)
#include "tst_pcshdevice.moc"
