#pragma once

#include "EventWait.h"
#include "InstrumentEmulator.h"
#include "TwoPortSession.h"

#include "core/services/abstract/ASDataScan.h"

#include <QTest>

namespace TqsTest::PageChoice {

// The column "standard": the user measures a standard from the calibration page, or loads a file there.
inline void addRows()
{
    QTest::addColumn<bool>("standard");
    QTest::newRow("standard measured") << true;
    QTest::newRow("calibration file loaded") << false;
}

// The sweep goes on: the emulator is asked for four more slices and the scan is not paused.
[[nodiscard]] inline bool sweepGoesOn(const InstrumentEmulator& emu, const ZData::Abstract::ASDataScan& scan,
                                      int wait_ms)
{
    const int asked = TwoPortSession::scanRequestCount(emu);
    return waitFor([&] { return TwoPortSession::scanRequestCount(emu) >= asked + 4; }, wait_ms) &&
           !scan.isPaused();
}

} // namespace TqsTest::PageChoice
