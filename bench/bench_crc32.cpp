#include "core/common/Utility.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#include <zlib.h>

namespace {

constexpr std::size_t BUFFER_SIZE = 64 * 1024;

const std::vector<unsigned char>& buffer()
{
    static const std::vector<unsigned char> data = [] {
        std::vector<unsigned char> bytes(BUFFER_SIZE);
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> byte(0, 255);
        for (auto& b : bytes)
            b = static_cast<unsigned char>(byte(random));
        return bytes;
    }();
    return data;
}

void crc32Table(benchmark::State& state)
{
    ZCore::Utility::Crc32Table table{};
    ZCore::Utility::makeCrc32Table(table);
    const auto& data = buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZCore::Utility::computeCrc32(table, data.data(), data.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void crc32Zlib(benchmark::State& state)
{
    const auto& data = buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

} // namespace

BENCHMARK(crc32Table);
BENCHMARK(crc32Zlib);

BENCHMARK_MAIN();
