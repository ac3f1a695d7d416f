/*
 * Keeps the pause flag and the scan loop check shared by the data scan services: both pause
 * setters go through applyPause, which calls the derived slotStop or slotStart only when the flag
 * actually changes.
 */
#include "core/services/abstract/ASDataScan.h"
#include "core/common/Utility.h"

#include <QDebug>

namespace ZData::Abstract {

ASDataScan::ASDataScan(QObject* parent) : QObject(parent) {}

void ASDataScan::setScanPause(bool is_paused, bool emit_signal)
{
    applyPause(is_paused);
    if (emit_signal)
        emit signalScanPause(is_paused);
}

void ASDataScan::setUserScanPause(bool is_paused)
{
    applyPause(is_paused);
    emit signalUserScanPause(is_paused);
}

void ASDataScan::applyPause(bool is_paused)
{
    const bool changed = is_paused != _paused;
    // Stored first, so that slotStart sees the service running.
    _paused = is_paused;
    if (!changed)
        return;
    if (is_paused)
        slotStop();
    else
        slotStart();
}

// The flag is read after each emission, so a pause set by a handler of that signal stops the loop;
// paused at the end of a pass, neither the next-iteration nor the finished-iteration signal is
// emitted.
bool ASDataScan::continueScanLoop(bool pass_completed)
{
    if (pass_completed) {
        emit signalProcessedLastSlice();
        if (_paused) {
            ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> break scan loop"));
            return false;
        }
    }
    emit signalPreparingNextIteration();
    if (_paused) {
        announceFinishedIteration();
        return false;
    }
    return true;
}

void ASDataScan::announceFinishedIteration()
{
    emit signalFinishedIteration();
}

} // namespace ZData::Abstract
