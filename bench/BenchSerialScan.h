#pragma once

#include "BenchGaps.h"
#include "SerialWriteProbe.h"
#include "core/managers/dm/SerialPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QSerialPort>
#include <benchmark/benchmark.h>
#include <functional>

// What the data-scan benchmarks over the application's serial port share: one clock for the whole run,
// the moment the port last took bytes from the line, the gap from a scan reply to the next request,
// and the frame of main.
namespace TqsBench {

struct SerialReadClock {
    QElapsedTimer clock;
    // When the port last took bytes from the line, on clock.
    qint64 last_read_ns = -1;
};

inline SerialReadClock& serialReadClock()
{
    static SerialReadClock read_clock;
    return read_clock;
}

// The read time follows the application's serial port. Called before the application's reader connects,
// the port's first receiver of readyRead takes the time before the reader parses the bytes.
inline void followSerialReads()
{
    QObject::connect(&ZData::DM::SerialPort::instance().port(), &QSerialPort::readyRead, [] {
        SerialReadClock& read_clock = serialReadClock();
        read_clock.last_read_ns = read_clock.clock.nsecsElapsed();
    });
}

// From the moment the port read the last bytes of a scan reply off the line to the moment the next request
// has left the port: parsing, the sweep's processing and the queue's turn-around.
inline void measureReplyToNextRequest(benchmark::State& state,
                                      const std::function<bool(const std::function<bool()>&)>& run_until)
{
    const SerialReadClock& read_clock = serialReadClock();
    measureReplyGaps(state, read_clock.clock, read_clock.last_read_ns, watchSerialPort, run_until);
}

// The body of main: the application object (a QApplication where views are shown), the clock started, the
// log lines of every exchange going nowhere as in the running application, and the benchmark's arguments;
// then run, whose result it returns.
template <typename Application = QCoreApplication>
int runSerialScanMain(int argc, char** argv, const std::function<int()>& run)
{
    Application app(argc, argv);
    serialReadClock().clock.start();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    return run();
}

} // namespace TqsBench
