#pragma once
// The start-up builds the application once per process, and the fourteen
// modules it builds stay for the process: every later start of a shell
// (which other suites make in their set-up) wakes them again, and they then
// hear, and keep, what those suites fire. A suite that runs the real
// start-up therefore runs in a process that runs nothing else.
//
// Under CTest every test runs alone, and the suite runs in place. When this
// program runs other suites too (the whole program, a shuffled run, a
// filter naming several suites), the suite's selected tests are run by a
// fresh copy of this program that runs only them, and here each test reports
// what it came to there: a pass is shown skipped with that note, a failure
// fails with that copy's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Vavovi::Testing {

class OwnProcessSuite {
public:
  // Call from SetUpTestSuite. True: run here.
  static bool RunsHere(std::string_view suite) {
    auto* unit = ::testing::UnitTest::GetInstance();
    int others = 0;
    std::string filter;
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
      const auto* s = unit->GetTestSuite(i);
      if (std::string_view(s->name()) != suite) {
        others += s->test_to_run_count();
        continue;
      }
      for (int j = 0; j < s->total_test_count(); ++j)
        if (const auto* t = s->GetTestInfo(j); t->should_run())
          filter += (filter.empty() ? "" : ":") + std::string(suite) + "." + t->name();
    }
    State& state = Get(suite);
    state.Here = others == 0;
    if (!state.Here) state.Output = RunCopy(filter, state.Exit);
    return state.Here;
  }

  // Call first in SetUp: while the suite ran in a copy, reports this test's
  // outcome there, and the test body is not run here.
  static void ReportCopy(std::string_view suite) {
    const State& state = Get(suite);
    if (state.Here) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(suite) + "." + info->name();
    if (state.Output.find("[       OK ] " + name + " ") != std::string::npos)
      GTEST_SKIP() << "passed in a process of its own";
    FAIL() << name << " did not pass in a process of its own (exit " << state.Exit << "):\n" << state.Output;
  }

private:
  struct State {
    bool Here = true;
    int Exit = 0;
    std::string Output;
  };
  static State& Get(std::string_view suite) {
    static std::map<std::string, State, std::less<>> states;
    return states[std::string(suite)];
  }
  static std::string RunCopy(const std::string& filter, int& exit) {
    // The shell runs the command, so the program's own path is read first.
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without this run's shard split: the copy runs every selected test, not
    // the share of them its shard index would leave it.
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE '" +
                                program.string() + "' --gtest_filter='" + filter + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      exit = -1;
      return "the copy could not be started";
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    exit = pclose(pipe);
    return out;
  }
};

}  // namespace Vavovi::Testing
