#pragma once

#include "SerialWriteProbe.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/EDeviceCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TqsBench {

// Runs the event loop until the condition holds; false after the time-out.
inline bool runEventsUntil(const std::function<bool()>& condition, int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Median, 90th and 99th percentile and largest of the measured gaps, as the benchmark's counters (named
// after the prefix).
inline void setGapCounters(benchmark::State& state, std::vector<double> gaps_us,
                           const std::string& prefix = {})
{
    if (gaps_us.empty())
        return;
    std::sort(gaps_us.begin(), gaps_us.end());
    const auto at = [&gaps_us](double share) { return gaps_us[size_t(share * double(gaps_us.size() - 1))]; };
    state.counters[prefix + "p50_us"] = at(0.5);
    state.counters[prefix + "p90_us"] = at(0.9);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "max_us"] = gaps_us.back();
}

// Arranges for the callback to run whenever the link has written a request; what it returns keeps that going.
using WrittenWatch = std::function<std::unique_ptr<QObject>(std::function<void()>)>;

// One gap an iteration, from the last byte of a scan reply read off the link to the next request written to
// it, with the gap counters; on a serial port also the part of each gap the request sat in the port's buffer
// (held_*). last_read_ns (on clock) is kept by the caller's probe in front of the link's
// reader: the reply is complete in the read that made the message manager announce it.
inline void measureReplyGaps(benchmark::State& state, const QElapsedTimer& clock, const qint64& last_read_ns,
                             const WrittenWatch& watch_written,
                             const std::function<bool(const std::function<bool()>&)>& run_until)
{
    qint64 replied_ns = -1;
    qint64 gap_ns = -1;
    qint64 held_ns = -1;
    const SerialWriteProbe* probe = nullptr;
    const auto on_reply =
        QObject::connect(&ZData::MDeviceMessage::instance(), &ZData::MDeviceMessage::signalGotReply, [&] {
            const auto& reply = ZData::MDeviceMessage::instance().reply();
            if (reply.header.cmd == ZData::cmdCode(ZData::EDeviceCommands::DA_GET_SCAN_DATA))
                replied_ns = last_read_ns;
        });
    const std::unique_ptr<QObject> watch = watch_written([&] {
        if (replied_ns >= 0) {
            gap_ns = clock.nsecsElapsed() - replied_ns;
            held_ns = probe ? probe->heldNs() : -1;
            replied_ns = -1;
        }
    });
    probe = dynamic_cast<const SerialWriteProbe*>(watch.get());
    std::vector<double> gaps_us;
    std::vector<double> held_us;
    for (auto _ : state) {
        gap_ns = -1;
        replied_ns = -1;
        if (!run_until([&] { return gap_ns >= 0; })) {
            state.SkipWithError("no request followed a reply");
            break;
        }
        state.SetIterationTime(double(gap_ns) * 1e-9);
        gaps_us.push_back(double(gap_ns) * 1e-3);
        if (held_ns >= 0)
            held_us.push_back(double(held_ns) * 1e-3);
    }
    QObject::disconnect(on_reply);
    setGapCounters(state, std::move(gaps_us));
    setGapCounters(state, std::move(held_us), "held_");
}

} // namespace TqsBench
