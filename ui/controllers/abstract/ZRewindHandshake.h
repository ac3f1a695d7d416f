#pragma once

#include "core/services/abstract/ASQueuedDataScan.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace Controller::Abstract {

// Applies a scan setting between two sweeps: asks the data scan service to rewind after the reply in
// flight (at once when it is paused) and runs the work once, on the next signalFinishedIteration. A
// pending handshake belongs to its owner's current load: cancel drops it with the rewind it asked for,
// and so does the destructor.
class ZRewindHandshake {
public:
    ZRewindHandshake() = default;
    ~ZRewindHandshake() { cancel(); }
    ZRewindHandshake(const ZRewindHandshake&) = delete;
    ZRewindHandshake& operator=(const ZRewindHandshake&) = delete;

    // Scan is a data scan service with rewindAfterIteration, which gets rewind_args (the spectrum scan
    // takes the range to rewind); context bounds the life of the handler.
    template <typename Scan, typename... RewindArgs>
    void start(Scan* scan, QObject* context, std::function<void()> work, RewindArgs... rewind_args)
    {
        cancel();
        if (!scan)
            return;
        _work = std::move(work);
        _connection = QObject::connect(scan, &ZData::Abstract::ASDataScan::signalFinishedIteration, context,
                                       [this] { finish(); });
        // 0 when the scan was paused: the rewind ran and the work with it, perhaps starting another
        // handshake on this one, whose rewind is kept.
        if (const ZData::Abstract::ASQueuedDataScan::StepId step =
                scan->rewindAfterIteration(rewind_args...)) {
            _scan = scan;
            _step = step;
        }
    }

    void cancel()
    {
        QObject::disconnect(_connection);
        _connection = {};
        _work = nullptr;
        // Left in the scan, the rewind would pause a later pass with nobody waiting for its end.
        if (_scan && _step != 0)
            _scan->dropPendingStep(_step);
        _scan.clear();
        _step = 0;
    }

    bool isPending() const { return bool(_connection); }

private:
    void finish()
    {
        // Dropped before the work runs: the work may start the next sweep, which ends in another
        // signalFinishedIteration. The rewind has run by now, or went with this end of the iteration.
        const std::function<void()> work = std::move(_work);
        cancel();
        if (work)
            work();
    }

    QMetaObject::Connection _connection;
    std::function<void()> _work;
    // The rewind asked for while the scan ran; 0 when it ran at once.
    QPointer<ZData::Abstract::ASQueuedDataScan> _scan;
    ZData::Abstract::ASQueuedDataScan::StepId _step = 0;
};

} // namespace Controller::Abstract
