#pragma once
// The ratio table the encoding benchmarks print after their runs: each goal
// compares the medians of two benchmarks of the same run, so a busy machine
// slows both sides alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

struct Goal {
  const char* Ours;
  const char* Reference;
  // No limit (kNoGoal): the line is printed for information, as a goal
  // retired on the project's compass still tells how the two sides stand.
  double Limit;
};
inline constexpr double kNoGoal = 0;

// Which clock a benchmark's median is read on: its CPU time, unless it
// times itself (manual time: a section timed by hand, or a fixed floor) or
// asks for real time because it waits on, or works through, other threads.
inline const char* ClockOf(const benchmark::BenchmarkReporter::Run& r) {
  if (r.run_name.time_type == "manual_time") return "manual";
  if (r.run_name.time_type == "real_time") return "real";
  return "cpu";
}

// Keeps the median of each benchmark for the ratio table, on the clock
// ClockOf names: CPU time where the library times both sides, so another
// process on a shared machine does not move the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        const char* clock = ClockOf(r);
        medians[r.run_name.function_name] =
            std::string_view(clock) == "cpu" ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
        Clocks()[r.run_name.function_name] = clock;
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
  // The clock of each median, for the report lines to say what they compare.
  static std::map<std::string, std::string>& Clocks() {
    static std::map<std::string, std::string> clocks;
    return clocks;
  }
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
    std::printf("\n%-26s %-26s %8s %8s %-13s\n", "ours", "reference", "ratio", "goal", "clocks");
    for (const Goal& g : goals) {
      auto a = medians.find(g.Ours), b = medians.find(g.Reference);
      if (a == medians.end() || b == medians.end() || b->second == 0) continue;
      const double ratio = a->second / b->second;
      const std::string clocks = RatioReporter::Clocks()[g.Ours] + "/" + RatioReporter::Clocks()[g.Reference];
      if (g.Limit == kNoGoal)
        std::printf("%-26s %-26s %8.2f %8s %-13s %s\n", g.Ours, g.Reference, ratio, "-", clocks.c_str(), "info");
      else
        std::printf("%-26s %-26s %8.2f %8.2f %-13s %s\n", g.Ours, g.Reference, ratio, g.Limit, clocks.c_str(),
                    ratio <= g.Limit ? "ok" : "MISSED");
    }
  });
}

}  // namespace Bench
