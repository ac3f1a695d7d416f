#pragma once

#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

namespace TqsTest {

// Helpers for the scan request loop of every mode: whether the next request is out while a handler of the
// application still runs, and whether stored points belong to the grid of the sweep.

// The request at the head of the command queue is written and its reply awaited: what a handler of the
// application sees once the next request has gone out to the port.
inline bool requestOut(quint16 cmd)
{
    const ZData::DM::CommandQueueElem* head = ZData::DM::CommandQueue::instance().currentProcess();
    return head && head->header.cmd == cmd && ZData::MDeviceMessage::instance().isWaitingForReply();
}

// Where the next scan request stands when a slice is announced and when the charts would draw it, a turn of
// the event loop later: out at both, at the end of a pass too while nothing decides there (no calibration
// measured, no step waiting for the end of the iteration).
class SliceRequestOrder : public QObject {
public:
    // A slice was stored; ends_pass: it was the last of its pass.
    void stored(bool ends_pass) { _ends_pass = ends_pass; }
    bool endsPass() const { return _ends_pass; }

    // The slice stored last is announced, the scan running.
    void announced(quint16 cmd)
    {
        const bool ends_pass = _ends_pass;
        const int slice = ++_announced;
        if (ends_pass)
            ++_pass_ends;
        if (!requestOut(cmd))
            _misordered << QStringLiteral("slice %1 (%2): the next request is not out at the announcement")
                               .arg(slice)
                               .arg(ends_pass ? "the end of a pass" : "inside a pass");
        QTimer::singleShot(0, this, [this, cmd, slice] {
            if (!requestOut(cmd))
                _misordered
                    << QStringLiteral("slice %1: the next request is not out at the drawing").arg(slice);
        });
    }

    int passEnds() const { return _pass_ends; }
    // What came in another order, in words; empty when all was in order.
    QStringList misordered() const { return _misordered; }

private:
    bool _ends_pass = false;
    int _announced = 0;
    int _pass_ends = 0;
    QStringList _misordered;
};

// The first point that is not at the grid frequency of its index within start .. stop of the range, in
// words; empty when every point is.
inline QString offGridPoint(const QVector<ZData::TScanPoint>& points, const ZData::DS::ARangeSliced& range)
{
    const double start = range.getStartFreq().hz();
    const double stop = range.getStopFreq().hz();
    for (int i = 0; i < points.size(); ++i) {
        const quint64 hz = points.at(i).frequency;
        if (hz != range.frequencyAt(quint32(i)) || double(hz) < start - 1.0 || double(hz) > stop + 1.0)
            return QStringLiteral("point %1 at %2 Hz, the grid of %3 .. %4 Hz with %5 points has it at %6 Hz")
                .arg(i)
                .arg(hz)
                .arg(start, 0, 'f', 0)
                .arg(stop, 0, 'f', 0)
                .arg(range.getPoints())
                .arg(range.frequencyAt(quint32(i)));
    }
    return {};
}

} // namespace TqsTest
