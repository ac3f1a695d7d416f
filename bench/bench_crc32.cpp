#include "core/common/Utility.h"
#include "core/managers/dm/Crc32.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// The largest frame the link carries is 65552 bytes; a scan reply of 100 points is about 2 KiB.
constexpr std::size_t BUFFER_SIZE = 64 * 1024;

const std::vector<char>& buffer()
{
    static const std::vector<char> data = [] {
        std::vector<char> bytes(BUFFER_SIZE);
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> byte(0, 255);
        for (auto& b : bytes)
            b = static_cast<char>(byte(random));
        return bytes;
    }();
    return data;
}

void setBytes(benchmark::State& state, std::size_t size)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// The codec's sum, as the message manager calls it on every frame it writes or reads.
void calcCrc32(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const char* first = buffer().data();
    ZCore::Utility::Crc32Table table{};
    ZCore::Utility::makeCrc32Table(table);
    if (ZData::calcCrc32(first, first + size) != ZCore::Utility::computeCrc32(table, first, size)) {
        state.SkipWithError("calcCrc32 disagrees with the table sum");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ZData::calcCrc32(first, first + size));
    setBytes(state, size);
}

// The table loop of the utilities, for comparison.
void crc32Table(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    ZCore::Utility::Crc32Table table{};
    ZCore::Utility::makeCrc32Table(table);
    const char* first = buffer().data();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZCore::Utility::computeCrc32(table, first, size));
    setBytes(state, size);
}

} // namespace

BENCHMARK(calcCrc32)->Arg(2048)->Arg(BUFFER_SIZE);
BENCHMARK(crc32Table)->Arg(2048)->Arg(BUFFER_SIZE);

BENCHMARK_MAIN();
