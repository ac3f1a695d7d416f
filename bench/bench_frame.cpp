/*
 * Benchmarks the device message codec: reassembling a 4 KiB scan reply after a request goes out,
 * and the CRC-32 sum alone. Each reassembly iteration sets the message singleton busy sending,
 * packs an empty request, switches it to awaiting a reply, then feeds a prebuilt reply frame
 * through processData piece by piece. A connected lambda counts signalGotReply, and the count is
 * checked after the loop. main builds the Qt application and initialises the singleton before any
 * benchmark runs.
 */
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/Crc32.h"
#include "core/managers/dm/EDeviceCommands.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DMM::EStates;
using ZData::DMM::TState;

namespace {

const uint16_t SCAN = ZData::cmdCode(ZData::EDeviceCommands::DA_GET_SCAN_DATA);

QByteArray payload(int size)
{
    // The bytes follow a fixed formula of the index, so every run packs the same frame.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131) ^ (i >> 3));
    return bytes;
}

// One request and its 4 KiB reply, handed in chunks of the given size (0: all at once).
void BM_ReassembleReply(benchmark::State& state)
{
    MDeviceMessage& msg = MDeviceMessage::instance();
    const int chunk = int(state.range(0));

    TCommandHeader reply_header(SCAN, 0x0064, 0, 4096);
    QByteArray reply;
    msg.makePacket(reply_header, payload(4096), reply, false);
    // Chunk 0 means one piece holding the whole frame; for 512, mid clips the last piece, so it
    // can be shorter than 512.
    const int step = chunk > 0 ? chunk : reply.size();
    QVector<QByteArray> chunks;
    for (int pos = 0; pos < reply.size(); pos += step)
        chunks.append(reply.mid(pos, step));

    int replies = 0;
    // Destroying this object at the end of the function drops the connection, whose lambda holds a
    // reference to the local counter.
    QObject context;
    QObject::connect(&msg, &MDeviceMessage::signalGotReply, &context, [&replies] { ++replies; });

    QByteArray request;
    for (auto _ : state) {
        msg.setState(EStates::SEND_BUSY);
        TCommandHeader header(SCAN, 0x0064, 0, 0);
        msg.makePacket(header, {}, request, true);
        msg.changeState(TState(EStates::RECEIVE_REPLY, {15000}));
        for (const QByteArray& bytes : chunks)
            msg.processData(bytes);
    }
    // Passes only if every iteration produced exactly one reply and the last reply kept all 4096
    // payload bytes.
    const bool all_verified = replies == int(state.iterations()) && msg.reply().data.size() == 4096;
    msg.resetReceive();

    if (!all_verified)
        state.SkipWithError("a reply was not verified");
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.size());
}
BENCHMARK(BM_ReassembleReply)->Arg(0)->Arg(64)->Arg(512);

void BM_Crc32(benchmark::State& state)
{
    const QByteArray bytes = payload(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZData::calcCrc32(bytes.constData(), bytes.constData() + bytes.size()));
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Crc32)->Arg(4096);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv); // the reply timer needs an event dispatcher
    MDeviceMessage::instance().init();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
