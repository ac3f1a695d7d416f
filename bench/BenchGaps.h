#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace TqsBench {

// Median, 99th percentile and largest of the measured gaps, as the benchmark's counters.
inline void setGapCounters(benchmark::State& state, std::vector<double> gaps_us)
{
    if (gaps_us.empty())
        return;
    std::sort(gaps_us.begin(), gaps_us.end());
    const auto at = [&gaps_us](double share) { return gaps_us[size_t(share * double(gaps_us.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = gaps_us.back();
}

} // namespace TqsBench
