#pragma once

#include "core/services/abstract/ASDataScan.h"

#include <QObject>
#include <functional>

namespace Controller::Abstract {

// Applies a scan setting between two sweeps: asks the data scan service to rewind after the reply in
// flight (at once when it is paused) and runs the work once, on the next signalFinishedIteration. A
// pending handshake belongs to its owner's current load: cancel drops it, and so does the destructor.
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
        scan->rewindAfterIteration(rewind_args...);
    }

    void cancel()
    {
        QObject::disconnect(_connection);
        _connection = {};
        _work = nullptr;
    }

    bool isPending() const { return bool(_connection); }

private:
    void finish()
    {
        // Dropped before the work runs: the work may start the next sweep, which ends in another
        // signalFinishedIteration.
        const std::function<void()> work = std::move(_work);
        cancel();
        if (work)
            work();
    }

    QMetaObject::Connection _connection;
    std::function<void()> _work;
};

} // namespace Controller::Abstract
