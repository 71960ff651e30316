// Ratios of our benchmarks to their peers and yardsticks, printed at the end
// of the run that measured both, so that a figure never mixes two runs (the
// machine's speed drifts between runs far more than within one).
//
// A benchmark file names its pairs once, when it registers its benchmarks;
// the run's own main (BenchMain.cpp) prints, after the usual table, one line
// per pair of which both sides ran: the median of the per-repetition ratios
// and their spread (lowest and highest). With --benchmark_repetitions=N the
// ratios pair the i-th repetition of each side, which with
// --benchmark_enable_random_interleaving=true ran at nearly the same time.
#pragma once

#include <string>

namespace tess::bench {

enum class Ratio {
    // How many times faster ours is than the peer: peer time / our time.
    kSpeedup,
    // How many times the yardstick's time ours takes: our time / its time.
    kCost,
};

// Names as Google Benchmark prints them, without the "/real_time" and
// similar suffixes of the run's options.
void compare(const std::string& ours, const std::string& other, Ratio ratio);

}  // namespace tess::bench
