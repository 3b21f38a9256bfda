#pragma once
// The calling thread's CPU time, for the sections a benchmark times by
// hand: another process on a shared machine does not lengthen it.
#include <time.h>

#include <algorithm>
#include <array>

namespace Bench {

inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the two reads around a section add to it, as an empty section
// measures it: the median of many, taken once. The thread clock is read
// through a system call (about 0.2 us here), a tenth of a section of a
// few microseconds, which would count as the section's own work.
inline double ThreadClockCost() {
  static const double cost = [] {
    std::array<double, 1001> empty{};
    for (auto& e : empty) {
      const double begin = ThreadCpuSeconds();
      e = ThreadCpuSeconds() - begin;
    }
    std::nth_element(empty.begin(), empty.begin() + empty.size() / 2, empty.end());
    return empty[empty.size() / 2];
  }();
  return cost;
}

// The thread CPU time since `begin`, less what the two reads added.
inline double ThreadCpuSecondsSince(double begin) {
  return std::max(0.0, ThreadCpuSeconds() - begin - ThreadClockCost());
}

}  // namespace Bench
