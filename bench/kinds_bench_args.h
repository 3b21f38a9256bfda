#pragma once
// The kinds' benches judge a skill's steps by the medians of one run against
// its search. Run one after the other, the two sides of a ratio meet
// different moments of a busy machine (the same program gave a bottom row of
// 3.3 and 3.9 in two runs), so their repetitions are interleaved unless the
// command line decides: a change of load then falls on both sides alike.
// Without arguments the ratio report interleaves already.
#include <cstring>
#include <vector>

namespace Bench {

inline std::vector<char*> WithInterleaving(int argc, char** argv) {
  static char flag[] = "--benchmark_enable_random_interleaving=true";
  constexpr const char* kName = "--benchmark_enable_random_interleaving";
  std::vector<char*> args(argv, argv + argc);
  if (argc < 2) return args;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kName, std::strlen(kName)) == 0) return args;
  args.push_back(flag);
  return args;
}

}  // namespace Bench
