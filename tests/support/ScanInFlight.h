#pragma once

#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QString>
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
