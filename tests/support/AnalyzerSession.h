#pragma once

// An emulated spectrum analyzer (type 104) connected through the application's device link, over the
// pseudo-terminal or the HTTP bridge, for the spectrum service tests. Builds on TwoPortApp's set-up.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"

#include "support/InstrumentEmulator.h"
#include "support/TwoPortApp.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace TqsTest::AnalyzerSession {

inline ZData::KMO::SKMODataScan& kmoScan()
{
    return ZData::KMO::SKMODataScan::instance();
}

// A new emulator through its start-up with the KMO preset; prepare runs on the engine before the link opens.
[[nodiscard]] inline bool connect(std::unique_ptr<InstrumentEmulator>& emu, bool http,
                                  const std::function<void(EmuEngine&)>& prepare = {})
{
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    emu = std::make_unique<InstrumentEmulator>(104);
    if (prepare)
        prepare(*emu->lock());
    return TwoPortApp::open(*emu, http) &&
           QTest::qWaitFor([&] { return finished.count() == 1; }, TwoPortApp::WAIT_MS) &&
           ZCore::AppConfigurator::instance().activeDeviceClass() == ZData::EDeviceClasses::KMO &&
           kmoScan().isLoaded();
}

// Pauses the scan as the user does (the reply in flight is dropped) and waits until nothing is queued.
[[nodiscard]] inline bool pauseAndIdle()
{
    kmoScan().setUserScanPause(true);
    return TwoPortApp::waitForIdleQueue();
}

// Starts a through calibration as the generator page does: the first range rewound after the iteration,
// then the recording of its next sweep.
inline void startThroughCalibration()
{
    auto once = std::make_shared<QMetaObject::Connection>();
    *once =
        QObject::connect(&kmoScan(), &ZData::KMO::SKMODataScan::signalFinishedIteration, &kmoScan(), [once] {
            QObject::disconnect(*once);
            ZData::KMO::SKMOCalibration::instance().setupCalibration();
        });
    kmoScan().rewindAfterIteration(ZData::KMO::EKMORangeNo::FIRST);
}

} // namespace TqsTest::AnalyzerSession
