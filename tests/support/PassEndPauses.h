#pragma once

#include "core/services/abstract/ASDataScan.h"

#include "EmuFrame.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace TqsTest {

// Pauses a data scan at the end of each of its passes the way the application does there: as a finished
// standard (paused from the announcement of the pass's last slice, resumed a turn of the event loop later,
// as the finished calibration resumes it) or as a rewind asked for from that announcement (resumed on the
// finished iteration, as a page applies its change). Counts the pauses.
class PassEndPauses : public QObject {
public:
    // ends_pass: the slice last stored was the last of its pass (the end flag of a range stays set after its
    // first pass). rewind: the mode's rewindAfterIteration; empty for the finished standard.
    PassEndPauses(ZData::Abstract::ASDataScan& scan, std::function<bool()> ends_pass,
                  std::function<void()> rewind)
    {
        using Scan = ZData::Abstract::ASDataScan;
        connect(&scan, &Scan::signalProcessedLastSlice, this, [this, &scan, ends_pass, rewind] {
            if (_stopped || !ends_pass())
                return;
            ++_pauses;
            if (rewind) {
                rewind();
                return;
            }
            scan.setScanPause(true, true);
            resumeLater(scan);
        });
        if (rewind)
            connect(&scan, &Scan::signalFinishedIteration, this, [this, &scan] { resumeLater(scan); });
    }

    int count() const { return _pauses; }
    // No further pause, and no resume still to come: the test's own pause holds.
    void stop() { _stopped = true; }

private:
    void resumeLater(ZData::Abstract::ASDataScan& scan)
    {
        QTimer::singleShot(0, this, [this, &scan] {
            if (!_stopped)
                scan.setScanPause(false, true);
        });
    }

    int _pauses = 0;
    bool _stopped = false;
};

// The rows of the pauses at a pass end: a finished standard and a rewind (column "rewind").
inline void addPassEndPauseRows()
{
    QTest::addColumn<bool>("rewind");
    QTest::newRow("finished standard") << false;
    QTest::newRow("rewind") << true;
}

// The scan requests that are not the slices of a pass in turn, in words: the first `slices` requests differ
// from each other and every later one repeats the request of its place in the pass.
inline QStringList slicesOutOfTurn(const QList<EmuFrame>& sent, int slices)
{
    QStringList out;
    for (int k = 1; k < slices && k < sent.size(); ++k)
        for (int j = 0; j < k; ++j)
            if (sent[k].data == sent[j].data)
                out << QStringLiteral("request %1 asks for slice %2 again").arg(k).arg(j);
    for (int k = slices; k < sent.size(); ++k)
        if (sent[k].data != sent[k % slices].data)
            out << QStringLiteral("request %1 is not slice %2 of its pass").arg(k).arg(k % slices);
    return out;
}

} // namespace TqsTest
