#pragma once

// The vector modes' process indicator word across pauses: the user's pause button, the service's own pauses
// (a rewind, CW mode, the end of a standard's pass), calibrations and the link's end. Rows played on the
// signals alone, and rows played in the real window against the emulator.
#include "EmuDut.h"
#include "EventWait.h"
#include "InstrumentEmulator.h"
#include "LinkEnds.h"
#include "PageChoiceRows.h"
#include "PausedChangeRows.h"
#include "TwoPortSession.h"

#include "core/services/abstract/ASCalibration.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "ui/components/AProcessIndicator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace TqsTest::ProcessWords {

// The words the label shows, each change once, looked at after every signal that may change it.
class WordLog {
public:
    WordLog(const QLabel& label, ZData::Abstract::ASweepDataScan& scan,
            ZData::Abstract::ASCalibration& calibration)
        : _label(label)
    {
        using ZData::Abstract::ASDataScan;
        using ZData::Abstract::ASQueuedDataScan;
        using ZData::Abstract::ASweepDataScan;
        record();
        const auto look = [this] { record(); };
        QObject::connect(&scan, &ASDataScan::signalScanPause, &_context, look);
        QObject::connect(&scan, &ASDataScan::signalUserScanPause, &_context, look);
        QObject::connect(&scan, &ASDataScan::signalProcessedLastSlice, &_context, look);
        QObject::connect(&scan, &ASDataScan::signalFinishedIteration, &_context, look);
        QObject::connect(&scan, &ASweepDataScan::signalReportScanProgress, &_context, look);
        QObject::connect(&scan, &ASQueuedDataScan::signalChangedUseCWMode, &_context, look);
        QObject::connect(&calibration, &ZData::Abstract::ASCalibration::signalStartedCalibration, &_context,
                         look);
        QObject::connect(&calibration, &ZData::Abstract::ASCalibration::signalFinishedCalibration, &_context,
                         look);
    }

    const QStringList& words() const { return _words; }

private:
    void record()
    {
        if (_words.isEmpty() || _words.last() != _label.text())
            _words << _label.text();
    }

    const QLabel& _label;
    QObject _context;
    QStringList _words;
};

// ---- on the signals alone ----

// The columns "steps" (what the services announce, in order) and "words" (the word after each step).
inline void addSignalRows()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("a change resumes the sweep the user paused")
        << QStringList{"user pause", "system pause", "system resume", "user pause"}
        << QStringList{"Idle", "Idle", "Scanning", "Idle"};
    QTest::newRow("a rewind while scanning") << QStringList{"user resume", "system pause", "system resume"}
                                             << QStringList{"Scanning", "Scanning", "Scanning"};
    QTest::newRow("a standard's pass after the user's pause")
        << QStringList{"user pause",    "system pause", "calibration start",
                       "system resume", "system pause", "calibration end"}
        << QStringList{"Idle", "Idle", "Calibrating", "Calibrating", "Calibrating", "Scanning"};
    QTest::newRow("a calibration read after the user's pause")
        << QStringList{"user pause", "calibration read", "calibration start", "system resume",
                       "calibration end"}
        << QStringList{"Idle", "Requesting calib", "Requesting calib", "Requesting calib", "Scanning"};
    QTest::newRow("CW mode after the user's pause")
        << QStringList{"user pause", "CW on", "system pause", "system resume", "CW off", "system resume"}
        << QStringList{"Idle", "Generator", "Generator", "Generator", "Scanning", "Scanning"};
    QTest::newRow("the link's end is not the user's pause")
        << QStringList{"user pause", "link end", "system resume", "user resume"}
        << QStringList{"Idle", "Idle", "Idle", "Scanning"};
}

// The word the label shows after each step; "unknown step" for a step not named above. Calib: the mode's
// calibration service, whose transfer announces the read of a calibration.
template <typename Calib>
QStringList play(const QLabel& label, ZData::Abstract::ASweepDataScan& scan, Calib& calibration,
                 const QStringList& steps)
{
    QStringList words;
    for (const QString& step : steps) {
        if (step == "user pause" || step == "user resume")
            emit scan.signalUserScanPause(step == "user pause");
        else if (step == "system pause" || step == "system resume")
            emit scan.signalScanPause(step == "system pause");
        else if (step == "calibration start")
            emit calibration.signalStartedCalibration();
        else if (step == "calibration end")
            emit calibration.signalFinishedCalibration();
        else if (step == "calibration read")
            emit calibration.getCalibTransfer()->signalInitRequestCalibData();
        else if (step == "CW on" || step == "CW off")
            emit scan.signalChangedUseCWMode(step == "CW on");
        else if (step == "link end")
            LinkEnds::end(LinkEnds::SERIAL_CLOSED);
        else
            return words << QStringLiteral("unknown step");
        words << label.text();
    }
    return words;
}

