#pragma once

#include "core/services/abstract/AService.h"

#include <QObject>

namespace ZData::Abstract {

// Role interface of the data scan services. A service is born paused; the system and the user
// pause and resume it through the same start/stop slots.
class ASDataScan : public QObject, public ZCore::Abstract::AService {
    Q_OBJECT

public:
    explicit ASDataScan(QObject* parent = nullptr);

    bool isPaused() const { return _paused; }
    // System pause or resume; the signal carries the new flag, changed or not, when asked for.
    void setScanPause(bool is_paused, bool emit_signal);
    // Pause or resume asked by the user; always announced.
    void setUserScanPause(bool is_paused);

signals:
    void signalProcessedScanData();
    void signalScanPause(bool is_paused);
    void signalUserScanPause(bool is_paused);
    void signalProcessedLastSlice();
    void signalPreparingNextIteration();
    void signalFinishedIteration();

public slots:
    virtual void slotStart() = 0;
    virtual void slotStop() = 0;
    virtual void slotResetScan() = 0;

protected:
    // Scan loop check after a processed reply. Returns true when the caller must queue the next
    // request; false when the loop stops because the service is paused.
    bool continueScanLoop(bool pass_completed);
    // Emits signalFinishedIteration; every end of an iteration the service announces goes through here.
    virtual void announceFinishedIteration();

private:
    void applyPause(bool is_paused);

    bool _paused = true;
};

} // namespace ZData::Abstract
