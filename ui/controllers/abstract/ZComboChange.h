#pragma once

#include "ui/controllers/abstract/ZRewindHandshake.h"

#include <QComboBox>
#include <QPointer>

namespace Controller::Abstract {

// A combo's choice applied between two iterations of the scan: the combo is disabled until the scan has
// finished its iteration, then the work runs, the scan resumes (also when it was paused) and the combo is
// enabled again. A cancelled change gives the combo back without running the work.
class ZComboChange {
public:
    ZComboChange() = default;
    ~ZComboChange() { cancel(); }
    ZComboChange(const ZComboChange&) = delete;
    ZComboChange& operator=(const ZComboChange&) = delete;

    template <typename Scan, typename... RewindArgs>
    void start(Scan* scan, QObject* context, QComboBox* combo, std::function<void()> work,
               RewindArgs... rewind_args)
    {
        cancel();
        if (!scan || !combo)
            return;
        _combo = combo;
        combo->setEnabled(false);
        _handshake.start(
            scan, context,
            [this, scan, work = std::move(work)] {
                if (work)
                    work();
                scan->setScanPause(false, true);
                release();
            },
            rewind_args...);
    }

    void cancel()
    {
        if (!_handshake.isPending())
            return;
        _handshake.cancel();
        release();
    }

    bool isPending() const { return _handshake.isPending(); }

private:
    void release()
    {
        if (_combo)
            _combo->setEnabled(true);
        _combo = nullptr;
    }

    ZRewindHandshake _handshake;
    QPointer<QComboBox> _combo;
};

} // namespace Controller::Abstract
