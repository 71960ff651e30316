// The registry of compared pairs and the reporter that keeps each run's time
// per iteration; see PeerRatios.h.
#include "PeerRatios.h"

#include "PeerRatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tess::bench {

namespace {
// Collects pairs of benchmark names and, as runs are reported, each benchmark's times, then joins
// the two by name once the run is over. compare() fills the list, ReportRuns() appends one time
// per repetition, and print_ratios() must come after both. A pair with a side that has no recorded
// time prints nothing.
struct Pair {
    std::string ours;
    std::string other;
    Ratio ratio;
};

std::vector<Pair>& pairs() {
    // Built on first use, since compare() may be called from another file's static initialiser,
    // before main.
    static std::vector<Pair> list;
    return list;
}

// Takes a copy to sort; an even count averages the middle two, so 1, 2, 3, 10 gives 2.5. The list
// must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

void compare(const std::string& ours, const std::string& other, Ratio ratio) {
    pairs().push_back({ours, other, ratio});
}

void PeerRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregates such as the mean would otherwise count as further repetitions, and zero
        // iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
            continue;
        }
        std::string name = run.run_name.function_name;
        // Arg(4) yields a name ending in "/4", the form compare() must be given.
        if (!run.run_name.args.empty()) {
            name += "/" + run.run_name.args;
        }
        seconds_[name].push_back(run.real_accumulated_time / double(run.iterations));
    }
    ConsoleReporter::ReportRuns(runs);
}

void PeerRatioReporter::print_ratios() const {
    bool header = false;
    for (const Pair& p : pairs()) {
        const auto ours = seconds_.find(p.ours);
        const auto other = seconds_.find(p.other);
        if (ours == seconds_.end() || other == seconds_.end()) {
            continue;
        }
        std::vector<double> ratios;
        // At least 1, as a name enters the map only together with a time; unpaired repetitions are
        // dropped.
        const size_t n = std::min(ours->second.size(), other->second.size());
        for (size_t i = 0; i < n; ++i) {
            const double a = ours->second[i], b = other->second[i];
            // With ours at 2 and the other at 6, kSpeedup gives 3.00 and kCost 0.33.
            ratios.push_back(p.ratio == Ratio::kSpeedup ? b / a : a / b);
        }
        if (!header) {
            std::printf("\n%-66s %8s %8s %8s  %s\n", "ratio", "median", "lowest", "highest",
                        "(runs)");
            header = true;
        }
        const char* how = p.ratio == Ratio::kSpeedup ? "faster than" : "the time of";
        const std::string label = p.ours + " " + how + " " + p.other;
        std::printf("%-66s %8.2f %8.2f %8.2f  (%zu)\n", label.c_str(), median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()), n);
    }
}

}  // namespace tess::bench
