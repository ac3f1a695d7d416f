// The vector modes' process indicators on a running sweep against the instrument emulator, over the
// pseudo-terminal and the HTTP bridge: the user's disconnect mid-sweep, as the device connector asks it.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "ui/components/HX/HXProcessIndicator.h"
#include "ui/components/TQ/TQProcessIndicator.h"

#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"
#include "support/TwoPortSession.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using TqsTest::InstrumentEmulator;
using Ui::Components::AProcessIndicator;
using ZData::EDeviceClasses;

namespace {

constexpr int WAIT_MS = TqsTest::TwoPortSession::WAIT_MS;
// Slices reported before the disconnect is asked: the bar then stands above one slice's worth.
constexpr int SLICES_BEFORE_DISCONNECT = 3;

struct Mode {
    quint16 emulator_type;
    EDeviceClasses device_class;
};

const Mode TWO_PORT{100, EDeviceClasses::VNA_HX};
const Mode REFLECTOMETER{8, EDeviceClasses::VNA_TQ};

// The mode's indicator on its loaded services, with the data scan service it listens to.
struct Watched {
    std::unique_ptr<AProcessIndicator> indicator;
    ZData::Abstract::ASweepDataScan* scan = nullptr;
};

Watched watch(EDeviceClasses device_class, QWidget* parent)
{
    if (device_class == EDeviceClasses::VNA_HX) {
        auto& scan = ZData::HX::SHXDataScan::instance();
        return {std::make_unique<Ui::Components::HX::HXProcessIndicator>(
                    &ZData::HX::SHXCalibration::instance(), &scan, parent),
                &scan};
    }
    auto& scan = ZData::TQ::STQDataScan::instance();
    return {std::make_unique<Ui::Components::TQ::TQProcessIndicator>(&ZData::TQ::STQCalibration::instance(),
                                                                     &scan, parent),
            &scan};
}

} // namespace

class TestProcessIndicatorLink : public QObject {
    Q_OBJECT

    QTemporaryDir _data;

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TqsTest::TwoPortSession::initManagers(_data.path()));
        ZCore::LM::TranslateRegistry::instance().slotRetranslate();
        ZData::HX::SHXCalibration::instance().setDataDir(_data.filePath("calibs"));
        ZData::TQ::STQCalibration::instance().setDataDir(_data.filePath("calibs"));
        ZData::DM::TcpLink::instance().setOpenedDelay(10);
    }

    void cleanup()
    {
        TqsTest::TwoPortApp::close();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZData::DM::CommandQueue::instance().clear();
        QVERIFY(QDir(_data.filePath("profiles")).removeRecursively());
        QVERIFY(QDir(_data.filePath("calibs")).removeRecursively());
    }

    void disconnectMidSweep_data()
    {
        QTest::addColumn<quint16>("emulator_type");
        QTest::addColumn<int>("device_class");
        QTest::addColumn<bool>("http");
        QTest::newRow("two-port, serial") << TWO_PORT.emulator_type << int(TWO_PORT.device_class) << false;
        QTest::newRow("two-port, TCP") << TWO_PORT.emulator_type << int(TWO_PORT.device_class) << true;
        QTest::newRow("reflectometer, serial")
            << REFLECTOMETER.emulator_type << int(REFLECTOMETER.device_class) << false;
        QTest::newRow("reflectometer, TCP")
            << REFLECTOMETER.emulator_type << int(REFLECTOMETER.device_class) << true;
    }

    // The disconnect goes in front of the queue while a slice is asked for; its reply ends the element and
    // the disconnect runs. The bar keeps the value of the last slice received before, "Idle" shows, and no
    // progress of a pass that will not run is reported.
    void disconnectMidSweep()
    {
        QFETCH(quint16, emulator_type);
        QFETCH(int, device_class);
        QFETCH(bool, http);

        // Loading the class's services here lets the indicator connect to them before the link opens.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses(device_class));
        QWidget window;
        Watched watched = watch(EDeviceClasses(device_class), &window);
        QProgressBar* bar = watched.indicator->progressBar();

        int reports = 0;
        int last_value = -1;
        bool closed = false;
        int reports_after_close = 0;
        QObject recorder;
        QObject::connect(watched.scan, &ZData::Abstract::ASweepDataScan::signalReportScanProgress, &recorder,
                         [&](ushort) {
                             if (closed) {
                                 ++reports_after_close;
                                 return;
                             }
                             last_value = bar->value();
                             if (++reports == SLICES_BEFORE_DISCONNECT)
                                 ZData::MDevice::instance().requestDisconnect();
                         });
        QObject::connect(&ZData::MDevice::instance(), &ZData::MDevice::signalLinkClosed, &recorder,
                         [&] { closed = true; });

        InstrumentEmulator emulator(emulator_type);
        QVERIFY(TqsTest::TwoPortApp::open(emulator, http));
        QVERIFY(TqsTest::waitFor([&] { return closed; }, WAIT_MS));
        TqsTest::wait(200);

        const ZData::DS::ARangeSliced* range = watched.scan->getRangeSliced();
        QVERIFY(range);
        QVERIFY2(range->getSlicesCount() > SLICES_BEFORE_DISCONNECT, "the sweep needs more slices");
        QCOMPARE(reports_after_close, 0);
        QCOMPARE(last_value, SLICES_BEFORE_DISCONNECT * 100 / range->getSlicesCount());
        QCOMPARE(bar->value(), last_value);
        QCOMPARE(watched.indicator->state(), qint16(AProcessIndicator::IDLE));
        QCOMPARE(watched.indicator->stateLabel()->text(), QStringLiteral("Idle"));
    }
};

QTEST_MAIN(TestProcessIndicatorLink)
#include "tst_processindicatorlink.moc"
