#pragma once

// The vector modes' process indicator word across pauses: the user's pause button, the service's own pauses
// (a rewind, CW mode, the end of a standard's pass), calibrations and the link's end, played on the signals.
#include "LinkEnds.h"

#include "core/services/abstract/ASweepDataScan.h"

#include <QLabel>
#include <QStringList>
#include <QTest>

namespace TqsTest::ProcessWords {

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

} // namespace TqsTest::ProcessWords
