#pragma once
// The ratio table the encoding benchmarks print after their runs: each goal
// compares the medians of two benchmarks of the same run, so a busy machine
// slows both sides alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Bench {

struct Goal {
  const char* Ours;
  const char* Reference;
  double Limit;
};

// Keeps the median of each benchmark for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

// Runs the registered benchmarks (interleaved repetitions unless the caller
// gives options) and hands the medians to `report`. `prepare` runs once
// before, so that one-time set-up stays out of the first repetition.
template <class Prepare, class Report>
int RunWithReport(int argc, char** argv, Prepare prepare, Report report) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=9", interleave = "--benchmark_enable_random_interleaving=true",
              aggregates = "--benchmark_report_aggregates_only=true";
  if (argc == 1) {
    args.push_back(reps.data());
    args.push_back(interleave.data());
    args.push_back(aggregates.data());
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  prepare();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  report(reporter.medians);
  benchmark::Shutdown();
  return 0;
}

// As above, printing each goal's time ratio.
template <class Prepare>
int RunWithRatios(int argc, char** argv, std::span<const Goal> goals, Prepare prepare) {
  return RunWithReport(argc, argv, prepare, [goals](const std::map<std::string, double>& medians) {
    std::printf("\n%-26s %-26s %8s %8s\n", "ours", "reference", "ratio", "goal");
    for (const Goal& g : goals) {
      auto a = medians.find(g.Ours), b = medians.find(g.Reference);
      if (a == medians.end() || b == medians.end() || b->second == 0) continue;
      const double ratio = a->second / b->second;
      std::printf("%-26s %-26s %8.2f %8.2f %s\n", g.Ours, g.Reference, ratio, g.Limit,
                  ratio <= g.Limit ? "ok" : "MISSED");
    }
  });
}

}  // namespace Bench
