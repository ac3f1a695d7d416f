#pragma once

// A change that waits for the end of the slice in flight, the window's pause button pressed before that
// slice returns, and then an operation that ends the iteration at once (a standard, a through, another
// change): the rows of the calibration and generator pages' tests, and the checks that the sweep goes on
// and the window's pause button still works.
#include "EmuCommands.h"
#include "EmuDut.h"
#include "EmuFault.h"
#include "EventWait.h"
#include "InstrumentEmulator.h"
#include "MeasuredStandard.h"
#include "PageChoiceRows.h"
#include "TwoPortSession.h"

#include "core/services/abstract/ASVectorCalibration.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace TqsTest::PausedChange {

// Every slice reply waits this long: the user's clicks fall within one slice.
constexpr int LATE_REPLY_MS = 300;

// Every scan reply comes late from now on, and a request is out.
[[nodiscard]] inline bool lateSlices(InstrumentEmulator& emu, int wait_ms)
{
    emu.lock()->addFault(EmuFault::late(LATE_REPLY_MS).forCommand(EmuCmd::GET_SCAN_DATA).repeat(-1));
    const int asked = TwoPortSession::scanRequestCount(emu);
    return waitFor([&] { return TwoPortSession::scanRequestCount(emu) > asked; }, wait_ms);
}

// The window's pause button is enabled, pauses the scan and resumes it; what differs, empty when nothing.
inline QString pauseButtonProblem(QWidget& window, const ZData::Abstract::ASDataScan& scan)
{
    auto* pause = window.findChild<QAbstractButton*>(QStringLiteral("b_toggle_scan_pause"));
    if (!pause)
        return QStringLiteral("no pause button");
    if (!pause->isEnabled())
        return QStringLiteral("pause button disabled");
    QTest::mouseClick(pause, Qt::LeftButton);
    if (!scan.isPaused())
        return QStringLiteral("the pause button did not pause");
    if (!pause->isEnabled())
        return QStringLiteral("pause button disabled while paused");
    QTest::mouseClick(pause, Qt::LeftButton);
    if (scan.isPaused())
        return QStringLiteral("the pause button did not resume");
    return {};
}

// The columns "change" (the scan page's point count or bandwidth, or a calibration file loaded on the
// calibration page, each made while the sweep runs) and "paused" (the window's pause button pressed
// before the slice in flight returns; without it, the control rows).
inline void addVectorRows()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("paused");
    for (const QString change : {"points", "bandwidth", "file"}) {
        QTest::newRow(qPrintable(change + QStringLiteral(", paused, open"))) << change << true;
        QTest::newRow(qPrintable(change + QStringLiteral(", open while running"))) << change << false;
    }
}

// One vector mode's window against the emulator, the calibration page open and the sweep running.
struct TVectorWindow {
    QWidget& window;
    // "hx" or "tq": the infix of the pages' widget names.
    QString mode;
    ZData::Abstract::ASweepDataScan& scan;
    ZData::Abstract::ASVectorCalibration& calibration;
    InstrumentEmulator& emu;
    // Loads the file through the calibration page's open dialog.
    std::function<void(const QString&)> loadFile;
    // Where the open standard as measured differs from the device under test; empty when nowhere.
    std::function<QString()> openMismatch;
    // Where the calibration in force comes from, as the page shows it.
    std::function<QString()> activeSource;

    template <typename W> W* widget(const QString& name) const
    {
        return window.findChild<W*>(name.arg(mode));
    }
};

// The row's change while the sweep runs, the pause (when the row asks for it), then the open standard
// from the calibration page. The change is in force when the standard starts, the standard's pass runs
// to its end and matches the device under test, the sweep goes on and the pause button works. file: a
// calibration file to load, named as the page shows it.
inline void changePauseAndMeasure(const TVectorWindow& w, const QString& change, bool paused,
                                  const QString& file, int wait_ms)
{
    const ZData::DS::ARangeSliced* range = w.scan.getRangeSliced();
    QVERIFY(range);
    auto* points = w.widget<QComboBox>(QStringLiteral("comb_%1_scan_points"));
    auto* band = w.widget<QComboBox>(QStringLiteral("comb_%1_scan_band"));
    auto* open = w.widget<QAbstractButton>(QStringLiteral("b_%1_calib_do_open"));
    auto* pause = w.window.findChild<QAbstractButton*>(QStringLiteral("b_toggle_scan_pause"));
    QVERIFY(points && band && open && pause);
    QVERIFY(band->count() >= 2);
    const quint32 new_points = range->getPoints() == 500 ? 1000 : 500;
    const int new_band = w.calibration.getBandwidthIdx() == 0 ? 1 : 0;

    // What is in force when the standard starts.
    quint32 points_at_start = 0;
    int band_at_start = -1;
    QString source_at_start;
    QObject probe;
    QObject::connect(&w.calibration, &ZData::Abstract::ASCalibration::signalStartedCalibration, &probe, [&] {
        points_at_start = range->getPoints();
        band_at_start = w.calibration.getBandwidthIdx();
        source_at_start = w.activeSource();
    });
    QSignalSpy types(&w.calibration, &ZData::Abstract::ASVectorCalibration::signalFinishedCalibType);
    // Running as the end of a calibration leaves it, announced: the pause button is usable.
    w.scan.setScanPause(false, true);
    QVERIFY(pause->isEnabled());
    QVERIFY(lateSlices(w.emu, wait_ms));
    QComboBox* changed = change == "points" ? points : change == "bandwidth" ? band : nullptr;
    if (change == "points")
        points->setCurrentText(QString::number(new_points));
    else if (change == "bandwidth")
        band->setCurrentIndex(new_band);
    else
        w.loadFile(file);
    QVERIFY(!changed || !changed->isEnabled());
    if (paused) {
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(w.scan.isPaused());
    }
    w.emu.lock()->dut().attachStandard(EmuStandard::Open);
    QTest::mouseClick(open, Qt::LeftButton);
    w.emu.lock()->clearFaults();

    QTRY_COMPARE_WITH_TIMEOUT(types.count(), 1, wait_ms);
    QCOMPARE(open->palette().color(QPalette::Button), QColor(Qt::green));
    if (change == "points")
        QCOMPARE(points_at_start, new_points);
    else if (change == "bandwidth")
        QCOMPARE(band_at_start, new_band);
    else
        QCOMPARE(source_at_start, QFileInfo(file).fileName());
    QVERIFY(!changed || changed->isEnabled());
    QCOMPARE(w.openMismatch(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!w.calibration.isMeasuringStandard() && !w.scan.isPaused(), wait_ms);
    QVERIFY(PageChoice::sweepGoesOn(w.emu, w.scan, wait_ms));
    QCOMPARE(pauseButtonProblem(w.window, w.scan), QString());
}

} // namespace TqsTest::PausedChange
