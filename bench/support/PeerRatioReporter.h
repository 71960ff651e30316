// The console reporter that also keeps every run's real time per iteration,
// by benchmark name, for the ratios of PeerRatios.h.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tess::bench {

class PeerRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per compared pair of which both sides ran.
    void print_ratios() const;

  private:
    std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace tess::bench
