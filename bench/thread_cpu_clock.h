#pragma once
// The calling thread's CPU time, for the sections a benchmark times by
// hand: another process on a shared machine does not lengthen it.
#include <time.h>

namespace Bench {

inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace Bench
