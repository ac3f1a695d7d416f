// The main window's link indicators and device name against the instrument emulator on a
// pseudo-terminal, opened through the serial port.
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "ui/forms/MainWindow.h"

#include "support/InstrumentEmulator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/WidgetLooks.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using TqsTest::InstrumentEmulator;
using WidgetLooks::buttonColourInAllGroups;
using WidgetLooks::showsIcon;
using ZData::DM::SerialPort;

namespace {

constexpr int WAIT_MS = 5000;

// What the connect button and the device name showed at one step of the link's life.
struct Looks {
    bool icon_matches = false;
    QColor colour;
    QString device_name;
};

} // namespace

class TestMainWindowLink : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QVERIFY(ZData::DM::CommandQueue::instance().init());
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(SerialPort::instance().init());
        QVERIFY(ZData::MDevice::instance().init());
        SerialPort::instance().setOpenedDelay(10);
    }

    // Yellow while opening, green when open, green with the model's name after the start-up; a palette
    // change repaints green; a vanished port paints red and disables the pause button.
    void serialSession()
    {
        MainWindow window;
        auto* connect = window.findChild<QPushButton*>("b_connect_device");
        auto* pause = window.findChild<QPushButton*>("b_toggle_scan_pause");
        auto* name = window.findChild<QLabel*>("l_device_name");
        QCOMPARE(name->text(), QStringLiteral("Default"));

        // Connected after the window, so each record sees what the window painted for that signal.
        QList<Looks> seen;
        const auto record = [&](const char* icon) {
            return [&, icon] {
                seen << Looks{showsIcon(connect, QLatin1String(icon)),
                              connect->palette().color(QPalette::Button), name->text()};
            };
        };
        SerialPort& port = SerialPort::instance();
        // The records go with this function's locals.
        QObject recorder;
        QObject::connect(&port, &SerialPort::signalOpening, &recorder, record(":/ui/refresh"));
        QObject::connect(&port, &SerialPort::signalOpened, &recorder, record(":/ui/connected"));
        QObject::connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, &recorder,
                         record(":/ui/connected"));

        InstrumentEmulator emulator(100);
        const QString path = emulator.openPty();
        QVERIFY(!path.isEmpty());
        port.config().port_name = path;
        QVERIFY(port.open(true));
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, WAIT_MS);

        QVERIFY(seen[0].icon_matches);
        QCOMPARE(seen[0].colour, QColor(Qt::yellow));
        QCOMPARE(seen[0].device_name, QStringLiteral("Default"));
        QVERIFY(seen[1].icon_matches);
        QCOMPARE(seen[1].colour, QColor(Qt::green));
        QVERIFY(seen[2].icon_matches);
        QCOMPARE(seen[2].colour, QColor(Qt::green));
        QCOMPARE(seen[2].device_name, QStringLiteral("Tovrek VNA-HX1"));

        ZCore::UtilityModules::UI::setButtonColor(connect, Qt::blue);
        window.setPalette(QPalette(Qt::darkCyan));
        QTRY_VERIFY(buttonColourInAllGroups(connect, Qt::green));
        QVERIFY(showsIcon(connect, ":/ui/connected"));

        window.slotScanPause(false);
        QVERIFY(pause->isEnabled());
        QSignalSpy closed(&port, &SerialPort::signalClosed);
        port.slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        QVERIFY(showsIcon(connect, ":/ui/disconnected"));
        QVERIFY(buttonColourInAllGroups(connect, Qt::red));
        QVERIFY(!pause->isEnabled());
        QVERIFY(buttonColourInAllGroups(pause, Qt::gray));
        // The last model's name stays after the link is gone.
        QCOMPARE(name->text(), QStringLiteral("Tovrek VNA-HX1"));
    }
};

QTEST_MAIN(TestMainWindowLink)
#include "tst_mainwindow_link.moc"