// ---- in the window against the emulator ----

// The columns "action" (a point count or bandwidth chosen on the scan page, or the open standard measured
// on the calibration page), "user_paused" (the window's pause button pressed before it) and "words".
inline void addWindowRows()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("user_paused");
    QTest::addColumn<QStringList>("words");
    for (const QString action : {"points", "bandwidth"}) {
        QTest::newRow(qPrintable(action + QStringLiteral(", running")))
            << action << false << QStringList{"Scanning", "Idle"};
        QTest::newRow(qPrintable(action + QStringLiteral(", paused by the user")))
            << action << true << QStringList{"Scanning", "Idle", "Scanning", "Idle"};
    }
    QTest::newRow("standard, running")
        << QStringLiteral("standard") << false << QStringList{"Scanning", "Calibrating", "Scanning", "Idle"};
    QTest::newRow("standard, paused by the user")
        << QStringLiteral("standard") << true
        << QStringList{"Scanning", "Idle", "Calibrating", "Scanning", "Idle"};
}

// The row of addWindowRows in the mode's window, the sweep running (the window's file and standard checks are
// not used): its pause and action; then the sweep runs on through the end of a pass, and the window's pause
// button pauses it. The words the indicator showed from the start are the row's.
inline void playInWindow(const PausedChange::TVectorWindow& w, int wait_ms)
{
    QFETCH(QString, action);
    QFETCH(bool, user_paused);
    QFETCH(QStringList, words);
    auto* indicator = w.window.findChild<Ui::Components::AProcessIndicator*>();
    auto* pause = w.window.findChild<QAbstractButton*>(QStringLiteral("b_toggle_scan_pause"));
    auto* points = w.widget<QComboBox>(QStringLiteral("comb_%1_scan_points"));
    auto* band = w.widget<QComboBox>(QStringLiteral("comb_%1_scan_band"));
    auto* open = w.widget<QAbstractButton>(QStringLiteral("b_%1_calib_do_open"));
    const ZData::DS::ARangeSliced* range = w.scan.getRangeSliced();
    QVERIFY(indicator && pause && points && band && open && range);
    QVERIFY(band->count() >= 2);
    // Running as the end of a calibration leaves it, announced: the pause button is usable.
    w.scan.setScanPause(false, true);
    QVERIFY(PageChoice::sweepGoesOn(w.emu, w.scan, wait_ms));
    const WordLog log(*indicator->stateLabel(), w.scan, w.calibration);

    if (user_paused) {
        QTest::mouseClick(pause, Qt::LeftButton);
        QVERIFY(w.scan.isPaused());
        QVERIFY(TwoPortSession::waitForIdleQueue());
    }
    QSignalSpy finished(&w.calibration, &ZData::Abstract::ASCalibration::signalFinishedCalibration);
    if (action == "points") {
        points->setCurrentText(QString::number(range->getPoints() == 500 ? 1000 : 500));
        QTRY_VERIFY_WITH_TIMEOUT(points->isEnabled(), wait_ms);
    } else if (action == "bandwidth") {
        band->setCurrentIndex(band->currentIndex() == 0 ? 1 : 0);
        QTRY_VERIFY_WITH_TIMEOUT(band->isEnabled(), wait_ms);
    } else {
        w.emu.lock()->dut().attachStandard(EmuStandard::Open);
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, wait_ms);
    }
    QSignalSpy passes(&w.scan, &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
    QVERIFY(PageChoice::sweepGoesOn(w.emu, w.scan, wait_ms));
    QTRY_VERIFY_WITH_TIMEOUT(passes.count() >= 1, wait_ms);
    QVERIFY(!w.scan.isPaused());

    QTest::mouseClick(pause, Qt::LeftButton);
    QVERIFY(w.scan.isPaused());
    QCOMPARE(log.words().join(QStringLiteral(" > ")), words.join(QStringLiteral(" > ")));
}

} // namespace TqsTest::ProcessWords
