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

// Pauses a data scan at the end of its passes the ways the application does there, and counts the pauses:
// - a finished standard: the calibration service measures a standard over a pass, pauses the scan at its
//   end and resumes it on its finish; start asks for the next standard as a page does (a rewind, at once
//   while paused, then the standard's setup), while the scan is still paused;
// - a rewind: start asks for the mode's rewindAfterIteration while the last slice of a pass is handled
//   (a page applying a change then), and the finished iteration resumes the scan a turn of the event loop
//   later, as the page does.
class PassEndPauses : public QObject {
public:
    enum class Source { FinishedStandard, Rewind };

    PassEndPauses(ZData::Abstract::ASDataScan& scan, Source source, std::function<void()> start)
        : _source(source), _start(std::move(start))
    {
        if (source == Source::Rewind)
            connect(&scan, &ZData::Abstract::ASDataScan::signalFinishedIteration, this, [this, &scan] {
                QTimer::singleShot(0, this, [this, &scan] {
                    if (!_stopped)
                        scan.setScanPause(false, true);
                });
            });
    }

    // A slice was stored (before the loop goes on); ends_pass: it was the last of its pass.
    void stored(bool ends_pass)
    {
        if (_source != Source::Rewind || _stopped || !ends_pass)
            return;
        ++_pauses;
        _start();
    }

    // The calibration finished a standard, pausing the scan at the end of its pass; the next one is asked
    // for once the calibration's handling is over, before its finish resumes the scan.
    void finishedStandard()
    {
        ++_pauses;
        QTimer::singleShot(0, this, [this] {
            if (!_stopped)
                _start();
        });
    }

    // The first standard, asked for while the scan is paused.
    void start() { _start(); }

    int count() const { return _pauses; }
    // Nothing further is started or resumed: the test's own pause holds.
    void stop() { _stopped = true; }

private:
    Source _source;
    std::function<void()> _start;
    int _pauses = 0;
    bool _stopped = false;
};

// The rows of the pauses at a pass end of a vector mode: a finished standard and a rewind (column
// "source").
inline void addPassEndPauseRows()
{
    QTest::addColumn<PassEndPauses::Source>("source");
    QTest::newRow("finished standard") << PassEndPauses::Source::FinishedStandard;
    QTest::newRow("rewind") << PassEndPauses::Source::Rewind;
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

Q_DECLARE_METATYPE(TqsTest::PassEndPauses::Source)
